/*
 * Builds the controls that the stock reports share, reads them back as plain values and turns such
 * values into SQL conditions on movements. The kind lists store the letter itself as the value of
 * a choice, which KindOf returns and the kind clauses compare with STHAR_HTUR. A blank stands for
 * no kind throughout, and 0 for no particular warehouse.
 */
#include "stock/reports/report_controls.h"

#include "controls/lookups/lookup_button.h"
#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/modules/module_object.h"
#include "core/session/local_calendar.h"
#include "core/session/session.h"
#include "database/cache/parameter_cache.h"
#include "stock/warehouses/warehouse_lookup.h"

namespace {

// The captions of kinds A to L, and M's.
constexpr int kFirstKindMessage = 721;
constexpr int kLastKindMessage = 913;
constexpr int kBranchesIncluded = 956;

}  // namespace

// Kinds A to L have consecutive message numbers, so C gives 721 + 2 = 723 and L gives 732. M lies
// outside that run and is handled first. Any character outside A to M, a blank or a small letter
// included, gives an empty text.
QString MovementKindName(QChar kind) {
  if (kind < QChar(kFirstKind) || kind > QChar(kLastKind)) return {};
  if (kind == QChar(kLastKind)) return GetMessageText(kLastKindMessage);
  return GetMessageText(kFirstKindMessage + (kind.unicode() - kFirstKind));
}

std::vector<Choice> MovementKindChoices() {
  std::vector<Choice> choices;
  for (char kind = kFirstKind; kind <= kLastKind; ++kind)
    choices.emplace_back(MovementKindName(QLatin1Char(kind)), kind);
  return choices;
}

// The loop stops before M, so M cannot be chosen for exclusion. The blank must stay first, because
// KindRange starts both lists at index 0.
std::vector<Choice> ExcludedKindChoices() {
  std::vector<Choice> choices{{Caption(" "), ' '}};
  for (char kind = kFirstKind; kind < kLastKind; ++kind)
    choices.emplace_back(MovementKindName(QLatin1Char(kind)), kind);
  return choices;
}

FieldEntry KindRange(const Caption& caption, const QString& first, const QString& second, TKavComboBox*& from,
                     TKavComboBox*& to, bool excluded) {
  const std::vector<Choice> choices = excluded ? ExcludedKindChoices() : MovementKindChoices();
  // The full range starts as A to M, indexes 0 and 12 of 13 choices; the excluded range starts
  // with both lists on the blank.
  const int last = excluded ? 0 : static_cast<int>(choices.size()) - 1;
  return {Label(caption), Combo(first, choices)
                              .Index(0)
                              .As(from)
                              .Beside(Label("–"))
                              .Beside(Combo(second, choices).Index(last).As(to))};
}

FieldEntry DateRange(const Caption& caption, const QString& first, const QString& second, TCustomEdit*& from,
                     TCustomEdit*& to) {
  // Today is read once, so both edits start in the same year.
  const TDateTime today = Today();
  return {Label(caption),
          FromTo(Date(first).DateValue(LocalizationConvert::GetFirstDayDateofYear(today)).As(from),
                 Date(second).DateValue(LocalizationConvert::GetLastDayDateOfYear(today)).As(to))};
}

QChar KindOf(const TKavComboBox& list) {
  const QString value = list.Value();
  return value.isEmpty() ? QChar(' ') : value.front();
}

FieldEntry WarehouseEdit(const QString& name, TCustomEdit*& edit) {
  return {Label(556), Integer(name)
                          .Value(0)
                          .Width(6)
                          .Enabled(GV().Local_Depo)
                          .As(edit)
                          .Lookup(BranchWarehouseLookup, "deporeh")};
}

// Text that is not a whole number, a number too large for an int and a negative one all give 0: "
// 7 " gives 7, "-3" and "abc" give 0.
int WarehouseOf(const TCustomEdit& edit) {
  bool ok = false;
  const int warehouse = edit.Text().trimmed().toInt(&ok);
  return ok && warehouse > 0 ? warehouse : 0;
}

FieldEntry BranchesBox(const QString& name, TKavCheckBox*& box, bool offered) {
  return {Check(name, kBranchesIncluded).As(box).Visible(offered)};
}

StockReportParameters ReadStockReportParameters() {
  const ParameterRow& parameters = GetCachedQuery(PRM_STOK);
  return {.special_cost = parameters.Yes("OZEL_MALIYET"),
          .quantity_decimals = parameters.Integer("MIK_HANE")};
}

// Both days belong to the range; a first day after the last one selects nothing.
QString DateRangeClause(TDateTime first, TDateTime last) {
  return " AND STHAR_TARIH BETWEEN " + DateToSQLLiteral(first) + " AND " + DateToSQLLiteral(last);
}

QString KindRangeClause(QChar first, QChar last) {
  return " AND STHAR_HTUR >= " + SQLQuotedStr(first) + " AND STHAR_HTUR <= " + SQLQuotedStr(last);
}

// A blank bound stays a blank, as it always has: BETWEEN ' ' AND ' ' excludes nothing.
QString ExcludedKindsClause(QChar first, QChar last) {
  // With B and D, the kinds B, C and D are left out.
  return " AND NOT (STHAR_HTUR BETWEEN " + SQLQuotedStr(first) + " AND " + SQLQuotedStr(last) + ")";
}

// The column is qualified, so the query must know its movement table or alias as STHAR.
QString BranchClause(bool all_branches) {
  return all_branches ? QString() : " AND STHAR.SUBE_KODU = " + QString::number(GV().Kavrel_Sube());
}

// A cost row with quantity 0 and price 150 is worth 150, where the product would give 0; 3 pieces
// at 50 of another kind are also worth 150.
double MovementAmount(QChar kind, double quantity, double price) {
  return kind == QChar(kCostKind) ? price : quantity * price;
}
