/*
 * Takes waybill rows into an invoice and gives them back, one row of the Sthar table at a time.
 * IrsaliyeKalemSaklaGeriAl opens a transaction when asked and hands the invoice line to
 * KeptWaybillLine, whose Keep turns the waybill row or a part of it into a kept row, and whose
 * Restore reverses that. Both change the movement row first and settle the headers afterwards,
 * because what happens to a header depends on whether rows still stand under its letter. The two
 * directions are tied by Irs_Inckeyno, the kept row's key, which Keep writes to the line and
 * Restore searches by.
 */
#include "trade/conversions/kept_waybill_lines.h"

#include <algorithm>
#include <optional>

#include "core/baselib/sql_dialect.h"
#include "core/modules/module_object.h"
#include "database/dataset/sql_text.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "platform/base/exception.h"
#include "stock/serials/serial_list.h"
#include "trade/conversions/kept_waybill_records.h"
#include "trade/documents/document_loading.h"
#include "trade/documents/header_write.h"
#include "trade/documents/kept_waybills.h"
#include "trade/engine/document.h"
#include "trade/library/document_kinds.h"
#include "trade/posting/document_lookups.h"

namespace {

constexpr QChar kYes = u'E';
constexpr QChar kNo = u'H';

QString Quoted(const QString& text) { return SQLQuotedStr(text); }
QString Quoted(QChar letter) { return SQLQuotedStr(QString(letter)); }
QString Number(double value) { return FloatToSQLStr(value); }

// The partial kept kind of the engine's invoice side.
TAltFat PartlyKeptKind(const TGnlFat& fat) { return fat.Ust.FtIrSip == afSFat ? afSPSIrs : afSPAIrs; }

// Works on one invoice line for the length of one call. It holds references to the document, the
// line and the query, so these must outlive it. Results go back to the caller through the line's
// Stra_IrsKont, Eczaci_Kari and Irs_Inckeyno.
class KeptWaybillLine {
 public:
  KeptWaybillLine(TGnlFat& fat, TFaturaDocNumber* controller, TGnlKalem& line, TAltFat waybill_kind,
                  TXQuery& q)
      : fat_(fat),
        controller_(controller),
        line_(line),
        waybill_kind_(waybill_kind),
        kept_kind_(PartlyKeptKind(fat)),
        q_(q),
        own_{KindLetter(waybill_kind), QString(line.Irsaliyeno), QString(fat.Ust.Cari.Kod), fat.SubeKodu()},
        kept_{KindLetter(kept_kind_), own_.number, own_.customer, own_.branch} {}

  // Answers false, with nothing written, when the waybill row is not found. Otherwise the line
  // takes exactly the row, more than the row, or a part of it. The headers come last, when the
  // rows already stand as they will stay.
  bool Keep(bool correction, TXQuery* stored_line) {
    const double q = correction && stored_line ? (*stored_line)["STHAR_GCMIK"].AsFloat() : line_.STra_GCMIK;
    const double p =
        correction && stored_line ? (*stored_line)["STHAR_MALFISK"].AsFloat() : line_.STra_MALFISK;
    TXQuery row;
    row.RecSQL("Select * From Sthar Where FisNo = " + Quoted(own_.number) + "\nAnd Sthar_Ftirsip = " +
               Quoted(own_.letter) + "\nAnd Sthar_Aciklama = " + Quoted(own_.customer) +
               "\nAnd Stok_Kodu = " + Quoted(QString(line_.STra_KOD)) +
               "\nAnd Stra_IrsKont = " + QString::number(line_.Stra_IrsKont));
    if (row.Eof()) return false;
    const double g = row["STHAR_GCMIK"].AsFloat();
    const double f = row["STHAR_MALFISK"].AsFloat();
    const int k = row["INCKEYNO"].AsInteger();
    // STHAR_GCMIK counts the free goods in, so the line's paid and free amounts are compared with
    // it together: a row of 10 with 2 free is taken whole by a line of 8 paid and 2 free.
    const bool whole = q + p == g;
    if (!whole) {
      // The kept part is held to what the row has. From a row of 10 with 2 free, a line of 5 and 1
      // makes a kept row of 6 with 1 free and leaves 4 with 1 free; a line of 12 and 2 is cut to 8
      // and 2. The copy is selected from the old row, so it must be made before that row is
      // reduced or deleted.
      const int kept_key = InsertKeptRow(row, std::min(q, g - f), std::min(p, f));
      line_.Stra_IrsKont = row["STRA_IRSKONT"].AsInteger();
      line_.Eczaci_Kari = kept_key;
      if (q + p > g) {
        if (GV().Seri_Takibi)
          q_.Execute("UPDATE SERITRA SET STRA_INC=" + QString::number(kept_key) +
                     "\nWhere STRA_INC = " + QString::number(k));
        q_.Execute("Delete Sthar \nWhere Inckeyno = " + QString::number(k));
      } else {
        q_.Execute("UPDATE STHAR SET STHAR_GCMIK=" + Number(g - (q + p)) +
                   ", STHAR_MALFISK=" + Number(f - p) + " WHERE INCKEYNO=" + QString::number(k));
      }
    } else {
      // The row itself becomes the kept one and keeps its key, so no copy is needed and its detail
      // still points at it.
      q_.Execute(KeptRowUpdate(kept_.letter, fat_.Ust.FatIrs_No, false, "INCKEYNO = " + QString::number(k)));
      TXQuery back("SELECT STRA_IRSKONT FROM STHAR WHERE INCKEYNO = #0", k);
      line_.Stra_IrsKont = back.Field(0).AsInteger();
      line_.Eczaci_Kari = k;
    }
    KeepHeaders(whole, k);
    line_.Irs_Inckeyno = static_cast<int>(line_.Eczaci_Kari);
    return true;
  }

