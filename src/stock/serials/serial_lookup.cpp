/*
 * Turns the serial movements of a stock into a list of serials with the quantity left of each.
 * SeriRehberDoldur runs the statement from SerialLookupSql, whose WHERE part comes from Selection,
 * and folds consecutive rows of one serial into a Group. Closing a group rounds its balance, takes
 * off what the document already holds and keeps the rest. The folding depends on the row order, so
 * an order passed in must keep the rows of one serial together.
 */
#include "stock/serials/serial_lookup.h"

#include "core/baselib/number_kinds.h"
#include "core/baselib/numbers.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/modules/module_object.h"
#include "database/dataset/xquery.h"
#include "platform/data/dataset.h"
#include "stock/serials/serial_settings.h"

namespace {

QString Quoted(const QString& text) { return SQLQuotedStr(text); }

// Each branch has to yield a column named FIAT, because SeriRehberDoldur reads it from every row.
// The subqueries can refer to SERITRA.STRA_INC because the main query groups by it.
QString PriceColumn() {
  if (GetPrgParamBool("FATURA", "SERIREHBERFIYATSIZ")) return ",0 FIAT";
  if (IsMsSQL())
    return ",(SELECT TOP 1 STHAR_BF FROM TBLSTHAR WHERE TBLSTHAR.INCKEYNO = SERITRA.STRA_INC"
           " ORDER BY TBLSTHAR.STHAR_TARIH DESC) FIAT ";
  if (IsOracle())
    return ",(SELECT STHAR_BF FROM TBLSTHAR WHERE TBLSTHAR.INCKEYNO = SERITRA.STRA_INC AND ROWNUM <2) FIAT ";
  return ",0 FIAT";
}

QString Selection(const SerialLookupRequest& request, bool by_variant) {
  const QString key = QString::number(request.key);
  const QString linked = QString::number(request.linked_key);
  // Here the two movement keys alone choose the rows: stock, variant, warehouse, record type and
  // branch are not tested.
  if (request.summing && request.linked_key > 0)
    return " Where (SERITRA.Stra_Inc = " + linked + " Or SERITRA.Stra_Inc = " + key + ")";

  QString sql = " Where SERITRA.Stok_Kodu = " + Quoted(request.stock);
  if (by_variant) sql += " and STHAR.YAPKOD= " + Quoted(request.variant);
  if (!request.prefix.isEmpty()) sql += " and SERITRA.Seri_No Like " + Quoted(request.prefix + "%");
  if (request.warehouse != 0) sql += " and SERITRA.Depokod = " + QString::number(request.warehouse);
  if (!request.cell.isEmpty()) sql += " and SERITRA.Yedek1 = " + Quoted(request.cell);
  sql += " and SERITRA.Kayit_Tipi <> " + Quoted("P") +
         " and SERITRA.SUBE_KODU=" + QString::number(GV().Kavrel_Sube());
  // For key 12 and linked key 7 the rows of both movements qualify. With -1, correcting narrows
  // the selection to key 12.
  if (request.linked_key != -1)
    sql += " and ((SERITRA.Stra_Inc = " + linked + ") or (SERITRA.Stra_Inc = " + key + "))";
  else if (request.correcting)
    sql += " And SERITRA.Stra_Inc = " + key;
  return sql;
}

// The rows of one serial that follow each other in the query's order.
struct Group {
  Rehber_Rec serial;
  QString second;  // ACIK1 as it is compared
  QStringList extras;
  bool open = false;
};

// MIKTAR2 and the price are not in this list, so a difference in them never splits a serial; the
// group shows the values of its first row.
QStringList ExtrasOf(const TDataSet& row) {
  QStringList extras;
  for (const char* field : {"ACIK2", "ACIK3", "SERI_NO_3", "SERI_NO_4", "ACIKLAMA_4", "ACIKLAMA_5", "BARKOD",
                            "SON_KULLANMA_TARIHI"})
    extras.append(row[field].AsString().trimmed());
  return extras;
}

}  // namespace

// With SERINO_2BAKMA on, the quantities of a serial meet under one key whatever its second number.
// SeriRehberDoldur builds the same text itself, so a change of the separator must be made there
// too.
QString SerialLookupKey(const QString& serial, const QString& second_serial) {
  return serial + "|#|" + (GetPrgParamBool("STOK", "SERINO_2BAKMA") ? QString() : second_serial);
}

