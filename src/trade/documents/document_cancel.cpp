/*
 * Cancels a document in two halves: a chain of checks that may refuse, then the removal of the
 * header and of what hangs on it. One DocumentCancel object serves one call and carries the
 * document, the caller's flags and the snapshot between the halves. Whatever the removal or the
 * notices need from the stored lines is read during the checks, because the removal starts with
 * the header. Notices go out last, and only when the removal succeeded.
 */
#include "trade/documents/document_cancel.h"

#include <QScopedValueRollback>

#include "controls/dialogs/error_list.h"
#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/business/company_queries.h"
#include "core/modules/module_object.h"
#include "core/support/profiler.h"
#include "database/cache/parameter_cache.h"
#include "database/dataset/sql_text.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "database/driver/statement_text.h"
#include "platform/base/exception.h"
#include "services/workflow/workflow_task.h"
#include "stock/balance/item_balance.h"
#include "stock/balance/stock_balance.h"
#include "stock/movements/movement.h"
#include "trade/conversions/order_links.h"
#include "trade/conversions/work_orders.h"
#include "trade/documents/cancel_follow_ups.h"
#include "trade/documents/cancel_removals.h"
#include "trade/documents/header_write.h"
#include "trade/engine/document.h"
#include "trade/engine/document_snapshot.h"
#include "trade/library/document_links.h"
#include "trade/library/document_notices.h"
#include "trade/library/edocument_checks.h"
#include "trade/library/official_numbers.h"
#include "trade/library/operation_rights.h"
#include "trade/lines/document_lines.h"
#include "trade/posting/document_lookups.h"
#include "trade/posting/document_predicates.h"
#include "trade/posting/document_rules.h"
#include "trade/totals/document_guards.h"

namespace {

constexpr int kTradeModule = 1;
constexpr int kRequestModule = 40;

// Text looks these up in the trade module by default; together with kRequestModule the same number
// would name a different message.
enum Message {
  kDependentCellMovements = 4725,
  kProductionVoucher = 5418,
  kUsedForVatRefund = 5175,
  kFirmCardSettled = 5604,
  kCardCollectionSettled = 5605,
  kHasWorkOrders = 4726,
  kProformaUsesExportReference = 4727,
  kInvoiceHasEInvoice = 4728,
  kDocumentHasEInvoice = 4729,
  kHasEArchive = 4512,
  kHasEWaybill = 4840,
  kReturnOfOrderQuestion = 4943,
  kApprovedTransfer = 1897,
  kConfirmFirst = 1776,
  kConfirmSecond = 1777,
  kSpecialClosingMatched = 3196,
  kFreeTransferRefers = 5249,
  kOrderDelivered = 1816,
  kOrderNotDelivered = 1817,
  kOrderOnShipment = 3666,
  kOrderNotOnShipment = 3667,
  kFollowUpDocument = 2113,
  kQualityControl = 4730,
  kHeaderDeleted = 1481,
  kHeaderNotDeleted = 1482,
  kShipmentStageFailed = 5160,
  kWaybillStageFailed = 5161,
};

// Module 40's, of requests and offers.
enum RequestMessage {
  kOfferFollowUp = 103,
  kRequestNotDelivered = 105,
  kOfferNotDelivered = 106,
  kRequestDelivered = 107,
  kOfferDelivered = 108,
  kNoOffersOfRequest = 109,
  kOffersOfRequest = 110,
};

QString Text(int number, int module = kTradeModule) { return GetModulMessageText(number, module); }
QString Quoted(const QString& text) { return SQLQuotedStr(text); }
bool Yes(QChar letter) { return letter == u'E'; }

bool IsInvoice(TAltFat kind) { return kind == afSFat || kind == afAFat; }
bool IsOrder(TAltFat kind) { return kind == afASip || kind == afSSip; }
bool IsRequest(TAltFat kind) { return kind == afAlTalep || kind == afSatTalep; }
bool IsOffer(TAltFat kind) { return kind == afAlTeklif || kind == afSatTeklif; }

// Holds one cancel from the first check to the notices. ust_ is a reference into the document and
// follows its changes, while kind_ is a copy taken at construction. run_ bundles what the removal
// functions need, so they do not depend on this class.
class DocumentCancel {
 public:
  DocumentCancel(TGnlFat& fat, TFaturaDocNumber* DN, bool check, bool form, bool transaction,
                 TFaturaIptal kind)
      : fat_(fat),
        ust_(fat.Ust),
        kind_(fat.Ust.FtIrSip),
        check_(check),
        run_{fat, DN, form, transaction, kind} {}

