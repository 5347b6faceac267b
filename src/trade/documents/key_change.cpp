/*
 * Moves a stored document to another number or customer. KeyChange copies it to the new key,
 * corrects line columns, loads the result into a second engine, posts it again and then rewrites
 * references that other tables hold. `target_` is the header asked for, `second_` the document as
 * stored, and `fat_` with its EskiUst supplies the old key. Later steps read what earlier ones
 * stored, so their order is fixed. KodNumaraDegistir adds the transaction when asked and puts the
 * engine's header back on failure.
 */
#include "trade/documents/key_change.h"

#include "controls/dialogs/error_list.h"
#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/business/current_account.h"
#include "core/modules/module_object.h"
#include "database/dataset/sql_text.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "finance/cards/collection_support.h"
#include "platform/base/exception.h"
#include "trade/documents/document_copy.h"
#include "trade/documents/document_loading.h"
#include "trade/engine/document.h"
#include "trade/library/document_switches.h"
#include "trade/library/line_query.h"
#include "trade/lines/document_lines.h"
#include "trade/posting/document_predicates.h"
#include "trade/posting/posting_run.h"
#include "trade/posting/risk_check.h"
#include "trade/totals/engine_totals.h"

namespace {

constexpr int kTradeModule = 1;

enum Message {
  kNoTransaction = 1546,
  kSerialsMoved = 1478,
  kLoaded = 3181,
  kNotLoaded = 3182,
  kLinesLoaded = 3183,
  kLinesNotLoaded = 3184,
  kLineAccountsChanged = 3229,
  kExtraFieldChanged = 3230,
  kAgreementsCleared = 3231,
  kOrderColumnsChanged = 3232,
  kDeliveryAccountRead = 3234,
  kDeliveryAccountNotRead = 3235,
};

QString Text(int number) { return GetModulMessageText(number, kTradeModule); }
QString Quoted(const QString& text) { return SQLQuotedStr(text); }
QString Letter(TAltFat kind) { return SQLQuotedStr(QString(KindLetter(kind))); }
bool Yes(QChar letter) { return letter == u'E'; }

// A range test on the enum: it holds only while the request and offer kinds stand side by side in
// TAltFat, from afAlTalep to afSatTeklif.
bool IsRequestOrOffer(TAltFat kind) { return kind >= afAlTalep && kind <= afSatTeklif; }

// Made for a single change. Operation 0 also carries along the references of kept waybills, orders
// and planning; operation 1 drops the header's agreement number and ends with the risk check.
// Links between documents are moved under both.
class KeyChange {
 public:
  KeyChange(TGnlFat& fat, TFaturaDocNumber* DN, int operation) : fat_(fat), DN_(DN), operation_(operation) {}

  void Run(const QString& number, const QString& customer, const QString& linked, bool take_linked,
           bool keep_delivery, bool extra_field) {
    // Starting from a full copy means that whatever is not set here or in NewCustomer goes over to
    // the new key unchanged.
    target_ = fat_.Ust;
    target_.BaglantiNo = operation_ == 1 ? 0 : fat_.Ust.BaglantiNo;
    NewCustomer(customer, linked, take_linked, keep_delivery);
    target_.FatIrs_No = number;
    if (!FaturaUstBilgiKopyala(fat_.HataForm(), nullptr, fat_, target_, &fat_.Ek, false, kAllParts, kRewrite))
      Abort();
    // The line updates select by the new key, so they can work only after the copy has put the
    // lines there. They come before PostAgain so that the second engine loads the corrected lines.
    LineColumns(take_linked, keep_delivery, extra_field);
    second_ = std::make_unique<TGnlFat>(fat_.HataForm(), fat_.Prm, target_.FtIrSip);
    PostAgain();
    const TUstBilgiler& stored = second_->Ust;
    if (operation_ == 0 && Yes(second_->Prm.IrsSaklansin)) MoveKeptWaybills();
    // The number stored after posting can differ from the one asked for; the pair is then listed
    // as "asked -> stored". The kept-waybill, order and planning steps take the stored one.
    if (QString(stored.FatIrs_No) != number)
      fat_.HataForm()->Ekle(htAciklama, number + " -> " + stored.FatIrs_No);
    if (operation_ == 0 && (fat_.Ust.FtIrSip == afASip || fat_.Ust.FtIrSip == afSSip)) MoveOrderReferences();
    if (operation_ == 0 && fat_.Ust.FtIrSip == afSSip) MovePlanning();
    if (fat_.Ust.FtIrSip == afAmbarC || fat_.Ust.FtIrSip == afAlTalep)
      Run(fat_.Query(), "UPDATE BKMSBISSTOKTRA SET \nBELGENO = " + Quoted(stored.FatIrs_No) +
                            "\nWHERE BELGENO = " + Quoted(fat_.EskiUst.FatIrs_No));
    if (operation_ == 0 || operation_ == 1) MoveLinks();
    // The tests run from left to right, so the risk check is reached only where tracking applies.
    // It comes after the posting, so a refusal relies on the transaction being rolled back.
    if (operation_ == 1 && !IsRequestOrOffer(fat_.Ust.FtIrSip) &&
        CariRiskTakibiVarmi(fat_.Prm.MUSTERI_RISK_UYARISI, {}, second_->Ust.Cari.RiskCari) &&
        !MusteriRiskKontrol(fat_, true, false, target_.Cari.Kod, ftBos, false))
      Abort();
  }

