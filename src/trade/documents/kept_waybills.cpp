/*
 * Undoes what a cancelled invoice did to the waybills it absorbed: their stored copies become
 * waybills again, or are deleted along with the invoice. A copy kept whole has a header of kind K_
 * whose S_Yedek1 holds the invoice number, while a partly kept one is found through lines of kind
 * P_ whose Irsaliye_No holds it. SaklananIrsaliyeleriGeriAl picks one of four paths of
 * KeptWaybills, whose steps share one query and one lazily built second engine. Steps that find
 * rows through those marks run before the marks are changed or deleted.
 */
#include "trade/documents/kept_waybills.h"

#include "controls/dialogs/error_list.h"
#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/business/current_account.h"
#include "core/modules/integration_record.h"
#include "core/modules/module_object.h"
#include "database/dataset/sql_text.h"
#include "database/dataset/stored_procedure.h"
#include "database/dataset/xquery.h"
#include "platform/base/exception.h"
#include "trade/conversions/waybill_use.h"
#include "trade/documents/account_postings.h"
#include "trade/documents/cancel_follow_ups.h"
#include "trade/documents/document_loading.h"
#include "trade/documents/header_write.h"
#include "trade/engine/document.h"
#include "trade/library/document_kinds.h"
#include "trade/library/document_switches.h"
#include "trade/lines/document_lines.h"
#include "trade/posting/document_lookups.h"
#include "trade/totals/engine_totals.h"

namespace {

constexpr int kTradeModule = 1;
constexpr int kReferenceKeyLength = 50;

// Numbers of the module's texts, as Text passes them on. Zero has to stay free, because Steps
// takes a `done` of 0 as "no success message".
enum Message {
  kSerialsMoved = 1478,
  kLinesDeleted = 1485,
  kLinesNotDeleted = 1486,
  kLinksNotDeleted = 1469,
  kLineNotesDeleted = 1489,
  kLineNotesNotDeleted = 1490,
  kAccountRemoved = 1549,
  kAccountNotRemoved = 1550,
  kAccountWritten = 1553,
  kAccountNotWritten = 1554,
  kKeptWaybillsDeleted = 3201,
};

QString Text(int number) { return GetModulMessageText(number, kTradeModule); }
QString Quoted(const QString& text) { return SQLQuotedStr(text); }
QString Letter(TAltFat kind) { return SQLQuotedStr(QString(KindLetter(kind))); }

// One run over the copies of one invoice. Number, customer, branch condition and kinds are read
// from the engine's header at construction and stay constant, so the header must describe the
// cancelled invoice by then. N_ and C_ are quoted SQL literals; where a raw code is needed, as in
// attachment keys, the methods go back to fat_.Ust.
class KeptWaybills {
 public:
  // Everything hangs on whether the invoice is afSFat: then the waybill is afSIrs with the copies
  // afSSIrs and afSPSIrs, and for any other kind the three purchase counterparts are taken. HW_
  // and HI_ are the movement types of waybill and invoice for the same Tipi.
  KeptWaybills(TGnlFat& fat, TFaturaDocNumber* DN)
      : fat_(fat),
        DN_(DN),
        sales_(fat.Ust.FtIrSip == afSFat),
        W_(sales_ ? afSIrs : afAIrs),
        K_(sales_ ? afSSIrs : afSAIrs),
        P_(sales_ ? afSPSIrs : afSPAIrs),
        N_(Quoted(fat.Ust.FatIrs_No)),
        C_(Quoted(fat.Ust.Cari.Kod)),
        S_(BranchLine(fat)),
        HW_(HareketTuruGetir(W_, fat.Ust.Tipi, fat.Ust.AmbHarTur)),
        HI_(HareketTuruGetir(fat.Ust.FtIrSip, fat.Ust.Tipi, fat.Ust.AmbHarTur)),
        D_(AltFatInfo(fat.Ust.FtIrSip).direction) {}

