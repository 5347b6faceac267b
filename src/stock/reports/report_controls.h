#pragma once

#include "controls/edits/screen.h"
#include "platform/base/date_time.h"

// What the stock reports share on their general pages, and in their movement queries.

// A kind of movement is the letter of STHAR_HTUR: A carry-over, B transfer ... M loss return.
inline constexpr char kFirstKind = 'A';
inline constexpr char kLastKind = 'M';
inline constexpr char kCostKind = 'E';

// The captions that the general pages share.
namespace report_caption {
inline constexpr int kDateRange = 16301;
inline constexpr int kKindRange = 16302;
inline constexpr int kExcludedKinds = 16303;
inline constexpr int kUnit = 757;
inline constexpr int kCompanyCurrency = 16306;
}  // namespace report_caption

// The thirteen kinds, as the kind range offers them.
std::vector<Choice> MovementKindChoices();
// A blank, which excludes nothing, and the kinds A to L.
std::vector<Choice> ExcludedKindChoices();
// The caption of a kind; empty for a letter after M.
QString MovementKindName(QChar kind);

// The two lists of a kind range, with their label.
FieldEntry KindRange(const Caption& caption, const QString& first, const QString& second, TKavComboBox*& from,
                     TKavComboBox*& to, bool excluded = false);
// A date range whose edits start as the first and the last day of this year.
FieldEntry DateRange(const Caption& caption, const QString& first, const QString& second, TCustomEdit*& from,
                     TCustomEdit*& to);

// The letter of the chosen kind; a blank for none.
QChar KindOf(const TKavComboBox& list);

// The warehouse edit with its lookup; it can be changed only where stock is kept by warehouse.
FieldEntry WarehouseEdit(const QString& name, TCustomEdit*& edit);
// The warehouse typed there, and 0 for all or for what is no number.
int WarehouseOf(const TCustomEdit& edit);

// "Şubeler Dahil", offered at the head office.
FieldEntry BranchesBox(const QString& name, TKavCheckBox*& box, bool offered);

// What the stock parameters say about valuing movements and showing quantities.
struct StockReportParameters {
  bool special_cost = false;  // OZEL_MALIYET
  int quantity_decimals = 0;  // Mik_Hane
};
StockReportParameters ReadStockReportParameters();

// The clauses of a movement query, each with a leading " AND ".
QString DateRangeClause(TDateTime first, TDateTime last);
QString KindRangeClause(QChar first, QChar last);
QString ExcludedKindsClause(QChar first, QChar last);
// The session's branch on STHAR, unless every branch is included.
QString BranchClause(bool all_branches);

// What a movement is worth: a cost row (kind E) carries its amount as its price.
double MovementAmount(QChar kind, double quantity, double price);
