/*
 * Carries over and deletes the side records of foreign-trade documents, and ties invoice serials
 * to waybill serials. An export file is addressed by a FileKey made from a document's header, plus
 * branch -99; carrying one over handles the header row first, then the detail tables one at a
 * time. The serial part works on the caller's list and on the serial tables: it sets the parent
 * links first if asked, then takes quantities along them. Only the delete opens a transaction
 * here.
 */
#include "trade/library/export_files.h"

#include "core/baselib/sql_dialect.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "trade/engine/document.h"
#include "trade/library/document_kinds.h"

namespace {

// Export files are kept apart from any branch, under this branch code.
constexpr int kExportFileBranch = -99;

// The detail tables of an export file, in the order in which they are carried and deleted.
constexpr const char* kDetailTables[] = {"TBLIHRAKREDATIF", "TBLIHRSIGORTATRA", "TBLIHRNAKLIYETRA",
                                         "TBLIHRBANKA", "TBLIHRKONSIMENTO"};
// Holds two tables more than are carried over: TBLCEKILIST, and the header TBLIHRDOSYAMAS, which
// stands last so that the details go before it.
constexpr const char* kDeletedTables[] = {"TBLIHRNAKLIYETRA", "TBLIHRSIGORTATRA", "TBLIHRAKREDATIF",
                                          "TBLIHRBANKA",      "TBLCEKILIST",      "TBLIHRKONSIMENTO",
                                          "TBLIHRDOSYAMAS"};

struct FileKey {
  QString number;
  QString customer;
  QString letter;
};

FileKey KeyOf(const TUstBilgiler& header) {
  return {header.FatIrs_No, header.Cari.Kod, QString(KindLetter(header.FtIrSip))};
}

// The file number and the document number are the same value, hence $0 twice. The branch is
// written out here and must stay equal to kExportFileBranch, or carried rows would not be found
// again.
QString Where(const FileKey& key) {
  return FormatSQL(
      " WHERE DOSYANO= $0 AND  CARI_KOD= $1 AND  FTIRSIP= $2 AND  FATIRS_NO= $0 AND  SUBE_KODU= '-99'",
      key.number, key.customer, key.letter);
}

void CarryHeader(const FileKey& from, const FileKey& to) {
  if (!QueryExists("SELECT  * FROM   TBLIHRDOSYAMAS" + Where(from))) return;
  TXQuery writer;
  writer.DefaultDBValues = {QString("Sube_Kodu=%1").arg(kExportFileBranch)};
  writer.SetTable("TBLIHRDOSYAMAS", {"DOSYANO", "FATIRS_NO", "CARI_KOD"});
  writer.AfterInsertOpr = aiNone;
  writer.AfterUpdateOpr = auNone;
  writer.Open();
  // The kind letter is not part of this lookup, so with an unchanged number and customer the
  // existing row is edited and merely takes the new letter.
  if (writer.FindKey({to.number, to.number, to.customer})) {
    writer.Edit();
  } else {
    writer.Append();
    writer["TIP"] = "0";
    writer["DOSYANO"] = to.number;
    writer["FATIRS_NO"] = to.number;
    writer["CARI_KOD"] = to.customer;
  }
  writer["FTIRSIP"] = to.letter;
  writer.Post();
}

void CarryDetails(const char* table, const FileKey& from, const FileKey& to) {
  TXQuery reader("SELECT  * FROM   " + QString(table) + Where(from));
  if (!reader.Found()) return;
  const QString target_rows = FormatSQL(
      "SELECT 1 FROM #0 WHERE DOSYANO = $1 AND FATIRS_NO = $1 AND CARI_KOD = $2 "
      "AND FTIRSIP = $3",
      SqlParam::Expression(table), to.number, to.customer, to.letter);
  // One row at the target is enough to skip the whole table, which keeps a repeated call, or one
  // with equal keys, from doubling rows.
  if (QueryExists(target_rows)) return;
  TXQuery writer;
  writer.DefaultDBValues = {QString("Sube_Kodu=%1").arg(kExportFileBranch)};
  // The condition is never true: the query brings the columns to append to, but no rows.
  writer.SetSQL(QString("SELECT  * FROM ") + table + " WHERE 1=2");
  writer.TableName = table;
  writer.AfterInsertOpr = aiNone;
  writer.Open();
  for (const auto& source : reader) {
    writer.Append();
    for (int index = 0; index < source.FieldCount(); ++index) {
      const TField& field = source.Field(index);
      const QString name = field.FieldName().toUpper();
      // INCKEYNO is left out so that the new row does not take over the source row's key; the
      // other four are set from the target below.
      if (name == "INCKEYNO" || name == "DOSYANO" || name == "FATIRS_NO" || name == "CARI_KOD" ||
          name == "FTIRSIP")
        continue;
      if (TField* into = writer.FindField(name)) *into = field;
    }
    writer["DOSYANO"] = to.number;
    writer["FATIRS_NO"] = to.number;
    writer["CARI_KOD"] = to.customer;
    writer["FTIRSIP"] = to.letter;
    writer.Post();
  }
}

}  // namespace

void IhracatDosyaKayitlariSil(const QString& number, const QString& customer, const QString& kind_letter,
                              bool export_file) {
  // In the cancel's transaction, or one of their own: a failure leaves every table as it was.
  Transaction transaction;
  TXQuery query;
  if (!export_file) {
    query.Execute(
        " DELETE FROM ITHEKMALIYET \r\n  WHERE FATIRS_NO   = $0\r\n  AND CARI_KOD    = $1\r\n"
        "  AND FTIRSIP    = $2",
        {number, customer, kind_letter});
  } else {
    for (const char* table : kDeletedTables)
      query.Execute(
          " DELETE FROM #3 \r\n  WHERE SUBE_KODU = -99\r\n  AND FATIRS_NO   = $0\r\n"
          "  AND DOSYANO     = $0\r\n  AND CARI_KOD    = $1\r\n  AND FTIRSIP    = $2",
          {number, customer, kind_letter, SqlParam::Expression(table)});
  }
  transaction.Commit();
}

