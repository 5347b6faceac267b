#pragma once

#include <QList>
#include <QUrl>

class TBasisKavForm;

// Filling a form from outside.

// Types in the values of the link's "Controls", then tells the form.
void ApplyLinkValues(TBasisKavForm& form, const QString& json);

// Opens the form's import wizard for each file.
void ImportDroppedFiles(TBasisKavForm& form, const QList<QUrl>& files);
