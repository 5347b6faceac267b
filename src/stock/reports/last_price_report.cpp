/*
 * Lists stocks with their last purchase price, balance, and received and issued totals, taken from
 * stored stock totals and not from single movements. The form passes its choices as Options to
 * LastPriceThread, which picks the source by branch scope. For each stock it converts quantities
 * and price to the chosen unit, skips unmoved stocks if asked, and writes a line.
 */
#include "stock/reports/last_price_report.h"
#include "core/baselib/messages.h"

#include "controls/edits/radio_group.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"
#include "stock/reports/stock_report_thread.h"

namespace {

namespace msg {
constexpr int kNet = 894;
constexpr int kGross = 895;
constexpr int kSelectedUnit1 = 2078;
constexpr int kSelectedUnit2 = 2079;
constexpr int kStockCode = 506;
constexpr int kStockName = 507;
constexpr int kUnit = 744;
constexpr int kLastPrice = 820;
constexpr int kBalance = 559;
constexpr int kBalanceAmount = 821;
constexpr int kInQuantity = 557;
constexpr int kInAmount = 818;
constexpr int kOutQuantity = 558;
constexpr int kOutAmount = 561;
constexpr int kBranchesIncluded = 956;
}  // namespace msg

struct Options {
  bool gross = false;
  // Index into kStockUnits and also the position of the choice in the form's unit list, so both
  // must keep the same order.
  int unit = 0;  // 0 to 4
  bool moved_only = true;
  bool all_branches = false;
};

class LastPriceThread : public StockReportThread {
 public:
  LastPriceThread(TRaporForm& form, const Options& options) : StockReportThread(form), options_(options) {}

 private:
  void KavrelExecute() override {
    // In both cases only the rows of warehouse 0 are read. For all branches it is the branch 0
    // rows of STOKANATOPLAM, which is aliased to STOKANA so that conditions naming that table
    // still fit.
    const QString condition =
        (options_.all_branches ? QString("SUBE_KODU = 0") : Session().WhereXValue()) + " and (depo_kodu = 0)";
    TXQuery stocks;
    stocks.MakeQueryUniDirect();
    // Over all branches the same columns come from the summary of every branch together.
    OpenStocks(stocks,
               options_.all_branches ? "SELECT STOKANA.* FROM STOKANATOPLAM STOKANA"
                                     : "SELECT STOKANA.* FROM STOKANA",
               condition);
    SetColumns({{msg::kStockCode, ActStsabit},
                {msg::kStockName},
                {msg::kUnit},
                {msg::kLastPrice, kdstFiyat},
                {msg::kBalance, kdstMiktar, ReportColumn::kSummed},
                {msg::kBalanceAmount, kdstTutar, ReportColumn::kSummed},
                {msg::kInQuantity, kdstMiktar, ReportColumn::kSummed},
                {msg::kInAmount, kdstTutar, ReportColumn::kSummed},
                {msg::kOutQuantity, kdstMiktar, ReportColumn::kSummed},
                {msg::kOutAmount, kdstTutar, ReportColumn::kSummed}});
    WriteHeadings();

    const StockUnit& unit = kStockUnits[options_.unit];
    for (const auto& stock : stocks) {
      // Leaves only the loop, so a stopped run still gets a totals line for the stocks written so
      // far.
      if (GetTerminated()) break;
      ShowStockProgress(stock["STOK_KODU"].AsString(), stocks);
      // A factor of 0 counts as 1.
      const auto factor = [&](const char* column) {
        // A unit without a factor column also gives 1. Neither factor may be 0, because quantities
        // are divided by the denominator and the price by the numerator.
        const double value = column ? stock[column].AsFloat() : 1;
        return value == 0 ? 1.0 : value;
      };
      const double numerator = factor(unit.numerator);
      const double denominator = factor(unit.denominator);
      const double in = stock["TOP_GIRIS_MIK"].AsFloat() * numerator / denominator;
      const double out = stock["TOP_CIKIS_MIK"].AsFloat() * numerator / denominator;
      // The price is scaled the opposite way to the quantities, so that quantity times price keeps
      // its value. With 1 over 12, 24 pieces at 5 become 2 units at 60, which is 120 either way.
      const double price =
          stock[options_.gross ? "SON_GIR_BR_FIAT" : "SON_GIR_NET_FIAT"].AsFloat() * denominator / numerator;
      // Tests the sum and not the balance: a stock with 5 in and 5 out has a balance of 0 but did
      // move, so it stays.
      if (options_.moved_only && in + out <= 0) continue;
      const double balance = in - out;
      // The ten values follow the order of SetColumns. A negative balance is shown as it is but
      // valued at 0, so -3 at a price of 60 does not lower the summed amount by 180. The received
      // and issued amounts are not converted, as they do not depend on the unit.
      WriteLine(stock, {stock["STOK_KODU"].AsString(),
                        stock["STOK_ADI"].AsString(),
                        stock[unit.name].AsString(),
                        {price, kdstFiyat},
                        {balance, kdstMiktar},
                        {price * std::max(balance, 0.0), kdstTutar},
                        {in, kdstMiktar},
                        {stock["TOP_GIRIS_TUT"].AsFloat(), kdstTutar},
                        {out, kdstMiktar},
                        {stock["TOP_CIKIS_TUT"].AsFloat(), kdstTutar}});
    }
    WriteTotals();
  }

  // A copy held by the thread, because the Options in RaporBtn1Click is a temporary that ends with
  // the call.
  const Options options_;
};

}  // namespace

TSonFiatAmbarRap::TSonFiatAmbarRap(const FormOrigin& origin) : TStokRap_OnSorguForm(origin) {}

Node TSonFiatAmbarRap::GeneralPage() {
  return Column{
      Fields({
          {Label(30009), Radio("FiatTipi", {msg::kNet, msg::kGross}).Columns(2).As(FiatTipi)},
          {Label(-97539), Radio("OlcuBirimi", {"1", "2", "3", msg::kSelectedUnit1, msg::kSelectedUnit2})
                              .Columns(5)
                              .As(OlcuBirimi)},
          {Check("hrkGorStok", -97853).Checked().As(hrkGorStok)},
          {Check("cbSubeDahilmi", msg::kBranchesIncluded).As(cbSubeDahilmi)},
      }),
      Spacer(),
  };
}

void TSonFiatAmbarRap::RaporBtn1Click() {
  // Item 1 is the second choice, gross; anything else means net. The clamp turns an index of -1,
  // for no choice, into unit 0 and keeps the index within the five units offered.
  RunReport<LastPriceThread>(Options{.gross = FiatTipi->ItemIndex() == 1,
                                     .unit = std::clamp(OlcuBirimi->ItemIndex(), 0, 4),
                                     .moved_only = hrkGorStok->Checked(),
                                     .all_branches = cbSubeDahilmi->Checked()});
}