QString SerialLookupSql(const SerialLookupRequest& request, const QString& condition, const QString& order) {
  const bool by_variant = SerialSwitch("YAPKODSERI") && !request.variant.isEmpty();
  QString sql =
      "Select UPPER(SERITRA.Seri_No) SERINO,SERITRA.Gckod GC ,Sum(SERITRA.Miktar) TOPLAMMIK,SERITRA.Acik1 "
      "ACIK1,SERITRA.acik2 ACIK2,SERITRA.acik3 ACIK3" +
      PriceColumn() +
      " , SERITRA.STRA_INC, SERITRA.miktar2 MIKTAR2,SERITRA.SERI_NO_3,SERITRA.SERI_NO_4,SERITRA.ACIKLAMA_4,"
      "SERITRA.ACIKLAMA_5,SERITRA.SON_KULLANMA_TARIHI,SERITRA.BARKOD From Seritra " +
      NoLockHint();
  // Selection names STHAR.YAPKOD under the same flag, so the join and that condition must come and
  // go together.
  if (by_variant) sql += " LEFT OUTER JOIN STHAR ON STHAR.INCKEYNO=Seritra.Stra_Inc";
  sql += Selection(request, by_variant);
  sql += OfferedSerialsCondition();
  if (!condition.trimmed().isEmpty()) sql += " AND " + condition;
  if (request.up_to_date) sql += " AND Seritra.TARIH<=" + DateToSQLLiteral(request.date);
  // Grouping by STRA_INC gives separate rows per movement, so one serial can span several rows and
  // its balance is made only in SeriRehberDoldur.
  sql +=
      " Group By SERITRA.Seri_No, SERITRA.Acik1, SERITRA.Gckod, SERITRA.acik2, SERITRA.acik3, "
      "SERITRA.STRA_INC,"
      " SERITRA.miktar2,SERITRA.SERI_NO_3,SERITRA.SERI_NO_4,SERITRA.ACIKLAMA_4,SERITRA.ACIKLAMA_5,"
      "SERITRA.SON_KULLANMA_TARIHI,SERITRA.BARKOD";
  sql += " ORDER BY " +
         (order.trimmed().isEmpty() ? QString("SERITRA.SERI_NO,SERITRA.ACIK1,SERITRA.GCKOD") : order);
  return sql;
}

std::vector<Rehber_Rec> SeriRehberDoldur(const SerialLookupRequest& request, const QString& condition,
                                         const QString& order) {
  const bool ignore_second = GetPrgParamBool("STOK", "SERINO_2BAKMA");
  const bool compare_extras = GetPrgParamBool("STOK", "SERIREHBAK_EKALANLAR");
  const int decimals = GetDecimals(kdstMiktar);
  std::vector<Rehber_Rec> shown;
  Group group;

  const auto close = [&] {
    if (!group.open) return;
    group.open = false;
    // Rounding comes before the test for zero, so that a binary remainder such as that of 0.1 +
    // 0.2 - 0.3 does not pass for stock.
    double quantity = RoundDecimal(decimals, group.serial.Miktar);
    if (quantity == 0) return;
    // With a linked movement or a correction the rows may be issues alone: an issue of 4 sums to
    // -4 and is shown as 4.
    if (quantity < 0 && request.linked_key < 1 && !request.correcting) return;
    quantity = std::abs(quantity);
    for (const TSeri_Rec& taken : request.taken) {
      if (taken.SeriNo != group.serial.SKod) continue;
      // With 10 left and 4 taken, 6 remain; a second entry of 6 then equals the rest and the
      // serial is dropped.
      if (taken.Miktar == quantity) return;
      quantity -= taken.Miktar;
    }
    group.serial.Miktar = group.serial.YedMiktar = quantity;
    shown.push_back(group.serial);
  };

  for (auto& row : TXQuery(SerialLookupSql(request, condition, order))) {
    const QString serial = row["SERINO"].AsString();
    const QString second = row["ACIK1"].AsString().trimmed();
    const bool continues = group.open && serial.trimmed() == group.serial.SKod.trimmed() &&
                           (ignore_second || second == group.second) &&
                           (!compare_extras || ExtrasOf(row) == group.extras);
    if (!continues) {
      close();
      group = Group{.second = second, .extras = ExtrasOf(row), .open = true};
      Rehber_Rec& started = group.serial;
      started.SKod = serial;
      started.SAcik = second;
      // A key that is not in the map counts as 0. With 2 in the map, 10 received and 3 issued, the
      // serial ends at 9.
      started.Miktar = request.starting.value(serial + "|#|" + (ignore_second ? QString() : second));
      started.SAciklama1 = row["ACIK2"].AsString();
      started.SAciklama2 = row["ACIK3"].AsString();
      started.Sfiyat = row["FIAT"].AsFloat();
      started.Miktar2 = row["MIKTAR2"].AsFloat();
      started.SeriNo3 = row["SERI_NO_3"].AsString().trimmed();
      started.SeriNo4 = row["SERI_NO_4"].AsString().trimmed();
      started.Aciklama3 = row["ACIKLAMA_4"].AsString();
      started.Aciklama4 = row["ACIKLAMA_5"].AsString();
      const TDateTime expiry = row["SON_KULLANMA_TARIHI"].AsDateTime();
      started.SKT = expiry > kNoExpiry ? expiry : kNoExpiry;
      started.Barkod = row["BARKOD"].AsString();
    }
    const double quantity = row["TOPLAMMIK"].AsFloat();
    group.serial.Miktar += row["GC"].AsString().startsWith(u'G') ? quantity : -quantity;
  }
  // No later row closes the last group; without any rows this does nothing.
  close();
  return shown;
}
