/*
 * Moves a stored document under a new header in place, updating its rows table by table and not
 * storing a second document. RewriteStoredDocument runs a DocumentRewrite, whose Run takes the
 * parts named in the transfer, header first. Each step finds its rows by the keys of source_, a
 * copy of the old header, and writes the keys of target_. The statements depend on the caller's
 * transaction, as nothing here commits or rolls back; a failure leaves by exception, and what was
 * done is added to the transfer's error list.
 */
#include <QDateTime>

#include "controls/dialogs/error_list.h"
#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/business/current_account.h"
#include "core/modules/integration_record.h"
#include "core/modules/module_object.h"
#include "database/dataset/stored_procedure.h"
#include "database/dataset/xquery.h"
#include "database/driver/statement_text.h"
#include "platform/base/exception.h"
#include "platform/base/variant.h"
#include "trade/documents/document_transfer.h"
#include "trade/engine/document.h"
#include "trade/engine/header_rows.h"
#include "trade/library/document_kinds.h"
#include "trade/library/document_switches.h"
#include "trade/library/line_query.h"
#include "trade/lines/document_lines.h"
#include "trade/posting/card_postings.h"
#include "trade/posting/document_predicates.h"

namespace {

constexpr int kTradeModule = 1;
constexpr int kCardCollectionsCancelled = 5673;
constexpr int kFirmCardPaymentsCancelled = 5672;
constexpr int kReferenceKeyLength = 50;

bool IsOrder(TAltFat kind) { return kind == afASip || kind == afSSip; }
bool IsRequestOrOffer(TAltFat kind) { return kind >= afAlTalep && kind <= afSatTeklif; }
bool IsInvoice(TAltFat kind) { return kind == afSFat || kind == afAFat; }
bool IsWaybill(TAltFat kind) { return kind == afSIrs || kind == afAIrs; }
bool IsWarehouseVoucher(TAltFat kind) { return kind == afAmbarG || kind == afAmbarC; }

QString Quoted(QChar letter) { return SQLQuotedStr(QString(letter)); }
QString LetterOf(TAltFat kind) { return Quoted(KindLetter(kind)); }
QString Number(int value) { return QString::number(value); }

// Lives for one rewrite and holds the old and the new header side by side, so that each step can
// search by one and write the other.
class DocumentRewrite {
 public:
  explicit DocumentRewrite(DocumentTransfer& transfer)
      : transfer_(transfer), fat_(transfer.fat), source_(transfer.fat.Ust), target_(transfer.target) {}

  // A part runs only when its bit is set and the setting behind it allows it. Orders, requests and
  // offers are left out of the serial step whatever the bit says.
  void Run() {
    if (transfer_.Has(kHeaderPart)) RewriteHeader();
    if (transfer_.Has(kExtraNotesPart) && fat_.EkAciklamalar()) RewriteExtraNotes();
    if (transfer_.Has(kDueDatesPart)) MoveDueDates();
    if (transfer_.Has(kLinesPart)) RewriteLines();
    if (transfer_.Has(kLineNotesPart) && fat_.Prm.c_yedek3 == u'E') MoveLineNotes();
    if (transfer_.Has(kSerialsPart) && GV().Seri_Takibi && !IsOrder(source_.FtIrSip) &&
        !IsRequestOrOffer(source_.FtIrSip))
      MoveSerials();
  }

 private:
  // These two comparisons decide which linked records must follow; a change of date or type alone
  // moves none of them.
  bool NewNumber() const { return source_.FatIrs_No != target_.FatIrs_No; }
  bool NewAccount() const { return source_.Cari.Kod != target_.Cari.Kod; }

  // The row is opened for editing by the first step and written by the second, so the two belong
  // together. The linked records follow once the header is posted.
  void RewriteHeader() {
    ReadStoredHeader();
    WriteHeader();
    RemoveWaybillAccountRows();
    FollowNumberAndAccount();
    MoveKeyedRows();
  }