  // Gives whole copies back by changing the kind letter from K_ to W_, table by table. The rows
  // are picked through the kind and S_Yedek1 of the headers, and RestoreWholeHeaders changes
  // exactly these two, so it has to stay last. The serial step looks for lines that already carry
  // W_, so it has to follow the line update.
  void RestoreWhole() {
    const QString parcel = SQLIsNull("L_Yedek9", ftInteger);
    // The right-hand sides of an SQL update see the row as it was, so F_Yedek3 and F_Yedek4 can be
    // read and zeroed in one statement. With F_Yedek3 = 12 and L_Yedek9 = -1 the row gets
    // Sthar_Gcmik2 = 12 and Sthar_Gcmik = 0; with L_Yedek9 = 7 it gets Sthar_Gcmik = 12 and keeps
    // its Sthar_Gcmik2.
    Run("Update Sthar Set Sthar_malfisk = F_yedek4, F_yedek4 = 0\n,Sthar_Gcmik2 = (Case When " + parcel +
        " = -1 Then F_Yedek3 Else Sthar_Gcmik2 End)\n,Sthar_Gcmik = (Case When " + parcel +
        " <> -1 Then F_Yedek3 Else 0 End)\n" + MovementTypeLine() +
        "\n,F_yedek3 = 0\n,Irsaliye_NO = FisNo\n,Sthar_Ftirsip = " + Letter(W_) + "\nWhere Sthar_Ftirsip = " +
        Letter(K_) + "\nAnd Sthar_Aciklama = " + C_ + S_ + "\nAnd Fisno In " + KeptHeaders());
    if (fat_.EkAciklamalar())
      Run("Update FatuEK Set FKod = " + Letter(W_) + "\nWhere FKod = " + Letter(K_) + "\n And CKod = " + C_ +
          S_ + "\nAnd Fatirsno In " + KeptHeaders());
    Run("Update FatuVade Set FKod = " + Letter(W_) + "\nWhere FKod = " + Letter(K_) + "\n And CKod = " + C_ +
        S_ + "\nAnd Fatirsno In " + KeptHeaders());
    // An attachment key is the kind letter followed by number and customer, so exchanging the
    // first character hands the attachment to the waybill. The 49 characters taken from position 2
    // bring the new key to at most 50.
    Run("Update Evrak Set Kod = " + Letter(W_) + SQLConcatOp() + SQLSubString("Kod", 2, 49) +
        "\nWhere Kod In (Select " + Letter(K_) + SQLConcatOp() + "FatIrs_No" + SQLConcatOp() + C_ +
        " From FatuIrs\nWhere FTirsip = " + Letter(K_) + "\nAnd Cari_Kodu = " + C_ +
        "\nAnd S_Yedek1 = " + N_ + S_ + ")\n" + AttachmentTypeLine());
    if (fat_.Prm.c_yedek3 == u'E')
      Run("Update SSatirAc Set BgTip = " + Letter(W_) + "\nWhere BGTip = " + Letter(K_) +
          "\nAnd CKod = " + C_ + S_ + "\nAnd FatNo In " + KeptHeaders());
    // Both features need the same walk over the kept headers; inside it, the serial update and the
    // account posting each test their own switch again.
    if (fat_.Prm.IRS_CARI == u'E' || GV().Seri_Takibi) RestoreWholeSerialsAndAccounts();
    RestoreWholeHeaders();
  }

  // The waybill numbers are read once at the start, because the line update further down replaces
  // both the kind P_ and the Irsaliye_No by which they are selected. Headers and line notes are
  // handled while the lines still carry these marks; the serial work at the end needs the lines as
  // W_.
  void RestorePartly() {
    const QStringList waybills = PartlyKeptWaybills();
    for (const QString& number : waybills) RestorePartlyKept(number);
    if (fat_.Prm.c_yedek3 == u'E')
      Run("Update SSatirAc Set BgTip = " + Letter(W_) + "\nWhere BGTip = " + Letter(P_) + "\nAnd CKod = " +
          C_ + S_ + "\nAnd Fatno In (Select DisTinct FisNo From StHar\nWhere Sthar_FTirsip = " + Letter(P_) +
          "\nAnd Sthar_Aciklama = " + C_ + "\nAnd Irsaliye_No = " + N_ + S_ + ")");
    const QString parcel = SQLIsNull("L_Yedek9", ftInteger);
    // Here the two saved values move as a pair. With F_Yedek3 = 5, F_Yedek4 = 1 and L_Yedek9 = -1
    // they go to Sthar_Gcmik2 and KKMAlF, and Sthar_Gcmik and Sthar_MalFisk become 0; otherwise
    // they go to Sthar_Gcmik and Sthar_MalFisk, and the other two columns stay. Irsaliye_No =
    // FisNo makes the line name its own waybill instead of the invoice.
    Run("Update Sthar Set \nSthar_Gcmik2 = (Case When " + parcel +
        " = -1 Then F_Yedek3 Else Sthar_Gcmik2 End)\n,KKMAlF = (Case When " + parcel +
        " = -1 Then F_Yedek4 Else KKMAlF End)\n,Sthar_MalFisk = (Case When " + parcel +
        " <> -1 Then F_Yedek4 Else 0 End)\n,Sthar_Gcmik = (Case When " + parcel +
        " <> -1 Then F_Yedek3 Else 0 End)\n" + MovementTypeLine() +
        "\n,F_yedek3 = 0,F_yedek4 = 0,Irsaliye_No = FisNo\n,Sthar_Ftirsip = " + Letter(W_) +
        "\nWhere Sthar_Ftirsip = " + Letter(P_) + "\nAnd Sthar_Aciklama = " + C_ + S_ +
        "\nAnd Irsaliye_No = " + N_);
    if (fat_.Prm.IrsaliyeParcalama != u'E' || !GV().Seri_Takibi) return;
    // Every waybill that the invoice took lines from gets its serials and its joined lines back.
    for (const QString& number : waybills) {
      TXQuery Q4;
      Q4.RightChecking = false;
      // The copied serials carry the key of a split line in Stra_Inc. Joining comes second so that
      // it can point them to the surviving row; in the other order they would be inserted with
      // keys of rows already deleted.
      CopySerialsBack(number, Q4);
      IrsaliyeKalemToplamlari(fat_, number, W_, Q4);
    }
  }