  // Gives the kept row its waybill letter back in place; it is not added to what remained of the
  // waybill row. A row of 10 that Keep split into 6 and 4 therefore comes back as two rows. False
  // means that no kept document was found and nothing was written.
  bool Restore(bool correction) {
    const TAltFat whole_kept = fat_.Ust.FtIrSip == afSFat ? afSSIrs : afSAIrs;
    TXQuery check;
    check.RecSQL(TXQuery::SQLWithNoLock(
        "Select FisNo From Sthar Where Sthar_FTirSip = " + Quoted(KindLetter(whole_kept)) +
        "\nAnd FisNo = " + Quoted(own_.number) + "\nAnd Sthar_Aciklama = " + Quoted(own_.customer) +
        "\nAnd Stra_IrsKont = " + QString::number(line_.Stra_IrsKont) +
        "\nAnd sube_kodu = " + QString::number(own_.branch)));
    if (!check.Eof()) return true;

    TGnlFat kept_document(fat_.HataForm(), fat_.Prm, kept_kind_, false, nullptr, fat_.SubeKodu());
    if (!BulVeGetir(kept_document, kept_kind_, kept_.number, kept_.customer)) return false;
    QString recorder;
    KayitYapanKullaniciGetir(fat_, kept_.number, true, recorder);

    const QChar movement = HareketTuruGetir(waybill_kind_, fat_.Ust.Tipi, fat_.Ust.AmbHarTur);
    const QString parcel = SQLIsNull("L_YEDEK9", ftInteger) + " = -1";
    // F_YEDEK3 and F_YEDEK4 go back to the columns they came from, STHAR_GCMIK2 and KKMALF for a
    // parcel, STHAR_GCMIK and STHAR_MALFISK otherwise. SQL takes the right-hand sides from the row
    // as it was, so zeroing the two in the same statement loses nothing. IRSALIYE_NO, which named
    // the invoice, names the row's own document again.
    q_.Execute("UPDATE STHAR SET\nSTHAR_GCMIK2 = CASE WHEN " + parcel +
               " THEN F_YEDEK3 ELSE STHAR_GCMIK2 END,\n" + "KKMALF = CASE WHEN " + parcel +
               " THEN F_YEDEK4 ELSE KKMALF END,\n" + "STHAR_MALFISK = CASE WHEN " + parcel +
               " THEN 0 ELSE F_YEDEK4 END,\n" + "STHAR_GCMIK = CASE WHEN " + parcel +
               " THEN 0 ELSE F_YEDEK3 END,\n" + "STHAR_HTUR = CASE WHEN " + SQLIsNull("C_YEDEK6", ftString) +
               " = 'M' THEN 'E' ELSE " + Quoted(movement) + " END,\n" +
               "F_YEDEK3 = 0, F_YEDEK4 = 0, IRSALIYE_NO = FISNO, STHAR_FTIRSIP = " +
               Quoted(fat_.Satismi() ? QChar(u'3') : QChar(u'4')) + "\nWHERE STHAR_FTIRSIP = " +
               Quoted(kept_.letter) + " AND STHAR_ACIKLAMA = " + Quoted(kept_.customer) +
               " AND SUBE_KODU = " + QString::number(kept_.branch) + " AND FISNO = " + Quoted(kept_.number) +
               " AND STRA_IRSKONT = " + QString::number(line_.Stra_IrsKont) +
               " AND INCKEYNO = " + QString::number(line_.Irs_Inckeyno));

    const int attachments = AttachmentType(kept_kind_);
    const bool extra_notes = fat_.EkAciklamalar();
    if (!own_.HeaderExists(q_)) {
      TUstBilgiler header = kept_document.Ust;
      header.FtIrSip = waybill_kind_;
      header.S_Yedek1 = fat_.Ust.FatIrs_No;
      kept_document.Flagler += fgFatToIrs;
      if (!UstBilgileriKaydet(kept_document, false, &header, controller_)) Abort();
      KeepRecorder(own_, recorder);
    }
    // Asked after the update, so that the row just given back no longer counts under the kept
    // letter.
    if (!kept_.RowsExist(q_)) DeleteWaybillRecords(kept_, extra_notes, attachments);

    if (!correction && GV().Seri_Takibi) GiveSerialsBack();
    IrsaliyeKalemToplamlari(fat_, own_.number, afSIrs, q_);
    IrsaliyeKalemToplamlari(fat_, own_.number, kept_kind_, q_);
    line_.Irs_Inckeyno = 0;
    return true;
  }

