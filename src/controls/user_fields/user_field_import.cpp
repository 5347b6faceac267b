// The user-defined fields in the Excel import: their template, and the check of a row.

#include <QJsonArray>
#include <QJsonDocument>
#include <optional>

#include "controls/edits/check_box.h"
#include "controls/edits/combo_box.h"
#include "controls/edits/list_box.h"
#include "controls/edits/radio_group.h"
#include "controls/user_fields/user_field.h"
#include "core/baselib/messages.h"
#include "forms/import/import_row.h"
#include "platform/base/text.h"

namespace {

constexpr int kValueMissing = -6779;
constexpr int kValueMalformed = -6780;
constexpr int kValueNotAChoice = -6781;

// Up to this many choices, a refusal lists them all; above it, the refusal names the rejected
// value instead.
constexpr int kMostChoicesNamed = 5;
constexpr int kTypeKindRange = 128;

// How a kind of value is written into the template; is_text decides whether its entry starts as an
// empty text or as 0.
struct EntryType {
  int kind;
  const char* name;
  bool is_text;
};

// A check list is imported as its items with commas between, whatever its column holds.
TCRMCustomField ImportedKind(const TCRMKulAlanNesne& field) {
  // A check list on an integer column is therefore checked as text, and without a length limit.
  return field.EkranKontrolTipi == CustCtrlChListBox ? CustFldKarDiz : field.AlanTipi;
}

// Integer and Byte share kind 1, and Float and TDateTime share kind 4; only the name tells them
// apart.
EntryType EntryTypeOf(TCRMCustomField kind) {
  switch (kind) {
    case CustFldKarakter:
      return {2, "Char", true};
    case CustFldTamSay:
      return {1, "Integer", false};
    case CustFldOndalik:
      return {4, "Float", false};
    case CustFldByte:
      return {1, "Byte", false};
    case CustFldTarih:
      return {4, "TDateTime", false};
    default:
      return {5, "String", true};
  }
}

QString TextOf(const QJsonValue& value) {
  // A cell can arrive as a number or as text. A JSON null, boolean or array gives an empty text.
  return value.isDouble() ? FloatToStr(value.toDouble()) : value.toString();
}

// Blank text counts as 0 and so as an empty value, while text that is no number, such as "abc",
// gives nothing.
std::optional<double> NumberOf(const QJsonValue& value) {
  if (value.isDouble()) return value.toDouble();
  return TextOf(value).trimmed().isEmpty() ? 0 : TryStrToFloat(TextOf(value));
}

// Text that cannot be read as a number is not empty, so "abc" goes on to be refused as malformed
// and not as missing. Zero counts as missing, as it does for a record's own fields.
bool IsEmpty(const QJsonValue& value, ImportKind kind) {
  if (kind == ImportKind::kOther) return false;
  if (kind == ImportKind::kText) return TextOf(value).isEmpty();
  const std::optional<double> number = NumberOf(value);
  return number && (kind == ImportKind::kDateTime ? *number <= 0 : *number == 0);
}

bool IsWellFormed(const QJsonValue& value, ImportKind kind, const TCRMKulAlanNesne* field) {
  if (kind == ImportKind::kOther) return true;
  // The number 12 passes by way of its text "12"; 12.5 does not.
  if (kind == ImportKind::kInteger) return TryStrToInt(TextOf(value)).has_value();
  if (kind != ImportKind::kText) return NumberOf(value).has_value();
  // An entry that matches no field has no limit. For a CustFldKarakter field the limit is 2, so
  // "ABC" is refused.
  const int limit = field ? CRMCustomFieldInfo(ImportedKind(*field)).Size : 0;
  return limit <= 0 || TextOf(value).size() <= limit;
}

// Nothing for an editor that takes any value.
std::optional<QStringList> ChoicesOf(const QWidget* editor) {
  // The choices are read from the drawn editor, so a dynamic list is checked against what the
  // screen offers. A combo without items gives an empty list, not nothing, and then no written
  // value is accepted. A null editor fails each cast and gives nothing.
  if (const auto* combo = dynamic_cast<const TKavComboBox*>(editor)) return combo->Items();
  if (const auto* radio = dynamic_cast<const TRadioGroup*>(editor)) return radio->Items();
  if (const auto* list = dynamic_cast<const TDBCheckListBox*>(editor)) return list->Items();
  if (const auto* box = dynamic_cast<const TKavCheckBox*>(editor))
    return QStringList{box->ValueChecked, box->ValueUnchecked};
  return {};
}

QString ChoiceRefusal(const QString& title, const QString& text, const TCRMKulAlanNesne& field) {
  const std::optional<QStringList> choices = ChoicesOf(field.KulAlanObj);
  if (!choices) return {};
  const bool several = field.EkranKontrolTipi == CustCtrlChListBox;
  // The parts are compared exactly and untrimmed: with choices A and B, "A,C" fails on "C", and
  // "A, B" fails on " B".
  for (const QString& value : several ? text.split(',') : QStringList{text})
    if (!choices->contains(value))
      return GetMessageText(kValueNotAChoice, title,
                            choices->size() <= kMostChoicesNamed ? choices->join(',') : value);
  return {};
}

// Empty when the entry is acceptable.
QString Refusal(QJsonObject entry, const TCRMKulAlanNesne* field) {
  // Kinds that differ by a multiple of 128 count as the same, so 130 is read as 2. The entry is a
  // copy, so the row's own document does not change.
  entry["TypeKind"] = entry["TypeKind"].toInt() % kTypeKindRange;
  const ImportKind kind = KindOfControlEntry(entry);
  const QJsonValue value = entry["RefControlValue"];
  const QString title = entry["Title"].toString();
  // Emptiness is settled first: an optional empty entry is accepted here and never reaches the
  // checks of form and choice.
  if (IsEmpty(value, kind))
    return entry["Optional"].toBool() ? QString() : GetMessageText(kValueMissing, title);
  if (!IsWellFormed(value, kind, field)) return GetMessageText(kValueMalformed, title);
  // Only a value that is written is one of the choices or not.
  const QString text = TextOf(value);
  return field && !text.isEmpty() ? ChoiceRefusal(title, text, *field) : QString();
}

}  // namespace