 private:
  // Without FARKLI_TESLIM_YERI only the customer changes. Otherwise the first matching case
  // decides: the delivery account already is the new customer, the linked account is read from its
  // card, or the delivery account follows the customer. Moving from A to B with delivery account A
  // gives delivery account B, or leaves A when `keep_delivery` is set and no linked account is
  // taken.
  void NewCustomer(const QString& customer, const QString& linked, bool take_linked, bool keep_delivery) {
    target_.Cari.Kod = customer;
    if (!Yes(fat_.Prm.FARKLI_TESLIM_YERI)) return;
    if (QString(fat_.Ust.TesCari.Kod) == customer) {
      target_.Cari_Kod2 = customer;
    } else if (take_linked && KindIn(fat_.FAltFat, {afSFat, afAFat, afSIrs, afAIrs, afASip, afSSip, afAlTalep,
                                                    afAlTeklif, afSatTalep, afSatTeklif})) {
      const bool read = CariMasOku(linked, target_.TesCari, *fat_.FQuery2);
      fat_.HataForm()->EkleOK(read, Text(kDeliveryAccountRead), Text(kDeliveryAccountNotRead));
      if (!read) Abort();
      target_.Cari_Kod2 = linked;
    } else if (!keep_delivery) {
      target_.TesCari.Kod = customer;
      target_.Cari_Kod2 = customer;
    }
  }

  // Yields a whole Where clause, to which callers can add further conditions with `and`. It reads
  // target_ when called, so number and customer must already be the new ones.
  QString LineCondition() const {
    return KalemSorgusuOlustur({.kind = target_.FtIrSip,
                                .mark = target_.Yedek,
                                .customer = target_.Cari.Kod,
                                .number = target_.FatIrs_No,
                                .branch = target_.Sube,
                                .where_only = true,
                                .plain = true});
  }

  // The queries belong to the engine and may hold settings of an earlier use, so these are cleared
  // first. A failure is listed and raised again, which stops the change; an empty `done` means
  // that success is not reported.
  void Run(TXQuery& query, const QString& sql, const QString& done = {}) {
    query.SetMasterFields({});
    query.TableName.clear();
    try {
      query.Execute(sql);
    } catch (const Exception&) {
      fat_.HataForm()->EkleOK(false, query);
      throw;
    }
    if (!done.isEmpty()) fat_.HataForm()->Ekle(htBilgi, done);
  }

  void LineColumns(bool take_linked, bool keep_delivery, bool extra_field) {
    TXQuery& query = *fat_.FQuery2;
    const QString lines = AltFatInfo(target_.FtIrSip).lines;
    if (Yes(fat_.Prm.FARKLI_TESLIM_YERI) && !keep_delivery) {
      // The linked account goes into the lines only when SATIRBAZITESLIMCARI is not H. The last
      // condition limits the update to lines that name the old customer, so a line with an account
      // of its own keeps it.
      const QString code = fat_.Prm.SATIRBAZITESLIMCARI != u'H' && take_linked ? QString(target_.TesCari.Kod)
                                                                               : QString(target_.Cari.Kod);
      Run(query,
          "Update " + lines + " Set Sthar_CariKod = " + Quoted(code) + "\n" + LineCondition() +
              "\nand Sthar_CariKod = " + Quoted(fat_.Ust.Cari.Kod),
          Text(kLineAccountsChanged));
    }
    if ((fat_.Ust.FtIrSip == afAmbarG || fat_.Ust.FtIrSip == afAmbarC) && extra_field)
      Run(query, "Update Sthar Set Ekalan = " + Quoted(target_.Cari.Kod) + "\n" + LineCondition(),
          Text(kExtraFieldChanged));
    Run(query, "Update Sthar Set Baglanti_No = 0 \n" + LineCondition(), Text(kAgreementsCleared));
  }