  bool Run() {
    const ProfileScope timing("TGnlFat.FaturaIptal");
    // Under the switch a document of special code 2 "K" takes its warehouse transfers' current-account rows
    // along, as if the parameters posted them; the engine's parameters are put back however the cancel ends.
    const QScopedValueRollback transfers_on_account(fat_.Prm.DEP_TRANS_CARIYE);
    if (GetPrgParamBool("FATURA", "IPTALKOD2KDEPOCARIYE") && ust_.Kod2 == u'K')
      fat_.Prm.DEP_TRANS_CARIYE = u'E';
    if (Refused()) return false;
    const bool removed = Remove();
    // With a transaction of its own the cancel is committed by now. In a caller's transaction the
    // notices go out before the caller ends it.
    if (removed && !fat_.Flagler.Has(fgIgnoreEPosta))
      BelgeBildirimleriGonder(fat_, nullptr, BildirimOlayKodu(fat_, true), false);
    return removed;
  }

 private:
  // Returns true so that a check can list its reason and stop the chain in one statement; true
  // means "refused" throughout these checks.
  bool Refuse(int number, int module = kTradeModule, const QString& prefix = {}) {
    fat_.HataForm()->Ekle(htAciklama, prefix + Text(number, module), run_.form);
    return true;
  }
  void Inform(int number, int module = kTradeModule) { fat_.HataForm()->Ekle(htBilgi, Text(number, module)); }
  // Like Refuse, but files the text as an error and leaves out the form flag.
  bool Stop(int number, int module) {
    fat_.HataForm()->Ekle(htHata, Text(number, module));
    return true;
  }

  // The checks before anything is written; true when the cancel may not go on.
  bool Refused() {
    // Here false is the refusal, unlike the checks below, and no text is added at this point.
    if (!MRPRezerveSaticiSipKontrol(fat_, mrpsktBelgeDelete, 0, -1)) return true;
    if (BelgeyeBagliDepoKaydiVar(fat_)) return Refuse(kDependentCellMovements);
    if (fat_.IsUSKAmbarFisi() && !fat_.Flagler.Has(fgFromKaynak)) return Refuse(kProductionVoucher);
    if (YkdvFaturaKullanildi(fat_)) return Refuse(kUsedForVatRefund);
    if (CardsSettled()) return true;
    // The switch is tested first, so work orders are not even looked up when the check is turned
    // off.
    if (!GetPrgParamBool("FATURA", "ISEMRIKONTROLYAPILMASIN") && IsEmriVarMi(fat_))
      return Refuse(kHasWorkOrders);
    if (ProformaUsesExportReference()) return Refuse(kProformaUsesExportReference);
    if (EDocumentRefuses()) return true;
    if (ReturnOfOrderRefused()) return true;
    if (NegativeStockRefuses()) return true;
    // A document that is still new skips this step. For a stored one a false answer ends the
    // cancel.
    if (!fat_.Yeni() && !KullaniciIslemLogu(kCurrentModule, kCurrentModule, biIptal, ust_.Tarih,
                                            fat_.HataForm(), {}, BelgeAnahtarMetni(&fat_)))
      return true;
    if (check_ && Locked()) return true;
    // Asked after the checks above, so that the user does not confirm a cancel they would refuse.
    // A "no" ends the cancel with nothing added to the list.
    if (run_.form && !AskYesNo(Text(kConfirmFirst) + kLineBreak + Text(kConfirmSecond))) return true;
    if (check_ && OzelhesapKapatmaYapilmis(fat_)) return Refuse(kSpecialClosingMatched);
    if (check_ && SerbestVirmanYapilmis(fat_, fat_.Query())) return Refuse(kFreeTransferRefers);
    // Has to come before Remove, which deletes the header; the snapshot is only written to the
    // database once the removals are through.
    if (CanRestoreDeleted(Session().Kavrel_Modul, Session().Kavrel_Program)) TakeSnapshot();
    const bool mailing = Session().EPosta_Uygulamasi && GetPrgParamBool("FATURA", "EPOSTADAKALEMGOSTER");
    // Reads the lines while the document is still whole. Lines already in memory are left as they
    // are.
    if (fat_.Kalemler().KalemAdedi() == 0 && (mailing || ust_.Tipi == ftKapali || ust_.Tipi == ftMuhtelIf))
      LoadLines();
    if (DeliveriesRefuse()) return true;
    if (FollowUpRefuses()) return true;
    if (KaliteKontrolYapilmis(fat_, fat_.Query())) return Refuse(kQualityControl);
    return false;
  }

