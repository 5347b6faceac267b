/*
 * Finds stocks whose returns have no average to take in the period, collects candidate prices for
 * them, and writes the chosen ones onto the return movements. The steps run in that order, with
 * the user's choice between loading and writing. Finding and writing share kIsReturn and
 * TarihKisiti, so the movements that put a stock on the list are the ones that later get its
 * price.
 */
#include "stock/costing/run/return_prices.h"

#include "core/baselib/numbers.h"
#include "core/baselib/sql_dialect.h"
#include "core/modules/module_object.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "stock/costing/cost_sql.h"
#include "stock/costing/run/average_pass.h"

namespace {

const QString kIsReturn = "STHAR_GCKOD = 'G' AND STHAR_HTUR IN ('L', 'M')";

double LastMovementCost(const QString& stock, TDateTime last_day) {
  return QueryFloat(FirstRowSql("SELECT STHAR_IAF " +
                                CostMovementsSql({.stock = stock, .last_day = last_day, .table = emvNo}) +
                                " AND STHAR_HTUR <> 'N' ORDER BY STHAR_TARIH DESC, INCKEYNO"));
}

}  // namespace

QStringList IadeKontrolListesiOlustur(const CostRunSettings& settings) {
  // The three sums ask for a return in the period, no balance at its end when returns are left
  // out, and no quantity from other receipts in the period. A stock with 10 in and 10 out before
  // the period and 2 returned in it is listed; with 12 in, the balance is 2 and it is not.
  return QueryStrings(
      "SELECT STOK_KODU FROM STHAR WHERE STOK_KODU IN #0 AND STHAR_TARIH < $1 AND STHAR_HTUR <> 'N' GROUP BY "
      "STOK_KODU"
      " HAVING SUM(CASE WHEN #2#3 THEN 1 ELSE 0 END) > 0"
      " AND SUM(CASE WHEN #2 THEN 0 WHEN STHAR_GCKOD = 'G' THEN STHAR_GCMIK ELSE -STHAR_GCMIK END) <= 0"
      " AND SUM(CASE WHEN #2 THEN 0 WHEN STHAR_GCKOD = 'G'#3 THEN STHAR_GCMIK ELSE 0 END) = 0"
      " ORDER BY STOK_KODU",
      SelectedStocksSql(settings), SqlDate(settings.BitTarih + 1), kIsReturn, TarihKisiti(settings));
}

std::optional<double> TIadeFiyatData::ChosenPrice() const {
  if (Selected == kNone) return {};
  // The array follows the order of Choice from kLastReceipt on, so kPurchasePrice, which is 3,
  // reads place 2. at() throws if the two get out of step.
  return std::array{SonGirNetFiyat, BirimMaliyet, AlisFiyat, SonMaliyetFiyat, ManuelFiyat}.at(Selected -
                                                                                              kLastReceipt);
}

std::vector<TIadeFiyatData> LoadReturnPrices(const QStringList& stocks, const CostRunSettings& settings) {
  std::vector<TIadeFiyatData> prices;
  for (const QString& stock : stocks) {
    // With all branches as one, the query can find a row for each branch. The first is read, so
    // the lowest SUBE_KODU supplies the last receipt price.
    const TXQuery card(
        "SELECT S.STOK_ADI, S.ALIS_FIAT1, EK.BIRIM_MALIYET, PH.SON_GIR_NET_FIAT FROM STSABIT S"
        " INNER JOIN TBLSTSABITEK EK #0 ON EK.STOK_KODU = S.STOK_KODU"
        " INNER JOIN TBLSTOKPH PH #0 ON PH.STOK_KODU = S.STOK_KODU AND PH.DEPO_KODU = 0 AND PH.YAPKOD IS NULL"
        " INNER JOIN TBLSUBELER B #0 ON B.SUBE_KODU = PH.SUBE_KODU AND B.ISLETME_KODU = #1#2"
        " WHERE S.STOK_KODU = $3 ORDER BY PH.SUBE_KODU",
        NoLockHint(), GV().Isletme_Kodu, settings.SubelerDahil ? "" : " AND B.MERKEZMI = 'E'", stock);
    if (!card.Found()) continue;
    prices.push_back({.StokKodu = stock,
                      .StokIsim = card["STOK_ADI"].AsString(),
                      .SonGirNetFiyat = card["SON_GIR_NET_FIAT"].AsFloat(),
                      .BirimMaliyet = card["BIRIM_MALIYET"].AsFloat(),
                      .AlisFiyat = card["ALIS_FIAT1"].AsFloat(),
                      .SonMaliyetFiyat = LastMovementCost(stock, settings.BitTarih)});
  }
  return prices;
}

void WriteReturnPrices(const std::vector<TIadeFiyatData>& stocks, const CostRunSettings& settings,
                       int decimals) {
  Transaction transaction;
  for (const TIadeFiyatData& stock : stocks) {
    // A chosen price of 0 is still a price and is written as 0. Only a missing choice writes the
    // marker, which also replaces a price from an earlier run.
    const std::optional<double> price = stock.ChosenPrice();
    ExecuteSQL(
        "UPDATE STHAR SET STHAR_IAF = #0, FIRMA_DOVMAL = #0, FIRMA_DOVTIP = #1 WHERE STOK_KODU = $2 AND #3#4",
        price ? FloatToSQLStr(RoundDecimal(decimals, *price)) : kReturnMarker, GV().Firma_Dov_Tipi,
        stock.StokKodu, kIsReturn, TarihKisiti(settings));
  }
  // The stocks share one transaction, so the returns are priced together or not at all.
  transaction.Commit();
}