  // Loads the document back under its new key and posts it from there. EskiUst is handed over from
  // the first engine, because the second one has only met the document under the new key. Totals
  // come first, then the due rows, since SplitDueDates replaces the due tree with the stored rows
  // before posting uses it.
  void PostAgain() {
    TGnlFat& second = *second_;
    const bool found = BulVeGetir(second, target_.FtIrSip, target_.FatIrs_No, target_.Cari.Kod);
    fat_.HataForm()->EkleOK(found, Text(kLoaded), Text(kNotLoaded));
    if (!found) Abort();
    const bool lines = second.KalemleriGetir(false);
    fat_.HataForm()->EkleOK(lines, Text(kLinesLoaded), Text(kLinesNotLoaded));
    if (!lines) Abort();
    second.EskiUst = fat_.EskiUst;
    ToplamOlustur(second, false, false);
    SplitDueDates();
    std::vector<TTahsilatList> collections;
    // The collections are read by the new document's key before the posting starts. Only a pointer
    // to the vector is passed, so it must live until HesaplaraIsle returns; without a credit card
    // the pointer is null.
    const bool card = KrediKartiVar(second.Ust, second.Prm);
    if (card) collections = TahsilatSatirlariOku(fat_.Query(), BelgeEntegrefkey(second.Ust));
    second.Flagler += fgKavOpen;
    if (!HesaplaraIsle(second, DN_, false, {.collections = card ? &collections : nullptr})) Abort();
    // The current-account rows are the document's again: the engine that asked for the move matches them.
    if (fat_.CariIncKeyList() && second.CariIncKeyList()) *fat_.CariIncKeyList() = *second.CariIncKeyList();
  }

  // The due rows stored under the new key become the due tree that the posting writes again.
  void SplitDueDates() {
    TGnlFat& second = *second_;
    TXQuery& query = *fat_.FQuery2;
    query.SetMasterFields({});
    query.TableName.clear();
    query.RecSQL(SQLWithNoLock("Select * From FatuVade Where FKod = " + Letter(second.FAltFat) +
                               "\nAnd CKod = " + Quoted(second.Ust.Cari.Kod) +
                               "\nAnd Fatirsno = " + Quoted(second.Ust.FatIrs_No) +
                               "\nAnd Sube_Kodu = " + QString::number(GV().Kavrel_Sube())));
    // Without stored due rows the tree stays as it is; the Clear below must not run before this
    // test.
    if (query.Eof()) return;
    second.VadeTop.Clear();
    int at = 0;
    for (auto& row : query) {
      // The row's position makes the key: the first row gets "000" and the second "001", each
      // followed by 15 blanks. Zero padding lets the keys sort as text in the order in which the
      // rows were read.
      const QString key = QString::number(at++).rightJustified(3, u'0') + QString(15, u' ');
      if (second.VadeTop.FindRecord(key)) continue;
      TVadeProje due{};
      due.VadeGunu = row["ODEMEGUNU"].AsInteger();
      due.ProjeKodu = row["PROJE_KODU"].AsString();
      due.Tutar = row["TUTAR"].AsFloat();
      second.VadeTop.Add(key, due);
    }
  }

  // Starts with And, so it can only follow a statement that already has a Where clause.
  QString BranchLine() const { return "\nAnd " + Session().WhereXValue(); }