// The entries are named after the drawn editors, so the fields should be drawn first. A field
// without an editor gets an empty name, and DataImportValidation cannot match it.
QString TCRMKulAlanListe::JsonData() const {
  QJsonArray controls;
  for (const TCRMKulAlanNesne& field : fields_) {
    const EntryType type = EntryTypeOf(ImportedKind(field));
    controls.append(QJsonObject{
        {"Title", field.Baslik},
        {"RefControlName", field.KulAlanObj ? field.KulAlanObj->objectName() : QString()},
        {"TypeKind", type.kind},
        {"TypeName", type.name},
        {"RefControlValue", type.is_text ? QJsonValue("") : QJsonValue(0)},
        {"Optional", !field.Zorunlu},
        {"IncludedField", true},
        {"Visible", true},
    });
  }
  return QJsonDocument(QJsonObject{{"Controls", controls}}).toJson(QJsonDocument::Compact);
}

// Stops at the first refusal, so the row's status names one reason only; an acceptable row keeps
// the status it had.
bool TCRMKulAlanListe::DataImportValidation(TBaseExcel& row) const {
  for (const auto& element : row.ExJSon.value("Controls").toArray()) {
    const QJsonObject entry = element.toObject();
    // An entry that does not say whether it is included counts as included.
    if (!entry["IncludedField"].toBool(true)) continue;
    // Entries are matched by the editor's object name, ignoring case, and not by the column.
    const auto field = std::ranges::find_if(fields_, [&](const TCRMKulAlanNesne& candidate) {
      return candidate.KulAlanObj &&
             SameText(candidate.KulAlanObj->objectName(), entry["RefControlName"].toString());
    });
    // An entry without a matching field is still checked for a missing or malformed value, but not
    // for its length or choices.
    const QString refusal = Refusal(entry, field == fields_.end() ? nullptr : &*field);
    if (refusal.isEmpty()) continue;
    row.SetStatusWithMessage(dsFail, refusal);
    return false;
  }
  return true;
}