  // Header copies go one waybill at a time, and the `continue` leaves a copy that another invoice
  // uses with its notes, attachments, due rows and links. The lines are deleted after the loop and
  // by invoice number, so such a copy loses only the lines this invoice took.
  void DropPartly() {
    for (const QString& number : PartlyKeptWaybills()) {
      const QString F = Quoted(number);
      if (fat_.Prm.IRS_CARI == u'E' && IrsIhrCariIsleVarmi(fat_.Ust.Tipi, fat_.Ust.FtIrSip))
        RemoveWaybillAccount(number, fat_.Ust.Cari.Kod);
      if (UsedByAnotherInvoice(number)) continue;
      Run(QString("Delete From ") + AltFatInfo(fat_.Ust.FtIrSip).master + "\nWhere Ftirsip = " + Letter(P_) +
          "\nAnd Cari_Kodu = " + C_ + "\nAnd FatIrs_No = " + F + S_);
      Info(kKeptWaybillsDeleted);
      if (fat_.EkAciklamalar())
        Run("Delete From FatuEk\nWhere FKod = " + Letter(P_) + "\nAnd CKod = " + C_ + S_ +
            "\nAnd Fatirsno = " + F);
      // The copy's attachments are kept under its own key: letter, waybill number and customer.
      Run("Delete From Evrak\nWhere Kod = " + Quoted(KindLetter(P_) + number + fat_.Ust.Cari.Kod) +
          "\nAND TABLOTIPI = 11");
      Run("Delete From FatuVade\nWhere FKod = " + Letter(P_) + "\nAnd CKod = " + C_ + S_ +
          "\nAnd Fatirsno = " + F);
      Run("DELETE FROM TBLBELGEBAGLANTI WHERE HEDEF_BELGE_NO = " + F + " AND HEDEF_CARIKODU=" + C_ +
          " AND HEDEF_BELGE_TIPI=" + Letter(W_));
    }
    // The line notes are found through the invoice's lines, so they have to go before the lines
    // do.
    if (fat_.Prm.c_yedek3 == u'E')
      Steps(kLineNotesDeleted, kLineNotesNotDeleted, htBilgi,
            "Delete From SSatirac\nWhere BGTip = " + Letter(P_) + "\nAnd CKod = " + C_ + S_ +
                "\nAnd FatNo In (Select FisNo From Sthar\nWhere Sthar_FTirsip = " + Letter(P_) +
                "\nAnd Sthar_Aciklama = " + C_ + "\nAnd Irsaliye_No = " + N_ + S_ + ")");
    Steps(kLinesDeleted, kLinesNotDeleted, htHata,
          QString("Delete From ") + AltFatInfo(fat_.Ust.FtIrSip).lines + "\nWhere Sthar_FtIrSip = " +
              Letter(P_) + "\nAnd Sthar_Aciklama = " + C_ + S_ + "\nAnd Irsaliye_No = " + N_ + S_);
  }

  // Lines, notes, attachments, due rows and links are found through the kept headers, which is why
  // the header rows go last. Deleted earlier, they would leave the sub-selects empty, and the
  // dependent rows would stay behind without any error.
  void DropWhole() {
    Steps(kLinesDeleted, kLinesNotDeleted, htHata,
          QString("Delete From ") + AltFatInfo(fat_.Ust.FtIrSip).lines + "\nWhere Sthar_FtIrSip = " +
              Letter(K_) + "\nAnd Sthar_Aciklama = " + C_ + S_ + "\nAnd Fisno In " + KeptHeaders());
    if (fat_.EkAciklamalar()) {
      Run("Delete From FatuEk\nWhere FKod = " + Letter(K_) + "\nAnd CKod = " + C_ + S_ +
          "\nAnd Fatirsno In " + KeptHeaders());
      if (sales_ && GetPrgParamBool("SEVKYUKLEME", "YUKTEKRARKULLAN")) SevkiyatIrsFlagSifirla(fat_, query_);
    }
    Run("Delete From Evrak where\nTABLOTIPI = 11\nAnd Kod In (Select " + Letter(K_) + SQLConcatOp() +
        "FatIrs_No" + SQLConcatOp() + C_ + " From FatuIrs\nWhere FTirsip = " + Letter(K_) +
        "\nAnd Cari_Kodu = " + C_ + "\nAnd S_Yedek1 = " + N_ + S_ + ")");
    Run("Delete From FatuVade\nWhere FKod = " + Letter(K_) + "\nAnd CKod = " + C_ + S_ +
        "\nAnd Fatirsno In " + KeptHeaders());
    if (fat_.Prm.c_yedek3 == u'E')
      Steps(kLineNotesDeleted, kLineNotesNotDeleted, htBilgi,
            "Delete From SSatirac\nWhere BGTip = " + Letter(K_) + "\nAnd CKod = " + C_ + S_ +
                "\nAnd FatNo In " + KeptHeaders());
    if (fat_.Prm.IRS_CARI == u'E' && IrsIhrCariIsleVarmi(fat_.Ust.Tipi, fat_.Ust.FtIrSip)) {
      TXQuery kept(SQLWithNoLock("Select FatIrs_No,Cari_Kodu From FatuIrs Where S_Yedek1 = " + N_ +
                                 "\nAnd Cari_Kodu = " + C_ + "\nAnd FtIrSip = " + Letter(K_)));
      for (auto& row : kept) RemoveWaybillAccount(row["FATIRS_NO"].AsString(), row["CARI_KODU"].AsString());
    }
    // With 0 as the `done` number success stays silent, while a failure is listed with the
    // database's text. The links are matched under the waybill's own kind W_, although the kept
    // headers carry K_.
    Steps(0, kLinksNotDeleted, htHata,
          "DELETE FROM TBLBELGEBAGLANTI WHERE HEDEF_BELGE_NO IN (Select FatIrs_No From FatuIrs Where "
          "S_Yedek1 = " +
              N_ + " And Cari_Kodu = " + C_ + " And FtIrSip = " + Letter(K_) + ") AND HEDEF_CARIKODU=" + C_ +
              " AND HEDEF_BELGE_TIPI=" + Letter(W_));
    Run(QString("Delete From ") + AltFatInfo(fat_.Ust.FtIrSip).master + "\nWhere Ftirsip = " + Letter(K_) +
        "\nAnd Cari_Kodu = " + C_ + "\nAnd S_Yedek1 = " + N_ + S_);
    Info(kKeptWaybillsDeleted);
  }

