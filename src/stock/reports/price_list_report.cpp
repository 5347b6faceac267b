/*
 * Writes one sales price for each stock or variant, converted to the chosen unit. The button
 * handler turns the two radio groups into a unit index and a price number, and the thread reads
 * the stock view row by row, works out the price and writes the line unless nothing is left of it.
 */
#include "stock/reports/price_list_report.h"
#include "core/baselib/messages.h"

#include "controls/edits/radio_group.h"
#include "core/modules/module_object.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"
#include "platform/base/date_time.h"
#include "stock/common/variant_price.h"
#include "stock/reports/stock_report_thread.h"
#include "stock/variants/variant_sql.h"

namespace {

namespace msg {
constexpr int kUnit = 744;
constexpr int kPrice = 591;
constexpr int kSelectedUnit1 = 2078;
constexpr int kSelectedUnit2 = 2079;
}  // namespace msg

// The unit's name, and what turns a price of the first unit into one of it: times the multiplier, over the
// divisor where that is above 0.
struct PriceUnit {
  const char* name;
  const char* multiplier;
  const char* divisor;
};
// The order is that of the buttons in OlcuBirimi. The first unit has no divisor, which marks its
// price as needing no conversion.
constexpr PriceUnit kPriceUnits[] = {{"OLCU_BR1", nullptr, nullptr},
                                     {"OLCU_BR2", "PAYDA_1", "PAY_1"},
                                     {"OLCU_BR3", "PAYDA2", "PAY2"},
                                     {"BS1", "BS1PAYDA", "BS1PAY"},
                                     {"BS2", "BS2PAYDA", "BS2PAY"}};

struct Options {
  int unit = 0;   // 0 to 4
  int price = 1;  // 1 to 4
  QString variants;
};

class PriceListThread : public StockReportThread {
 public:
  PriceListThread(TRaporForm& form, const Options& options) : StockReportThread(form), options_(options) {}

 private:
  void KavrelExecute() override {
    // The brackets keep each pair of alternatives together, so that conditions joined with AND
    // apply to both. Rows of branch -1 are listed along with the branch's own.
    QString condition = "(" + Session().WhereXValue() +
                        " or (sube_kodu = -1))  and ((Depo_kodu = 0)  or (Depo_kodu is null)) ";
    if (variants_ && EsnekYapAktifMi(options_.variants))
      condition += " AND " + YapKodKisitYap(options_.variants, "STOKANA.YAPKOD", false);
    TXQuery stocks;
    stocks.MakeQueryUniDirect();
    OpenStocks(stocks, "SELECT STOKANA.* FROM " + StockViewName(variants_), condition);

    std::vector<ReportColumn> columns = StockColumns();
    // The unit and the price come after the stock's own columns, and the values of each line are
    // appended in the same order below.
    columns.emplace_back(msg::kUnit);
    columns.emplace_back(msg::kPrice, kdstFiyat);
    SetColumns(std::move(columns));
    WriteHeadings();

    const PriceUnit& unit = kPriceUnits[options_.unit];
    // Price number 3 reads SATIS_FIAT3.
    const QString price_column = "SATIS_FIAT" + QString::number(options_.price);
    for (const auto& stock : stocks) {
      if (GetTerminated()) return;
      const QString code = stock["STOK_KODU"].AsString();
      ShowStockProgress(code, stocks);
      double price = stock[price_column].AsFloat();
      // The variant's difference is added before the conversion, so it is converted along with the
      // base price.
      if (variants_ && !stock["YAPKOD"].AsString().isEmpty())
        price += EsnekYapFiyatGetir({.stock_code = code,
                                     .variant = stock["YAPKOD"].AsString(),
                                     .price_number = options_.price,
                                     .side = 'S',
                                     .date = Now()});
      // A price of 10 with a multiplier of 12 and a divisor of 1 becomes 120. The null test keeps
      // the first unit from looking up a column, and the second test prevents a division by 0.
      if (unit.divisor && stock[unit.divisor].AsFloat() > 0)
        price = price * stock[unit.multiplier].AsFloat() / stock[unit.divisor].AsFloat();
      if (price <= 0) continue;
      ReportValues values = StockValues(stock);
      values.emplace_back(stock[unit.name].AsString());
      values.emplace_back(price, kdstFiyat);
      WriteLine(stock, std::move(values));
    }
  }

  const Options options_;
};

}  // namespace

TstFiatListesi::TstFiatListesi(const FormOrigin& origin) : TStokRap_OnSorguForm(origin) {}

Node TstFiatListesi::GeneralPage() {
  return Column{
      Fields({
          {Label(-97539), Radio("OlcuBirimi", {"1", "2", "3", msg::kSelectedUnit1, msg::kSelectedUnit2})
                              .Columns(5)
                              .As(OlcuBirimi)},
          {Label(-97856), Radio("FiatTipi", {"1", "2", "3", "4"}).Columns(4).As(FiatTipi)},
      }),
      Spacer(),
  };
}

void TstFiatListesi::RaporBtn1Click() {
  // With no button chosen the index is -1, and the clamp makes it the first unit and the first
  // price, so the index into kPriceUnits and the column name stay valid.
  RunReport<PriceListThread>(Options{.unit = std::clamp(OlcuBirimi->ItemIndex(), 0, 4),
                                     .price = std::clamp(FiatTipi->ItemIndex(), 0, 3) + 1,
                                     .variants = YapKodKisit()});
}
