/*
 * Spreads the value of a product that a voucher breaks down over the parts received from it, and
 * writes the result as their unit prices. Each part is first costed on its own, by the company's
 * cost method or failing that by an earlier issue. The value is then divided by the recipe's
 * shares if these cover the whole tree, or else in proportion to the parts' own costs or
 * quantities. The voucher's rows carry a mark meanwhile and get their former text back within the
 * same transaction.
 */
#include "stock/costing/breakdown_cost.h"

#include <QHash>
#include <cmath>

#include "core/baselib/sql_dialect.h"
#include "core/modules/module_object.h"
#include "database/dataset/sql_text.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "platform/base/exception.h"
#include "production/capacity/recipe_fetch.h"
#include "production/utilities/production_parameters.h"
#include "stock/costing/average_cost.h"
#include "stock/costing/cost_sql.h"
#include "stock/costing/layer_cost.h"

namespace {

// The rows of the voucher $0.
const QString kAllRows = " WHERE FISNO = $0 AND STHAR_HTUR = 'A' AND STHAR_BGTIP IN ('U', 'V')";
// The product leaves the stock, so its row is an issue; the parts come in as receipts.
const QString kProductRows =
    " WHERE FISNO = $0 AND STHAR_HTUR = 'A' AND STHAR_BGTIP = 'V' AND STHAR_GCKOD = 'C'";
const QString kPartRows =
    " WHERE FISNO = $0 AND STHAR_HTUR = 'A' AND STHAR_BGTIP = 'U' AND STHAR_GCKOD = 'G' AND STHAR_ACIKLAMA = "
    "'Uretim'";

// The receipt of a part.
struct TBilList {
  int IncKeyNo;
  double Miktar;
  double NF;                  // its own unit cost
  double MaliyetYuzdesi = 0;  // its share of the product's cost in the recipe
};

// Of the last issue to production or by open invoice before the date's month.
double LastIssueCost(const QString& stock, TDateTime date) {
  // For a date of 15 March the search ends with the last day of February.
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
    // The cost can still be 0 when no earlier issue has one; PriceParts goes by quantities if that
    // holds for all the parts.
    parts.push_back({row["INCKEYNO"].AsInteger(), quantity, cost != 0 ? cost : LastIssueCost(stock, date)});
  }
  return parts;
}

// An item of the voucher or of the recipe at one level of the product's tree.
struct TDicItem {
  int inckeyno = 0;
  QString kod;
  bool Onaylandi = false;
  double MaliyetYuzdesi = 0;
};

// Whether the recipe's cost shares price every part: the voucher holds the whole tree, level by level, the
// same items as the recipe, and their shares add up to 1. Fills the parts' shares when they do.
bool YuzdeselMaliyetKullanilacakmi(const QString& voucher, TCapacityReceteGetirEngine& recipes,
                                   std::vector<TBilList>& parts) {
  const TXQuery header("SELECT TUMSEVIYELER,URETSON_MAMUL,YAPKOD FROM STOKURS " + NoLockHint() +
                           " WHERE URETSON_FISNO=$0 AND BELGE_TIPI='H'",
                       voucher);
  if (!header.Found() || header["TUMSEVIYELER"].AsString() != "E") return false;
  QHash<QString, TDicItem> document, recipe;
  for (const auto& row : TXQuery(
           "SELECT STHAR.INCKEYNO,STHAR.STOK_KODU,STHAR.YAPKOD,DETAY.RECSEVIYE,DETAY.PARENT_MAMKOD,"
           "DETAY.PARENT_MAMYAPKOD FROM STHAR " +
               NoLockHint() +
               " INNER JOIN KALEMDETAY DETAY ON DETAY.REFINCKEYNO=STHAR.INCKEYNO  WHERE STHAR_GCKOD='G' AND "
               "STHAR_HTUR='A' AND STHAR_BGTIP='U' AND FISNO=$0",
           voucher)) {
    const QString level = row["RECSEVIYE"].AsString();
    // Levels are the keys by which voucher and recipe are matched, so one that occurs twice stops
    // the breakdown with an exception.
    if (document.contains(level)) throw Exception("Two parts of the voucher stand at the level " + level);
    document.insert(level, {.inckeyno = row["INCKEYNO"].AsInteger(),
                            .kod = AnahtarBirlestir(row["STOK_KODU"].AsString(), row["YAPKOD"].AsString())});
  }
  if (document.isEmpty()) return false;
  TPointerArray lines;
  recipes.ReceteGetir(lines, header["URETSON_MAMUL"].AsString(), header["YAPKOD"].AsString(), 0, {}, 0, {});
  if (lines.empty()) return false;
  for (const TCapacityReceteKalem* line : lines) {
    if (!line || line->MamulMu) continue;
    if (recipe.contains(line->ReceteSeviyesi))
      throw Exception("Two lines of the recipe stand at the level " + line->ReceteSeviyesi);
    recipe.insert(line->ReceteSeviyesi, {.kod = AnahtarBirlestir(line->Ham_Kodu, line->HamYapKod),
                                         .MaliyetYuzdesi = line->MALIYET_YUZDESI});
  }
  // An item is approved only when the same stock and variant stand at the same level on both
  // sides. The two loops below then catch what is left over on either side.
  for (auto item = recipe.begin(); item != recipe.end(); ++item) {
    const auto part = document.find(item.key());
    if (part == document.end() || DBCompareStr(part->kod, item->kod) != 0) continue;
    item->Onaylandi = part->Onaylandi = true;
    part->MaliyetYuzdesi = item->MaliyetYuzdesi;
  }
  for (const TDicItem& item : recipe)
    if (!item.Onaylandi) return false;
  double total = 0;
  for (const TDicItem& item : document) {
    // Some shares may already be filled when this or the final test fails; PriceParts reads them
    // only when by_shares is set, so they have no effect.
    if (!item.Onaylandi) return false;
    for (TBilList& part : parts)
      if (part.IncKeyNo == item.inckeyno) part.MaliyetYuzdesi = item.MaliyetYuzdesi;
  }
  for (const TBilList& part : parts) total += part.MaliyetYuzdesi;
  // Sums of doubles can miss 1 by a hair: ten shares of 0.1 add up to 0.9999999999999999.
  return std::abs(total - 1) < 1e-10;
}

