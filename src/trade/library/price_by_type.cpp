/*
 * Turns a price type number into a price for one stock. StokFiyatTipineGore sorts the type into
 * list prices, layer costs or the remaining cost types and hands each to its own source. List
 * prices come from the detailed price system or from the stock's card, and sales prices are then
 * converted to the main unit before any VAT is added. The card row must already stand on the
 * stock, since its columns are read without checking for a row.
 */
#include "trade/library/price_by_type.h"

#include "core/modules/module_object.h"
#include "platform/data/dataset.h"
#include "stock/costing/layer_cost.h"
#include "stock/pricing/price_lookup.h"
#include "trade/engine/document.h"

namespace {

// These are positions in the letter string of FiyatTipiHarfi: G is 7, H to K are 8 to 11, L to O
// are 12 to 15 and R is 18. Moving a letter there shifts these numbers.
constexpr int kPurchasePrice = 7;
constexpr int kFirstSalesPrice = 8;
constexpr int kFirstSalesPriceWithVat = 12;
constexpr int kNothing = 18;

const TField& CardField(const TDataSet& card, const QString& name) {
  // The table prefix is copied from the first column, so "STSABIT.X" makes "STSABIT." and the name
  // is added to it. Without a dot indexOf gives -1, the prefix is empty and the plain name is
  // used.
  const QString first = card.Field(0).FieldName();
  return card.FieldByName(first.left(first.indexOf(u'.') + 1) + name);
}

// Whose prices a document's lines take: a local transfer's receiving customer, else the document's.
QString StokFiyatCariKodu(const TGnlFat& document) {
  return document.Ust.FtIrSip == afLokalDepo ? QString(document.Ust.TesCari.Kod)
                                             : QString(document.Ust.Cari.Kod);
}

double StokDetayliFiyat(PriceSide side, const QString& stock, int number, const TGnlFat& document) {
  const auto price = DetayliFiyatGetir({.side = side,
                                        .stock = stock,
                                        .account = StokFiyatCariKodu(document),
                                        .date = document.Ust.Tarih,
                                        .price_number = number});
  return price ? price->Fiyat : 0;
}

// A list price: the detailed one under the price system when there is a document, else the card's.
double ListPrice(const TFiyatTipiIstegi& request, const TDataSet& card, PriceSide side, int number) {
  if (GV().Fiat_Sistemi && request.document)
    return StokDetayliFiyat(side, request.stock, number, *request.document);
  // The card is read for one purchase price only, so the number counts just for sales prices: 2
  // reads SATIS_FIAT2.
  return CardField(card, side == PriceSide::kPurchase ? QString("ALIS_FIAT1")
                                                      : "SATIS_FIAT" + QString::number(number))
      .AsFloat();
}

double InMainUnit(double price, const TDataSet& card) {
  // The first character of FIAT_BIRIMI is the unit number; an empty or non-numeric value becomes
  // 0.
  return PriceOfMainUnit(price, CardField(card, "FIAT_BIRIMI").AsString().left(1).toInt(), card);
}

}  // namespace

int FiyatTipiHarfi(QChar letter) {
  // The search is case-sensitive: 'C' is at index 2 and gives 3, while 'c' gives 0.
  const int position = QString("ABCDEFGHIJKLMNOPQRST").indexOf(letter);
  return position < 0 ? 0 : position + 1;
}

double StokFiyatTipineGore(const TFiyatTipiIstegi& request, const TDataSet& card) {
  const int type = request.type;
  CostRequest cost = request.cost;
  // The stock of the request replaces the one in its cost part, so callers need not fill both.
  cost.stock = request.stock;
  if (type == kPurchasePrice) return ListPrice(request, card, PriceSide::kPurchase, 1);
  // Type 9 is 9 - 8 + 1, sales price 2.
  if (type >= kFirstSalesPrice && type < kFirstSalesPriceWithVat)
    return InMainUnit(ListPrice(request, card, PriceSide::kSale, type - kFirstSalesPrice + 1), card);
  if (type >= kFirstSalesPriceWithVat && type < kFirstSalesPriceWithVat + 4) {
    // A stock without a VAT rate of 1 or more keeps its price without VAT, rather than none.
    const double price =
        InMainUnit(ListPrice(request, card, PriceSide::kSale, type - kFirstSalesPriceWithVat + 1), card);
    const double rate = CardField(card, "KDV_ORANI").AsFloat();
    // A price of 100 at a rate of 18 becomes 118.
    return rate >= 1 ? price * (1 + rate / 100) : price;
  }
  if (type == static_cast<int>(CostType::kFifo) || type == static_cast<int>(CostType::kLifo)) {
    // The layer costs run with warehouse 0 whatever the request says, and need a row that has the
    // receipt and issue totals.
    cost.warehouse = 0;
    const StockTurnover turnover{CardField(card, "TOP_GIRIS_MIK").AsFloat(),
                                 CardField(card, "TOP_CIKIS_MIK").AsFloat()};
    return type == static_cast<int>(CostType::kFifo) ? FifoBirimMaliyetVer(cost, turnover, request.quantity)
                                                     : LifoBirimMaliyetVer(cost, turnover, request.quantity);
  }
  // The range is checked before the cast to CostType; the list price types have already returned
  // by now.
  if (type < 1 || type > 20 || type == kNothing) return 0;
  return StokMaliyetFiyatiVer(static_cast<CostType>(type), cost, card).unit_cost;
}
