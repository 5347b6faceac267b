#include "forms/records/form_filling.h"

#include "controls/edits/check_box.h"
#include "controls/edits/combo_box.h"
#include "controls/edits/control_values.h"
#include "controls/edits/custom_edit.h"
#include "controls/edits/radio_group.h"
#include "core/baselib/texts.h"
#include "forms/base_form.h"
#include "platform/base/format.h"
#include "platform/base/scope_exit.h"
#include "platform/base/text.h"
#include "platform/data/dataset.h"
#include "platform/ui/components.h"
#include "platform/ui/focus.h"

namespace {

constexpr int kLongestFileName = 519;
constexpr double kLastDayNumber = 2958465;  // 31 December 9999

struct Entry {
  QWidget* control = nullptr;
  QString property;  // in capitals
  QString value;
};

[[noreturn]] void Refuse(QWidget& control) {
  throw EDataImportException("Ekran Tarafında Hata Alındı (SetControlValues)", &control);
}

bool IsValueProperty(const QString& property) {
  static const QStringList names{"",     "TEXT", "VALUE",    "CHECKED", "ITEMINDEX",
                                 "DATE", "TIME", "DATETIME", "YAPKOD",  "LINES"};
  return names.contains(property);
}

bool TakesValue(const QWidget* control) {
  if (!CanFocus(control)) return false;
  if (const auto* input = dynamic_cast<const TInputControl*>(control)) return !input->ReadOnly();
  return dynamic_cast<const ILookUpSetValue*>(control);
}

// Without a control for an entry that is to be passed over.
Entry ReadEntry(TBasisKavForm& form, const QJsonValue& json) {
  const QString name = json["Name"].toString();
  Entry entry{name.isEmpty() ? nullptr : dynamic_cast<QWidget*>(form.GetComponentByNameEx(name)),
              AsciiUpper(json["PropName"].toString()), json["Value"].toString()};
  // For the frame that takes a duration, the property is the name of one of its edits.
  if (entry.control && ClassNameInChain(*entry.control, "TSureGirFr"))
    entry.control = FindComponent<QWidget>(*entry.control, std::exchange(entry.property, {}));
  if (!TakesValue(entry.control) || !IsValueProperty(entry.property)) entry.control = nullptr;
  return entry;
}

// A day number or a date text.
TDateTime DateIn(const Entry& entry) {
  const QString text = entry.value.trimmed();
  const std::optional<double> day = TryStrToFloat(text);
  if (day && *day >= 0 && *day <= kLastDayNumber) return *day;
  const std::optional<TDateTime> date = day ? std::nullopt : TryStrToDateTime(text);
  if (!date) Refuse(*entry.control);
  return *date;
}

int IndexIn(const Entry& entry, qsizetype count) {
  const std::optional<int> index = TryStrToInt(entry.value);
  if (!index || *index < -1 || *index >= count) Refuse(*entry.control);
  return *index;
}

bool CheckStateIn(const Entry& entry) {
  const QString text = AsciiUpper(entry.value.trimmed());
  if (QStringList{"E", "1", "TRUE"}.contains(text)) return true;
  if (!QStringList{"H", "0", "-1", "FALSE"}.contains(text)) Refuse(*entry.control);
  return false;
}

void WriteField(TInputControl& input, const Entry& entry) {
  TField& field = *input.Field();
  const std::optional<TDateTime> date =
      IsDateType(field.DataType()) ? std::optional(DateIn(entry)) : std::nullopt;
  if (!input.DataLink().Edit()) Refuse(*entry.control);
  if (date) return field.SetAsDateTime(*date);
  try {
    field.SetText(entry.value.trimmed());
  } catch (const EDatabaseError&) {
    Refuse(*entry.control);
  }
}

void WriteUnboundEdit(TCustomEdit& edit, const Entry& entry) {
  if (edit.IsDateEdit()) return edit.SetAsDate(DateIn(entry));
  if (edit.IsNumeric() && !TryStrToFloat(entry.value)) Refuse(edit);
  edit.SetText(entry.value);
}

void WriteValue(const Entry& entry) {
  auto* input = dynamic_cast<TInputControl*>(entry.control);
  if (!input) return dynamic_cast<ILookUpSetValue&>(*entry.control).SetLookUpValue(entry.value);
  if (auto* box = dynamic_cast<TKavCheckBox*>(input))
    return box->SetText(CheckStateIn(entry) ? box->ValueChecked : box->ValueUnchecked);
  // A check list is given its items' names, though its field is a number.
  if (const TField* field = entry.control->inherits("QListWidget") ? nullptr : input->Field()) {
    if (IsDateType(field->DataType()) || IsNumericType(field->DataType())) return WriteField(*input, entry);
  } else if (auto* edit = dynamic_cast<TCustomEdit*>(input)) {
    return WriteUnboundEdit(*edit, entry);
  } else if (entry.control->inherits("QDateTimeEdit")) {
    return input->SetText(DateTimeToStr(DateIn(entry)));
  }

  if (auto* combo = dynamic_cast<TKavComboBox*>(input); combo && entry.property == u"ITEMINDEX") {
    combo->SetItemIndex(IndexIn(entry, combo->count()));
    if (combo->OnChange) combo->OnChange();
  } else if (auto* radios = dynamic_cast<TRadioGroup*>(input); radios && entry.property == u"ITEMINDEX") {
    radios->SetItemIndex(IndexIn(entry, radios->Items().size()));
  } else {
    input->SetText(entry.value);
  }
}

bool HasFocus(const TBasisKavForm& form, const QWidget& control) {
  return form.ActiveControl() == &control || control.isAncestorOf(form.ActiveControl());
}

// During an import, a control that keeps the focus has refused its value, and with it the row.
void CheckActiveControl(TBasisKavForm& form, QWidget& control) {
  if (!form.ImportDataFlag() || !HasFocus(form, control)) return;
  const QScopedValueRollback no_exit_check(ControlOf(control).OnExit, TNotifyEvent());
  auto* input = dynamic_cast<TInputControl*>(&control);
  if (TDataSet* dataset = input ? input->DataLink().DataSet() : nullptr) {
    input->DataLink().Reset();
    dataset->Cancel();
  } else if (dynamic_cast<TCustomEdit*>(&control)) {
    input->SetText({});
  }
  SetFocus(&form);
  throw EDataImportException("Ekran Tarafında Hata Alındı  (CheckActiveControl)", &control);
}

}  // namespace