  // Opens the one header row by its old kind, number and account for WriteHeader to edit. A row
  // that is not found ends the rewrite with the silent abort, before anything is written.
  void ReadStoredHeader() {
    const TAltFatInfo& kind = AltFatInfo(target_.FtIrSip);
    TXQuery& query = fat_.Query();
    query.Close();
    query.SetTable(kind.master, {"FtIrSip", "FatIrs_No", "Cari_Kodu"});
    QString condition = " FtIrSip = " + LetterOf(source_.FtIrSip) +
                        " And FatIrs_No = " + SQLQuotedStr(source_.FatIrs_No) +
                        " And Cari_Kodu = " + SQLQuotedStr(source_.Cari.Kod);
    // The mark joins the search only when it is a real character; an empty or blank one would
    // otherwise ask for a value the row may not hold.
    if (source_.Yedek > u' ') condition += " And Yedek = " + Quoted(source_.Yedek);
    condition += " And Sube_Kodu = " + Number(target_.Sube);
    query.SetSQL(QString("Select * From ") + kind.master + " Where " + condition + '\n' +
                 GetWorkPlaceMarker());
    query.Open(kind.master_table, condition);
    if (!query.Found()) Abort();
  }

  void WriteHeader() {
    TXQuery& query = fat_.Query();
    try {
      query.Edit();
      UstBilgileriSatiraYaz(query, target_, fat_.Flagler, fat_.Kalemler().KalemAdedi());
      // A waybill turned into an invoice counts as a new entry, so it gets the present time and
      // user; other rewrites do not touch these two columns here.
      if (IsWaybill(source_.FtIrSip) && IsInvoice(target_.FtIrSip)) {
        query["KAYITTARIHI"] = VarFromDateTime(Now());
        query["KAYITYAPANKUL"] = Session().Kavrel_User_Name;
      }
      query.Post();
      // Reached only after Post succeeded. An abort passes on without an entry in the list, while
      // any other exception is listed with the query first.
      transfer_.errors->Ekle(htBilgi, GetMessageText(-97407));
    } catch (const EAbort&) {
      throw;
    } catch (const Exception&) {
      transfer_.errors->EkleOK(false, query);
      throw;
    }
  }

  // A waybill that becomes another kind takes its current-account rows along: they are written anew.
  void RemoveWaybillAccountRows() {
    if (!IsWaybill(source_.FtIrSip) || source_.FtIrSip == target_.FtIrSip) return;
    // There are rows to remove only when waybills post to current accounts and the waybill was not
    // of the closed type.
    if (fat_.Prm.IRS_CARI != u'E' || source_.Tipi == ftKapali) return;
    // The key is module, kind letter, number and account joined without separators and cut to 50
    // characters, all of it from the old header.
    const QString key = (ModulNoToPStr() + KindLetter(source_.FtIrSip) + source_.FatIrs_No + source_.Cari.Kod)
                            .left(kReferenceKeyLength);
    TKSPCall call;
    if (!CariHareketDBOp(call, key, source_.Cari.Kod)) Abort();
  }