bool IhracatDosyasiAktar(const TGnlFat& source, TUstBilgiler target) {
  const FileKey from = KeyOf(source.Ust);
  const FileKey to = KeyOf(target);
  CarryHeader(from, to);
  for (const char* table : kDetailTables) CarryDetails(table, from, to);
  // Also true when there was nothing to carry, as the helpers then return without writing.
  return true;
}

void ParcaliFaturaSeriBagla(SerialList& serials, const QHash<QString, double>* consumed, bool relink,
                            int fallback_line_key, const TGnlKalem& line, int source_line_key) {
  if (source_line_key == 0) source_line_key = line.IncKeyNo;
  const TAltFat waybill_kind = line.STra_FTIRSIP == KindLetter(afSFat) ? afSIrs : afAIrs;
  const bool waybill_exists = QueryExists(
      "Select Fatirs_No From FatuIrs\r\nWhere FTirsip = $0\r\nAnd FatIrs_No = $1\r\nAnd Cari_Kodu = $2",
      QString(KindLetter(waybill_kind)), QString(line.Irsaliyeno), QString(line.STra_ACIK));
  TXQuery query;
  for (TSeri_Rec& serial : serials) {
    double quantity = serial.Miktar;
    if (consumed && consumed->contains(serial.SeriNo)) quantity -= consumed->value(serial.SeriNo);
    if (relink) {
      // When the stored line is gone from STHAR, the fallback is written into the caller's list
      // too, since serial is a reference.
      if (!QueryExists("SELECT * FROM STHAR WHERE INCKEYNO=#0", serial.IrsInc))
        serial.IrsInc = fallback_line_key;
      // This must run before the update below, which finds the waybill's row through PARENT_ID.
      query.Execute(
          "UPDATE SERITRA SET PARENT_ID=(SELECT DISTINCT SIRA_NO FROM SERITRA WHERE STRA_INC =#0 AND "
          "SERI_NO =$1) Where Kayit_Tipi = 'A' And Stra_Inc = #2 AND SERI_NO =$1 And Sube_Kodu = #3",
          {serial.IrsInc, serial.SeriNo, source_line_key, line.Stra_SubeKodu});
    }
    const QString v = FloatToSQLStr(quantity);
    // MIKTAR stops at 0 while AKTARILAN_MIKTAR takes the full quantity: 10 less 6 gives 4, 5 less
    // 6 gives 0, and both add 6. A quantity of -2 turns this round, 5 becoming 7. The brackets are
    // needed for that case, as MIKTAR--2 would begin an SQL comment.
    query.Execute(
        "UPDATE TBLSERITRA SET MIKTAR=(CASE WHEN (#0<0) THEN MIKTAR-(#0) WHEN (MIKTAR>#0) THEN "
        "MIKTAR-(#0) ELSE 0 END),AKTARILAN_MIKTAR=AKTARILAN_MIKTAR+(#0) WHERE SIRA_NO=(SELECT DISTINCT "
        "PARENT_ID FROM SERITRA WHERE BELGENO=$1 AND BELGETIP='J' AND STRA_INC =#2 AND SERI_NO =$3) AND "
        "SERI_NO =$3",
        {SqlParam::Expression(v), QString(line.STra_FATIRSNO), source_line_key, serial.SeriNo});
  }
  if (waybill_exists) return;
  // SQL reads the old values on the right, so MIKTAR 4 and INIT_MIKTAR 10 become 0 and 6, while 10
  // and 10 become 0 and 0. The delete must follow, since it looks for an INIT_MIKTAR of 0.
  query.Execute(
      "UPDATE SERITRA SET MIKTAR = MIKTAR - MIKTAR,INIT_MIKTAR = INIT_MIKTAR - MIKTAR WHERE BELGENO = $0 "
      "AND KAYIT_TIPI = 'A' AND BELGETIP = 'H'",
      {QString(line.Irsaliyeno)});
  query.Execute(
      "DELETE FROM SERITRA WHERE BELGENO = $0 AND KAYIT_TIPI = 'A' AND BELGETIP = 'H' AND "
      "AKTARILAN_MIKTAR = 0 AND INIT_MIKTAR = 0",
      {QString(line.Irsaliyeno)});
}

// Fields not named here keep the target's values, as do the elements of I_YEDEK after the first.
void KalemDetayKopyala(TGnlKalemDetay& target, const TGnlKalemDetay& source) {
  target.STHAR_STISIM = source.STHAR_STISIM;
  target.STHAR_GTIP = source.STHAR_GTIP;
  target.DIIBNO = source.DIIBNO;
  target.DiibNoArr = source.DiibNoArr;
  target.STHAR_DOVNF = source.STHAR_DOVNF;
  target.STHAR_TEVKIFAT = source.STHAR_TEVKIFAT;
  target.STHAR_FOB = source.STHAR_FOB;
  target.STHAR_CIF = source.STHAR_CIF;
  target.STHAR_HESFIYAT1 = source.STHAR_HESFIYAT1;
  target.STHAR_HESFIYAT2 = source.STHAR_HESFIYAT2;
  target.BRUTKG = source.BRUTKG;
  target.NETKG = source.NETKG;
  target.EKBILGI1 = source.EKBILGI1;
  target.EKBILGI2 = source.EKBILGI2;
  target.I_YEDEK[0] = source.I_YEDEK[0];
}
