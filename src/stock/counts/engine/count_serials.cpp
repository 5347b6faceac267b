/*
 * Loads and replaces the serial rows stored for one count line. A load turns each stored row into
 * a TSeri_Rec. A save reads the line's own row once, deletes the stored serials and inserts the
 * list inside one Transaction, and InsertOf merges the serial, the line's row and the caller's
 * CountSerialSave into each statement. The kind selects both the serial table and the line table,
 * so it has to be the kind of the line whose key is passed.
 */
#include "stock/counts/engine/count_serials.h"

#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/modules/module_object.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "platform/base/exception.h"

namespace {

QString SerialTable(TSayimGirisiTipi kind) { return kind == sgtSayim ? "TBLSAYIMSERI" : "TBLDEPSAYIMSERI"; }
QString LineTable(TSayimGirisiTipi kind) { return kind == sgtSayim ? "SAYIM" : "DEPSAYIM"; }
QString CellColumn(TSayimGirisiTipi kind) { return kind == sgtSayim ? "YEDEK1" : "HUCREKODU"; }

QString Quoted(const QString& text) { return SQLQuotedStr(text); }

// Columns and values are built as two parallel lists, so an optional column needs its value under
// the same condition and at the same place. Without a line row the statement falls back to the
// caller's stock, today's date, the session's branch and a NULL link.
QString InsertOf(const TSeri_Rec& serial, int line_key, const CountSerialSave& save, TSayimGirisiTipi kind,
                 const TXQuery& line) {
  const bool found = line.Found();
  // A cell line's serial gets DEPOKOD only when the caller names a warehouse; a stock line's
  // serial gets it in either case.
  const bool with_warehouse = save.warehouse != -1 || kind == sgtSayim;
  const bool with_document = kind == sgtSayim && line_key > 0;
  const bool with_expiry = serial.SKT > kNoExpiry;
  QString columns = "KAYIT_TIPI,SERI_NO,ACIK1,STOK_KODU,STRA_INC,TARIH,GCKOD,MIKTAR,HARACIK,";
  if (with_warehouse) columns += "DEPOKOD,";
  if (with_document) columns += "BELGENO,";
  columns += "SUBE_KODU,KARSISERI," + CellColumn(kind) +
             ",ACIK2,ACIK3,MIKTAR2,SERI_NO_3,SERI_NO_4,ACIKLAMA_4,ACIKLAMA_5";
  if (with_expiry) columns += ",SON_KULLANMA_TARIHI";

  const QString line_stock = found ? line["STOK_KODU"].AsString().trimmed() : QString();
  const int line_inc = found ? line["INCKEYNO"].AsInteger() : 0;
  const QChar direction = save.direction == u'C' ? u'C' : u'G';
  QStringList values = {
      "'A'",
      Quoted(serial.SeriNo),
      Quoted(serial.SeriAcik),
      Quoted(line_stock.isEmpty() ? save.stock : line_stock),
      line_inc >= 1 ? QString::number(line_inc) : "NULL",
      DateToSQLLiteral(found ? line["TARIH"].AsDateTime() : Today()),
      Quoted(direction),
      FloatToSQLStr(serial.Miktar),
      Quoted(kind == sgtSayim && found ? line["ACIKLAMA"].AsString() : QString()),
  };
  // The caller's warehouse wins: 3 is written as 3, while -1 takes the line's DEPO_KODU, or 0 when
  // the line was not found.
  if (with_warehouse)
    values.append(
        QString::number(save.warehouse != -1 ? save.warehouse : (found ? line["DEPO_KODU"].AsInteger() : 0)));
  if (with_document) {
    const QString document = found ? line["SAYIM_FISNO"].AsString() : QString();
    values.append(document.isEmpty() ? "NULL" : Quoted(document));
  }
  values.append(QString::number(found ? line["SUBE_KODU"].AsInteger() : GV().Kavrel_Sube()));
  values << Quoted(save.counter_serial) << Quoted(save.cell) << Quoted(serial.SeriAciklama1)
         << Quoted(serial.SeriAciklama2) << FloatToSQLStr(serial.Miktar2) << Quoted(serial.SeriNo3)
         << Quoted(serial.SeriNo4) << Quoted(serial.Aciklama4) << Quoted(serial.Aciklama5);
  if (with_expiry) values.append(DateToSQLLiteral(serial.SKT));
  return "INSERT INTO " + SerialTable(kind) + " (" + columns + ") VALUES (" + values.join(',') + ")";
}

}  // namespace