 private:
  // A copy of the waybill row and its detail under a new key, with the absorbed part as kept quantities.
  int InsertKeptRow(TXQuery& row, double quantity, double free_goods) {
    const bool parcel = row["L_YEDEK9"].AsInteger() == -1;
    // Columns named here get a new value and the others are copied under their own name. A
    // parcel's amounts are taken whole from STHAR_GCMIK2 and KKMALF; the two arguments count for
    // other rows alone.
    const QHash<QString, QString> values{
        {"STHAR_FTIRSIP", Quoted(kept_.letter)},
        {"F_YEDEK3", parcel ? Number(row["STHAR_GCMIK2"].AsFloat()) : Number(quantity + free_goods)},
        {"F_YEDEK4", parcel ? Number(row["KKMALF"].AsFloat()) : Number(free_goods)},
        {"STHAR_GCMIK", "0"},
        {"STHAR_GCMIK2", "0"},
        {"STHAR_MALFISK", "0"},
        {"KKMALF", "0"},
        {"IRSALIYE_NO", Quoted(fat_.Ust.FatIrs_No)},
    };
    QStringList columns, selected;
    for (const TField* field : row.Fields()) {
      const QString name = field->FieldName().toUpper();
      if (name == "INCKEYNO") continue;
      columns << name;
      selected << values.value(name, name);
    }
    const int old_key = row["INCKEYNO"].AsInteger();
    TXQuery insert;
    insert.GetLastRecordId = true;
    insert.SequenceName = "STHAR_SEQ";
    insert.Execute("INSERT INTO TBLSTHAR (" + columns.join(',') + ")\nSELECT " + selected.join(',') +
                   " FROM TBLSTHAR WHERE INCKEYNO = " + QString::number(old_key));
    const int key = insert.LastRecordId;
    CopyDetail(old_key, key);
    return key;
  }

  static void CopyDetail(int old_key, int new_key) {
    TXQuery detail(
        TXQuery::SQLWithNoLock("SELECT * FROM KALEMDETAY WHERE TABLOTIPI = 1 AND REFINCKEYNO = #0"), old_key);
    if (detail.Eof()) return;
    QStringList columns, selected;
    for (const TField* field : detail.Fields()) {
      const QString name = field->FieldName().toUpper();
      if (name == "INCKEYNO") continue;
      columns << name;
      selected << (name == "REFINCKEYNO" ? QString::number(new_key) : name);
    }
    TXQuery().Execute("INSERT INTO KALEMDETAY (" + columns.join(',') + ")\nSELECT " + selected.join(',') +
                      " FROM KALEMDETAY WHERE TABLOTIPI = 1 AND REFINCKEYNO = " + QString::number(old_key));
  }

  // Four outcomes, by whether a kept header exists and whether waybill rows are left. With a kept
  // header, an emptied waybill loses its records and one with rows stays. Without one, a waybill
  // with rows gets a second header under the kept letter, and an emptied one has its own records
  // moved to that letter.
  void KeepHeaders(bool whole, int row_key) {
    const bool extra_notes = fat_.EkAciklamalar();
    if (kept_.HeaderExists(q_)) {
      if (!own_.RowsExist(q_)) DeleteWaybillRecords(own_, extra_notes, AttachmentType(waybill_kind_));
      if (fat_.Prm.IrsaliyeParcalama == kYes && whole)
        q_.Execute("DElete SeriTra \nWhere Stra_Inc = " + QString::number(row_key) +
                   "\nAnd sube_kodu = " + QString::number(own_.branch) + "\nAND ((BELGETIP='H' AND " +
                   SQLIsNull("INIT_MIKTAR", ftFloat) + " = 0) OR (BELGETIP<>'H'))");
      return;
    }
    TGnlFat waybill(fat_.HataForm(), fat_.Prm, waybill_kind_, false, nullptr, fat_.SubeKodu());
    // Movement rows are already changed at this point, so a waybill that cannot be loaded must
    // raise and not just return: the exception keeps the commit from being reached.
    if (!BulVeGetir(waybill, waybill_kind_, own_.number, own_.customer)) Abort();
    QString recorder;
    KayitYapanKullaniciGetir(waybill, own_.number, false, recorder);
    if (own_.RowsExist(q_)) {
      TUstBilgiler header = waybill.Ust;
      header.FtIrSip = kept_kind_;
      header.S_Yedek1 = fat_.Ust.FatIrs_No;
      if (!UstBilgileriKaydet(waybill, false, &header, controller_)) Abort();
      KeepRecorder(kept_, recorder);
    } else {
      RemarkWaybillRecords(nullptr, own_, kept_.letter, fat_.Ust.FatIrs_No, waybill.EkAciklamalar(),
                           AttachmentType(waybill_kind_));
    }
  }

