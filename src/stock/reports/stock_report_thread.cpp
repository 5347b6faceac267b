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
}  // namespace msg

}  // namespace

QString StockViewName(bool variants) { return variants ? "STOKANAESNEK STOKANA" : "STOKANA STOKANA"; }

StockReportThread::StockReportThread(TRaporForm& form) : TRaporThread(form), variants_(GV().EsnekYapVarMi) {}

void StockReportThread::OpenStocks(TXQuery& stocks, const QString& select, const QString& condition) const {
  OpenReportQuery(stocks, {.select = select,
                           .condition = condition,
                           .key = "STOKANA.STOK_KODU",
                           .fallback_order = "STOKANA.STOK_KODU"});
}

void StockReportThread::ShowStockProgress(const QString& code, const TXQuery& stocks) {
  ShowProgress(GetMessageText(msg::kProgress) + code, &stocks);
}

void StockReportThread::RaporFormatla() {
  RapFrm().RaporStatus->showMessage(GetMessageText(msg::kFormatting));
  TRaporThread::RaporFormatla();
}