 private:
  // Puts a line break before the branch condition and gives an empty text when there is none, so
  // S_ can be appended to any condition as it is. It is static because the constructor calls it
  // while the members are still being initialised.
  static QString BranchLine(const TGnlFat& fat) {
    const QString condition = SubeKosulu(fat, true);
    return condition.isEmpty() ? QString() : "\n" + condition;
  }

  // The kept headers that name the invoice.
  QString KeptHeaders() const {
    // Bracketed for use after In. The database evaluates it anew in each statement, so it finds
    // nothing once the header rows have been changed or deleted.
    return "(Select FatIrs_No From FatuIrs\nWhere FTirsip = " + Letter(K_) + "\nAnd Cari_Kodu = " + C_ +
           "\nAnd S_Yedek1 = " + N_ + S_ + ")";
  }

  // Rows marked M in C_Yedek6 get the movement type E, the others the waybill's type HW_. The text
  // starts with a comma, so it can only follow another column of a Set list.
  QString MovementTypeLine() const {
    return ",Sthar_Htur = (Case When C_Yedek6=" + Quoted("M") + " Then " + Quoted("E") + " Else " +
           Quoted(QString(HW_)) + " End)";
  }

  // Invoices keep their attachments under table type 11.
  static QString AttachmentTypeLine() { return "and TabloTipi = 11"; }

  void Info(int number) const { fat_.HataForm()->Ekle(htBilgi, Text(number)); }

  // Master fields and table name are cleared first, since the same query also goes to helpers such
  // as SevkiyatIrsFlagSifirla and may still hold what they set. An error is listed from the query
  // and then raised again, so that no later step runs on a half-done cancel.
  void Run(const QString& sql) {
    query_.SetMasterFields({});
    query_.TableName.clear();
    try {
      query_.Execute(sql);
    } catch (const Exception&) {
      fat_.HataForm()->EkleOK(false, query_);
      throw;
    }
  }

  // A step that reports its outcome: its message, or the error and its failure message.
  void Steps(int done, int failed, THataTip failure_kind, const QString& sql) {
    // For htHata the database's error text is put in front of the failure message; for another
    // kind only the message is listed. The exception goes on in both cases, so even a failure
    // listed as htBilgi ends the cancel.
    try {
      query_.SetMasterFields({});
      query_.TableName.clear();
      query_.Execute(sql);
    } catch (const Exception& error) {
      fat_.HataForm()->Ekle(
          failure_kind, failure_kind == htHata ? error.Message() + kLineBreak + Text(failed) : Text(failed));
      throw;
    }
    if (done > 0) Info(done);
  }

  // Several lines can come from one waybill: lines of W1, W1 and W2 give W1 and W2. The numbers
  // are copied into a list of their own, so callers may change or delete the lines while they walk
  // it.
  QStringList PartlyKeptWaybills() {
    QStringList numbers;
    for (auto& row : TXQuery("Select Distinct FisNo From Sthar Where Irsaliye_No = " + N_ +
                             "\nAnd Sthar_Ftirsip = " + Letter(P_) + "\nAnd Sthar_Aciklama = " + C_ + S_))
      numbers << row["FISNO"].AsString();
    return numbers;
  }

  bool UsedByAnotherInvoice(const QString& number) {
    TXQuery query;
    return FarkliFaturaVarmi(query, fat_.Ust, number);
  }

  // Built at first use and then reused, so each load replaces the document standing in it; what is
  // needed beyond the next load has to be copied out. It gets the invoice engine's error list, so
  // its messages appear among those of the cancel.
  TGnlFat& Work() {
    if (!work_) work_ = std::make_unique<TGnlFat>(fat_.HataForm(), fat_.Prm, W_);
    return *work_;
  }

  // Joins module number, kind letter, waybill number and customer, cut to 50 characters. The
  // letter comes from the header passed in, so callers set FtIrSip to W_ first; with the copy's
  // letter it would be a different key. Writing and removing account rows both use this method, so
  // they cut long keys alike.
  static QString WaybillKey(const TUstBilgiler& waybill) {
    return (ModulNoToPStr(kTradeModule) + KindLetter(waybill.FtIrSip) + waybill.FatIrs_No + waybill.Cari.Kod)
        .left(kReferenceKeyLength);
  }

