/*
 * Builds serial numbers for count lines and sums what has been counted of one serial. The
 * functions share no state: the numbering one reads SERIPARAM and advances a counter row in
 * SERINUM, the balance one reads SAYIMSERI, and the range one works on its arguments alone.
 */
#include "stock/counts/serials/count_serial_rules.h"

#include "core/baselib/texts.h"
#include "core/modules/module_object.h"
#include "database/cache/parameter_cache.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"

// With prefix "A", year and month switched on, a date in March 2024, a stored counter of 7 and
// SERIUZ 10, text is "A202403", room is 3 and the result is "A202403008".
QString CountSerialNumber(const QString& prefix, const QString& stock, TDateTime date) {
  // An empty prefix counts under the key "0", which is not printed; a prefix typed as "0" shares
  // that counter.
  const QString base = prefix.isEmpty() ? QString("0") : prefix;
  QString text = base == "0" ? QString() : base;
  const TXQuery parameters("Select * From SeriParam");
  const QDate day = ToQDate(date);
  if (parameters["STOKKOD_BASLANGIC"].AsString() == "E") text += stock;
  if (parameters["SERIYIL"].AsString() == "E") text += QString::number(day.year());
  if (parameters["SERIAY"].AsString() == "E") text += PadLeft(QString::number(day.month()), 2, u'0');
  if (parameters["SERIGUN"].AsString() == "E") text += PadLeft(QString::number(day.day()), 2, u'0');
  QString number;
  {
    // The counter is read and advanced under the lock of its row, so that two users never take one number.
    Transaction transaction;
    // Setting ARTAN to itself changes no value but makes the database hold the row until the
    // transaction ends, so the read below sees the latest number.
    ExecuteSQL("UPDATE SERINUM SET ARTAN = ARTAN WHERE BASLANGIC = $0", base);
    const TXQuery stored("Select * From Serinum\nWhere Baslangic = $0", base);
    if (!stored.Found()) {
      number = "1";
      ExecuteSQL("Insert Into Serinum\nValues (#0,$1,\n$2)", GV().Kavrel_Sube(), base, number);
    } else {
      bool numeric = false;
      // A stored counter that is no number counts as 0, so the next one is 1.
      const int last = stored["ARTAN"].AsString().toInt(&numeric);
      number = QString::number((numeric ? last : 0) + 1);
      ExecuteSQL("Update Serinum Set Artan = $0\nWhere Baslangic = $1", number, base);
    }
    transaction.Commit();
  }
  const int width = parameters["SERIUZ"].AsInteger();
  // Width 0 means no padding. A number that fills or exceeds the room is kept whole, so the serial
  // may become longer than the width.
  if (width != 0) {
    const int room = width - static_cast<int>(text.length());
    if (room > number.length()) number = PadLeft(number, room, u'0');
  }
  return text + number;
}

double CountedSerialBalance(const QString& serial, const QString& stock, const QString& variant,
                            int warehouse, TDateTime date) {
  // The variant is on the SAYIM line, not on the serial row, hence the join; $5 is named in the
  // statement just when this holds.
  const bool by_variant =
      GetCachedQueryBySQL("SERIPARAM_YAPKOD", "SELECT * FROM SERIPARAM").Yes("YAPKODSERI") &&
      !variant.isEmpty();
  const auto sum = [&](const char* direction) {
    QString sql = "Select Sum(Miktar) From sayimseri";
    if (by_variant) sql += " LEFT OUTER JOIN SAYIM ON SAYIM.INCKEYNO=SAYIMSERI.STRA_INC";
    sql += "\nWhere Seri_No = $0";
    if (by_variant) sql += " AND SAYIM.YAPKOD=$5";
    sql +=
        "\nAnd SAYIMSERI.Stok_Kodu = $1\nAnd Gckod = $2\nAnd DepoKod =#3\nAnd SAYIMSERI.TARIH = $4\nAnd "
        "SAYIMSERI.SUBE_KODU = " +
        QString::number(GV().Kavrel_Sube());
    return QueryFloat(sql, serial, stock, QString(direction), warehouse, SqlDate(date), variant);
  };
  return sum("G") - sum("C");
}

// A given last overrides count: first "0098" and last "0101" make 4 serials, 0098 to 0101. Text
// that is no number, or a last below first, gives an empty list.
QStringList SerialRange(const QString& prefix, const QString& first, const QString& last, int count) {
  bool numeric = false;
  const qlonglong start = first.toLongLong(&numeric);
  if (!numeric) return {};
  if (!last.isEmpty()) {
    const qlonglong end = last.toLongLong(&numeric);
    if (!numeric) return {};
    count = static_cast<int>(end - start + 1);
  }
  QStringList serials;
  for (int k = 0; k < count; ++k)
    serials.append(prefix + PadLeft(QString::number(start + k), first.length(), u'0'));
  return serials;
}
