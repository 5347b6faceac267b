/*
 * Resolves an entered text to a stock code by trying one meaning after another, where the first
 * that matches wins. StokKoduCoz runs a list of separate statements from AttemptsFor and can also
 * return the configuration or serial number that came with the match. BuildStokKoduBulSQL asks
 * about fewer meanings in one combined statement and returns the code alone. In both, the order of
 * the candidates is the priority, so moving one changes which stock an ambiguous text finds.
 */
#include "core/business/stock_code_search.h"

#include "core/modules/module_object.h"
#include "database/cache/parameter_cache.h"
#include "database/dataset/xquery.h"
#include "database/driver/statement_text.h"

namespace {

// In SERIPARAM.OPSIYONEL_SAHALAR: serial numbers carry a barcode.
constexpr int kSerialBarcodeBit = 1 << 6;

constexpr const char* kCardColumns[] = {"URETICI_KODU", "BARKOD1", "BARKOD2", "BARKOD3"};

// A statement whose first column is the stock code, with $0 for the entered code and $1 for the account.
struct Attempt {
  QString sql;
  // Where its second column goes, if it has one that counts.
  QString ResolvedStock::* second = nullptr;
};

// Without variants only product rows that have no YAPKOD count. The work place marker goes outside
// the subquery and so limits the card itself.
QString ProductsCondition() {
  return QString("STOK_KODU IN (SELECT STOKKODU FROM ESNSTMAS WHERE MAMULMU = 'E'") +
         (GV().EsnekYapVarMi ? "" : " AND YAPKOD IS NULL") + ")" + GetWorkPlaceMarker();
}

std::vector<Attempt> AttemptsFor(const StockCodeSearch& search) {
  const bool variants = GV().EsnekYapVarMi;
  // A null member pointer makes StokKoduCoz ignore the second column, so the account's statement
  // can select YAPKOD whether or not variants are in use.
  QString ResolvedStock::* const configuration = variants ? &ResolvedStock::configuration : nullptr;
  const QString hint = NoLockHint();

  std::vector<Attempt> attempts;
  if (!search.account.isEmpty())
    attempts.push_back(
        {"SELECT STOK_KODU,YAPKOD FROM CARISTOK" + hint + "WHERE CARISTOK_KODU = $0 AND CARI_KOD = $1",
         configuration});
  for (const char* column : kCardColumns)
    attempts.push_back({"SELECT STOK_KODU FROM STSABIT" + hint + "WHERE " + column + " = $0"});
  if (search.barcode_table)
    attempts.push_back(
        {QString("SELECT STOK_KODU") + (variants ? ",YAPKOD" : "") + " FROM STOKBAR WHERE BARKOD = $0",
         configuration});
  if (search.serials && GV().Seri_Takibi) {
    // GCKOD 'G' keeps to receipts, so a serial number that appears only in other movements is not
    // found.
    const QString received = "SELECT STOK_KODU,SERI_NO FROM SERITRA WHERE %1 = $0 AND GCKOD = 'G'";
    attempts.push_back({received.arg("SERI_NO"), &ResolvedStock::serial});
    // The setting is a set of bits, tested here for 64: a value of 65 includes it and 63 does not.
    if (GetCachedQuery(PRM_SERI).Integer("OPSIYONEL_SAHALAR") & kSerialBarcodeBit)
      attempts.push_back({received.arg("BARKOD"), &ResolvedStock::serial});
  }
  // The condition 1=1 keeps the following AND valid when no product restriction applies.
  if (search.stock_code)
    attempts.push_back({"SELECT STOK_KODU FROM STSABIT" + hint + "WHERE " +
                        (search.products_only ? ProductsCondition() : "1=1") + " AND STOK_KODU = $0"});
  if (variants)
    attempts.push_back(
        {"SELECT STOK_KODU,ASORTIKOD FROM STOKASORTITRA" + hint + "WHERE ASORTISTOKKOD = $0", configuration});
  return attempts;
}

}  // namespace

std::optional<ResolvedStock> StokKoduCoz(const QString& entered, const StockCodeSearch& search) {
  // An empty text would match any card that has an empty barcode.
  if (entered.trimmed().isEmpty()) return std::nullopt;
  for (const Attempt& attempt : AttemptsFor(search)) {
    // Both values go to each statement, though $1 appears only in the one for an account's own
    // codes.
    const TXQuery found(attempt.sql, entered, search.account);
    if (!found.Found()) continue;
    ResolvedStock stock{found.Field(0).AsString()};
    // The second column is read by position because its name differs between statements: YAPKOD,
    // SERI_NO or ASORTIKOD.
    if (attempt.second) stock.*attempt.second = found.Field(1).AsString().trimmed();
    return stock;
  }
  return std::nullopt;
}

QString BuildStokKoduBulSQL(const QString& entered, const StockCodeSearch& search) {
  if (entered.trimmed().isEmpty()) return {};
  QStringList parts;
  // The number of parts so far becomes the priority. With an account and the default switches, its
  // own code gets 0, the four card columns 1 to 4, the barcode table 5 and the stock code 6.
  const auto add = [&](const QString& table, const QString& condition) {
    parts.append("SELECT STOK_KODU, " + QString::number(parts.size()) + " AS ONCELIK FROM " + table +
                 NoLockHint() + "WHERE " + condition);
  };
  if (!search.account.isEmpty()) add("CARISTOK", "CARISTOK_KODU = $0 AND CARI_KOD=$1");
  for (const char* column : kCardColumns) add("STSABIT", column + QString(" = $0"));
  if (search.barcode_table) add("STOKBAR", "BARKOD = $0");
  if (search.stock_code) add("STSABIT", "STOK_KODU = $0");
  // Sorting by ONCELIK is what enforces the priority, since UNION ALL promises no order. The stock
  // code must stay the first column, as that is the value taken.
  return QueryString("SELECT * FROM(" + parts.join(" UNION ALL ") + ") AA ORDER BY ONCELIK", entered,
                     search.account);
}

QString SeriNoBulBarkod(const QString& stock_code, const QString& barcode) {
  return QueryString(
      SQLWithNoLock("SELECT SERI_NO FROM SERITRA WHERE STOK_KODU = $0 AND BARKOD=$1 AND GCKOD = 'G'"),
      stock_code, barcode);
}