  // Refuses when the card payment check answers true. Documents flagged to stay out of the cash
  // box, and those with neither kind of card, pass without that check. When both cards are present
  // the firm's card decides the message.
  bool CardsSettled() {
    if (IsKasayaIslemeFlagSet(fat_)) return false;
    const bool firm = FirmaKrediKartiVar(ust_, fat_.Prm);
    if (!firm && !KrediKartiVar(ust_, fat_.Prm)) return false;
    bool return_matched = false;
    if (!KartOdemeIptalKontrol(fat_, fat_.Prm, return_matched)) return false;
    return Refuse(firm ? kFirmCardSettled : kCardCollectionSettled);
  }

  // A sales invoice or waybill whose export reference a proforma carries. A document without one is not
  // matched with the proformas that have none.
  bool ProformaUsesExportReference() {
    if ((kind_ != afSFat && kind_ != afSIrs) || QString(ust_.Exportrefno).isEmpty()) return false;
    try {
      return TXQuery().RecSQL(
          SQLWithNoLock("SELECT * FROM PROFORMAMAS WHERE EXPORTREFNO = " + Quoted(ust_.Exportrefno)));
    } catch (const Exception& error) {
      // A failed lookup is listed and raised again, so it leaves Run as an exception and is not
      // mistaken for "no proforma found".
      fat_.HataForm()->Ekle(htHata, error.Message() + kLineBreak);
      throw;
    }
  }

  // Refuses a document that already has an electronic counterpart. The invoice branch and the
  // waybill branch exclude each other: a sales waybill with EBelgeKont 1 can only reach the
  // second. In both branches a true answer from BelgeTarihKilidiKontrol lets the cancel pass
  // despite the record.
  bool EDocumentRefuses() {
    const QString number = ust_.FatIrs_No;
    const bool invoice = IsInvoice(kind_);
    const bool export_proforma = kind_ == afSProforma && ust_.Exporttype == TIhrIthTip(5);
    const bool export_waybill =
        kind_ == afSIrs && ust_.EBelgeKont != 1 && ust_.Exporttype != TIhrIthTip(5) && fat_.Prm.EFATIHRACAT;
    if (invoice || export_proforma || export_waybill) {
      // The record alone does not refuse: EFaturaYanitDurumu and the date lock check must both
      // answer false as well.
      if (IsEfaturaRecord(number, ust_.Cari.Kod, kind_, ust_.TesCari.Kod) &&
          !EFaturaYanitDurumu(number, ust_.Cari.Kod, kind_) && !BelgeTarihKilidiKontrol(ust_, biIptal, 0))
        return Refuse(invoice ? kInvoiceHasEInvoice : kDocumentHasEInvoice, kTradeModule, number);
      if (check_ && kind_ == afSFat && Yes(fat_.Prm.EARSIVUYGULANSIN) &&
          IsEArsivRecord(number, kind_, false) && !BelgeTarihKilidiKontrol(ust_, biIptal, 1))
        return Refuse(kHasEArchive);
    } else if (fat_.Prm.EIRSALIYE &&
               (kind_ == afSIrs || kind_ == afDepo || kind_ == afLokalDepo || kind_ == afAmbarC) &&
               ust_.EBelgeKont == 1 && EWaybill() && !BelgeTarihKilidiKontrol(ust_, biIptal, 2)) {
      return Refuse(kHasEWaybill, kTradeModule, number);
    }
    // Stands outside the branches above, so neither the EIRSALIYE parameter nor the date lock
    // check has a say for this kind.
    if (kind_ == afAIrs && EWaybill()) return Refuse(kInvoiceHasEInvoice, kTradeModule, number);
    return false;
  }