  // Loads the stored document into the work engine as a waybill, with its lines backed up and its totals.
  bool LoadAsWaybill(TAltFat stored_kind, const QString& number, bool reserve_check) {
    TGnlFat& work = Work();
    if (!BulVeGetir(work, stored_kind, number, fat_.Ust.Cari.Kod, {.Yedekkontrol = reserve_check}))
      return false;
    work.KalemleriGetir(false);
    // Header and lines are loaded under the stored kind, and only then does the document turn into
    // a waybill. The account check and WaybillKey read the kind from this header later.
    work.Ust.FtIrSip = W_;
    work.Kalemler().KalemBackUp();
    ToplamOlustur(work, true, false);
    return true;
  }

  // Posts the waybill standing in the work engine, which must already be loaded and switched to
  // W_. It does nothing without the IRS_CARI switch or for a type that has no account movements.
  // An exception during posting counts as "not written": it becomes the failure message, and Abort
  // then ends the cancel.
  void WriteWaybillAccount() {
    TGnlFat& work = Work();
    if (fat_.Prm.IRS_CARI != u'E' || !IrsIhrCariIsleVarmi(work.Ust.Tipi, work.Ust.FtIrSip)) return;
    bool written = false;
    try {
      written = CariHareketleriYaz(work, {.reference_key = WaybillKey(work.Ust), .due_rows = true});
    } catch (const Exception&) {
    }
    fat_.HataForm()->EkleOK(written, query_, Text(kAccountWritten), Text(kAccountNotWritten));
    if (!written) Abort();
  }

  // The waybill is loaded only so that its key can be built. One that cannot be loaded is passed
  // over without a message, whereas a failed removal is listed and ends the cancel.
  void RemoveWaybillAccount(const QString& number, const QString& customer) {
    TGnlFat& work = Work();
    if (!BulVeGetir(work, W_, number, customer)) return;
    work.Ust.FtIrSip = W_;
    const bool removed = CariHareketDBOp(fat_.KSPCall(), WaybillKey(work.Ust), fat_.Ust.Cari.Kod);
    fat_.HataForm()->EkleOK(removed, query_, Text(kAccountRemoved), Text(kAccountNotRemoved));
    if (!removed) Abort();
  }

  void RestoreWholeSerialsAndAccounts() {
    TXQuery kept(SQLWithNoLock("Select FatIrs_No,Tarih From FatuIrs Where S_Yedek1 = " + N_ +
                               "\nAnd Cari_Kodu = " + C_ + "\nAnd FtIrSip = " + Letter(K_)));
    for (auto& row : kept) {
      const QString number = row["FATIRS_NO"].AsString();
      if (GV().Seri_Takibi) {
        // Each serial goes back to the waybill whose line it was carried over from.
        Run("Update SeriTra Set\nTarih = " + DateToSQLLiteral(row["TARIH"].AsDateTime()) +
            "\n,BelgeTip = " + Quoted("H") + "\n, BelgeNo = " + Quoted(number) + "\n, HarAcik = " + C_ +
            "\n, Stra_Inc = Yedek4\n, Yedek4 = 0\nwhere 1=1 " + S_ +
            "\nAnd BelgeTip = " + Quoted(QString(HI_)) + "\nAnd BelgeNo = " + N_ + "\nAnd HarAcik = " + C_ +
            "\nAnd Kayit_Tipi = " + Quoted("A") + "\nAnd GcKod = " + Quoted(QString(D_)) +
            "\nAnd Yedek4 In (Select IncKeyNo From Sthar Where FisNo = " + Quoted(number) +
            " And Sthar_Aciklama = " + C_ + " And Sthar_Ftirsip = " + Letter(W_) + ")");
        // Listed for each waybill, even when no serial matched.
        Info(kSerialsMoved);
      }
      // The headers still carry K_ at this point, so the copy is loaded under that kind; one that
      // is not found is skipped.
      if (LoadAsWaybill(K_, number, true)) WriteWaybillAccount();
    }
  }

  // Decides for each copy whether it may become the waybill. If a W_ header with the same number
  // and customer already stands, renaming would put a second one under that key, so the copy is
  // deleted. Otherwise it changes its kind and stops naming the invoice.
  void RestoreWholeHeaders() {
    TXQuery kept(SQLWithNoLock("Select FAtIrs_No from FatuIrs \nWhere Ftirsip = " + Letter(K_) +
                               "\nAnd Cari_Kodu = " + C_ + "\nAnd S_Yedek1 = " + N_ + S_));
    for (auto& row : kept) {
      const QString number = Quoted(row["FATIRS_NO"].AsString());
      const bool waybill_stands =
          TXQuery().RecSQL(SQLWithNoLock("Select FatIrs_No From FatuIrs Where FTirSip = " + Letter(W_) +
                                         "\nAnd fatirs_No = " + number + "\nAnd Cari_Kodu = " + C_ + S_));
      if (waybill_stands)
        Run("Delete FatuIrs \nWhere Ftirsip = " + Letter(K_) + "\nAnd Cari_Kodu = " + C_ +
            "\nAnd FatIrs_No  = " + number + "\nAnd S_Yedek1 = " + N_ + S_);
      else
        Run("Update FatuIrs Set S_Yedek1 = " + Quoted("") + ",Ftirsip = " + Letter(W_) +
            "\nWhere Ftirsip = " + Letter(K_) + "\nAnd FatIrs_No  = " + number + "\nAnd Cari_Kodu = " + C_ +
            "\nAnd S_Yedek1 = " + N_ + S_);
    }
  }

