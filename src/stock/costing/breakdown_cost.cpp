#include "stock/costing/breakdown_cost.h"

#include "core/modules/module_object.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "production/utilities/production_parameters.h"
#include "stock/costing/average_cost.h"
#include "stock/costing/cost_sql.h"
#include "stock/costing/layer_cost.h"

namespace {

// The rows of the voucher $0.
const QString kAllRows = " WHERE FISNO = $0 AND STHAR_HTUR = 'A' AND STHAR_BGTIP IN ('U', 'V')";
const QString kProductRows =
    " WHERE FISNO = $0 AND STHAR_HTUR = 'A' AND STHAR_BGTIP = 'V' AND STHAR_GCKOD = 'C'";
const QString kPartRows =
    " WHERE FISNO = $0 AND STHAR_HTUR = 'A' AND STHAR_BGTIP = 'U' AND STHAR_GCKOD = 'G' AND STHAR_ACIKLAMA = "
    "'Uretim'";

// The receipt of a part.
struct TBilList {
  int IncKeyNo;
  double Miktar;
  double NF;  // its own unit cost
};

// Of the last issue to production or by open invoice before the date's month.
double LastIssueCost(const QString& stock, TDateTime date) {
  QString sql = "SELECT STHAR_IAF " +
                CostMovementsSql({.stock = stock, .last_day = AyBasiVer(date) - 1, .table = emvNo}) +
                " AND STHAR_GCKOD = 'C' AND STHAR_HTUR IN ('C', 'J') AND STHAR_IAF > 0";
  if (SubeBazindaMaliyetMi()) sql += " AND " + GV().WhereXValue();
  return QueryFloat(FirstRowSql(sql + " ORDER BY STHAR_TARIH DESC, INCKEYNO DESC"));
}

std::vector<TBilList> CostedParts(const QString& voucher, TDateTime date) {
  const bool or_purchase_price = UrmParHazirla(true).MaliyetSifirOldugundaAlisFiyat1eGoreMaliyetHesapla;
  std::vector<TBilList> parts;
  for (const auto& row : TXQuery("SELECT INCKEYNO, STOK_KODU, STHAR_GCMIK FROM STHAR" + kPartRows, voucher)) {
    const QString stock = row["STOK_KODU"].AsString();
    const double quantity = row["STHAR_GCMIK"].AsFloat();
    const double cost = UretimMaliyetFiyatiVer(CompanyCostMethod(), stock, or_purchase_price, date, quantity);
    parts.push_back({row["INCKEYNO"].AsInteger(), quantity, cost != 0 ? cost : LastIssueCost(stock, date)});
  }
  return parts;
}

void PriceParts(const std::vector<TBilList>& parts, double value) {
  double own_costs = 0, quantities = 0;
  for (const TBilList& part : parts) {
    own_costs += part.Miktar * part.NF;
    quantities += part.Miktar;
  }
  for (const TBilList& part : parts) {
    double price = 0;
    if (part.Miktar != 0 && own_costs > 0)
      price = value / own_costs * part.NF;
    else if (part.Miktar != 0 && quantities != 0)
      price = value / quantities;
    ExecuteSQL("UPDATE STHAR SET STHAR_NF = #0, STHAR_BF = #0 WHERE INCKEYNO = #1", price, part.IncKeyNo);
  }
}

}  // namespace

void MamulMaliyetiHesapla(const QString& voucher, const QString& product, TDateTime date) {
  Transaction transaction;
  // The mark tells a company's own triggers who is writing.
  TXQuery former("SELECT INCKEYNO, EKALAN FROM STHAR" + kAllRows, voucher);
  ExecuteSQL("UPDATE STHAR SET EKALAN = 'MAMULPARCALA'" + kAllRows, voucher);

  ExecuteSQL("UPDATE STHAR SET STHAR_IAF = STHAR_NF" + kProductRows, voucher);
  const double value =
      QueryFloat("SELECT SUM(STHAR_NF * STHAR_GCMIK) FROM STHAR" + kProductRows + " AND STOK_KODU = $1",
                 voucher, product);
  PriceParts(CostedParts(voucher, date), value);

  for (const auto& row : former) {
    const QVariant text = row["EKALAN"].IsNull() ? QVariant() : row["EKALAN"].Value();
    ExecuteSQL("UPDATE STHAR SET EKALAN = $0 WHERE INCKEYNO = #1", text, row["INCKEYNO"]);
  }
  transaction.Commit();
}

double UretimMaliyetFiyatiVer(CostMethod method, const QString& stock, bool or_purchase_price, TDateTime date,
                              double quantity) {
  const TXQuery card(
      "SELECT S.ALIS_FIAT1, S.FIAT_BIRIMI, S.PAY_1, S.PAYDA_1, S.PAY2, S.PAYDA2, P.TOP_GIRIS_TUT, "
      "P.TOP_GIRIS_MIK, P.TOP_CIKIS_MIK"
      " FROM STSABIT S #0 LEFT OUTER JOIN TBLSTOKPH P"
      " ON P.STOK_KODU = S.STOK_KODU AND P.SUBE_KODU = #1 AND P.DEPO_KODU = 0 AND P.YAPKOD IS NULL"
      " WHERE S.STOK_KODU = $2",
      NoLockHint(), GV().Kavrel_Sube(), stock);
  if (!card.Found()) return 0;

  const CostRequest request{.stock = stock, .last_day = date != 0 ? date : Today()};
  const StockTurnover turnover{card["TOP_GIRIS_MIK"].AsFloat(), card["TOP_CIKIS_MIK"].AsFloat()};
  const bool in_stock = turnover.received >= turnover.issued;
  double cost = 0;
  if (method == CostMethod::kMonthlyAverage && card["TOP_GIRIS_TUT"].AsFloat() > 0)
    cost = DonemOrtalamaMaliyetVer(request).unit_cost;
  if (method == CostMethod::kFifo && in_stock) cost = FifoBirimMaliyetVer(request, turnover, quantity);
  if (method == CostMethod::kLifo && in_stock) cost = LifoBirimMaliyetVer(request, turnover, quantity);

  if (cost != 0 || !or_purchase_price) return cost;
  return PriceOfMainUnit(card["ALIS_FIAT1"].AsFloat(), card["FIAT_BIRIMI"].AsString().toInt(), card);
}
