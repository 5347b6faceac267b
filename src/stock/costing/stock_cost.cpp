/*
 * Works out a stock's unit cost by the requested type, either from fields of its card or by
 * handing the request to the average, layer or last-receipt calculations. StokMaliyetFiyatiVer
 * makes that choice; OzelMaliyetBirimMaliyeti loads the card itself, picks the type from the
 * company's method and then goes through the same function. Costs that cannot be determined come
 * back as 0 and not as an error.
 */
#include "stock/costing/stock_cost.h"

#include "core/baselib/number_kinds.h"
#include "core/baselib/numbers.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"
#include "stock/costing/average_cost.h"
#include "stock/costing/last_cost.h"
#include "stock/costing/layer_cost.h"

namespace {

constexpr int kSalesPrices = 4;

// In a query over two tables the card's fields are named "TABLE.FIELD".
const TField& CardField(const TDataSet& card, const QString& name) {
  // The prefix is taken from the first field: \"STSABIT.STOK_KODU\" gives \"STSABIT.\". Without a
  // dot indexOf returns -1, so the prefix is empty and the plain name is used.
  const QString first = card.Field(0).FieldName();
  return card.FieldByName(first.left(first.indexOf(u'.') + 1) + name);
}

double SalesPrice(const TDataSet& card, int number) {
  return PriceOfMainUnit(CardField(card, "SATIS_FIAT" + QString::number(number)).AsFloat(),
                         CardField(card, "FIAT_BIRIMI").AsString().left(1).toInt(), card);
}

double SalesPriceWithVat(const TDataSet& card, int number) {
  const double rate = CardField(card, "KDV_ORANI").AsFloat();
  // Without a VAT rate the result is 0 and not the bare price. A price of 100 at a rate of 20
  // gives 120.
  return rate > 0 ? SalesPrice(card, number) * (1 + rate / 100) : 0;
}

// Which of the four prices that start at `first` the type is; 0 when it is none of them.
int PriceNumber(CostType type, CostType first) {
  // Counted from kSalesPrice1, which is 8, type 10 gives 3, the third price; type 12 gives 5,
  // which is out of range and so 0.
  const int number = static_cast<int>(type) - static_cast<int>(first) + 1;
  return number >= 1 && number <= kSalesPrices ? number : 0;
}

StockCost LayerCost(CostType type, CostRequest request, const TDataSet& card) {
  // The request is a copy, so the caller's warehouse stays as it was.
  request.warehouse = 0;
  const StockTurnover turnover{CardField(card, "TOP_GIRIS_MIK").AsFloat(),
                               CardField(card, "TOP_CIKIS_MIK").AsFloat()};
  return type == CostType::kFifo ? FifoMaliyetVer(request, turnover) : LifoMaliyetVer(request, turnover);
}

}  // namespace

double PriceOfMainUnit(double price, int unit, const TDataSet& card) {
  if (unit == 1) return price;
  // A price unit that is empty or not a number arrives here as 0 and costs 0.
  if (unit != 2 && unit != 3) return 0;
  const double denominator = CardField(card, unit == 2 ? "PAYDA_1" : "PAYDA2").AsFloat();
  // With 1 as numerator and 12 as denominator, a price of 60 for the second unit is 5 for the main
  // unit.
  return denominator == 0 ? 0 : price * CardField(card, unit == 2 ? "PAY_1" : "PAY2").AsFloat() / denominator;
}

StockCost StokMaliyetFiyatiVer(CostType type, const CostRequest& request, const TDataSet& card) {
  MaliyetTablosuKontrol(request.table);
  // The second to fourth prices have no names in the enum, so they are caught by number before the
  // switch. A 0 from PriceNumber is false and lets the next test run.
  if (const int number = PriceNumber(type, CostType::kSalesPrice1)) return {SalesPrice(card, number)};
  if (const int number = PriceNumber(type, CostType::kSalesPriceWithVat1))
    return {SalesPriceWithVat(card, number)};

  switch (type) {
    case CostType::kWeightedAverage:
      return AgirlikliOrtalamaMaliyetVer(request);
    case CostType::kRunningAverage:
      return HareketliOrtalamaMaliyetVer(request);
    case CostType::kMonthlyAverage:
      return DonemOrtalamaMaliyetVer(request);
    case CostType::kFifo:
    case CostType::kLifo:
      return LayerCost(type, request, card);
    case CostType::kLastNetReceipt:
      return {SonGirisFiyatiVer(request).net};
    case CostType::kLastGrossReceipt:
      return {SonGirisFiyatiVer(request).gross};
    case CostType::kLastPurchase:
      return {SonAlisFiyatiVer(request.stock)};
    case CostType::kPurchasePrice:
      return {CardField(card, "ALIS_FIAT1").AsFloat()};
    case CostType::kCurrencyPurchasePrice:
      return {CardField(card, "DOV_ALIS_FIAT").AsFloat()};
    case CostType::kCurrencySalesPrice:
      return {CardField(card, "DOV_SATIS_FIAT").AsFloat()};
    // kBalanceAmount ends here too and costs 0.
    default:
      return {};
  }
}

double OzelMaliyetBirimMaliyeti(const QString& date_text, const QString& stock) {
  // A text that is no date becomes day 0, which the next line turns into a cost of 0.
  const TDateTime day = TryStrToDate(date_text).value_or(0);
  if (!Session().OzelMaliyet || day <= 0) return 0;

  const TXQuery card("SELECT * FROM STOKANA WHERE #0 AND STOK_KODU = $1 AND DEPO_KODU = 0",
                     Session().WhereXValue(), stock);
  if (!card.Found()) return 0;

  const CostMethod method = CompanyCostMethod();
  const CostType type = method == CostMethod::kFifo   ? CostType::kFifo
                        : method == CostMethod::kLifo ? CostType::kLifo
                                                      : CostType::kMonthlyAverage;
  // The average stops at the end of the month before: for 15 May, last_day is 30 April. FIFO and
  // LIFO count up to the day itself.
  const TDateTime last_day = type == CostType::kMonthlyAverage ? StartOfTheMonth(day) - 1 : day;
  const StockCost cost = StokMaliyetFiyatiVer(type, {.stock = stock, .last_day = last_day}, card);
  return RoundDecimal(GetDecimals(kdstTutar), cost.unit_cost);
}