  bool EWaybill() const {
    return IsEIrsaliyeRecord(ust_.FatIrs_No, ust_.Cari.Kod, kind_, ust_.TesCari.Kod, QString(ust_.CikisYeri));
  }

  // Does nothing when lines are present, so callers may use it repeatedly and lines in memory are
  // not replaced by stored ones.
  void LoadLines() {
    if (fat_.Kalemler().KalemAdedi() == 0) fat_.KalemleriGetir(false);
  }

  // A return whose lines were bought against an order, when returns are counted against orders.
  bool ReturnOfOrderRefused() {
    if (!Yes(SalesParameters().IADETESMIK) || (kind_ != afAFat && kind_ != afAIrs)) return false;
    LoadLines();
    // The first line tied to an order settles it: the question is put once, and a "no" refuses the
    // cancel.
    for (const auto& line : fat_.Kalemler().KlmList())
      if (SipariseBagliHareketVarmi(line->STra_SIPKONT, line->STra_SIPNUM, SalesParameters()))
        return !AskYesNo(Text(kReturnOfOrderQuestion));
    return false;
  }

  // Cancelling a receipt takes its quantity back out of stock, so the balances are worked out
  // first. The check runs only for receipt kinds and with both parameters on. A balance of -3 on
  // one item is enough to count as negative, but it refuses only when EKSIDE_CIKMA is "E";
  // otherwise the cancel goes on.
  bool NegativeStockRefuses() {
    const bool receipt_kind =
        kind_ == afAFat || kind_ == afAIrs || kind_ == afDepo || kind_ == afLokalDepo || kind_ == afAmbarG;
    const PARAM sales = SalesParameters();
    if (!receipt_kind || !Yes(sales.EKSI_BAKIYE_GOSTERIM) ||
        !GetCachedQuery(PRM_STOK).Yes("GIR_IPT_EKSIBAKIYEKONTROL"))
      return false;
    const bool transfer = kind_ == afDepo || kind_ == afLokalDepo;
    // A transfer is weighed over all branches and by the warehouse in Gir_Depo_Kodu, other
    // receipts within the current branch and by the line's own warehouse.
    TItemBalance balance({.BranchCode = transfer ? kAllBranches : GV().Kavrel_Sube(),
                          .DeleteControl = true,
                          .CheckHistoricalBalance = Yes(sales.TarihselBakiye),
                          .BalanceDate = ust_.Tarih});
    if (fat_.Kalemler().KalemAdedi() > 0) {
      for (const auto& line : fat_.Kalemler().KlmList())
        balance.AddItem(line->STra_KOD, line->Yapkod, transfer ? line->Gir_Depo_Kodu : line->DEPO_KODU,
                        line->STra_GCMIK, kReceipt);
    } else {
      // Without lines in memory the stored receipt movements stand in for them. The filters must
      // match how each kind is told apart in the table: transfers by "9", with "D" added for local
      // ones, the rest by kind letter and account code, with "X" added for afAmbarG.
      QString sql = "SELECT STOK_KODU,YAPKOD,DEPO_KODU,STHAR_GCMIK FROM TBLSTHAR WHERE FISNO=" +
                    Quoted(ust_.FatIrs_No) + " AND STHAR_GCKOD=" + Quoted("G");
      if (transfer) {
        // The appended conditions need no leading space, since each follows the closing quote of
        // the value before it.
        sql += "AND STHAR_FTIRSIP=" + Quoted("9");
        if (kind_ == afLokalDepo) sql += "AND C_YEDEK6=" + Quoted("D");
      } else {
        sql += "AND STHAR_FTIRSIP=" + Quoted(QString(KindLetter(kind_))) +
               "AND STHAR_ACIKLAMA=" + Quoted(ust_.Cari.Kod);
        if (kind_ == afAmbarG) sql += "AND C_YEDEK6=" + Quoted("X");
      }
      balance.AddItemsWithQuery(sql, "STOK_KODU", "YAPKOD", "DEPO_KODU", "STHAR_GCMIK", kReceipt);
    }
    balance.GetBalances();
    QString error;
    const bool from_form = fat_.Flagler.Has(fgFromGFatFrm);
    balance.CheckBalances(from_form, error);
    if (!from_form && !error.isEmpty()) fat_.HataForm()->Ekle(htAciklama, error);
    bool negative = false;
    for (const TItem& item : balance.Items()) negative = negative || item.Balance < 0;
    return negative && Yes(sales.EKSIDE_CIKMA);
  }