EDataImportException::EDataImportException(const QString& text, QWidget* control)
    : Exception(text + " Controlname = " + (control ? control->objectName() : QString())), Control(control) {}

void TypeControlValues(TBasisKavForm& form, const QString& json, bool stop_at_empty) {
  for (const QJsonValue& item : ParseJSONText(json).value("Controls").toArray()) {
    const Entry entry = ReadEntry(form, item);
    if (!entry.control) continue;
    // When the control before it will not be left, this one's own check could not run.
    if (!SetFocus(entry.control) && form.ActiveControl()) CheckActiveControl(form, *form.ActiveControl());
    if (!entry.value.trimmed().isEmpty())
      WriteValue(entry);
    else if (stop_at_empty)
      return;
    // The item chosen takes the focus with the choice, as a click gives it, so that the next step leaves
    // the group rather than landing on that item.
    if (auto* radios = dynamic_cast<TRadioGroup*>(entry.control); radios && HasFocus(form, *radios))
      if (QWidget* chosen = radios->ButtonAt(radios->ItemIndex())) SetFocus(chosen);
    if (HasFocus(form, *entry.control)) SelectNext(&form);
    CheckActiveControl(form, *entry.control);
  }
}

void ApplyLinkValues(TBasisKavForm& form, const QString& json) {
  if (json.isEmpty()) return;
  form.SetControlValues(json, true);
  QMap<QString, QString> values;
  for (const QJsonValue& control : ParseJSONText(json).value("Controls").toArray())
    values[control["Name"].toString()] = control["Value"].toString();
  form.isOnAfterLinkExecute = false;
  form.AfterLinkExecute(values);
}

QString ImportTitleOf(const QWidget& control) {
  if (const auto* box = dynamic_cast<const QAbstractButton*>(&control); box && !box->text().isEmpty())
    return StripMnemonic(box->text());
  const QLabel* label = LabelOf(control);
  return label ? StripMnemonic(label->text()) : QString();
}

void ImportDroppedFiles(TBasisKavForm& form, const QList<QUrl>& files) {
  for (const QUrl& file : files)
    if (const QString path = file.toLocalFile(); !path.isEmpty() && path.size() <= kLongestFileName)
      form.DataImportWizardShow(path);
}
