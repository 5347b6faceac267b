/*
 * Finds, re-letters and deletes the records that hang on one stored waybill: its header, extra
 * notes, due plan and attachments. Movement rows are read here, but changed only through the
 * statement that KeptRowUpdate builds for its caller to run. A StoredWaybill is the key
 * throughout, and its letter tells a waybill from its kept twin of the same number.
 * DeleteWaybillRecords does not look for remaining rows, so RowsExist has to be asked before it.
 */
#include "trade/conversions/kept_waybill_records.h"

#include "controls/dialogs/error_list.h"
#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "database/dataset/sql_text.h"
#include "database/dataset/xquery.h"

namespace {

constexpr int kTradeModule = 1;
constexpr int kStatementDone = 1478;

QString Quoted(const QString& text) { return SQLQuotedStr(text); }
QString Quoted(QChar letter) { return SQLQuotedStr(QString(letter)); }

QString Branch(int branch) { return QString::number(branch); }

// Runs a statement of the re-marking: listed when done, the database's error listed and raised when not.
void Remark(THataForm* errors, const QString& sql) {
  TXQuery query;
  try {
    query.Execute(sql);
  } catch (const Exception&) {
    if (errors) errors->EkleOK(false, query);
    // Raised again so that the remaining statements do not run on a half-moved waybill. With a
    // null list the exception is the sole sign of the failure.
    throw;
  }
  if (errors) errors->Ekle(htBilgi, GetModulMessageText(kStatementDone, kTradeModule));
}

}  // namespace

bool StoredWaybill::HeaderExists(TXQuery& query) const {
  query.RecSQL(TXQuery::SQLWithNoLock("Select FatIrs_No From FatuIrs Where FTirSip = " + Quoted(letter) +
                                      "\nAnd FatIrs_No = " + Quoted(number) + "\nAnd Cari_Kodu = " +
                                      Quoted(customer) + "\nAnd sube_kodu = " + Branch(branch)));
  return !query.Eof();
}

// Sthar_Aciklama holds the customer's code in these rows. The query is the caller's, and its
// earlier result is lost here.
bool StoredWaybill::RowsExist(TXQuery& query) const {
  query.RecSQL(TXQuery::SQLWithNoLock(
      "Select FisNo From Sthar Where Sthar_FTirSip = " + Quoted(letter) + "\nAnd FisNo = " + Quoted(number) +
      "\nAnd Sthar_Aciklama = " + Quoted(customer) + "\nAnd sube_kodu = " + Branch(branch)));
  return !query.Eof();
}

int AttachmentType(TAltFat kind) {
  if (IsOrderKind(kind)) return 12;
  if (IsOfferKind(kind)) return 13;
  return 11;
}

// The records are found by their old letter, so a second run finds nothing to change. Movement
// rows are left alone and are the caller's to turn.
void RemarkWaybillRecords(THataForm* errors, const StoredWaybill& waybill, QChar kept_letter,
                          const QString& invoice_number, bool extra_notes, int attachment_type) {
  const QString kept = Quoted(kept_letter);
  const QString number = Quoted(waybill.number);
  const QString customer = Quoted(waybill.customer);
  const QString branch = Branch(waybill.branch);
  Remark(errors, "UPDATE FATUIRS SET S_YEDEK1=" + Quoted(invoice_number) + ", FTIRSIP=" + kept +
                     "\nWHERE FTIRSIP=" + Quoted(waybill.letter) + " AND CARI_KODU=" + customer +
                     " AND FATIRS_NO=" + number + " AND SUBE_KODU=" + branch);
  const QString records = " WHERE FKOD=" + Quoted(waybill.letter) + " AND CKOD=" + customer +
                          " AND FATIRSNO=" + number + " AND SUBE_KODU=" + branch;
  if (extra_notes) Remark(errors, "UPDATE FATUEK SET FKOD=" + kept + records);
  Remark(errors, "UPDATE FATUVADE SET FKOD=" + kept + records);
  // The attachment key begins with the letter and is rewritten whole: letter A, number 15 and
  // customer C1 make A15C1, which becomes B15C1 for a kept letter B.
  Remark(errors, "UPDATE EVRAK SET KOD=" + Quoted(kept_letter + waybill.number + waybill.customer) +
                     " WHERE KOD=" + Quoted(waybill.AttachmentKey()) +
                     " AND TABLOTIPI=" + QString::number(attachment_type));
}