  // Updates the records that name the document by number or account without being part of it. Each
  // branch has its own condition, and several may apply in one rewrite.
  void FollowNumberAndAccount() {
    const TAltFat kind = source_.FtIrSip;
    const bool same_kind = kind == target_.FtIrSip;
    // Waybills hold the number of their sales invoice in S_Yedek1. When the invoice is renumbered
    // under the same account, those with the old number get the new one.
    if (kind == afSFat && target_.FtIrSip == afSFat && NewNumber() && !NewAccount() &&
        fat_.Prm.c_yedek8 == u'E')
      transfer_.Run(
          "Update FatuIrs\nSet S_Yedek1 = " + SQLQuotedStr(target_.FatIrs_No) +
          "\nWhere FtIrSip = " + LetterOf(afSIrs) + "\nAnd Cari_Kodu = " + SQLQuotedStr(target_.Cari.Kod) +
          "\nAnd S_Yedek1 = " + SQLQuotedStr(source_.FatIrs_No) + "\nAnd " + Session().WhereXValue());

    // The first test relies on the order of TAltFat: each kind up to afLokalDepo counts, and the
    // vouchers and the proforma are added by name.
    const bool electronic_kind = kind <= afLokalDepo || IsWarehouseVoucher(kind) || kind == afSProforma;
    if (!NewNumber() && NewAccount() && same_kind && electronic_kind) {
      const QString number = SQLQuotedStr(target_.FatIrs_No);
      const QString letter = LetterOf(target_.FtIrSip);
      // This statement has to run first: the envelope update below looks its documents up by the
      // new account, which the rows carry only after it.
      transfer_.Run("Update tblefatura\n Set Cari_Kodu = " + SQLQuotedStr(target_.Cari.Kod) +
                    "\n Where Fatirs_No = " + number + "\n And FtIrSip = " + letter + "\n And Cari_Kodu = " +
                    SQLQuotedStr(source_.Cari.Kod) + "\n And " + Session().WhereXValue());
      transfer_.Run("Update TblEfatZarf\n Set Cari_Kodu = " + SQLQuotedStr(target_.Cari.Kod) +
                    "\n Where ZarfID IN (Select ZarfID From TblEfatura\n Where Fatirs_No = " + number +
                    "\n And FtIrSip = " + letter + "\n And Cari_Kodu = " + SQLQuotedStr(target_.Cari.Kod) +
                    "\n And " + Session().WhereXValue() + ")");
    }
    if (fat_.Prm.IrsSaklansin == u'E' && same_kind && IsInvoice(kind)) MoveKeptWaybills();
  }

  // The waybills that an invoice absorbed carry its number.
  void MoveKeptWaybills() {
    // Kept waybills have a kind of their own, which depends on the invoice being a sale or a
    // purchase and on whether waybills may be invoiced in part.
    const bool partly = fat_.Prm.IrsaliyeParcalama != u'H';
    const TAltFat kept =
        source_.FtIrSip == afSFat ? (partly ? afSPSIrs : afSSIrs) : (partly ? afSPAIrs : afSAIrs);
    const QString letter = LetterOf(kept);
    const QString where = "\nAnd " + Session().WhereXValue();
    // With the account unchanged, the old invoice number finds the waybills and their movement
    // rows, and both get the new number. FatuIrs holds it in S_Yedek1 and Sthar in Irsaliye_No.
    if (!NewAccount()) {
      transfer_.Run("Update FatuIrs\nSet S_Yedek1 = " + SQLQuotedStr(target_.FatIrs_No) +
                    "\nWhere FtIrSip = " + letter + "\nAnd Cari_Kodu = " + SQLQuotedStr(target_.Cari.Kod) +
                    "\nAnd S_Yedek1 = " + SQLQuotedStr(source_.FatIrs_No) + where);
      transfer_.Run("Update Sthar \nSet Irsaliye_No = " + SQLQuotedStr(target_.FatIrs_No) +
                    "\nWhere sthar_FtIrSip = " + letter +
                    "\nAnd Sthar_Aciklama = " + SQLQuotedStr(target_.Cari.Kod) +
                    "\nAnd Irsaliye_No = " + SQLQuotedStr(source_.FatIrs_No) + where);
    } else {
      transfer_.Run("Update FatuIrs\nSet Cari_kodu = " + SQLQuotedStr(target_.Cari.Kod) +
                    "\nWhere FtIrSip = " + letter + "\nAnd Cari_Kodu = " + SQLQuotedStr(source_.Cari.Kod) +
                    "\nAnd S_Yedek1 = " + SQLQuotedStr(source_.FatIrs_No) + where);
      transfer_.Run("Update Sthar \nSet Sthar_Aciklama = " + SQLQuotedStr(target_.Cari.Kod) +
                    "\nWhere sthar_FtIrSip = " + letter +
                    "\nAnd Sthar_Aciklama = " + SQLQuotedStr(source_.Cari.Kod) +
                    "\nAnd Irsaliye_No = " + SQLQuotedStr(source_.FatIrs_No) + where);
    }
  }

