/*
 * Gives the unit price of a stock for one of 21 cost types, taken from the stock card, from its
 * movements or from the costing functions. CostCardColumns tells a caller which columns a type
 * needs, CostCardFields reads them row by row into a CostCard, and SayimMaliyetFiyatiVer chooses
 * the calculation from the type. The column list and that choice have to stay in step, since a
 * column that was not selected reads as empty or 0 and not as an error.
 */
#include "stock/counts/engine/count_cost.h"
#include "core/baselib/messages.h"

#include <QStringList>

#include "core/baselib/sql_dialect.h"
#include "core/modules/module_object.h"
#include "database/dataset/xquery.h"
#include "platform/base/exception.h"
#include "stock/costing/average_cost.h"
#include "stock/costing/cost_settings.h"
#include "stock/costing/last_cost.h"
#include "stock/costing/layer_cost.h"

namespace {

// The queries below that read movements themselves take their table from here, so they follow the
// same setting.
QString MovementTable() { return MaliyetTablosuKontrol() == emvYes ? "STHAREKMALIYET" : "STHAR"; }

// A sales price of the card in its price unit, as the price of the main unit.
double CardSalesPrice(const CostCard& card, int number) {
  // The price number runs from 1 to 4, the array from 0 to 3.
  const double price = card.sales[number - 1];
  const QString& unit = card.price_unit;
  if (unit == u"1") return price;
  // A price unit other than 1, 2 or 3, an empty one included, gives the price 0.
  if (unit != u"2" && unit != u"3") return 0;
  const double numerator = unit == u"2" ? card.numerator1 : card.numerator2;
  const double denominator = unit == u"2" ? card.denominator1 : card.denominator2;
  // A zero denominator stops the calculation with a message that names the stock, instead of
  // letting an infinite price through.
  if (denominator == 0) throw Exception(GetMessageText(-92907, card.stock));
  // With a price of 120, a numerator of 1 and a denominator of 12, the main unit costs 10.
  return price * numerator / denominator;
}

// A null field stands for a column that the query did not select; it reads as empty text here and
// as 0 in NumberOf.
QString TextOf(const TField* field) { return field ? field->AsString() : QString(); }
double NumberOf(const TField* field) { return field ? field->AsFloat() : 0; }

}  // namespace

QStringList CountCostTypeCaptions() {
  // The position in the list is the cost type less one, so a caption moved or left out would shift
  // the types behind it.
  return {GetMessageText(-97702), GetMessageText(-97701), GetMessageText(-97700), GetMessageText(-97699),
          GetMessageText(-97698), GetMessageText(-97697), GetMessageText(-97696), GetMessageText(-97695),
          GetMessageText(-97694), GetMessageText(-97693), GetMessageText(-97692), GetMessageText(-97691),
          GetMessageText(-97690), GetMessageText(-97689), GetMessageText(-97688), GetMessageText(-97687),
          GetMessageText(-97686), GetMessageText(-97685), GetMessageText(-97684), GetMessageText(-97683),
          GetMessageText(-97682)};
}

// Keeps pointers to the dataset's fields, so the dataset has to outlive this object and keep its
// columns.
CostCardFields::CostCardFields(const TDataSet& rows)
    : stock_(rows.FindField("STOK_KODU")),
      purchase_(rows.FindField("ALIS_FIAT1")),
      currency_purchase_(rows.FindField("DOV_ALIS_FIAT")),
      currency_sales_(rows.FindField("DOV_SATIS_FIAT")),
      vat_rate_(rows.FindField("KDV_ORANI")),
      price_unit_(rows.FindField("FIAT_BIRIMI")),
      sales_{rows.FindField("SATIS_FIAT1"), rows.FindField("SATIS_FIAT2"), rows.FindField("SATIS_FIAT3"),
             rows.FindField("SATIS_FIAT4")},
      numerator1_(rows.FindField("PAY_1")),
      denominator1_(rows.FindField("PAYDA_1")),
      numerator2_(rows.FindField("PAY2")),
      denominator2_(rows.FindField("PAYDA2")),
      kind_(rows.FindField("TUR")) {}