  // Settles the header of one waybill; its lines follow later in RestorePartly. If the waybill's
  // own header still stands, the copy is surplus and goes, unless another invoice uses it. If not,
  // the copy itself becomes the header again, or a new header is written beside it when another
  // invoice needs the copy.
  void RestorePartlyKept(const QString& number) {
    const QString F = Quoted(number);
    const bool waybill_stands =
        TXQuery().RecSQL("Select Fatirs_No From FatuIrs Where FTirsip = " + Letter(W_) +
                         "\nAnd FatIrs_No = " + F + "\nAnd Cari_Kodu = " + C_ + S_);
    const bool serials_by_split = GV().Seri_Takibi && fat_.Prm.IrsaliyeParcalama == u'E';
    if (waybill_stands) {
      if (serials_by_split) GiveSerialsBack();
      if (UsedByAnotherInvoice(number)) return;
      Run("Delete From FatuIrs where FTirsip = " + Letter(P_) + "\nAnd FatIrs_No = " + F +
          "\nAnd Cari_Kodu = " + C_ + S_);
      Run("Delete From FatuEk where Fkod = " + Letter(P_) + "\nAnd FatIrsNo = " + F + "\nAnd CKod = " + C_ +
          S_);
      Run("Delete From Evrak where kod = " + Quoted(KindLetter(P_) + number + fat_.Ust.Cari.Kod) +
          "\nAND TABLOTIPI = 11");
      Run("Delete From FatuVade where Fkod = " + Letter(P_) + "\nAnd FatIrsNo = " + F + "\nAnd CKod = " + C_ +
          S_);
      return;
    }
    TGnlFat& work = Work();
    // The invoice's lines name this waybill and no W_ header stands, so the copy is the only
    // source for one. Going on without it would leave the lines without a header.
    if (!BulVeGetir(work, P_, number, fat_.Ust.Cari.Kod, {.Yedekkontrol = false})) Abort();
    work.KalemleriGetir(false);
    // Copied because the header in the work engine is changed below, and WriteWaybillHeader works
    // in the same engine.
    const TUstBilgiler copy = work.Ust;
    if (UsedByAnotherInvoice(number)) {
      WriteWaybillHeader(copy);
    } else {
      Run("Update FatuIrs Set S_Yedek1 = " + Quoted("") + ",Ftirsip = " + Letter(W_) +
          "\nWhere Ftirsip = " + Letter(P_) + "\nAnd Cari_Kodu = " + C_ + "\nAnd Fatirs_no = " + F + S_);
      if (fat_.EkAciklamalar())
        Run("Update FatuEK Set FKod = " + Letter(W_) + "\nWhere FKod = " + Letter(P_) +
            "\n And CKod = " + C_ + S_ + "\nAnd Fatirsno = " + F);
      // The copy's attachments are kept under its own key.
      Run("Update Evrak Set Kod = " + Quoted(KindLetter(W_) + number + fat_.Ust.Cari.Kod) +
          "\nWhere Kod = " + Quoted(KindLetter(P_) + number + fat_.Ust.Cari.Kod) + "\nand TABLOTIPI = 11");
      Run("Update FatuVade Set FKod = " + Letter(W_) + "\nWhere FKod = " + Letter(P_) +
          "\n And CKod = " + C_ + S_ + "\nAnd Fatirsno = " + F);
    }
    // With neither account rows nor serials to look after, the header step was all there is to do,
    // and the totals need not be built.
    if (fat_.Prm.IRS_CARI != u'E' && !GV().Seri_Takibi) return;
    if (serials_by_split) {
      GiveSerialsBack();
    } else if (GV().Seri_Takibi) {
      Run("Update SeriTra Set\nTarih = " + DateToSQLLiteral(copy.Tarih) +
          "\n,BelgeTip = " + Quoted(QString(AltFatInfo(P_).movement)) + "\n, BelgeNo = " + F +
          "\n, HarAcik = " + Quoted(copy.Cari.Kod) + "\n, Stra_Inc = Yedek4\n, Yedek4 = 0\nWhere 1=1 " + S_ +
          "\nAnd BelgeTip = " + Quoted(QString(AltFatInfo(fat_.Ust.FtIrSip).movement)) +
          "\nAnd BelgeNo = " + N_ + "\nAnd HarAcik = " + C_ + "\nAnd Kayit_Tipi = " + Quoted("A") +
          "\nAnd GcKod = " + Quoted(QString(D_)));
      Info(kSerialsMoved);
    }
    // The same preparation as in LoadAsWaybill, with the lines already loaded above. The kind has
    // to be W_ before WriteWaybillAccount builds the key.
    work.Ust.FtIrSip = W_;
    work.Kalemler().KalemBackUp();
    ToplamOlustur(work, true, false);
    WriteWaybillAccount();
  }