void DeleteWaybillRecords(const StoredWaybill& waybill, bool extra_notes, int attachment_type) {
  const QString letter = Quoted(waybill.letter);
  const QString number = Quoted(waybill.number);
  const QString customer = Quoted(waybill.customer);
  const QString branch = Branch(waybill.branch);
  TXQuery query;
  query.Execute("Delete From FatuIrs Where FatIrs_No = " + number + "\nAnd Cari_Kodu = " + customer +
                "\nAnd FTirSip = " + letter + "\nAnd sube_kodu = " + branch);
  // Extra notes and due plan name their key columns CKOD, FKOD and FatIrsNo, unlike the header
  // table, hence a second form of the same condition.
  const QString records =
      "\nAnd CKOD = " + customer + "\nAnd FKOD = " + letter + "\nAnd sube_kodu = " + branch;
  if (extra_notes) query.Execute("Delete From FatuEk Where FatIrsNo = " + number + records);
  query.Execute("Delete From EVRAK Where kod = " + Quoted(waybill.AttachmentKey()) +
                "\nAnd TABLOTIPI = " + QString::number(attachment_type));
  query.Execute("Delete From FatuVade Where FatIrsNo = " + number + records);
}

void KeepRecorder(const StoredWaybill& kept, const QString& recorder) {
  // With no known recorder, the user that the header write entered stays.
  if (recorder.isEmpty()) return;
  TXQuery().Execute("UPDATE FATUIRS SET KAYITYAPANKUL=" + Quoted(recorder) +
                    " WHERE FTIRSIP=" + Quoted(kept.letter) + " AND FATIRS_NO=" + Quoted(kept.number) +
                    " AND CARI_KODU=" + Quoted(kept.customer) + " AND SUBE_KODU=" + Branch(kept.branch));
}

// Returns the text and runs nothing. The assignments read the row as it was before the update, so
// F_YEDEK3 can take STHAR_GCMIK in the very statement that zeroes it. With the export quantity
// counted, a row of 10 with 2 free and EXPORTMIK 5 gets F_YEDEK3 15 and F_YEDEK4 2.
QString KeptRowUpdate(QChar kept_letter, const QString& invoice_number, bool with_export,
                      const QString& where) {
  const QString parcel = SQLIsNull("L_YEDEK9", ftInteger) + " = -1";
  // SQLIsNull keeps an empty EXPORTMIK from making the whole sum null.
  const QString quantity =
      with_export ? "STHAR_GCMIK + " + SQLIsNull("EXPORTMIK", ftFloat) : QString("STHAR_GCMIK");
  QString sql = "UPDATE STHAR SET\nF_YEDEK3 = CASE WHEN " + parcel + " THEN STHAR_GCMIK2 ELSE " + quantity +
                " END,\nF_YEDEK4 = CASE WHEN " + parcel + " THEN KKMALF ELSE STHAR_MALFISK END,\n" +
                "STHAR_GCMIK2 = CASE WHEN " + parcel + " THEN 0 ELSE STHAR_GCMIK2 END,\n" +
                "STHAR_GCMIK = 0, KKMALF = 0, STHAR_MALFISK = 0,";
  if (with_export) sql += " EXPORTMIK = 0,";
  sql += "\nSTHAR_HTUR = 'N', IRSALIYE_NO = " + Quoted(invoice_number) +
         ", STHAR_FTIRSIP = " + Quoted(kept_letter) + "\nWHERE " + where;
  return sql;
}