// The barcode is the one value that does not carry over to the copy.
TSeri_Rec SaySeriKopyala(const TSeri_Rec& source) {
  TSeri_Rec copy = source;
  copy.Barkod.clear();
  return copy;
}

// The list is emptied before the query runs, so a line without serials ends with an empty list.
// The query has no ORDER BY; callers can't rely on the order of the serials.
void SaySeriListesiYukle(SerialList& serials, int line_key, TSayimGirisiTipi kind) {
  if (line_key == 0) return;
  SaySeriListesiTemizle(serials);
  TXQuery rows;
  rows.RecSQL(TXQuery::SQLWithNoLock(
      "Select "
      "Seri_No,Miktar,Acik1,GcKod,Yedek1,acik2,acik3,miktar2,SERI_NO_3,SERI_NO_4,ACIKLAMA_4,ACIKLAMA_5,"
      "SON_KULLANMA_TARIHI From " +
      SerialTable(kind) + "\nWhere Kayit_Tipi = 'A'\nAnd Stra_Inc = " + QString::number(line_key) + "\nAnd " +
      Session().WhereXValue()));
  for (const auto& row : rows) {
    TSeri_Rec serial;
    serial.SeriNo = row["SERI_NO"].AsString();
    serial.Miktar = serial.YedMiktar = row["MIKTAR"].AsFloat();
    serial.SeriAcik = row["ACIK1"].AsString();
    serial.SeriAciklama1 = row["ACIK2"].AsString();
    serial.SeriAciklama2 = row["ACIK3"].AsString();
    serial.Miktar2 = row["MIKTAR2"].AsFloat();
    serial.Aciklama4 = row["ACIKLAMA_4"].AsString();
    serial.Aciklama5 = row["ACIKLAMA_5"].AsString();
    serial.SKT = row["SON_KULLANMA_TARIHI"].AsDateTime();
    const QString direction = row["GCKOD"].AsString();
    // A blank direction gives a null QChar, since at(0) on an empty string is out of range.
    serial.GcKodu = direction.isEmpty() ? QChar() : direction.at(0);
    serial.HucreKodu = row["YEDEK1"].AsString();
    serial.SeriNo3 = row["SERI_NO_3"].AsString();
    serial.SeriNo4 = row["SERI_NO_4"].AsString();
    serials.push_back(std::move(serial));
  }
}

// The delete has to come before the inserts: old and new rows carry the same STRA_INC, so a later
// delete would take the new ones too. An empty list therefore just removes the line's serials.
void SaySeriListesiKaydet(const SerialList& serials, int line_key, const CountSerialSave& save,
                          TSayimGirisiTipi kind) {
  Transaction transaction;
  TXQuery line;
  line.RecSQL(TXQuery::SQLWithNoLock("Select * From " + LineTable(kind) +
                                     "\nWhere Inckeyno=" + QString::number(line_key)));
  ExecuteSQL("DELETE From " + SerialTable(kind) + "\nWhere Stra_Inc = " + QString::number(line_key) +
             "\nAnd Kayit_Tipi = 'A'\nAnd " + Session().WhereXValue());
  // Only a failing insert gets the general message in front; an error from the delete passes on
  // unchanged.
  try {
    TXQuery insert;
    for (const TSeri_Rec& serial : serials) insert.Execute(InsertOf(serial, line_key, save, kind, line));
  } catch (const Exception& error) {
    throw Exception(GetMessageText(-98941) + "\r\n" + error.Message());
  }
  transaction.Commit();
}

// The default save takes warehouse and stock from the line, writes the direction as G and leaves
// cell and counter serial empty.
void SaySeriListesiKaydetKisa(const SerialList& serials, int line_key, TSayimGirisiTipi kind) {
  SaySeriListesiKaydet(serials, line_key, {}, kind);
}
