/*
 * Lists, for the issues of a date range, the average number of days their goods had lain in stock,
 * matching issues to receipts first in, first out. RaporBtn1Click copies the form's choices into
 * Options and starts FifoDaysThread, which walks the stocks and calls Issues for each. Issues
 * loads the receipts of the range into a FifoLayers and then takes the issues from it in date
 * order. The layers are shared by all issues of one stock row, so the receipts must be in before
 * the first Take.
 */
#include "stock/valuation/fifo_days_report.h"

#include <algorithm>
#include <cmath>

#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/modules/module_object.h"
#include "core/session/local_calendar.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"
#include "stock/reports/report_controls.h"
#include "stock/reports/stock_report_thread.h"
#include "stock/variants/variant_sql.h"

namespace {

namespace msg {
constexpr int kFirst = 2013;
constexpr int kLast = 2014;
constexpr int kStoreDays = -94094;
constexpr int kWithTransfers = -94095;
}  // namespace msg

struct Options {
  TDateTime first = 0;
  TDateTime last = 0;
  bool store = false;
  bool with_transfers = true;
  QString variants;
};

class FifoDaysThread : public StockReportThread {
 public:
  FifoDaysThread(TRaporForm& form, const Options& options) : StockReportThread(form), options_(options) {}

 private:
  void KavrelExecute() override {
    QString select = " SELECT STOKANA.Stok_Kodu,STOKANA.STOK_ADI,STOKANA.OLCU_BR1,STOKANA.DEPO_KODU";
    select += variants_ ? " ,STOKANA.yapkod,STOKANA.yapacik from stokanaesnek stokana" + NoLockHint()
                        : " from stokana stokana" + NoLockHint();
    QString condition = "(" + Session().WhereXValue() + " or (sube_kodu = -1)) ";
    if (variants_ && EsnekYapAktifMi(options_.variants))
      condition += " AND " + YapKodKisitYap(options_.variants, "STOKANA.YAPKOD", false);
    // Keeps the loop to stocks that moved in the range; the others would cost two queries on sthar
    // and give no line.
    condition += FormatSQL(
        " and STOKANA.Stok_kodu in ( select distinct stok_kodu from sthar where sthar_tarIh "
        "Between $0 and $1 and " +
            Session().WhereXValue() + ")",
        SqlDate(options_.first), SqlDate(options_.last));
    TXQuery stocks;
    stocks.MakeQueryUniDirect();
    OpenStocks(stocks, select, condition);

    std::vector<ReportColumn> columns = StockColumns();
    columns.insert(columns.end(), {{744}, {588}, {698, kdstMiktar}, {1181}});
    SetColumns(std::move(columns));
    WriteHeadings();
    for (const auto& stock : stocks) {
      if (GetTerminated()) return;
      ShowStockProgress(stock["STOK_KODU"].AsString(), stocks);
      Issues(stock);
    }
    ShowProgress(GetMessageText(816));
  }

  // Both movement queries of Issues append this text, so receipts and issues are matched within
  // the same stock, warehouse and, with variants, variant code.
  QString Restrictions(const TDataSet& stock) const {
    QString sql = FormatSQL(" And stok_kodu=$0 And Depo_Kodu=#1", stock["STOK_KODU"].AsString(),
                            stock["DEPO_KODU"].AsInteger());
    sql += RowVariantCondition("Sthar.YapKod", variants_, variants_ ? stock["YAPKOD"].AsString() : QString());
    // The null replacement matters under the Not: comparing a null C_YEDEK6 with 'D' would be
    // neither true nor false, and an 'B' row would drop out although it is not marked 'D'.
    if (!options_.with_transfers)
      sql += " AND (Not ( (STHAR_HTUR = 'B') AND (" + SQLIsNull("C_YEDEK6", ftString) + " = 'D') ) )";
    return sql;
  }