  // An invoice is named by its kept waybills, in S_Yedek1 of the header and Irsaliye_No of the
  // lines; a waybill is named by invoice lines and has its number in its own kept copy. Cancelling
  // an invoice looks for the kept copies by its number in S_Yedek1, so one left with the old
  // number would not be found. Other kinds change nothing here.
  void MoveKeptWaybills() {
    TXQuery& query = second_->Query();
    const QString old_number = Quoted(fat_.Ust.FatIrs_No);
    const QString number = Quoted(second_->Ust.FatIrs_No);
    const QString code = Quoted(second_->Ust.Cari.Kod);
    const TAltFat kind = fat_.Ust.FtIrSip;
    const auto step = [&](const QString& sql) { Run(query, sql + BranchLine(), Text(kSerialsMoved)); };
    if (kind == afSFat || kind == afAFat) {
      const QString kept = Letter(kind == afSFat ? afSSIrs : afSAIrs);
      step("Update FatuIrs Set S_Yedek1 = " + number + "\nWhere FtIrSip = " + kept +
           "\nAnd Cari_Kodu = " + code + "\nAnd S_Yedek1 = " + old_number);
      step("Update Sthar Set Irsaliye_No = " + number + "\nWhere Sthar_FtIrSip = " + kept +
           "\nAnd Sthar_Aciklama = " + code + "\nAnd Irsaliye_No = " + old_number);
    } else if (kind == afSIrs || kind == afAIrs) {
      const QString invoice = Letter(kind == afSIrs ? afSFat : afAFat);
      const QString kept = Letter(kind == afSIrs ? afSSIrs : afSAIrs);
      step("Update Sthar Set Irsaliye_No = " + number + "\nWhere Sthar_FtIrSip = " + invoice +
           "\nAnd Sthar_Aciklama = " + code + "\nAnd Irsaliye_No = " + old_number);
      step("Update Sthar Set Fisno = " + number + "\nWhere Sthar_FtIrSip = " + kept +
           "\nAnd Sthar_Aciklama = " + code + "\nAnd FisNo = " + old_number);
      step("Update FatuIrs Set FatIrs_No = " + number + "\nWhere FtIrSip = " + kept +
           "\nAnd Cari_Kodu = " + code + "\nAnd FatIrs_No = " + old_number);
    }
  }

  void MoveOrderReferences() {
    TXQuery& query = fat_.Query();
    const QString number = Quoted(second_->Ust.FatIrs_No);
    const QString code = Quoted(second_->Ust.Cari.Kod);
    const QString direction = Quoted(QString(AltFatInfo(second_->FAltFat).direction));
    Run(query,
        "Update TblSipatra Set Firma_DovTut = 0,Firma_DovMal = 0 \nWhere Sthar_GCKod = " + direction +
            "\n And Sthar_aciklama = " + code + "\n And FisNo = " + number,
        "Firma_DovTut, Firma_DovMal " + Text(kOrderColumnsChanged));
    // Lines of other documents name the order in Sthar_SipNum. Direction and customer are part of
    // the condition, so an order with the same number for another customer keeps its references.
    Run(query,
        "Update TblSthar Set Sthar_SipNum = " + number + "\nWhere Sthar_GCKod = " + direction +
            "\n And Sthar_aciklama = " + code + "\n And Sthar_SipNum = " + Quoted(fat_.Ust.FatIrs_No),
        "Sthar_SipNum " + Text(kOrderColumnsChanged));
    // The shipping rows and running totals below are handled for sales orders only.
    if (fat_.Ust.FtIrSip != afSSip) return;
    const QString old_number = Quoted(fat_.EskiUst.FatIrs_No);
    Run(query, "Update TblSevktra Set Sipno = " + number + "\n Where Sipno= " + old_number + "\n And Tip=1",
        "SipNo " + Text(kOrderColumnsChanged));
    // The running totals of the order's own lines, keyed by its number and the line.
    Run(query, "Delete From TblKumGenel\n Where Anahtar like " + SQLLikePrefix(fat_.EskiUst.FatIrs_No + "-") +
                   "\n And FunctionId=1");
  }

