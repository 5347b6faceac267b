#include "stock/cards/stock_card.h"

#include <QStringList>

#include "database/dataset/xquery.h"

namespace {

// The columns that a card is read by, in the order in which FindStockCard selects them.
enum CardColumn {
  kCode,
  kName,
  kUnit1,
  kUnit2,
  kPay1,
  kPayda1,
  kUnit3,
  kPay2,
  kPayda2,
  kWarehouse,
  kSalesVat,
  kPurchaseVat,
  kLocked,
  kConfigurable,
  kSerialsOnReceipt,
  kSerialsOnIssue,
  kCardColumns
};

constexpr std::array<const char*, kCardColumns> kCardColumnNames{
    "STOK_KODU", "STOK_ADI",   "OLCU_BR1",   "OLCU_BR2",  "PAY_1",     "PAYDA_1",
    "OLCU_BR3",  "PAY2",       "PAYDA2",     "DEPO_KODU", "KDV_ORANI", "ALIS_KDV_KODU",
    "KILIT",     "YAPILANDIR", "GIRIS_SERI", "CIKIS_SERI"};

// `field` gives the field of a column.
template <typename Field>
StockCard CardOf(const Field& field) {
  return {
      .code = field(kCode).AsString(),
      .name = field(kName).AsString(),
      .units = {{{field(kUnit1).AsString()},
                 {field(kUnit2).AsString(), field(kPay1).AsFloat(), field(kPayda1).AsFloat()},
                 {field(kUnit3).AsString(), field(kPay2).AsFloat(), field(kPayda2).AsFloat()}}},
      .warehouse = field(kWarehouse).AsInteger(),
      .sales_vat = field(kSalesVat).AsFloat(),
      .purchase_vat = field(kPurchaseVat).AsFloat(),
      .locked = field(kLocked).IsYes(),
      .configurable = field(kConfigurable).IsYes(),
      .serials_on_receipt = field(kSerialsOnReceipt).IsYes(),
      .serials_on_issue = field(kSerialsOnIssue).IsYes(),
  };
}

const QString& CardSelect() {
  static const QString sql = [] {
    QStringList names;
    for (const char* name : kCardColumnNames) names << name;
    return "SELECT " + names.join(", ") + " FROM STSABIT WHERE STOK_KODU = $0";
  }();
  return sql;
}

}  // namespace

StockCard ReadStockCard(const TDataSet& row) {
  return CardOf([&](CardColumn column) -> const TField& { return row[kCardColumnNames[column]]; });
}

std::optional<StockCard> FindStockCard(const QString& code) {
  TXQuery reader;
  return FindStockCard(code, reader);
}

std::optional<StockCard> FindStockCard(const QString& code, TXQuery& reader) {
  // Only the columns that a card is read by: the card has some 150. The movement screen reads it before and
  // after every save, so its fields are taken by their places in the select.
  if (!reader.RecSQL(SQLWithNoLock(CardSelect()), {code})) return std::nullopt;
  return CardOf([&](CardColumn column) -> const TField& { return reader.Field(column); });
}