  // Attachments hang on the document key and table type; collections, payments and cash rows hang
  // on the reference key. Both pairs of keys come from the transfer.
  void MoveKeyedRows() {
    transfer_.Run("Update Evrak\nSet Kod = " + SQLQuotedStr(transfer_.TargetDocumentKey()) +
                  "\nWhere Kod = " + SQLQuotedStr(transfer_.SourceDocumentKey()) +
                  "\nAND TABLOTIPI = " + Number(transfer_.TargetAttachmentType()));
    const QString source_key = SQLQuotedStr(transfer_.SourceReferenceKey());
    const QString target_key = SQLQuotedStr(transfer_.TargetReferenceKey());
    transfer_.Run("UPDATE TAHSILAT SET ENTEGREFKEY = " + target_key + "\nWHERE ENTEGREFKEY = " + source_key);

    // The collection and payment records of cards are written anew by the posting.
    const auto cancelled = [this](bool ok, const QString& error, int message) {
      // A failed cancellation lists its own text and then aborts silently, so the reason is not
      // reported twice.
      if (!ok) {
        transfer_.errors->Ekle(htAciklama, error);
        Abort();
      }
      transfer_.errors->Ekle(htBilgi, GetModulMessageText(message, kTradeModule));
    };
    QString error;
    // The lambda takes the text by reference, so it sees what the cancelling call wrote there
    // whichever argument is evaluated first.
    cancelled(KrediKayitlariIptal(fat_, error, true), error, kCardCollectionsCancelled);
    // Tested on the old header, because the payment rows belong to the document as it was stored.
    if (FirmaKrediKartiVar(source_, fat_.Prm)) {
      transfer_.Run("UPDATE ODEME SET ENTEGREFKEY = " + target_key + "\nWHERE ENTEGREFKEY = " + source_key);
      cancelled(FirmaKrediKayitlariIptal(fat_, error, true), error, kFirmCardPaymentsCancelled);
    }
    // Cash rows are not moved to the new key: they stay under the old one, marked H in GECERLI.
    transfer_.Run("UPDATE KASA SET GECERLI = " + SQLQuotedStr("H") + "\nWHERE ENTEGREFKEY = " + source_key);
  }

  // Works on a query of its own, separate from the engine's. A document without a notes row is no
  // failure: the method returns and creates none.
  void RewriteExtraNotes() {
    TXQuery query;
    transfer_.Prepare(query);
    try {
      query.SetTable("FatuEk", {"FKod", "FatIrsNo", "CKod"});
      query.SetSQL("Select * From FatuEK\nWhere FKod = " + LetterOf(source_.FtIrSip) + "\nAnd FatIrsNo = " +
                   SQLQuotedStr(source_.FatIrs_No) + "\nAnd CKod = " + SQLQuotedStr(source_.Cari.Kod) +
                   "\nAnd Sube_Kodu = " + Number(source_.Sube));
      query.Open();
      if (!query.Found()) return;
      query.Edit();
      // The caller's notes win when the transfer has them; otherwise the notes loaded in the
      // engine are written again under the new keys.
      FatEkYaz(query, transfer_.target_extra ? *transfer_.target_extra : fat_.Ek, target_);
      query.Post();
      transfer_.errors->Ekle(htBilgi, GetMessageText(-97408));
    } catch (const Exception&) {
      transfer_.errors->EkleOK(false, query);
      throw;
    }
  }

  // One statement moves all instalments. The branch may change too, so the old rows are searched
  // in the source's branch and set to the target's.
  void MoveDueDates() {
    transfer_.Run("Update FatuVade Set \n FKod = " + LetterOf(target_.FtIrSip) + "\n,FatIrsNo = " +
                  SQLQuotedStr(target_.FatIrs_No) + "\n,CKod = " + SQLQuotedStr(target_.Cari.Kod) +
                  "\n,Sube_KOdu = " + Number(target_.Sube) + "\nWhere FKod = " + LetterOf(source_.FtIrSip) +
                  "\nAnd FatIrsNo = " + SQLQuotedStr(source_.FatIrs_No) + "\nAnd CKod = " +
                  SQLQuotedStr(source_.Cari.Kod) + "\nAnd Sube_Kodu = " + Number(source_.Sube));
  }

