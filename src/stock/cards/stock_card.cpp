#include "stock/cards/stock_card.h"

#include "database/dataset/xquery.h"

StockCard ReadStockCard(const TDataSet& row) {
  return {
      .code = row["STOK_KODU"].AsString(),
      .name = row["STOK_ADI"].AsString(),
      .units = {{{row["OLCU_BR1"].AsString()},
                 {row["OLCU_BR2"].AsString(), row["PAY_1"].AsFloat(), row["PAYDA_1"].AsFloat()},
                 {row["OLCU_BR3"].AsString(), row["PAY2"].AsFloat(), row["PAYDA2"].AsFloat()}}},
      .warehouse = row["DEPO_KODU"].AsInteger(),
      .sales_vat = row["KDV_ORANI"].AsFloat(),
      .purchase_vat = row["ALIS_KDV_KODU"].AsFloat(),
      .locked = row["KILIT"].IsYes(),
      .configurable = row["YAPILANDIR"].IsYes(),
      .serials_on_receipt = row["GIRIS_SERI"].IsYes(),
      .serials_on_issue = row["CIKIS_SERI"].IsYes(),
  };
}

std::optional<StockCard> FindStockCard(const QString& code) {
  // Only the columns that ReadStockCard reads: the card has some 150.
  const TXQuery card(
      SQLWithNoLock("SELECT STOK_KODU, STOK_ADI, OLCU_BR1, OLCU_BR2, PAY_1, PAYDA_1, OLCU_BR3, PAY2, "
                    "PAYDA2, DEPO_KODU, KDV_ORANI, ALIS_KDV_KODU, KILIT, YAPILANDIR, GIRIS_SERI, "
                    "CIKIS_SERI FROM STSABIT WHERE STOK_KODU = $0"),
      code);
  if (!card.Found()) return std::nullopt;
  return ReadStockCard(card);
}
