#include "forms/services/control_values.h"

#include "core/baselib/texts.h"
#include "forms/base_form.h"

namespace {

constexpr int kLongestFileName = 519;

}  // namespace

void ApplyLinkValues(TBasisKavForm& form, const QString& json) {
  if (json.isEmpty()) return;
  form.SetControlValues(json, true);
  QMap<QString, QString> values;
  for (const QJsonValue& control : ParseJSONText(json).value("Controls").toArray())
    values[control["Name"].toString()] = control["Value"].toString();
  form.isOnAfterLinkExecute = false;
  form.AfterLinkExecute(values);
}

void ImportDroppedFiles(TBasisKavForm& form, const QList<QUrl>& files) {
  for (const QUrl& file : files)
    if (const QString path = file.toLocalFile(); !path.isEmpty() && path.size() <= kLongestFileName)
      form.DataImportWizardShow(path);
}