  // Rows marked "E" (and "K" on orders) keep their movement type.
  QString MovementType() const {
    // Gives a piece of the Set list, starting with its comma, for RewriteLines to append. On an
    // invoice, a line with STHAR_HTUR E stays E and a line with any other value takes the kind's
    // own movement letter.
    const TAltFat kind = target_.FtIrSip;
    // Vouchers are told by the old kind and come first, so the keep rules below do not apply to
    // them; the letter is worked out from the new kind, type and AmbHarTur.
    if (IsWarehouseVoucher(source_.FtIrSip))
      return "\n, STHAR_HTUR = " + Quoted(HareketTuruGetir(kind, target_.Tipi, target_.AmbHarTur));
    const auto keeping = [](QChar kept, QChar otherwise) {
      return "\n, STHAR_HTUR = (CASE WHEN STHAR_HTUR = " + Quoted(kept) + " THEN STHAR_HTUR ELSE " +
             Quoted(otherwise) + " END )";
    };
    if (IsInvoice(kind)) return keeping(u'E', AltFatInfo(kind).movement);
    if (IsWaybill(kind))
      return keeping(u'E', HareketTuruGetir(kind, target_.Tipi, AltFatInfo(kind).movement));
    // Orders keep K, the letter that marks a closed line, so a rewrite does not open closed lines
    // again.
    if (IsOrder(kind)) return keeping(u'K', AltFatInfo(kind).movement);
    return "\n, STHAR_HTUR = " + Quoted(HareketTuruGetir(kind, target_.Tipi, AltFatInfo(kind).movement));
  }

  // Changes all lines with a single update: the Set list is built from the new header and the
  // condition from the old one.
  void RewriteLines() {
    const TAltFat kind = target_.FtIrSip;
    const QString date = SQLQuotedStr(DateToSQLStr(target_.Tarih));
    QString sql = QString("Update ") + AltFatInfo(kind).lines +
                  "\nSet FISNO = " + SQLQuotedStr(target_.FatIrs_No) + "\n, STHAR_TARIH = " + date;
    // The waybill date follows the document date only while a waybill keeps its kind; in other
    // rewrites the lines keep the waybill date they have.
    if (IsWaybill(source_.FtIrSip) && source_.FtIrSip == kind) sql += "\n, IRSALIYE_TARIH = " + date;
    sql += "\n, " + SqlEsitlikEkle("StHar_Kod1", target_.Kod1) + "\n, " +
           SqlEsitlikEkle("StHar_Kod2", target_.Kod2);
    // A blank mark is not written, so the lines keep whatever C_Yedek6 holds.
    if (target_.Yedek > u' ') sql += "\n, C_Yedek6 = " + Quoted(target_.Yedek);
    sql += "\n, STHAR_FTIRSIP = " + LetterOf(kind) + "\n, StHar_Aciklama = " + SQLQuotedStr(target_.Cari.Kod);
    sql += MovementType();
    sql += "\n, STHAR_BGTIP = " + Quoted(AltFatInfo(kind).kind_class);
    // The shared line query supplies just its condition here, filled with the old keys. New keys
    // in it would match no lines, as the update has not run yet.
    TKalemSorgusu lines;
    lines.kind = source_.FtIrSip;
    lines.number = source_.FatIrs_No;
    lines.customer = source_.Cari.Kod;
    lines.mark = source_.Yedek;
    lines.branch = target_.Sube;
    lines.where_only = true;
    sql += '\n' + KalemSorgusuOlustur(lines);
    TXQuery query;
    transfer_.Prepare(query);
    try {
      query.Execute(sql);
      transfer_.errors->Ekle(htBilgi, GetMessageText(-97409));
    } catch (const Exception&) {
      // The failed statement is listed first and then the message for this step; the exception
      // goes on so that the caller can roll back.
      transfer_.errors->EkleOK(false, query);
      transfer_.errors->Ekle(htHata, GetMessageText(-97410));
      throw;
    }
  }