// Reads the row on which the dataset stands at the moment of the call, so it is called again after
// each move to another row.
CostCard CostCardFields::Read() const {
  CostCard card;
  card.stock = TextOf(stock_);
  card.purchase = NumberOf(purchase_);
  card.currency_purchase = NumberOf(currency_purchase_);
  card.currency_sales = NumberOf(currency_sales_);
  card.vat_rate = NumberOf(vat_rate_);
  for (std::size_t i = 0; i < sales_.size(); ++i) card.sales[i] = NumberOf(sales_[i]);
  card.price_unit = TextOf(price_unit_);
  card.numerator1 = NumberOf(numerator1_);
  card.denominator1 = NumberOf(denominator1_);
  card.numerator2 = NumberOf(numerator2_);
  card.denominator2 = NumberOf(denominator2_);
  card.kind = TextOf(kind_);
  return card;
}

QStringList CostCardColumns(int cost_type) {
  switch (cost_type) {
    case 7:
      return {"SBT.ALIS_FIAT1"};
    case 16:
      return {"SBT.DOV_ALIS_FIAT"};
    case 17:
      return {"SBT.DOV_SATIS_FIAT"};
    case 21:
      return {"EK.TUR"};
    default:
      break;
  }
  if (cost_type < 8 || cost_type > 15) return {};
  // The types 8 to 11 and 12 to 15 both run through the four sales prices: 8 and 12 give 1, 14
  // gives 3, 15 gives 4.
  const int number = (cost_type - 8) % 4 + 1;
  QStringList columns = {"SBT.SATIS_FIAT" + QString::number(number),
                         "SBT.FIAT_BIRIMI",
                         "SBT.PAY_1",
                         "SBT.PAYDA_1",
                         "SBT.PAY2",
                         "SBT.PAYDA2"};
  // Only the types from 12 on add VAT to the sales price, so only they need the rate.
  if (cost_type >= 12) columns.append("SBT.KDV_ORANI");
  return columns;
}

// Looks the fields up for a single row; a loop over many rows keeps one CostCardFields instead, as
// ReadCards does.
CostCard CostCard::Of(const TDataSet& row) { return CostCardFields(row).Read(); }

double SayimMaliyetFiyatiVer(const TDataSet& card, int cost_type, bool issue, double& currency_cost,
                             double quantity, TDateTime limit_date) {
  return SayimMaliyetFiyatiVer(CostCard::Of(card), cost_type, issue, currency_cost, quantity, limit_date);
}

