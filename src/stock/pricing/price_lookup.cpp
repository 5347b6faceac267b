/*
 * Finds list prices in STOKFIAT for a stock, side and date. DetayliFiyatGetir and
 * DetayliFiyatListesiGetir share the SQL of PricesSql, whose group condition comes from
 * GroupCondition, and turn records into lines with LineOf. The first returns a single line, the
 * second a list that FiyatListesindenSec marks and SeciliFiyatVer then reads. Company switches
 * decide whether there is a lookup at all and whether detailed lists with branches apply.
 */
#include "stock/pricing/price_lookup.h"

#include <algorithm>

#include "core/baselib/switches.h"
#include "core/modules/module_object.h"
#include "database/dataset/xquery.h"

namespace {

constexpr int kEveryBranch = -1;
constexpr int kPrices = 4;
// What a document without a current account holds in its place.
constexpr char kNoAccount[] = "000000000000000";

// The first rule that applies wins: a given group with group_first, then a real account, then the
// switches, then the given group. With no account, detailed lists or a disabled group parameter
// restrict the search to rows without a group.
QString GroupCondition(const PriceRequest& request) {
  if (request.group_first && !request.price_group.isEmpty())
    return FormatSQL("F.FIYATGRUBU = $0", request.price_group);

  QString which_accounts;
  if (!request.account.isEmpty() && request.account != kNoAccount)
    which_accounts = FormatSQL(" AND C.CARI_KOD = $0", request.account);
  else if (GV().Detay_Fiyat_Listesi || !GetPrgParamBool("STOKFIAT", "FIYATGRUBU"))
    return "F.FIYATGRUBU IS NULL";
  else if (!request.price_group.isEmpty())
    which_accounts = FormatSQL(" AND C.FIYATGRUBU = $0", request.price_group);

  // An account whose group is null or empty matches only price rows with a null group. If
  // which_accounts stayed empty, the group of any account in the table will do.
  return FormatSQL(
      "EXISTS (SELECT 1 FROM #0 C WHERE (C.FIYATGRUBU = F.FIYATGRUBU"
      " OR ((C.FIYATGRUBU IS NULL OR C.FIYATGRUBU = '') AND F.FIYATGRUBU IS NULL))#1)",
      request.any_account ? "CASABITTEK" : "CASABIT", which_accounts);
}

QString PricesSql(const PriceRequest& request) {
  const bool detailed = GV().Detay_Fiyat_Listesi;
  QString sql = detailed ? "SELECT F.*, S.ALIS_DOV_TIP, S.SAT_DOV_TIP FROM STOKFIAT F INNER JOIN TBLSTSABIT "
                           "S ON S.STOK_KODU = F.STOKKODU"
                         : "SELECT F.* FROM STOKFIAT F";
  sql += FormatSQL(
      " WHERE F.STOKKODU = $0 AND F.A_S = $1 AND #2 AND F.BASTAR <= $3 AND (F.BITTAR IS NULL OR F.BITTAR >= "
      "$3)",
      request.stock, char(request.side), GroupCondition(request), SqlDate(request.date));
  // Branch 3 on detailed lists gives IN (3, -1), so rows meant for every branch stay in. Plain
  // lists take only rows without a recording branch.
  if (!detailed)
    sql += " AND F.KAYIT_SUBE_KODU IS NULL";
  else if (request.branch != kEveryBranch)
    sql += FormatSQL(" AND F.SUBE_KODU IN (#0, -1)", request.branch);
  return sql + " ORDER BY F.BASTAR DESC";
}

TFiyatObje LineOf(const TDataSet& row, int price_number) {
  if (price_number == 0) price_number = 1;
  // Number 5 would name a field FIYAT5, so numbers outside 1 to 4 give a price of 0 and the rest
  // of the line is still filled.
  const bool known = price_number >= 1 && price_number <= kPrices;
  return {.Fiyat = known ? row["FIYAT" + QString::number(price_number)].AsFloat() : 0,
          .Fiyat4 = row["FIYAT4"].AsFloat(),
          .DovTip = row["FIYATDOVIZTIPI"].AsInteger(),
          .Yapkod = row["YAPKOD"].AsString(),
          .OlcuBr = row["OLCUBR"].AsInteger(),
          .SubeKodu = row["SUBE_KODU"].AsInteger()};
}

}  // namespace

std::optional<TFiyatObje> DetayliFiyatGetir(const PriceRequest& request) {
  if (!GV().Fiat_Sistemi) return {};
  const TXQuery prices(PricesSql(request));
  if (!prices.Found()) return {};
  // Only the first record is used, which is the latest start because PricesSql sorts BASTAR in
  // descending order.
  return LineOf(prices, request.price_number);
}

std::vector<TFiyatObje> DetayliFiyatListesiGetir(const PriceRequest& request) {
  std::vector<TFiyatObje> lines;
  // The card currency columns read below are joined in only for detailed lists, so this check must
  // stay ahead of the loop.
  if (!GV().Fiat_Sistemi || !GV().Detay_Fiyat_Listesi) return lines;
  for (const auto& row : TXQuery(PricesSql(request))) {
    const TFiyatObje line = LineOf(row, request.price_number);
    const int card_currency =
        row[request.side == PriceSide::kSale ? "SAT_DOV_TIP" : "ALIS_DOV_TIP"].AsInteger();
    if (line.DovTip == 0 || card_currency != 0) lines.push_back(line);
  }
  return lines;
}

bool FiyatListesindenSec(std::vector<TFiyatObje>& lines, int branch, const QString& variant, int unit,
                         std::optional<int> currency) {
  for (TFiyatObje& line : lines) line.SelectedFiyat = false;
  const auto of_branch = [&](const TFiyatObje& line) {
    return line.SubeKodu == branch || line.SubeKodu == kEveryBranch;
  };
  auto found = std::ranges::find_if(lines, [&](const TFiyatObje& line) {
    return of_branch(line) && (variant.isEmpty() || variant == line.Yapkod) &&
           (unit <= 0 || unit == line.OlcuBr) && (!currency || currency == line.DovTip);
  });
  // Without a currency this second pass finds nothing, since an empty optional equals no DovTip.
  // For variant K2, unit 1 and currency 0, it accepts a line with no variant, unit 1 and currency
  // 0.
  if (found == lines.end())
    found = std::ranges::find_if(lines, [&](const TFiyatObje& line) {
      return of_branch(line) && line.Yapkod.isEmpty() && unit == line.OlcuBr && currency == line.DovTip;
    });
  if (found == lines.end()) return false;
  found->SelectedFiyat = true;
  return true;
}

double SeciliFiyatVer(const std::vector<TFiyatObje>& lines) {
  const auto marked = std::ranges::find_if(lines, &TFiyatObje::SelectedFiyat);
  return marked == lines.end() ? 0 : marked->Fiyat;
}