void PriceParts(const std::vector<TBilList>& parts, double value, bool by_shares) {
  double own_costs = 0, quantities = 0;
  for (const TBilList& part : parts) {
    own_costs += part.Miktar * part.NF;
    quantities += part.Miktar;
  }
  // With a value of 100 and parts of 2 at 10 and 3 at 20, the own costs are 80 and the prices 12.5
  // and 25, which make 100 again. Without own costs both parts get 100 / 5 = 20. By shares, 0.4
  // gives the first part 100 * 0.4 / 2 = 20. A part with no quantity gets 0, which avoids a
  // division by zero.
  for (const TBilList& part : parts) {
    double price = 0;
    if (by_shares && part.Miktar != 0)
      price = value * part.MaliyetYuzdesi / part.Miktar;
    else if (part.Miktar != 0 && own_costs > 0)
      price = value / own_costs * part.NF;
    else if (part.Miktar != 0 && quantities != 0)
      price = value / quantities;
    ExecuteSQL("UPDATE STHAR SET STHAR_NF = #0, STHAR_BF = #0 WHERE INCKEYNO = #1", price, part.IncKeyNo);
  }
}

}  // namespace

void MamulMaliyetiHesapla(const QString& voucher, const QString& product, TDateTime date,
                          TCapacityReceteGetirEngine* recipes) {
  Transaction transaction;
  // The mark tells a company's own triggers who is writing.
  TXQuery former("SELECT INCKEYNO, EKALAN FROM STHAR" + kAllRows, voucher);
  // The former texts are queried before this line overwrites them, and the loop at the end puts
  // them back.
  ExecuteSQL("UPDATE STHAR SET EKALAN = 'MAMULPARCALA'" + kAllRows, voucher);

  // The product goes out at the price on its row, so that price becomes its cost too.
  ExecuteSQL("UPDATE STHAR SET STHAR_IAF = STHAR_NF" + kProductRows, voucher);
  const double value =
      QueryFloat("SELECT SUM(STHAR_NF * STHAR_GCMIK) FROM STHAR" + kProductRows + " AND STOK_KODU = $1",
                 voucher, product);
  std::vector<TBilList> parts = CostedParts(voucher, date);
  const bool by_shares = recipes && YuzdeselMaliyetKullanilacakmi(voucher, *recipes, parts);
  PriceParts(parts, value, by_shares);

  for (const auto& row : former) {
    // A NULL text goes back as NULL rather than as an empty string.
    const QVariant text = row["EKALAN"].IsNull() ? QVariant() : row["EKALAN"].Value();
    ExecuteSQL("UPDATE STHAR SET EKALAN = $0 WHERE INCKEYNO = #1", text, row["INCKEYNO"]);
  }
  // Reached only when the prices and the former texts have all been written.
  transaction.Commit();
}

double UretimMaliyetFiyatiVer(CostMethod method, const QString& stock, bool or_purchase_price, TDateTime date,
                              double quantity) {
  // The outer join still finds a card that has no totals row for the branch.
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
  // FIFO and LIFO are skipped when more was issued than received, which leaves the cost at 0 and
  // the purchase price as the last resort.
  const bool in_stock = turnover.received >= turnover.issued;
  double cost = 0;
  if (method == CostMethod::kMonthlyAverage && card["TOP_GIRIS_TUT"].AsFloat() > 0)
    cost = DonemOrtalamaMaliyetVer(request).unit_cost;
  if (method == CostMethod::kFifo && in_stock) cost = FifoBirimMaliyetVer(request, turnover, quantity);
  if (method == CostMethod::kLifo && in_stock) cost = LifoBirimMaliyetVer(request, turnover, quantity);

  // A method other than the three above arrives here with 0 as well, and so takes the purchase
  // price when that is allowed.
  if (cost != 0 || !or_purchase_price) return cost;
  return PriceOfMainUnit(card["ALIS_FIAT1"].AsFloat(), card["FIAT_BIRIMI"].AsString().toInt(), card);
}
