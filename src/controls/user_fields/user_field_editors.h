#pragma once

#include <QPointer>
#include <QStringList>

#include "platform/ui/layout.h"

class TPnlCRMKulAlan;
struct TCRMKulAlanNesne;

// The caption and the editor of one field of the panel. Building it leaves the editor in `editor`; a bad
// query for its choices adds to `errors` and leaves the choices empty.
FieldEntry UserFieldEntry(const TPnlCRMKulAlan& panel, const TCRMKulAlanNesne& field,
                          QPointer<QWidget>& editor, QStringList& errors);
