/*
 * Composes the SQL text of the report and runs none of it. The restriction texts are inserted as
 * they stand, each in its own parentheses: those on stock and accounts become inner joins, and the
 * one on movements goes into the WHERE. IlToplamlariSQL and IlHareketleriSQL take the same
 * restrictions and column, so a change to how one of them filters usually has to be made in the
 * other.
 */
#include "stock/maps/regional_sql.h"

#include "core/baselib/sql_dialect.h"
#include "core/modules/module_object.h"
#include "stock/maps/province_table.h"
#include "stock/variants/variant_sql.h"

namespace {

QString Turkey() { return SQLQuotedStr("TR"); }

// The joins of the stock and the account restrictions.
QString Joins(const BolgeselKisitlar& kisit) {
  // The parentheses keep an OR inside a restriction from escaping the join condition. An empty
  // restriction adds no join, so it drops no rows. The calling statement must have STOKCARIANALIZ
  // under its own name in its FROM.
  QString sql;
  if (!kisit.stok.trimmed().isEmpty())
    sql += " INNER JOIN STOKANATOPLAM ON ((STOKCARIANALIZ.STOK_KODU = STOKANATOPLAM.STOK_KODU) AND (" +
           kisit.stok + "))";
  if (!kisit.cari.trimmed().isEmpty())
    sql += " INNER JOIN CARIANA ON ((STOKCARIANALIZ.STHAR_ACIKLAMA = CARIANA.CARI_KOD) AND (" + kisit.cari +
           "))";
  return sql;
}

// The text starts with AND, so it can only follow a WHERE that already has a condition.
QString VariantCondition(const BolgeselKisitlar& kisit) {
  if (!GV().EsnekYapVarMi || !EsnekYapAktifMi(kisit.yapkod)) return {};
  return " AND " + YapKodKisitYap(kisit.yapkod, "STOKCARIANALIZ.YAPKOD", false);
}

}  // namespace

QString SahaKolonu(int saha, const QString& gc) {
  // Rows follow the figure numbers, with the incoming column first: figure 1 gives NETGIRISTUT for
  // "G" and NETCIKISTUT for anything else.
  static const char* const kColumns[kSahaSayisi][2] = {
      {"GIRISM", "CIKISM"},
      {"NETGIRISTUT", "NETCIKISTUT"},
      {"BRUTGIRISTUT", "BRUTCIKISTUT"},
      {"ISKONTOTUT", "ISKONTOTUT"},
      {"STHAR_MALFISK", "STHAR_MALFISK"},
      {"IKINCI_GIRIS_MIKTAR", "IKINCI_CIKIS_MIKTAR"},
      {"IADEGIRISTUT", "IADEGIRISTUT"},
  };
  // The check guards the array index. With "1" as the column, the SUM in IlToplamlariSQL counts
  // rows.
  if (saha < 0 || saha >= kSahaSayisi) return "1";
  return kColumns[saha][gc == "G" ? 0 : 1];
}

QString SehirTablosu() { return SQLTableName("KAVREL", "SEHIRSABIT"); }

QString BilinmeyenIlSQL(const BolgeselKisitlar& kisit) {
  QString sql =
      "SELECT DISTINCT CS.CARI_KOD,CS.CARI_ISIM,CS.CARI_IL FROM STOKCARIANALIZ"
      " INNER JOIN CASABIT CS ON (CS.CARI_KOD = STHAR_ACIKLAMA AND CS.ULKE_KODU = " +
      Turkey() + ")" + Joins(kisit);
  // The province test has to know whether a WHERE is already there, so it opens with AND after a
  // movement restriction and with WHERE otherwise.
  const bool restricted = !kisit.hareket.trimmed().isEmpty();
  if (restricted) sql += " WHERE ( " + kisit.hareket + ")";
  sql += QString(restricted ? " AND" : " WHERE") +
         " STOKCARIANALIZ.CARI_IL NOT IN (SELECT DISTINCT(SEHIRADI) FROM " + SehirTablosu() +
         " WHERE ULKEKODU = " + Turkey() + ")";
  return sql;
}

QString IlToplamlariSQL(const BolgeselKisitlar& kisit, const QString& kolon) {
  QString sql = "SELECT SEHIRADI,SEHIRKODU," + SQLIsNull("SUM(" + kolon + ")", ftFloat) + " DEGER FROM " +
                SehirTablosu() + " INNER JOIN STOKCARIANALIZ ON (SEHIRADI = CARI_IL)" +
                " INNER JOIN CASABIT CS ON (CS.CARI_KOD = STHAR_ACIKLAMA AND CS.ULKE_KODU = " + Turkey() +
                ")" + Joins(kisit) + " WHERE (ULKEKODU = " + Turkey() + ")" +
                " AND (SEHIRKODU BETWEEN 1 AND " + QString::number(kIlSayisi) + ")";
  if (!kisit.hareket.trimmed().isEmpty()) sql += " AND ( " + kisit.hareket + ")";
  // The cast sorts the codes as numbers, so 10 follows 9 and not 1.
  return sql + VariantCondition(kisit) + " GROUP BY SEHIRADI,SEHIRKODU ORDER BY CAST(SEHIRKODU AS INT)";
}

// This lists single movements, so the column is not summed. Rows where it is null or zero add
// nothing to the province's total and are left out.
QString IlHareketleriSQL(const BolgeselKisitlar& kisit, const QString& kolon, int sehir_kodu) {
  QString sql =
      "SELECT SB.STOK_KODU,SB.STOK_ADI,STOKCARIANALIZ.YAPKOD,STOKCARIANALIZ.YAPACIK,CB.CARI_KOD,"
      "CB.CARI_ISIM,STHAR_FISNO,STHAR_HTUR," +
      kolon + " DEGER FROM STOKCARIANALIZ INNER JOIN " + SehirTablosu() + " SS ON (ULKEKODU = " + Turkey() +
      " AND SEHIRKODU = " + QString::number(sehir_kodu) + " AND SEHIRADI = STOKCARIANALIZ.CARI_IL)" +
      Joins(kisit) +
      " INNER JOIN STSABIT SB ON (SB.STOK_KODU = STOKCARIANALIZ.STOK_KODU)"
      " INNER JOIN CASABIT CB ON (CB.CARI_KOD = STOKCARIANALIZ.STHAR_ACIKLAMA AND CB.ULKE_KODU = " +
      Turkey() + ") WHERE " + SQLIsNull(kolon, ftFloat) + " > 0";
  if (!kisit.hareket.trimmed().isEmpty()) sql += " AND ( " + kisit.hareket + ")";
  return sql + VariantCondition(kisit) + " ORDER BY STHAR_ACIKLAMA,STOKCARIANALIZ.STOK_KODU";
}