  // The line's own serials, by its key: the document's list holds those of every line.
  void GiveSerialsBack() {
    SerialList serials;
    SeriListesiYukle(serials, line_.IncKeyNo);
    for (const TSeri_Rec& serial : serials)
      q_.Execute("UPDATE TBLSERITRA SET MIKTAR=MIKTAR + (" + Number(serial.Miktar) + ")" +
                 ",AKTARILAN_MIKTAR=AKTARILAN_MIKTAR - (" + Number(serial.Miktar) + ")" +
                 "WHERE SIRA_NO=(SELECT DISTINCT PARENT_ID FROM SERITRA WHERE BELGENO=" +
                 Quoted(fat_.Ust.FatIrs_No) + " AND BELGETIP='J' " + "AND SERI_NO =" + Quoted(serial.SeriNo) +
                 ")");
  }

  TGnlFat& fat_;
  TFaturaDocNumber* controller_;
  TGnlKalem& line_;
  TAltFat waybill_kind_;
  TAltFat kept_kind_;
  TXQuery& q_;
  // Members are initialised in the order of their declaration, and kept_ is built from own_ and
  // kept_kind_, so it must stay after both.
  StoredWaybill own_, kept_;
};

}  // namespace

bool GetIrsaliyeMi(const TGnlFat& fat) {
  return KindIn(fat.Ust.FtIrSip, {afSIrs, afAIrs, afSSIrs, afSAIrs, afSPSIrs, afSPAIrs, afSBirIrs});
}

bool GetIrsaliyeSaklanmis(const TGnlFat& fat) {
  const TAltFat kind = fat.Ust.FtIrSip;
  if (fat.Prm.IrsaliyeParcalama == kNo ||
      !KindIn(kind, {afSFat, afAFat, afSIrs, afAIrs, afSSIrs, afSAIrs, afSPSIrs, afSPAIrs}))
    return false;
  // Irsaliye_No answers both questions: a kept row names there the invoice that absorbed it, an
  // invoiced row its waybill. The letter added below picks which of the two is meant.
  QString sql = "Select Fisno From Sthar Where Irsaliye_No = " + Quoted(QString(fat.Ust.FatIrs_No));
  if (kind == afSIrs || kind == afAIrs) {
    sql += "\nand Sthar_FtIrSip = " + Quoted(kind == afSIrs ? QChar(u'1') : QChar(u'2'));
  } else {
    const bool sales = kind == afSFat;
    sql += "\nand (Sthar_FtIrSip = " + Quoted(KindLetter(sales ? afSSIrs : afSAIrs)) +
           " or Sthar_FtIrSip = " + Quoted(KindLetter(sales ? afSPSIrs : afSPAIrs)) + " )";
  }
  sql += "\nAnd Sthar_Aciklama = " + Quoted(QString(fat.Ust.Cari.Kod)) +
         "\nAnd sube_kodu = " + QString::number(fat.SubeKodu());
  TXQuery query;
  query.RecSQL(TXQuery::SQLWithNoLock(sql));
  return !query.Eof();
}

bool IrsaliyeKalemSaklaGeriAl(TGnlFat& fat, TFaturaDocNumber* DN, TGnlKalem& Kalem, bool InTransaction,
                              bool Sakla, TAltFat IrsAltFat, TXQuery& Q, bool Duzelt, TXQuery* kalemQ) {
  std::optional<Transaction> transaction;
  // Without InTransaction the statements run in whatever transaction the caller holds, and undoing
  // them after an exception is left to the caller.
  if (InTransaction) transaction.emplace(Q);
  KeptWaybillLine line(fat, DN, Kalem, IrsAltFat, Q);
  const bool done = Sakla ? line.Keep(Duzelt, kalemQ) : line.Restore(Duzelt);
  // Restoring a line whose kept header is gone changes nothing: the work is given up and the answer is yes.
  if (!Sakla && !done) return true;
  if (transaction) transaction->Commit();
  return done;
}