  void MovePlanning() {
    TXQuery& query = fat_.Query();
    const QString number = Quoted(second_->Ust.FatIrs_No);
    const QString old_number = Quoted(fat_.EskiUst.FatIrs_No);
    // The statement's start and its condition, in the order in which they run.
    const std::pair<const char*, const char*> moves[] = {
        {"UPDATE ISEMRI SET SIPARIS_NO=", " WHERE SIPARIS_NO="},
        {"UPDATE ISEMRI SET TEPESIPNO=", " WHERE TEPESIPNO="},
        {"UPDATE BCK_MRPSIP SET TEPESIPNO=", " WHERE TEPESIPNO="},
        {"UPDATE BCK_MRP_DETAIL SET TEPESIPNO=", " WHERE TEPESIPNO="},
        {"UPDATE MRPPLAN SET SIPNO=", " WHERE SIPNO="},
        {"UPDATE MRPSIP SET SIPNO=", " WHERE SIPNO="},
        {"UPDATE MRP_DETAIL SET TEPESIPNO=", " WHERE TEPESIPNO="},
        {"UPDATE BCK_MRPPLAN SET SIPNO=", " WHERE SIPNO="},
    };
    // Each pair sets and tests the same column, which gives for example UPDATE MRPSIP SET
    // SIPNO='new' WHERE SIPNO='old'. A new entry must keep that pairing.
    for (const auto& [update, where] : moves) {
      const QString sql = update + number + where + old_number;
      // The plan's own rows fail without a text of their own.
      if (!QString(update).startsWith("UPDATE MRPPLAN ")) {
        Run(query, sql);
        continue;
      }
      // This call does not clear the query itself; it relies on Run having done so for the entries
      // before it, so the MRPPLAN entry must not become the first.
      try {
        query.Execute(sql);
      } catch (const Exception&) {
        Abort();
      }
    }
  }

  // A document can be the source of one link and the target of another, so both sides are updated.
  // Number, kind and customer are tested together, so links of a document that shares only the
  // number stay as they are.
  void MoveLinks() {
    TXQuery& query = fat_.Query();
    const QString letter = Letter(target_.FtIrSip);
    const QString number = Quoted(target_.FatIrs_No), code = Quoted(target_.Cari.Kod);
    const QString old_number = Quoted(fat_.EskiUst.FatIrs_No), old_code = Quoted(fat_.EskiUst.Cari.Kod);
    Run(query, "UPDATE TBLBELGEBAGLANTI SET KAYNAK_BELGE_NO=" + number + ",KAYNAK_CARIKODU=" + code +
                   " WHERE KAYNAK_BELGE_NO=" + old_number + " AND KAYNAK_BELGE_TIPI=" + letter +
                   " AND KAYNAK_CARIKODU=" + old_code);
    Run(query, "UPDATE TBLBELGEBAGLANTI SET HEDEF_BELGE_NO=" + number + ",HEDEF_CARIKODU=" + code +
                   " WHERE HEDEF_BELGE_NO=" + old_number + " AND HEDEF_BELGE_TIPI=" + letter +
                   " AND HEDEF_CARIKODU=" + old_code);
  }

  TGnlFat& fat_;
  TFaturaDocNumber* DN_;
  const int operation_;
  TUstBilgiler target_;
  // Null until Run has copied the document and corrected its lines; PostAgain and the steps after
  // it depend on it.
  std::unique_ptr<TGnlFat> second_;
};

}  // namespace

// False is returned only when the transaction cannot be begun; every later failure leaves as an
// exception. With StartTransac false the caller owns the transaction and has to roll it back when
// an exception arrives.
bool KodNumaraDegistir(TGnlFat& fat, TFaturaDocNumber* DN, int Islemtipi, const QString& FatNo,
                       const QString& Carikod, const QString& BagliCariKod, bool BagliCarikodDegissin,
                       bool TeslimCariDegismesin, bool EkalanDegissin, bool StartTransac) {
  TXQuery& query = fat.Query();
  if (StartTransac && !DBBeginTrans(query.DataBase())) {
    fat.HataForm()->Ekle(htHata, Text(kNoTransaction));
    return false;
  }
  try {
    KeyChange(fat, DN, Islemtipi)
        .Run(FatNo, Carikod, BagliCariKod, BagliCarikodDegissin, TeslimCariDegismesin, EkalanDegissin);
  } catch (...) {
    // Puts the engine's header back to its earlier state whichever step failed, also when the
    // caller owns the transaction; only the database rollback depends on StartTransac.
    fat.Ust = fat.EskiUst;
    if (StartTransac) DBRollBackTrans(query.DataBase());
    throw;
  }
  if (StartTransac) DBCommitTrans(query.DataBase());
  return true;
}