  void Issues(const TDataSet& stock) {
    const QString range =
        FormatSQL(" where sthar_tarIh between $0 and $1", SqlDate(options_.first), SqlDate(options_.last));
    FifoLayers layers;
    // Receipts of one day are summed into a single layer. Those before the first day of the range
    // are not read.
    for (const auto& receipt :
         TXQuery(SQLWithNoLock("select sthar_tarIh,Sum(sthar_gcmIk) from sthar") + range +
                 " And sthar_gckod='G'" + Restrictions(stock) + " Group by sthar_tarIh"))
      layers.Add(receipt.Field(0).AsDateTime(), receipt.Field(1).AsFloat());
    if (layers.Empty()) return;
    // The null test stands apart because <> is not true for null in SQL. The date order decides
    // which issue draws on the oldest layer.
    TXQuery issues(SQLWithNoLock("select sthar_tarIh,sthar_gcmIk,inckeyno from sthar") + range +
                   " and sthar_gckod='C'" + Restrictions(stock).replace(" And stok_kodu", " and stok_kodu") +
                   " and ((Sthar_ftirsip<>'A') OR (STHAR_FTIRSIP IS NULL)) Order By sthar_tarIh");
    for (const auto& issue : issues) {
      if (GetTerminated()) return;
      const int days = layers.Take(issue.Field(0).AsDateTime(), issue.Field(1).AsFloat());
      if (options_.store)
        ExecuteSQL("Update Sthar Set CEVRIM=#0 where inckeyno=#1", days, issue.Field(2).AsInteger());
      ReportValues values = StockValues(stock);
      values.insert(values.end(), {stock["OLCU_BR1"].AsString(),
                                   ReportValue(issue.Field(0)),
                                   {issue.Field(1).AsFloat(), kdstMiktar},
                                   {double(days)}});
      WriteLine(stock, std::move(values));
      // Once the last layer is gone, the remaining issues of the stock get neither a line nor
      // stored days.
      if (layers.Empty()) return;
    }
  }

  const Options options_;
};

}  // namespace

// upper_bound places a receipt behind those of the same day, so equal dates keep the order in
// which they were added.
void FifoLayers::Add(TDateTime date, double quantity) {
  const auto later = std::upper_bound(layers_.begin(), layers_.end(), date,
                                      [](TDateTime day, const Layer& layer) { return day < layer.date; });
  layers_.insert(later, {date, quantity});
}

// With layers of 10 from day 1 and 5 from day 11, taking 12 on day 21 gives 10 * 20 + 2 * 10 = 220
// days over 12 units, which rounds to 18, and leaves 3 in the second layer.
int FifoLayers::Take(TDateTime date, double quantity) {
  double days = 0, taken = 0, rest = quantity;
  while (!layers_.empty()) {
    Layer& first = layers_.front();
    const double open = first.quantity;
    rest -= open;
    double next = 0;
    // rest has already lost the whole layer here, so zero or less means the layer covers what was
    // still wanted, and its absolute value is what stays. An exact fit leaves a layer of zero,
    // which the next Take removes.
    if (rest <= 0) {
      const double part = open - std::abs(rest);
      days += part * (date - first.date);
      taken += part;
      first.quantity = std::abs(rest);
      next = std::abs(rest);
    } else {
      days += open * (date - first.date);
      taken += open;
      layers_.pop_front();
      next = layers_.empty() ? 0 : layers_.front().quantity;
    }
    if (next <= 0 || rest <= 0) break;
  }
  // Divides by what the layers covered, not by the quantity asked for: 15 issued against 10 on
  // hand is averaged over 10. The test also keeps an empty result from dividing by zero.
  return taken <= 0 ? 0 : int(std::round(days / taken));
}

Node TFifoDurmafrm::GeneralPage() {
  const TDateTime today = Today();
  return Column{
      Fields({
          {Label(msg::kFirst),
           Date("Bastar").DateValue(LocalizationConvert::GetFirstDayDateofYear(today)).As(Bastar)},
          {Label(msg::kLast),
           Date("bittar").DateValue(LocalizationConvert::GetLastDayDateOfYear(today)).As(bittar)},
          {Check("durmagun", msg::kStoreDays).As(durmagun)},
          {Check("cbDepDahil", msg::kWithTransfers).Checked().As(cbDepDahil)},
      }),
      Spacer(),
  };
}

void TFifoDurmafrm::RaporBtn1Click() {
  RunReport<FifoDaysThread>(Options{.first = Bastar->AsDate(),
                                    .last = bittar->AsDate(),
                                    .store = durmagun->Checked(),
                                    .with_transfers = cbDepDahil->Checked(),
                                    .variants = YapKodKisit()});
}
