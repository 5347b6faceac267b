#include "forms/import/import_row.h"

#include <QJsonArray>
#include <QJsonDocument>

#include "controls/grids/query_json.h"
#include "core/baselib/messages.h"
#include "platform/base/exception.h"
#include "platform/base/text.h"

namespace {

// The "TypeKind" codes of the controls document.
constexpr int kIntegerCode = 1;
constexpr int kFloatCode = 4;
constexpr std::array kTextCodes{2, 5, 9, 10, 11, 18};

QString FieldText(const ImportField& field, const TBaseExcel& row) {
  const QVariant value = field.read(row);
  if (field.kind == ImportKind::kDateTime) return DateTimeToStr(value.toDouble());
  if (field.kind != ImportKind::kTime) return VarToStr(value);
  return value.toDouble() == 0 ? QString() : TimeToStr(value.toDouble());
}

QJsonObject ControlValue(const QJsonObject& entry) {
  QJsonObject control{{"Name", entry["RefControlName"]}};
  const QJsonValue value = entry["RefControlValue"];
  const ImportKind kind = KindOfControlEntry(entry);
  if (kind != ImportKind::kOther)
    control["Value"] = kind == ImportKind::kText ? value.toString() : FloatToStr(value.toDouble());
  return control;
}

}  // namespace

void ImportField::LookUpTitle() {
  if (properties.TitleDilKodu > 0)
    properties.Title = GetModulMessageText(properties.TitleDilKodu, ModulNo(properties.TitleDilModul));
}

TKavFieldProperties& ImportRowClass::Properties(const QString& field_name) {
  for (ImportField& field : fields)
    if (SameText(field.name, field_name)) return field.properties;
  throw Exception(name + " has no field " + field_name);
}

TBaseExcel::~TBaseExcel() = default;

int TBaseExcel::GetDurumMessage(TImportDataStatus status) {
  return std::array{-4756, -188, -5289, -6033, -6032, -6040, -6181}[status];
}

void TBaseExcel::SetStatus(TImportDataStatus status) {
  status_ = status;
  Ignore = status == dsIgnore;
}

void TBaseExcel::SetStatusWithMessage(TImportDataStatus status, const QString& message) {
  SetStatus(status);
  StatusMessage = message.isEmpty() ? GetMessageText(GetDurumMessage(status)) : message;
}

void TBaseExcel::SetExJSonData(const QString& text) {
  ExJSon = QJsonDocument::fromJson(text.toUtf8()).object();
}

QJsonObject TBaseExcel::ToJson() const {
  QJsonObject object{{"Status", status_}, {"StatusMessage", StatusMessage}};
  if (RowClass)
    for (const ImportField& field : RowClass->fields) object[field.name] = field.read(*this).toJsonValue();
  return object;
}

QString TFormExcelData::JsonData() const {
  QJsonArray controls;
  if (RowClass) {
    for (const ImportField& field : RowClass->fields) {
      const TKavFieldProperties& properties = field.properties;
      if (properties.RefControlName.isEmpty() || !properties.InculededField) continue;
      controls.append(QJsonObject{{"PropName", properties.ControlPropName},
                                  {"Value", FieldText(field, *this)},
                                  {"Name", properties.RefControlName}});
    }
  }
  for (const QJsonValue entry : ExJSon["Controls"].toArray()) controls.append(ControlValue(entry.toObject()));
  return ToAsciiJson({{"Controls", controls}});
}

ImportKind KindOfControlEntry(const QJsonObject& entry) {
  const int code = entry["TypeKind"].toInt();
  if (code == kIntegerCode) return ImportKind::kInteger;
  if (code != kFloatCode)
    return std::ranges::count(kTextCodes, code) > 0 ? ImportKind::kText : ImportKind::kOther;
  const QString type_name = entry["TypeName"].toString();
  if (SameText(type_name, "TDateTime")) return ImportKind::kDateTime;
  return SameText(type_name, "TTime") ? ImportKind::kTime : ImportKind::kNumber;
}