  // A waybill that another invoice still uses gets a header of its own again, recorded by the one who
  // recorded the copy.
  void WriteWaybillHeader(const TUstBilgiler& copy) {
    TGnlFat& work = Work();
    TUstBilgiler header = copy;
    header.FtIrSip = W_;
    header.S_Yedek1.clear();
    // No transaction is begun, as the cancel's own is already open. The number may be replaced by
    // a free one in `header`, so the update below looks for header.FatIrs_No, while the recorder
    // is read under the copy's number.
    if (!UstBilgileriKaydet(work, false, &header, DN_)) Abort();
    QString recorder;
    if (KayitYapanKullaniciGetir(fat_, copy.FatIrs_No, true, recorder) && !recorder.isEmpty())
      Run("Update FatuIrs Set KAYITYAPANKUL = " + Quoted(recorder) + "\nWhere FtIrSip = " + Letter(W_) +
          "\nAnd FatIrs_No = " + Quoted(header.FatIrs_No) + "\nAnd Cari_Kodu = " + C_ + S_);
  }

  // The invoice's serials give their quantities back to the rows they were taken from.
  void GiveSerialsBack() {
    TXQuery serials(SQLWithNoLock("SELECT * FROM SERITRA\nWHERE BelgeTip = " + Quoted(QString(HI_)) +
                                  "\nAnd BelgeNo = " + N_ + "\nAnd HarAcik = " + C_ + "\nAnd Kayit_Tipi = " +
                                  Quoted("A") + "\nAnd GcKod = " + Quoted(QString(D_))));
    for (auto& row : serials) {
      // The first update lowers AKTARILAN_MIKTAR and the second already reads the lowered value,
      // so their order matters. MIKTAR becomes the smallest of INIT_MIKTAR, MIKTAR + m and the
      // distance between INIT_MIKTAR and AKTARILAN_MIKTAR. With INIT_MIKTAR 10, MIKTAR 4,
      // AKTARILAN_MIKTAR 6 and m = 2, AKTARILAN_MIKTAR falls to 4 and MIKTAR rises to 6.
      const QString m = FloatToSQLStr(row["MIKTAR"].AsFloat());
      const QString p = FloatToSQLStr(row["PARENT_ID"].AsFloat());
      Run("UPDATE SERITRA\nSET AKTARILAN_MIKTAR=AKTARILAN_MIKTAR-" + m + "\nWHERE SIRA_NO =" + p);
      Run("UPDATE SERITRA\nSET MIKTAR=(CASE WHEN INIT_MIKTAR<MIKTAR+" + m +
          " AND INIT_MIKTAR<ABS(INIT_MIKTAR-AKTARILAN_MIKTAR) THEN INIT_MIKTAR\nWHEN MIKTAR+" + m +
          "<ABS(INIT_MIKTAR-AKTARILAN_MIKTAR) THEN MIKTAR+" + m +
          "\nELSE ABS(INIT_MIKTAR-AKTARILAN_MIKTAR) END)\nWHERE SIRA_NO =" + p);
    }
  }

  // Inserts serial rows for the waybill from those of the invoice, which stay as they are. Nothing
  // happens unless some serial points to a line of this waybill through YEDEK4 and the invoice has
  // serials whose PARENT_ID is null or 0.
  void CopySerialsBack(const QString& number, TXQuery& Q4) {
    const QString F = Quoted(number);
    const QString invoice_rows = "\nWHERE BELGENO=" + N_ + "\nAND BELGETIP=" + Quoted(QString(HI_)) +
                                 "\nAND KAYIT_TIPI = " + Quoted("A") + "\nAND " +
                                 SQLIsNull("PARENT_ID", ftInteger) + " = 0";
    const bool waybill_serials =
        Q4.RecSQL("SELECT * FROM SERITRA" + NoLockHint() + "\nLEFT JOIN STHAR " + NoLockHint() +
                  "ON (SERITRA.YEDEK4=STHAR.INCKEYNO)\nWHERE STHAR.FISNO=" + F);
    if (!waybill_serials || !Q4.RecSQL("SELECT * FROM SERITRA" + invoice_rows)) return;
    // Adds up the quantities per serial and stock code over the documents whose lines name this
    // waybill in IRSALIYE_NO: rows of 3 and 5 for one serial give 8.
    TXQuery sums(
        "SELECT SUM(MIKTAR),SERI_NO,STOK_KODU FROM SERITRA\nWHERE BELGENO IN (SELECT FISNO FROM STHAR"
        "\nWHERE IRSALIYE_NO=" +
        F + "\nAND STHAR_ACIKLAMA=" + C_ + "\nAND STHAR_FTIRSIP=" + Letter(fat_.Ust.FtIrSip) +
        ")\nAND BELGETIP=" + Quoted(QString(HI_)) + "\nAND KAYIT_TIPI = " + Quoted("A") +
        "\nGROUP BY SERI_NO,STOK_KODU");
    for (auto& row : sums) {
      const QString sum = FloatToSQLStr(row.Field(0).AsFloat());
      // Column list and select list match by position, so a new column must go into both at the
      // same place. Yedek4 moves into Stra_Inc and becomes 0, which ties the new row to the
      // waybill line. The sum fills INIT_MIKTAR and AKTARILAN_MIKTAR, while Miktar is copied from
      // the invoice's row.
      Run("INSERT INTO SERITRA (KAYIT_TIPI,SERI_NO,ACIK1,STOK_KODU,\nStra_Inc,Tarih,Gckod,Miktar,BelgeNo,"
          "BelgeTip,HarAcik,DepoKod,SipNo,Sube_Kodu,KarsiSeri,Yedek1,\nacik2,acik3,Yedek4,miktar2,SERI_NO_3,"
          "SERI_NO_4,ACIKLAMA_4,ACIKLAMA_5,SON_KULLANMA_TARIHI,INIT_MIKTAR,AKTARILAN_MIKTAR,BARKOD)\nSELECT "
          "KAYIT_TIPI,SERI_NO,ACIK1,STOK_KODU,\nYedek4,Tarih,Gckod,Miktar," +
          F + "," + Quoted("H") +
          ",HarAcik,DepoKod,SipNo,Sube_Kodu,KarsiSeri,Yedek1,\nacik2,acik3,0,miktar2,SERI_NO_3,SERI_NO_4,"
          "ACIKLAMA_4,ACIKLAMA_5,SON_KULLANMA_TARIHI," +
          sum + "," + sum + ",BARKOD\nFROM SERITRA" + invoice_rows +
          "\nAND BELGETIP=" + Quoted(QString(HI_)) + "\nAND SERI_NO = " + Quoted(row["SERI_NO"].AsString()) +
          "\nAND STOK_KODU = " + Quoted(row["STOK_KODU"].AsString()));
    }
  }

