/*
 * Values each stock over a date range from its individual movements. The form hands the two dates
 * to the thread; for each stock, Value reads the movements from the start of the year and adds
 * them into a Valuation, and Write derives the totals and the remainder and puts out one line.
 * Movements before the start date go into the carried figures, the others into the figures of the
 * period.
 */
#include "stock/valuation/average_cost_valuation.h"

#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/session/local_calendar.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"
#include "stock/reports/report_controls.h"
#include "stock/reports/stock_report_thread.h"

namespace {

namespace msg {
constexpr int kDateRange = 16301;
}  // namespace msg

struct Options {
  TDateTime first = 0;
  TDateTime last = 0;
};

// What a stock did, as quantities and amounts.
struct Valuation {
  // price_difference gathers kind E receipts with a zero or negative STHAR_NF, so it is never
  // above zero. issued_cost and issued_price value the same issues twice, by STHAR_IAF and by
  // STHAR_NF.
  double price_difference = 0, carried_quantity = 0, carried_amount = 0, received_quantity = 0,
         received_amount = 0, returned_quantity = 0, returned_amount = 0, issued_quantity = 0,
         issued_cost = 0, issued_price = 0;
};

class AverageCostThread : public StockReportThread {
 public:
  AverageCostThread(TRaporForm& form, const Options& options) : StockReportThread(form), options_(options) {}

 private:
  void KavrelExecute() override {
    TXQuery stocks;
    stocks.MakeQueryUniDirect();
    OpenStocks(stocks, " SELECT STOKANA.* FROM STOKANA ", Session().WhereXValue() + " and Depo_kodu = 0 ");
    std::vector<ReportColumn> columns{{506, ActStsabit}, {507}};
    const int titles[] = {1246, 1247, 1248, 1249, 1250, 1251, 1252, 1253,
                          862,  1254, 1255, 1256, 1257, 865,  1258, 763};
    // Listed one by one because quantity and amount do not strictly alternate: the ninth and the
    // fourteenth column are amounts that follow an amount.
    const TKDSType kinds[] = {kdstMiktar, kdstTutar, kdstMiktar, kdstTutar,  kdstMiktar, kdstTutar,
                              kdstMiktar, kdstTutar, kdstTutar,  kdstMiktar, kdstTutar,  kdstMiktar,
                              kdstTutar,  kdstTutar, kdstMiktar, kdstTutar};
    for (int column = 0; column < 16; ++column)
      columns.emplace_back(titles[column], kinds[column], ReportColumn::kSummed);
    SetColumns(columns);
    WriteHeadings();
    for (const auto& stock : stocks) {
      if (GetTerminated()) return;
      const QString code = stock["STOK_KODU"].AsString();
      ShowProgress(GetMessageText(815) + code, &stocks);
      const std::optional<Valuation> valuation = Value(code);
      // Value returns nothing only on a stop, and the report then ends without totals. A stock
      // without movements gives zeros and still gets its line.
      if (!valuation) return;
      Write(stock, *valuation);
    }
    ShowProgress(GetMessageText(816));
    WriteTotals();
  }

  // The movements from the start of the start date's year; those before the start date are carried over.
  std::optional<Valuation> Value(const QString& code) {
    Valuation v;
    const TDateTime year_start = LocalizationConvert::GetFirstDayDateofYear(options_.first);
    TXQuery movements;
    movements.MakeQueryUniDirect();
    // The query already ends at the last date, so the loop needs to compare with the start date
    // alone.
    movements.SetSQL(FormatSQL(SQLWithNoLock(" select * from sthar") +
                                   " where stok_kodu = $0 and  sthar_tarih  "
                                   "between $1 and  $2 and  " +
                                   Session().WhereXValue() + " order by sthar_tarih ",
                               code, SqlDate(year_start), SqlDate(options_.last)));
    movements.Open();
    for (const auto& movement : movements) {
      if (GetTerminated()) return std::nullopt;
      const double q = movement["STHAR_GCMIK"].AsFloat(), nf = movement["STHAR_NF"].AsFloat(),
                   cost = movement["STHAR_IAF"].AsFloat();
      const QChar kind = movement["STHAR_HTUR"].AsString().left(1).front();
      const bool receipt = movement["STHAR_GCKOD"].AsString().startsWith('G');
      const bool in_period = movement["STHAR_TARIH"].AsDateTime() >= options_.first;
      const bool returned = kind == 'L' || kind == 'M';
      if (receipt) {
        // Returned kinds come in at cost. For kind E, STHAR_NF is the whole amount and is not
        // multiplied: 0 pieces with 50 add 50, where another kind would add 0.
        double amount = returned ? q * cost : kind == 'E' ? nf : q * nf;
        if (!in_period) {
          v.carried_quantity += q;
          v.carried_amount += amount;
        } else if (kind == 'E' && nf <= 0) {
          v.received_quantity += q;
          v.price_difference += nf;
        } else {
          v.received_quantity += q;
          v.received_amount += amount;
        }
      } else if (returned) {
        if (in_period) {
          v.returned_quantity += q;
          v.returned_amount += q * nf;
        } else {
          v.carried_quantity -= q;
          v.carried_amount -= q * nf;
        }
      } else if (in_period) {
        v.issued_quantity += q;
        v.issued_cost += q * cost;
        v.issued_price += q * nf;
      } else {
        v.carried_quantity -= q;
        v.carried_amount -= q * cost;
      }
    }
    return v;
  }

  // A negative price difference lowers the value, as a positive one would raise it.
  void Write(const TDataSet& stock, const Valuation& v) {
    // With 10 worth 100 carried, 5 worth 60 received, 1 worth 12 returned and a difference of -8,
    // the total is 15 and 160 and the net 14 and 140. Issuing 4 at a cost of 40 leaves 10 and 100.
    const double all_quantity = v.received_quantity + v.carried_quantity;
    const double all_amount = v.received_amount + v.carried_amount;
    const double net_quantity = all_quantity - v.returned_quantity;
    const double net_amount = all_amount - v.returned_amount + v.price_difference;
    const auto quantity = [](double value) { return ReportValue(value, kdstMiktar); };
    const auto amount = [](double value) { return ReportValue(value, kdstTutar); };
    // The order must match the titles and kinds set in KavrelExecute. The issued price is shown
    // but plays no part in the remainder, which is reduced by the issued cost.
    WriteLine(stock, {stock["STOK_KODU"].AsString(), stock["STOK_ADI"].AsString().left(24),
                      quantity(v.carried_quantity), amount(v.carried_amount), quantity(v.received_quantity),
                      amount(v.received_amount), quantity(all_quantity), amount(all_amount),
                      quantity(v.returned_quantity), amount(v.returned_amount), amount(v.price_difference),
                      quantity(net_quantity), amount(net_amount), quantity(v.issued_quantity),
                      amount(v.issued_cost), amount(v.issued_price),
                      quantity(net_quantity - v.issued_quantity), amount(net_amount - v.issued_cost)});
  }

  const Options options_;
};

}  // namespace

Node TstOrtMalStokDeg::GeneralPage() {
  return Column{
      Fields({DateRange(msg::kDateRange, "tarih__1", "tarih__2", tarih__1, tarih__2)}),
      Spacer(),
  };
}

void TstOrtMalStokDeg::RaporBtn1Click() {
  RunReport<AverageCostThread>(Options{.first = tarih__1->AsDate(), .last = tarih__2->AsDate()});
}