  // Runs only when the caller asked for checks. Apart from the approved transfer, a refusal here
  // adds no text of its own.
  bool Locked() {
    if (fat_.Yeni() || GetSiparisKapali(fat_)) return true;
    if (GetDepoOnay(fat_)) return Refuse(kApprovedTransfer);
    if (BelgeCariKilitKontrol(ust_.Cari.Kod, kCurrentModule, 0, kind_)) return true;
    if (fat_.DepoCariKilit(ust_)) return true;
    // The first line has already returned for a new document, so fat_.Yeni() is false by now.
    return GetSiparisMerkez(fat_.Yeni(), ust_);
  }

  // The detail flag has to be up before the lines are loaded and the snapshot is built. It is
  // lowered again only if it was down before, so a caller that had set it keeps it.
  void TakeSnapshot() {
    const bool had_details = fat_.Flagler.Has(fgKalemDetay);
    fat_.Flagler += fgKalemDetay;
    LoadLines();
    BelgeJsonOlustur(fat_, false, snapshot_);
    if (!had_details) fat_.Flagler -= fgKalemDetay;
    keep_snapshot_ = true;
  }

  // Refuses orders, requests and offers that have gone further: delivered, answered by offers, or
  // put on a shipment. Each check that passes leaves an information line, so the list shows what
  // was looked at even when the cancel goes ahead.
  bool DeliveriesRefuse() {
    if (IsOrder(kind_) || IsRequest(kind_) || IsOffer(kind_)) {
      // Any entry in the result counts as delivered; the quantities in it are not examined here.
      const bool delivered = !SipTesKalMikGetir(fat_, fat_.Query(),
                                                {.GnlSipNo = ust_.FatIrs_No,
                                                 .PlasKod = ust_.Pla_Kodu,
                                                 .TesMik = true,
                                                 .SipAltFat = kind_,
                                                 .HTurControl = true,
                                                 .MasterBilesen = true,
                                                 .TumParcali = ust_.SipIrsFatFlag == u'P',
                                                 .SilmeKontrol = true,
                                                 .PlanKontrol = true})
                                  .empty();
      if (IsRequest(kind_)) {
        if (delivered) return Stop(kRequestDelivered, kRequestModule);
        Inform(kRequestNotDelivered, kRequestModule);
      } else if (IsOffer(kind_)) {
        if (delivered) return Stop(kOfferDelivered, kRequestModule);
        Inform(kOfferNotDelivered, kRequestModule);
      } else {
        if (delivered) return Refuse(kOrderDelivered);
        Inform(kOrderNotDelivered);
      }
    }
    if (IsRequest(kind_)) {
      if (TalebeBagliTeklifVar(fat_, fat_.Query(), {}, -1)) return Stop(kOffersOfRequest, kRequestModule);
      Inform(kNoOffersOfRequest, kRequestModule);
    }
    if (kind_ == afSSip) {
      if (SipariseBagliSevkVar(fat_.Query(), ust_.FatIrs_No)) return Stop(kOrderOnShipment, kTradeModule);
      Inform(kOrderNotOnShipment);
    }
    return false;
  }

  // Looks in the kind's own master table for another document of the same kind that carries this
  // number in S_Yedek1. Only orders and offers are searched.
  bool FollowUpRefuses() {
    if (!IsOrder(kind_) && !IsOffer(kind_)) return false;
    const bool follows =
        TXQuery().RecSQL(SQLWithNoLock(QString("Select Fatirs_No From ") + AltFatInfo(kind_).master +
                                       " Where S_Yedek1 = " + Quoted(ust_.FatIrs_No) + "\nAnd Ftirsip = " +
                                       Quoted(QString(KindLetter(kind_))) + "\n" + GetWorkPlaceMarker()));
    if (!follows) return false;
    if (IsOffer(kind_))
      fat_.HataForm()->Ekle(htAciklama, Text(kOfferFollowUp, kRequestModule));
    else
      fat_.HataForm()->Ekle(htAciklama, Text(kFollowUpDocument));
    return true;
  }

