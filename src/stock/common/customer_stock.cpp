/*
 * Tells how customer-stock records are kept and builds the SQL that checks a new one for clashes,
 * limits records by start date and sorts them. The check and the limit both raise dates to 1
 * January 1900, so an empty date and that day count as the same start.
 */
#include "stock/common/customer_stock.h"

#include "core/modules/module_object.h"
#include "database/dataset/xquery.h"

namespace {

constexpr int kCommonBranch = -1;
constexpr TDateTime kFirstOf1900 = 2;

QString Holds(const QString& column, const QString& code) {
  // An empty code is matched as NULL, since = never finds a NULL column.
  return FormatSQL(code.isEmpty() ? " AND #0 IS NULL" : " AND #0 = $1", column, code);
}

}  // namespace

bool CustomerStockIsByDate() { return GV().CSKulTip() == csTarihVar || GV().CSKulTip() == csTSVar; }

bool CustomerStockIsByBranch() { return GV().CSKulTip() == csSubeVar || GV().CSKulTip() == csTSVar; }

bool CariStokKayitSayisi(const CustomerStockKey& key, bool being_edited) {
  if (key.branch == kCommonBranch && being_edited) return true;
  // A record without a start date, as older ones are stored, starts on the empty date.
  const TDateTime start = std::max(key.start_date, kFirstOf1900);
  // Only an equal start clashes: records that differ in start date may stand side by side.
  QString sql = FormatSQL("SELECT COUNT(*) FROM TBLCARISTOK WHERE (BASTAR = $0", SqlDate(start)) +
                (start == kFirstOf1900 ? " OR BASTAR IS NULL)" : ")") + Holds("CARI_KOD", key.account) +
                Holds("STOK_KODU", key.stock);
  if (GV().EsnekYapVarMi) sql += Holds("YAPKOD", key.variant);
  if (key.branch != kCommonBranch) sql += " AND SUBE_KODU = -1";
  return QueryInt(sql) == 0;
}

QString BasTarKisitiEkle(TDateTime date) {
  return FormatSQL(" AND (BASTAR <= $0) ", SqlDate(std::max(date, kFirstOf1900)));
}

QString BasTarSiralamaEkle(const QString& first_column) {
  return " ORDER BY " + (first_column.isEmpty() ? "" : first_column + ",") + "BASTAR DESC ";
}