  TGnlFat& fat_;
  TFaturaDocNumber* DN_;
  // Members are initialised in the order of declaration: W_, K_ and P_ are chosen by sales_, and
  // HW_ is computed from W_. Reordering these declarations would make the constructor read values
  // not yet set.
  const bool sales_;
  const TAltFat W_, K_, P_;
  const QString N_, C_, S_;
  const QChar HW_, HI_, D_;
  // Null until Work is first called; several paths never need a second engine.
  std::unique_ptr<TGnlFat> work_;
  TXQuery query_;
};

}  // namespace

// The result is true whenever the function returns; a failure leaves it as an exception, so
// callers cannot read one from the result. The engine's header must still be the invoice's, since
// the constructor takes its keys from there.
bool SaklananIrsaliyeleriGeriAl(TGnlFat& fat, TFaturaDocNumber* DN, bool GeriAl, bool Parcali) {
  KeptWaybills waybills(fat, DN);
  if (GeriAl && Parcali)
    waybills.RestorePartly();
  else if (GeriAl)
    waybills.RestoreWhole();
  else if (Parcali)
    waybills.DropPartly();
  else
    waybills.DropWhole();
  return true;
}

// Rows with the same SIRA are joined into the one with the lowest INCKEYNO. If rows 101 and 105
// share SIRA 3 with quantities 4 and 6, row 101 gets 10, the serials of row 105 are pointed to
// 101, and row 105 is deleted.
void IrsaliyeKalemToplamlari(TGnlFat& fat, const QString& IrsNo, TAltFat AltFat, TXQuery& Q) {
  const QString F = Quoted(IrsNo);
  const QString C = Quoted(fat.Ust.Cari.Kod);
  const QString letter = Letter(AltFat);
  const QString lines = "\nWHERE FISNO=" + F + "\nAND STHAR_ACIKLAMA=" + C + "\nAND STHAR_FTIRSIP=" + letter;
  TXQuery places(
      SQLWithNoLock("SELECT COUNT(*), SUM(STHAR_GCMIK), SUM(STHAR_MALFISK), SUM(EXPORTMIK),"
                    "MIN(INCKEYNO),SIRA FROM STHAR" +
                    lines + "\nGROUP BY SIRA"));
  // Works on the caller's query, which may come from another use, so it is cleared before each
  // statement.
  const auto run = [&](const QString& sql) {
    Q.SetMasterFields({});
    Q.TableName.clear();
    try {
      Q.Execute(sql);
    } catch (const Exception&) {
      fat.HataForm()->EkleOK(false, Q);
      throw;
    }
  };
  for (auto& place : places) {
    // A place with a single row has nothing to join and keeps its row and serials untouched.
    if (place.Field(0).AsInteger() <= 1) continue;
    const QString k = QString::number(place.Field(4).AsInteger());
    const QString sira = QString::number(place.Field(5).AsInteger());
    run("UPDATE STHAR SET STHAR_GCMIK=" + FloatToSQLStr(place.Field(1).AsFloat()) +
        ",STHAR_MALFISK=" + FloatToSQLStr(place.Field(2).AsFloat()) +
        ",EXPORTMIK=" + FloatToSQLStr(place.Field(3).AsFloat()) + "\nWHERE INCKEYNO=" + k);
    // The keys of the rows to be dropped are read from the lines themselves, so their serials have
    // to be moved before the delete below.
    TXQuery others("SELECT * FROM STHAR" + lines + "\nAND SIRA=" + sira + "\nAND INCKEYNO<>" + k);
    for (auto& other : others)
      run("UPDATE SERITRA SET STRA_INC=" + k +
          "\nWHERE STRA_INC=" + QString::number(other["INCKEYNO"].AsInteger()));
    run("DELETE FROM STHAR" + lines + "\nAND SIRA=" + sira + "\nAND INCKEYNO<>" + k);
  }
}