  // From the header delete on. With a transaction of its own everything is rolled back on any failure; a
  // caller's transaction is the caller's to end.
  bool Remove() {
    const bool own = run_.transaction;
    // Nothing in this method opens a transaction: the flag is handed on here, and the commit and
    // rollbacks below follow the same flag. They must stay in step.
    const bool deleted = UstBilgileriSil(fat_, own, nullptr);
    fat_.HataForm()->EkleOK(deleted, Text(kHeaderDeleted), Text(kHeaderNotDeleted));
    if (!deleted) return false;
    TXQuery& query = fat_.Query();
    const auto roll_back = [&] {
      if (own) DBRollBackTrans(query.DataBase());
    };
    try {
      // Stands inside the try, so that a failure here also undoes the header delete when the
      // transaction is the cancel's own.
      DeleteLockedData(Session().Kavrel_Modul, Session().Kavrel_Program, BelgeAnahtarMetni(&fat_));
      // A failed stage has already rolled back and listed its reason, so these two returns must
      // not roll back again.
      if (!Stage(kShipmentStageFailed, [&] { FreeShipmentLines(run_); })) return false;
      if (!Stage(kWaybillStageFailed, [&] { GiveBackKeptWaybills(run_); })) return false;
      bool complete = false;
      try {
        complete = RemoveDependentRecords(run_);
      } catch (const std::exception&) {
        // Turns the failure into a plain false without listing it, because RemoveDependentRecords
        // has listed its failures itself.
        roll_back();
        return false;
      }
      // In bulk-delete mode the caller ends the transaction.
      if (!complete) return false;
      // Written before the commit, so in the cancel's own transaction the kept copy disappears
      // together with a cancel that is rolled back.
      if (keep_snapshot_) SilinenKayitYaz(fat_, snapshot_);
      // Also before the commit: an exception from here reaches the handler below and undoes the
      // removals.
      AfterRemovals();
      if (own) DBCommitTrans(query.DataBase());
      return true;
    } catch (...) {
      // Takes what the guarded stages let through, such as a failure while writing the snapshot or
      // at the commit, and passes it on to the caller.
      roll_back();
      throw;
    }
  }

  // A guarded stage: a failure rolls back, lists the stage's message with the reason and ends the cancel.
  template <typename Work>
  bool Stage(int failure, const Work& work) {
    try {
      work();
      return true;
    } catch (const std::exception& error) {
      if (run_.transaction) DBRollBackTrans(fat_.Query().DataBase());
      // The last argument is false for fiFromkavApi, so the text is listed without being shown.
      fat_.HataForm()->Ekle(htAciklama, Text(failure) + kLineBreak + ExceptionText(error),
                            run_.kind != fiFromkavApi);
      return false;
    }
  }

  // Clears the approval condition and sets the e-invoice counter once the records are gone. The
  // counter is touched only for a sales invoice to an e-invoice customer, and only under the
  // switch.
  void AfterRemovals() {
    if (Session().WorkPlaceVarMi && ust_.OnayNum >= 1) TWorkFlowTra::DeleteCondition(ust_.OnayNum);
    if (kind_ == afSFat && fat_.EFaturaCarisi() && fat_.EFaturaVar &&
        GetPrgParamBool("EFATURA", "SONNUMARAKULLAN")) {
      const QString number = SonNumaraKontrol(fat_.BasimSonNumara, ust_.FatIrs_No);
      // The first three characters serve as the series: ABC2024000000015 updates the counter of
      // "ABC".
      EFatuNoGuncelle(fat_.Query(), number.left(3), kind_, number);
    }
  }

  TGnlFat& fat_;
  const TUstBilgiler& ust_;
  const TAltFat kind_;
  const bool check_;
  const CancelRun run_;
  QString snapshot_;
  // Set by TakeSnapshot alone, so Remove writes no copy where deleted records cannot be restored.
  bool keep_snapshot_ = false;
};

}  // namespace

// KontrolYap false drops only part of the checks: the e-archive record, the locks, the special
// closing and the free transfer. The others run regardless. False is returned for a refusal as
// well as for a failed removal, and some failures raise instead, so callers must be ready for
// both.
bool Iptal(TGnlFat& fat, TFaturaDocNumber* DN, bool KontrolYap, bool FormGoster, bool Transaction,
           TFaturaIptal IptalTip) {
  return DocumentCancel(fat, DN, KontrolYap, FormGoster, Transaction, IptalTip).Run();
}
