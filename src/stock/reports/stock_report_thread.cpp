/*
 * Gives the stock reports their common query, leading columns, progress messages and test for
 * repeated rows. Whether variants are kept is read once, at construction, and then decides the
 * columns and values alike, so headings and lines stay in step for the whole run.
 */
#include "stock/reports/stock_report_thread.h"

#include <QStatusBar>

#include "core/baselib/messages.h"
#include "core/modules/module_object.h"
#include "database/dataset/xquery.h"
#include "reporting/output/report_form.h"

namespace {

namespace msg {
constexpr int kProgress = 815;
constexpr int kFormatting = 816;
constexpr int kStockCode = 506;
constexpr int kStockName = 507;
constexpr int kVariantCode = 2359;
constexpr int kVariantName = 2401;
}  // namespace msg

}  // namespace

// STOKANA too is given its own name as alias, so that a report can put either result after FROM
// and write STOKANA. before its columns.
QString StockViewName(bool variants) { return variants ? "STOKANAESNEK STOKANA" : "STOKANA STOKANA"; }

StockReportThread::StockReportThread(TRaporForm& form) : TRaporThread(form), variants_(GV().EsnekYapVarMi) {}

void StockReportThread::OpenStocks(TXQuery& stocks, const QString& select, const QString& condition) const {
  OpenReportQuery(stocks, {.select = select,
                           .condition = condition,
                           .key = "STOKANA.STOK_KODU",
                           .fallback_order = "STOKANA.STOK_KODU"});
}

// Each call records its row, so ask once per row: a second call for the same row gives false. The
// tabs keep the parts of the key apart, as otherwise stock A1 in warehouse 2 and stock A in
// warehouse 12 would both read A12.
bool StockReportThread::FirstOfBranches(const TDataSet& stock, int warehouse) {
  const QString variant = variants_ && stock.FindField("YAPKOD") ? stock["YAPKOD"].AsString() : QString();
  return listed_.insert(stock["STOK_KODU"].AsString() + '\t' + variant + '\t' + QString::number(warehouse))
      .second;
}

void StockReportThread::ShowStockProgress(const QString& code, const TXQuery& stocks) {
  ShowProgress(GetMessageText(msg::kProgress) + code, &stocks);
}

std::vector<ReportColumn> StockReportThread::StockColumns() const {
  return {{msg::kStockCode, ActStsabit},
          {msg::kStockName},
          ReportColumn(msg::kVariantCode, ActYapilandirma).If(variants_),
          ReportColumn(msg::kVariantName).If(variants_)};
}

// Gives four values in the order of StockColumns, with empty ones in place of the variant when
// there are none, so that values added later stay under their headings.
ReportValues StockReportThread::StockValues(const TDataSet& stock) const {
  return {stock["STOK_KODU"].AsString(), stock["STOK_ADI"].AsString(),
          variants_ ? stock["YAPKOD"].AsString() : QString(),
          variants_ ? stock["YAPACIK"].AsString() : QString()};
}

void StockReportThread::RaporFormatla() {
  RapFrm().RaporStatus->showMessage(GetMessageText(msg::kFormatting));
  TRaporThread::RaporFormatla();
}
