/*
 * Lists the dates of a pre-query as rules, and later writes calculated dates to the places that
 * the rules point at. A rule points either at an edit, by its object name, or at one bound of a
 * restriction, by the restriction's index and the bound's number in Tag. On update a negative
 * KisitLbIndx means an edit. Both directions use the same tests for what counts as a date, so they
 * agree on which inputs and bounds exist.
 */
#include "reporting/prequery/dynamic_date_inputs.h"

#include "controls/edits/screen.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/warning.h"
#include "platform/base/text.h"
#include "platform/ui/components.h"
#include "reporting/data/report_clauses.h"
#include "reporting/prequery/control_state.h"

namespace {

bool IsDateInput(const QWidget& control) {
  const auto* edit = dynamic_cast<const TCustomEdit*>(&control);
  return edit ? edit->IsDateEdit() : dynamic_cast<const TDBDateTime*>(&control) != nullptr;
}

QList<QWidget*> DateInputs(const QList<QWidget*>& pages) {
  QList<QWidget*> inputs;
  for (const QWidget* page : pages)
    for (QWidget* control : ComponentsOf<QWidget>(*page))
      if (IsDateInput(*control) && IsOffered(*control)) inputs.append(control);
  return inputs;
}

// "Tarih__2" under the label "Tarih Aralığı" is "Tarih Aralığı - 2".
QString DescriptionOf(const QWidget& control) {
  const QString name = control.objectName();
  const QLabel* label = LabelOf(control);
  if (!label) return name;
  // Both the "__" and a final digit are needed. The suffix is all that follows the first "__", so
  // "Tarih__2" gives " - 2".
  const bool numbered = name.contains("__") && name.back().isDigit();
  return StripMnemonic(label->text()) + (numbered ? " - " + name.section("__", 1) : QString());
}

// None for an entry that holds no date, or a list of them.
int DateBoundsOf(const ReportSelection& selection, const RestrictionEntry& entry) {
  const TFieldType type = selection.Field(entry.field).type;
  if (!IsDateType(type) || type == ftTime) return 0;
  if (entry.kind == RestrictionKind::kBetween) return 2;
  // This relies on the order of the enum: kInList and the kinds declared after it have no bounds
  // to move.
  return entry.kind == RestrictionKind::kEmpty || entry.kind >= RestrictionKind::kInList ? 0 : 1;
}

void SetBound(ReportSelection& selection, const TRaporTaslakDinamikTarih& rule, TDateTime date) {
  // The selection may have changed since the rule was made. Index, bound number and caption must
  // all still fit, so a restriction on a field with another caption that has taken the same place
  // is left alone.
  if (rule.KisitLbIndx >= std::ssize(selection.restrictions)) return;
  RestrictionEntry& entry = selection.restrictions[rule.KisitLbIndx];
  auto bounds = LiteralsOf(entry.value, entry.kind);
  if (!bounds || rule.Tag < 0 || rule.Tag >= DateBoundsOf(selection, entry)) return;
  if (selection.Field(entry.field).caption != rule.Description) return;
  (*bounds)[rule.Tag] = DateToSQLLiteral(date);
  // The value is rebuilt from all its literals. With Tag 1 on a kBetween entry the second date is
  // replaced and the first stays as it was.
  entry.value = bounds->size() == 1 ? bounds->first() : RangeValue(bounds->first(), bounds->last());
}

void SetEdit(const QList<QWidget*>& pages, const QString& name, TDateTime date) {
  for (QWidget* control : DateInputs(pages))
    if (SameText(control->objectName(), name))
      dynamic_cast<TInputControl&>(*control).SetText(DateToStr(date));
}

}  // namespace

TRaporTaslakDinamikTarihList ListDateInputs(const QList<QWidget*>& pages, const ReportSelection& selection) {
  TRaporTaslakDinamikTarihList rules;
  for (const QWidget* control : DateInputs(pages)) {
    TRaporTaslakDinamikTarih& rule = rules.emplace_back();
    rule.ControlName = control->objectName();
    rule.ControlClassName = ClassNameOf(*control);
    rule.Description = DescriptionOf(*control);
  }
  for (int index = 0; index < std::ssize(selection.restrictions); ++index) {
    const RestrictionEntry& entry = selection.restrictions[index];
    // A kBetween entry yields two rules with the same index, with Tag 0 and Tag 1; an entry
    // without bounds yields none.
    for (int bound = 0; bound < DateBoundsOf(selection, entry); ++bound) {
      TRaporTaslakDinamikTarih& rule = rules.emplace_back();
      rule.KisitLbIndx = index;
      rule.Tag = bound;
      rule.Description = selection.Field(entry.field).caption;
    }
  }
  return rules;
}

void UpdateDinamikTarihFields(const TRaporTaslakDinamikTarihList& rules, TDateTime run_date,
                              const QList<QWidget*>& pages, ReportSelection& selection) {
  // The try encloses the whole loop, so a conversion error ends the update with one warning, and
  // the dates set before it stay.
  try {
    for (const TRaporTaslakDinamikTarih& rule : rules) {
      if (rule.DatePolicy() == dtpNone) continue;
      const TDateTime date = DateOf(rule.Calculate(run_date));
      if (rule.KisitLbIndx < 0)
        SetEdit(pages, rule.ControlName, date);
      else
        SetBound(selection, rule, date);
    }
  } catch (const EConvertError& error) {
    RaiseWarning("UpdateDinamikTarihFields " + error.Message());
  }
}
