/*
 * Supplies the SQL pieces and the output of reports that show in and out figures in blocks. A
 * derived thread selects the stocks with StockSelect and StockVariantClause, passes each row's
 * VariantOf to MovementVariantClause, and gives the figures it has summed to WriteBlock. The
 * variants chosen narrow either the stocks or the movements, depending on summary_, so both
 * clauses belong in a report's queries.
 */
#include "stock/reports/summary_block.h"

#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "platform/data/dataset.h"
#include "stock/variants/variant_sql.h"

namespace {

constexpr int kStockCode = 506;
constexpr int kStockName = 507;
constexpr int kVariantCode = 2359;
constexpr int kVariantName = 2401;
constexpr int kTotal = 822;
// In quantity and amount, out quantity and amount.
constexpr int kFigureHeadings[] = {557, 818, 558, 561};

}  // namespace

SummaryBlockThread::SummaryBlockThread(TRaporForm& form, bool summary, const QString& variants)
    : StockReportThread(form), summary_(summary), chosen_variants_(variants) {}

QString SummaryBlockThread::StockSelect() const {
  return "SELECT STOKANA.* FROM " + StockViewName(variants_ && !summary_);
}

QString SummaryBlockThread::StockVariantClause() const {
  if (summary_ || chosen_variants_.isEmpty()) return {};
  return " AND " + YapKodKisitYap(chosen_variants_, "STOKANA.YAPKOD", false);
}

QString SummaryBlockThread::VariantOf(const TDataSet& stock) const {
  return variants_ && !summary_ ? stock["YAPKOD"].AsString() : QString();
}

// In detail the row's own variant limits the movements, and the choice has already limited the
// rows. A summary has no variant per row, so the choice must be applied here.
QString SummaryBlockThread::MovementVariantClause(const QString& variant) const {
  QString sql = RowVariantCondition("STHAR.YAPKOD", variants_ && !summary_, variant);
  if (summary_ && !chosen_variants_.isEmpty())
    sql += " AND " + YapKodKisitYap(chosen_variants_, "STHAR.YAPKOD", false);
  return sql;
}

// PROJE_KODU stands without a table name, so no other table in the query may have a column of that
// name.
QString SummaryBlockThread::ProjectClause(const QString& project) {
  return project.isEmpty() ? " AND (PROJE_KODU IS NULL)"
                           : " AND (PROJE_KODU = " + SQLQuotedStr(project) + ")";
}

void SummaryBlockThread::WriteStockHeading(const TDataSet& stock) {
  const QString code = stock["STOK_KODU"].AsString();
  WriteTitle({GetMessageText(kStockCode),
              {code, {ActStsabit, code}},
              GetMessageText(kStockName),
              stock["STOK_ADI"].AsString()});
  if (variants_ && !stock["YAPKOD"].AsString().isEmpty())
    WriteTitle({GetMessageText(kVariantCode), stock["YAPKOD"].AsString(), GetMessageText(kVariantName),
                stock["YAPACIK"].AsString()});
}

// Captions and lines are paired by index. Lines with 10 and 5 in, the second without a caption,
// give one written line of 10 and a total of 15.
InOut SummaryBlockThread::WriteBlock(int first_heading, const QStringList& captions,
                                     const std::vector<InOut>& lines) {
  SetColumns({{first_heading},
              {kFigureHeadings[0], kdstMiktar},
              {kFigureHeadings[1], kdstTutar},
              {kFigureHeadings[2], kdstMiktar},
              {kFigureHeadings[3], kdstTutar}});
  WriteHeadings();
  InOut total;
  for (size_t line = 0; line < lines.size(); ++line) {
    const InOut& figures = lines[line];
    total += figures;
    // Past the end of the list value() gives an empty string, so surplus lines also count only in
    // the total.
    if (captions.value(static_cast<int>(line)).isEmpty()) continue;
    WriteLine({captions.value(static_cast<int>(line)), figures.in_quantity, figures.in_amount,
               figures.out_quantity, figures.out_amount});
  }
  WriteTotal(total);
  return total;
}

// Fills the five columns that WriteBlock sets, so it must follow a block when called by itself.
void SummaryBlockThread::WriteTotal(const InOut& total, LineStyle style) {
  WriteLine(
      {GetMessageText(kTotal), total.in_quantity, total.in_amount, total.out_quantity, total.out_amount},
      style);
}
