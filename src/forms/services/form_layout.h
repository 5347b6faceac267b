#pragma once

#include <QMap>
#include <QString>

class TBasisKavForm;

// A form's place, size, state and record bar, kept for each user in the settings store. Nothing here
// reports a failure: a form without its layout is still a form.

// Such as "...\FormInfo\4.18_TStokHarForm_FormLayout"; empty without a session.
QString FormLayoutKey(const TBasisKavForm& form);

void SaveFormLayout(const TBasisKavForm& form);
// Holding Ctrl opens a form as it was designed.
void LoadFormLayout(TBasisKavForm& form);

// Writes texts by name under the session's form-info key.
void WriteFormInfoValues(const QString& sub_key, const QMap<QString, QString>& values);