double SayimMaliyetFiyatiVer(const CostCard& card, int cost_type, bool issue, double& currency_cost,
                             double quantity, TDateTime limit_date) {
  // Set before anything is calculated, so the caller's variable does not keep the value of an
  // earlier stock.
  currency_cost = 0;
  const QString& stock = card.stock;
  // Only FIFO and LIFO need what the stock ever received and issued.
  StockTurnover turnover;
  if (cost_type == 3 || cost_type == 4) {
    const TXQuery totals(TXQuery::SQLWithNoLock(
        "SELECT TOP_GIRIS_MIK,TOP_CIKIS_MIK FROM STOKPH\nWHERE (STOK_KODU = " + SQLQuotedStr(stock) +
        ") AND\n(SUBE_KODU  =" + QString::number(GV().Kavrel_Sube()) +
        ") AND (DEPO_KODU = 0) AND (PROMOSYON_KODU = 0)"));
    turnover = {totals["TOP_GIRIS_MIK"].AsFloat(), totals["TOP_CIKIS_MIK"].AsFloat()};
  }
  // The costing functions get the whole time from the earliest cost date up to the limit date.
  const CostRequest period{.stock = stock, .first_day = kEarliestCostDate, .last_day = limit_date};

  switch (cost_type) {
    case 1:
      return AgirlikliOrtalamaMaliyetVer(period).unit_cost;
    case 2:
      return HareketliOrtalamaMaliyetVer(period).unit_cost;
    case 3:
      // An issue is priced for the quantity that leaves, while a receipt takes the unit cost of
      // the whole calculation.
      return issue ? FifoBirimMaliyetVer(period, turnover, quantity)
                   : FifoMaliyetVer(period, turnover).unit_cost;
    case 4:
      return issue ? LifoBirimMaliyetVer(period, turnover, quantity)
                   : LifoMaliyetVer(period, turnover).unit_cost;
    case 5:
    case 6:
      return SonHareketFiyatiVer(stock, cost_type, limit_date);
    case 7:
      return card.purchase;
    case 16:
      return card.currency_purchase;
    case 17:
      return card.currency_sales;
    case 18:
      return BakiyeTutarFiyatiVer(stock, limit_date);
    case 19: {
      const StockCost cost = DonemOrtalamaMaliyetVer(period);
      currency_cost = cost.totals.DIngMaliyet;
      return cost.unit_cost;
    }
    case 20:
      return SonAlisFiyatiVer(stock);
    case 21: {
      // A card without a kind is treated as X, which is among the letters priced by
      // SonCikisMaliyetiVer; letters outside that set go to OncekiOrtalamaMaliyetVer.
      const QChar letter = card.kind.isEmpty() ? u'X' : card.kind.at(0);
      return QStringView(u"BDITX").contains(letter) ? SonCikisMaliyetiVer(stock, limit_date)
                                                    : OncekiOrtalamaMaliyetVer(stock, false, limit_date);
    }
    default:
      break;
  }
  if (cost_type >= 8 && cost_type <= 11) return CardSalesPrice(card, cost_type - 7);
  if (cost_type >= 12 && cost_type <= 15) {
    const double rate = card.vat_rate;
    // A price of 100 with a rate of 20 gives 120. The result is 0 when the rate is not above zero.
    return rate > 0 ? CardSalesPrice(card, cost_type - 11) * (1 + rate / 100) : 0;
  }
  return 0;
}

double SonHareketFiyatiVer(const QString& stock, int type, TDateTime date) {
  TXQuery rows;
  // The newest day comes first, so the loop can return at the first row that is a receipt and not
  // of movement kind E.
  rows.RecSQL("SELECT STHAR_NF, STHAR_BF, STHAR_GCKOD, STHAR_HTUR FROM " + MovementTable() +
              " WHERE\n(STOK_KODU = " + SQLQuotedStr(stock) +
              ") AND\n(STHAR_TARIH <= " + DateToSQLLiteral(date) + ")\nORDER BY STHAR_TARIH DESC,INCKEYNO");
  for (const auto& row : rows)
    if (row["STHAR_GCKOD"].AsString() == "G" && row["STHAR_HTUR"].AsString() != "E")
      return row[type == 5 ? "STHAR_NF" : "STHAR_BF"].AsFloat();
  return 0;
}

double BakiyeTutarFiyatiVer(const QString& stock, TDateTime date) {
  TXQuery rows;
  rows.RecSQL("SELECT * FROM " + MovementTable() + " WHERE\n(STOK_KODU = " + SQLQuotedStr(stock) +
              ") AND\n(STHAR_TARIH <= " + DateToSQLLiteral(date) + ")\nORDER BY STHAR_TARIH,INCKEYNO");
  // Ten received at 5 and four issued at 5 leave a value of 30 for six units, a price of 5. A
  // receipt of kind E with the price 6 raises the value to 36 and the price to 6.
  double received = 0, received_value = 0, issued = 0, issued_value = 0;
  for (const auto& row : rows) {
    const double quantity = row["STHAR_GCMIK"].AsFloat();
    const double price = row["STHAR_NF"].AsFloat();
    if (row["STHAR_GCKOD"].AsString() != "G") {
      issued += quantity;
      issued_value += quantity * price;
    } else if (row["STHAR_HTUR"].AsString() != "E") {
      received += quantity;
      received_value += quantity * price;
    } else {
      // A receipt of kind E changes the value only: its price is taken as a whole amount and its
      // quantity is left out.
      received_value += price;
    }
  }
  // As much went out as came in: nothing is left to value.
  if (received == issued) return 0;
  return (received_value - issued_value) / (received - issued);
}

double BirimMaliyetVer(const QString& stock) {
  return QueryFloat("SELECT BIRIM_MALIYET FROM STSABITEK WHERE STOK_KODU = $0", stock);
}