  void MoveLineNotes() {
    const TGnlKalemler& lines = fat_.Kalemler();
    const QString letter = LetterOf(target_.FtIrSip);
    // When the first line has no backup, the line numbers are taken as unchanged and one update
    // moves all notes. Otherwise each line's note is sought on its own.
    if (lines.KalemAdedi() == 0 || !lines.YedekKalem(0)) {
      transfer_.Run(
          "Update SSatirAc\nSet BgTip = " + letter + "\n, FatNo = " + SQLQuotedStr(target_.FatIrs_No) +
          "\n, CKod = " + SQLQuotedStr(target_.Cari.Kod) + "\nWhere Sube_Kodu = " + Number(target_.Sube) +
          "\nAnd CKod = " + SQLQuotedStr(source_.Cari.Kod) +
          "\nAnd FatNo = " + SQLQuotedStr(source_.FatIrs_No) + "\nAnd BgTip = " + LetterOf(source_.FtIrSip));
      return;
    }
    TXQuery notes;
    transfer_.Prepare(notes);
    notes.SetTable("SSatirAc", {"Sube_Kodu", "BgTip", "FatNo", "CKod", "SiraNo"});
    notes.SetSQL("Select * From SSatirAc\nWhere Sube_Kodu = " + Number(target_.Sube) + "\nAnd CKod = " +
                 SQLQuotedStr(source_.Cari.Kod) + "\nAnd FatNo = " + SQLQuotedStr(source_.FatIrs_No) +
                 "\nAnd BgTip = " + LetterOf(source_.FtIrSip));
    notes.Open();
    for (int index = 0; index < lines.KalemAdedi(); ++index) {
      const TGnlKalem* line = lines.YedekKalem(index);
      // The search uses the backup line's old keys, which the notes still carry. A line without a
      // backup or without a note is passed over and the rest go on.
      if (!line || !notes.FindKey({target_.Sube, QString(line->STra_FTIRSIP), QString(line->STra_FATIRSNO),
                                   QString(line->STra_ACIK), line->Sira}))
        continue;
      notes.Edit();
      // Only the three document keys change; SiraNo stays, so the note remains with the line
      // number it was found under.
      notes["BgTip"] = QString(KindLetter(target_.FtIrSip));
      notes["FatNo"] = QString(target_.FatIrs_No);
      notes["CKod"] = QString(target_.Cari.Kod);
      notes.Post();
    }
  }

  // The old direction is part of the condition, so only the serial rows of that side move; when a
  // transfer has rows in both directions, the other side stays as it is.
  void MoveSerials() {
    transfer_.Run(
        "Update Seritra\nSet BelgeNo = " + SQLQuotedStr(target_.FatIrs_No) +
        "\n, HarAcik = " + SQLQuotedStr(target_.Cari.Kod) +
        "\n, BelgeTip = " + Quoted(HareketTuruGetir(target_.FtIrSip, target_.Tipi, target_.AmbHarTur)) +
        "\nWhere Sube_Kodu = " + Number(target_.Sube) + "\nAnd HarAcik = " + SQLQuotedStr(source_.Cari.Kod) +
        "\nAnd BelgeNo = " + SQLQuotedStr(source_.FatIrs_No) +
        "\nAnd GcKod = " + Quoted(AltFatInfo(source_.FtIrSip).direction));
  }

  DocumentTransfer& transfer_;
  TGnlFat& fat_;
  // A copy, not a reference: the old keys must stay fixed for every search, even if a step changes
  // the engine's header on the way.
  const TUstBilgiler source_;
  // A reference, so a change made to the target during the rewrite is seen by the caller.
  TUstBilgiler& target_;
};

}  // namespace

// The result is true whenever it returns at all; a failed step leaves by exception, so callers
// must not wait for false.
bool RewriteStoredDocument(DocumentTransfer& transfer) {
  DocumentRewrite(transfer).Run();
  return true;
}
