/*
 * Posts a finished document as one unit of work. Preparation checks the engine's state and, if
 * asked, opens a transaction; then one or two passes write header, lines and accounts, the second
 * for the counterpart of a transfer or transit waybill. Both passes share one PostingPass, whose
 * header copy is turned around in between while the engine's header keeps the original kind. A
 * failing step raises, and the run turns that into a false result, so the risk check, the links
 * and the commit or rollback follow in one place. Notices go out last.
 */
#include "trade/posting/posting_run.h"

#include "controls/dialogs/error_list.h"
#include "core/baselib/messages.h"
#include "core/baselib/not_available.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/business/current_account.h"
#include "core/modules/integration_record.h"
#include "core/modules/module_object.h"
#include "database/cache/parameter_cache.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "platform/base/exception.h"
#include "platform/base/scope_exit.h"
#include "platform/base/text.h"
#include "trade/conversions/crm_activity.h"
#include "trade/documents/document_copy.h"
#include "trade/documents/header_write.h"
#include "trade/engine/document.h"
#include "trade/engine/document_numbers.h"
#include "trade/library/document_notices.h"
#include "trade/library/document_switches.h"
#include "trade/library/line_query.h"
#include "trade/library/official_numbers.h"
#include "trade/library/operation_rights.h"
#include "trade/library/shipment_notices.h"
#include "trade/lines/document_lines.h"
#include "trade/posting/card_postings.h"
#include "trade/posting/document_predicates.h"
#include "trade/posting/document_rules.h"
#include "trade/posting/posting_pass.h"
#include "trade/posting/workflow_approval.h"
#include "trade/totals/detail_rows.h"
#include "trade/totals/document_guards.h"
#include "trade/totals/document_totals.h"
#include "trade/totals/engine_totals.h"

namespace {

constexpr int kTradeModule = 1;
constexpr int kCrmModule = 42;  // whose texts the activity rows carry
constexpr int kRunFailed = 1470;
constexpr int kNoReceivingWarehouse = 1900;
constexpr int kRiskExceeded = 969;
constexpr int kDocumentTotal = 3195;
constexpr int kCustomerRisk = 3194;
constexpr int kRiskTotal = 967;
constexpr int kNumberLength = 15;
// Switch under which a document of special code 2 "K" posts a transfer to the current account.
constexpr char kTransferOnAccountSwitch[] = "OZELKOD2K_DEPOCARI";

QString Text(int number) { return GetModulMessageText(number, kTradeModule); }
bool Yes(QChar letter) { return letter == u'E'; }
// Fills with zeros on the left, so "A123" becomes "00000000000A123". A longer number is not cut.
QString Padded(const QString& number) { return number.rightJustified(kNumberLength, u'0'); }
bool IsWarehouse(TAltFat kind) {
  return kind == afDepo || kind == afLokalDepo || kind == afAmbarG || kind == afAmbarC;
}

// The document's pass 1 header: a transfer's receipt, a local transfer's receiving lines or a transit
// waybill's sale.
void TurnIntoCounterpart(TGnlFat& fat, PostingPass& pass) {
  TUstBilgiler& work = pass.work;
  const auto turn = [](QChar direction) { return direction == u'C' ? QChar(u'G') : QChar(u'C'); };
  switch (fat.Ust.FtIrSip) {
    case afDepo:
      // Must be read before the swap below, after which Giris holds the issuing side.
      pass.branch = work.GirisCikisKod.Giris;
      work.Sube = pass.branch;
      {
        const QString account = work.Cari.Kod;
        work.Cari.Kod = QString(work.Cari_Kod2);
        work.Cari_Kod2 = account;
      }
      std::swap(work.GirisCikisKod.Cikis, work.GirisCikisKod.Giris);
      work.FtIrSip = afAmbarG;
      pass.direction = turn(pass.direction);
      break;
    // Both sides lie in the same branch, so the branch and the accounts stay and only the
    // warehouses and the direction turn.
    case afLokalDepo:
      std::swap(work.GirisCikisKod.Cikis, work.GirisCikisKod.Giris);
      work.FtIrSip = afAmbarG;
      pass.direction = turn(pass.direction);
      break;
    case afAIrs: {
      work = fat.KarsiUst();
      const QString number = Padded(fat.Ust.FatIrs_No);
      // The padded number's first character gives way to "T": "123" becomes "T00000000000123". The
      // length stays the same, and the sale's number differs from the waybill's.
      work.FatIrs_No = "T" + number.mid(1);
      fat.FYeniIrsNo = work.FatIrs_No;
      work.Aciklama.clear();
      work.FtIrSip = afSIrs;
      pass.direction = u'C';
      // The sale's header is not rewritten in place, whichever mode the first pass used.
      pass.update_mode = false;
      const PARAM sales = SalesParameters();
      const bool risk = CariRiskTakibiVarmi(sales.MUSTERI_RISK_UYARISI, work.Cari.Kod, work.Cari.RiskCari);
      // HeaderState runs once, before the passes, so the mark chosen here is not cleared by it.
      work.Update_Kodu = risk || Yes(sales.IRS_CARI) ? QChar(u'Y') : QChar();
      break;
    }
    default:
      break;
  }
}

class PostingRun {
 public:
  PostingRun(TGnlFat& fat, TFaturaDocNumber* controller, bool transaction, const PostingCardLists& cards)
      : fat_(fat), controller_(controller), own_transaction_(transaction), cards_(cards) {}

  bool Run() {
    fat_.SonHataKodu = 0;
    if (fat_.CariIncKeyList()) fat_.CariIncKeyList()->clear();
    // Beginning the transaction is the last check in Prepare that can fail, so a false result
    // leaves nothing to roll back.
    if (!Prepare()) return false;
    bool posted = false;
    {
      const QChar transfer_setting = fat_.Prm.DEP_TRANS_CARIYE;
      // PostPasses may switch this setting on for a single document. The engine outlives the run,
      // so the old value returns at the end of this block, after the commit or rollback and before
      // the notices.
      const ScopeExit restore([&] { fat_.Prm.DEP_TRANS_CARIYE = transfer_setting; });
      try {
        PostPasses();
        // Reached only when no pass raised. Exceptions are held here so that control still gets to
        // the end of the transaction below.
        posted = true;
      } catch (const EAbort&) {
        fat_.FHata->Ekle(htHata, Text(kRunFailed));
      } catch (const Exception& error) {
        fat_.FHata->Ekle(htHata, Text(kRunFailed) + " " + error.Message());
      }
      // A second pass leaves its branch as the default for new rows; cleared so that later writes
      // through this query do not inherit it.
      fat_.FQuery->DefaultDBValues.clear();
      // Checked after the writes, so a refusal relies on the rollback to undo them. In a caller's
      // transaction nothing is undone here, and the caller has to act on the false result.
      if (posted) posted = PassesRiskCheck();
      if (!LinkReceivedDocument()) posted = false;
      if (posted) posted = WriteLinks();
      if (own_transaction_) {
        if (posted)
          DBCommitTrans(fat_.FQuery->Connection().get());
        else
          DBRollBackTrans(fat_.FQuery->Connection().get());
      }
    }
    if (posted) {
      // The document is stored: what cannot be sent or printed of it is told beside it.
      try {
        SendNotices();
      } catch (const EAbort&) {
        // An abort goes on to the caller, while other standard exceptions are only listed and the
        // result stays true.
        throw;
      } catch (const std::exception& error) {
        fat_.FHata->Ekle(htHata, Text(kNoticesNotSent) + kLineBreak + ExceptionText(error));
      }
    }
    return posted;
  }

 private:
  // What is checked before anything is written.
  bool Prepare() {
    TUstBilgiler& ust = fat_.Ust;
    const TAltFat kind = ust.FtIrSip;
    // A warehouse document made from an order skips this operation check; other documents must
    // pass it before anything is written.
    if (!(IsWarehouse(kind) && fat_.Flagler.Has(fgSipIrsFat))) {
      const int operation = Onaylandimi(fat_.Yeni(), ust) ? biDuzeltme : biKayit;
      if (!KullaniciIslemLogu(-1, -1, operation, ust.Tarih, fat_.FHata)) return false;
    }
    // If the receiving branch's Local_Depo starts with 'E', each line of a transfer made from an
    // order must name its receiving warehouse. Under fgSakla, which the conversion from an order
    // sets, this is not checked.
    if (fat_.Flagler.Has(fgSipIrsFat) && !fat_.Flagler.Has(fgSakla) && kind == afDepo) {
      const TXQuery local("Select Local_Depo from tblparam where sube_kodu = #0", ust.GirisCikisKod.Giris);
      if (local.Found() && local.Field(0).AsString().startsWith(u'E'))
        for (const auto& line : fat_.Kalemler().KlmList())
          if (line->Gir_Depo_Kodu == 0) {
            fat_.FHata->Ekle(htAciklama, Text(kNoReceivingWarehouse), true);
            Abort();
          }
    }
    if (Yes(fat_.Prm.OzelKod2_Tablodanmi) && !ust.Kod2.isNull() && ust.Kod2 > u' ') {
      const TXQuery gift("Select * From Ozelkod2\nWhere Ozelkod = $0", QString(ust.Kod2));
      // Uppercasing makes the comparison ignore case, so a description of "Puan" also marks the
      // document.
      fat_.Hediye = gift.Found() && TurkishUpper(gift["aciklama"].AsString()) == "PUAN";
    }
    const int lines = fat_.Kalemler().KalemAdedi();
    if (!fat_.FHata->EkleOK(lines > 0, Text(2051), Text(2052))) return false;
    // Some steps walk the engine's lines and others, such as sorting, walk YedKlmList. A
    // difference in count means the two no longer describe the same document.
    if (!fat_.FHata->EkleOK(lines == std::ssize(fat_.Kalemler().YedKlmList()), Text(1543), Text(1544)))
      return false;
    if (own_transaction_ && !fat_.FHata->EkleOK(IslemBaslat(*fat_.FQuery), Text(1545), Text(1546)))
      return false;
    // The waybill links and the header write that follow use the number at its full stored length.
    ust.FatIrs_No = Padded(ust.FatIrs_No);
    return true;
  }

  void PostPasses() {
    TUstBilgiler& ust = fat_.Ust;
    const TAltFat kind = ust.FtIrSip;
    WFIslem(fat_, ust, fat_.Yeni(), 0);
    if (!IsKasayaIslemeFlagSet(fat_)) PrepareCards();
    SortLines();
    LinkWaybills();

    PostingPass pass(fat_, controller_, cards_);
    // The passes change this copy. Only the number and the two approval fields go back to the
    // engine's header, after the first header write.
    pass.work = ust;
    pass.update_mode = !fat_.Flagler.Has(fgTopluFat) && !fat_.Flagler.Has(fgSakla);
    pass.direction = AltFatInfo(kind).direction;
    pass.branch = ust.Sube;
    // Has to precede HeaderState, which reads the setting to decide whether a transfer keeps its
    // mark. Run restores the setting afterwards.
    if (GetPrgParamBool("FATURA", kTransferOnAccountSwitch) && pass.work.Kod2 == u'K')
      fat_.Prm.DEP_TRANS_CARIYE = u'E';

    // A purchase waybill gets its second pass only under fgTransIrs; transfers of both kinds
    // always do.
    const int passes =
        kind == afDepo || kind == afLokalDepo || (kind == afAIrs && fat_.Flagler.Has(fgTransIrs)) ? 2 : 1;
    HeaderState(pass.work);
    for (int p = 0; p < passes; ++p) {
      pass.pass = p;
      if (p == 1) TurnIntoCounterpart(fat_, pass);
      Pass(pass);
    }
  }

  void HeaderState(TUstBilgiler& work) const {
    const TAltFat kind = work.FtIrSip;
    // Only a transfer saved under fgSakla, not posted to the account and not flagged fgKavOpen,
    // keeps a 'Y' it came with.
    const bool keeps_mark = kind == afDepo && fat_.Flagler.Has(fgSakla) && !Yes(fat_.Prm.DEP_TRANS_CARIYE) &&
                            !fat_.Flagler.Has(fgKavOpen);
    if (work.Update_Kodu == u'Y' && !keeps_mark) work.Update_Kodu = QChar();
    // Comes after the clearing above, so an e-invoice without fgEfaturaSakla or an incomplete
    // document ends up marked whatever it held before.
    if ((fat_.Flagler.Has(fgEfatura) && !fat_.Flagler.Has(fgEfaturaSakla)) || fat_.Flagler.Has(fgIncompleted))
      work.Update_Kodu = u'Y';
    if (Yes(fat_.Prm.ISKONTO5_HESAPLANSI) && (kind == afSFat || kind == afSIrs || kind == afAIrs ||
                                              kind == afSSip || kind == afSSIrs || kind == afSAIrs))
      work.Gen_Isk[2].O = work.Bolge_Farki_Isk;
  }

  void Pass(PostingPass& pass) {
    TUstBilgiler& work = pass.work;
    // The kind of the document itself, which stays the same in both passes; work.FtIrSip is the
    // kind being written. In a transfer's second pass they are afDepo and afAmbarG.
    const TAltFat kind = fat_.Ust.FtIrSip;
    // New rows written through this query in the second pass take the counterpart's branch by
    // default, which for a transfer is the receiving one.
    if (pass.pass == 1)
      fat_.FQuery->DefaultDBValues = {"Sube_Kodu=" + QString::number(pass.branch)};
    else
      fat_.FQuery->DefaultDBValues.clear();
    // Replaces whatever type the caller set, such as the ftKapali from the order conversion, but
    // only in the working header.
    if (IsWarehouse(work.FtIrSip)) work.Tipi = ftBos;
    if (kind == afAIrs && fat_.Flagler.Has(fgAlisIrsMuh)) {
      // The stored waybill moves to the mark of one that accounting has taken.
      TUstBilgiler posted = fat_.Ust;
      posted.Yedek = u'F';
      if (!FaturaUstBilgiKopyala(fat_.FHata, nullptr, fat_, posted, nullptr, false, kHeaderPart | kLinesPart,
                                 kRewrite))
        Abort();
    }

    work.Yedek = fat_.YedekGetir();
    if (!fat_.DovizTutarSifirla && fat_.Kalemler().KalemAdedi() > 0)
      work.DovizTip = fat_.Kalemler().IlkKalem().STra_DOVTIP;
    if (Yes(fat_.Prm.KDVEKLENSIN) && (work.FtIrSip == afSFat || work.FtIrSip == afAFat)) {
      // Folds the VAT into the gross amount: 1000 with 180 VAT is stored as 1180 with 0. The
      // engine's header keeps the two apart for the accounts. Invoices have a single pass, so the
      // tax is not added twice.
      work.BrutTutar += work.KDV;
      work.KDV = 0;
    }
    // A local transfer writes its header in the first pass only, and its second pass adds the
    // receiving lines. PostingStep raises if the write is refused.
    if (pass.pass == 0 || kind == afDepo || fat_.Flagler.Has(fgTransIrs))
      PostingStep(fat_, UstBilgileriYaz(fat_, false, &work, pass.update_mode, controller_), 1547, 1548);
    if (pass.pass == 0) {
      // The header write receives the working header by pointer, so its number and approval fields
      // are copied back for the later steps. The counterpart's are not, and the engine keeps the
      // first document's number.
      fat_.Ust.FatIrs_No = work.FatIrs_No;
      fat_.Ust.OnayTipi = work.OnayTipi;
      fat_.Ust.OnayNum = work.OnayNum;
    }
    // Opened anew in each pass, because the branch it filters by may have changed.
    OpenAccountingDetail(pass);
    work.FatIrs_No = Padded(work.FatIrs_No);

    pass.WriteLines();
    // An invoice stored in update mode without an update mark loses its GECERSIZBELGE row, matched
    // by kind, account and number.
    if (pass.update_mode && fat_.Ust.Update_Kodu.isNull() && (kind == afSFat || kind == afAFat))
      TXQuery().Execute("DELETE FROM GECERSIZBELGE WHERE FTIRSIP=" + SQLQuotedStr(KindLetter(work.FtIrSip)) +
                        " AND CARI_KODU=" + SQLQuotedStr(work.Cari.Kod) +
                        " AND FATIRS_NO=" + SQLQuotedStr(work.FatIrs_No));
    if (fat_.Ust.BaglantiNo >= 1 && fat_.Ust.Tipi != ftIade && fat_.Ust.Tipi != ftZIade)
      BaglantiKontrol(fat_);
    if (fat_.Flagler.Has(fgIthalat))
      for (const auto& line : fat_.Kalemler().YedKlmList()) line->STra_BF = line->STra_NF;
    pass.PostAccounts();

    // Only a new sales order or sales quotation qualifies, each under its own setting. A failure
    // aborts the run rather than leaving the document without its activity.
    const bool activity = fat_.Yeni() && ((kind == afSSip && Yes(fat_.Prm.SIPSATAKTOLUS)) ||
                                          (kind == afSatTeklif && Yes(fat_.Prm.TEKSATAKTOLUS)));
    if (activity && Session().Kavrel_Modul != kCrmModule) {
      QString error;
      if (!CRMSatisAktivitesiYaz(fat_, error)) {
        fat_.FHata->Ekle(htAciklama, error, true);
        Abort();
      }
    }
    // Needs the approval number that the header write returned, so it cannot move ahead of it. The
    // test kind < afASip depends on the order of the enumerators.
    if (GV().Seri_Takibi && kind < afASip && Session().WorkPlaceVarMi &&
        GetPrgParamBool("FATURA", "SERIUPDATE") && fat_.Ust.OnayNum != 0) {
      QString error;
      if (!SeriOnayGuncelle(fat_, error)) {
        fat_.FHata->Ekle(htAciklama, error, true);
        Abort();
      }
    }
  }

  void OpenAccountingDetail(PostingPass& pass) {
    pass.accounting_detail = std::make_unique<TXQuery>();
    TXQuery& detail = *pass.accounting_detail;
    detail.SetTable("TBLStMuhDetay", {"Sube_Kodu", "Muh_DetayKod"});
    QString sql = "Select * From TBLStMuhDetay";
    const bool head_export =
        GV().MerkezMi && pass.work.Tipi == ftIhracat && GetPrgParamBool("IHRACAT", "MERKEZDEFATURAOLUS");
    // The filter is left out for documents without a branch filter and for a head office export
    // under the switch. New rows still take the pass's branch through the defaults below.
    if (!SubeFiltresizMi(fat_.Ust) && !head_export)
      sql += " Where Sube_Kodu = " + QString::number(pass.branch);
    detail.SetSQL(sql);
    detail.Open();
    detail.DefaultDBValues = {"Sube_Kodu=" + QString::number(pass.branch)};
  }

  void PrepareCards() {
    QString error;
    // Each call fills the shared error text, which is listed before the abort, so the first
    // failure ends the run with its own reason.
    const auto check = [&](bool ok) {
      if (ok) return;
      fat_.FHata->Ekle(htAciklama, error);
      Abort();
    };
    check(KrediKayitlariOlustur(fat_, error, cards_.collections, false));
    check(FirmaKrediKayitlariOlustur(fat_, error, cards_.payments, false));
    // Unlike the two lists above, refunds are passed on only when there are some.
    if (cards_.refunds && !cards_.refunds->empty())
      check(IadeFirmaKrediKayitlariOlustur(fat_, error, cards_.refunds, false));
  }

  void SortLines() {
    const TAltFat kind = fat_.Ust.FtIrSip;
    if (fat_.Prm.SIRALAMA_TURU == u'G' || kind == afSProforma) return;
    // Lines of mixed parcels, or of a document with a linked warehouse record, keep the order they
    // were entered in.
    if (GV().Karma_Koli_Uygulamasi || BelgeyeBagliDepoKaydiVar(fat_)) return;
    // The range test covers the kinds from afAlTalep to afSatTeklif and so depends on the order of
    // the enumerators.
    const bool new_order =
        fat_.Yeni() && (kind == afASip || kind == afSSip || (kind >= afAlTalep && kind <= afSatTeklif));
    fat_.Kalemler().KalemleriSirala(stParametre, fat_.Kalemler().YedKlmList(), fat_.Prm.SIRALAMA_TURU,
                                    new_order, true);
  }

  // A sales invoice takes its waybills off those it no longer names, and onto those it names now.
  void LinkWaybills() {
    const TUstBilgiler& ust = fat_.Ust;
    if (!fat_.EskiIrsListe || !fat_.YeniIrsListe) return;
    const QString where = "\nWhere FtIrSip = '3'\nAnd Cari_Kodu = " + SQLQuotedStr(ust.Cari.Kod) +
                          "\nAnd sube_kodu = " + QString::number(fat_.SubeKodu());
    TXQuery& query = *fat_.FQuery;
    // The old links go before the new ones are set. In the reverse order, a waybill on both lists
    // would end up without its link.
    if (!fat_.Yeni() && !fat_.EskiIrsListe->isEmpty())
      query.Execute("Update FatuIrs\nSet S_Yedek1 = ''" + where +
                    InListCondition("FatIrs_No", *fat_.EskiIrsListe));
    if (fat_.YeniIrsListe->isEmpty()) return;
    const bool merge = GetPrgParamBool("FATURA", "IRSBAGLAVESIL");
    QStringList numbers;
    for (const QString& number : *fat_.YeniIrsListe) numbers << number.left(kNumberLength);
    // When merging, the waybill header also changes from kind '3' to 'A', so later statements that
    // look for '3' pass it by.
    query.Execute("Update FatuIrs\nSet S_Yedek1 = " + SQLQuotedStr(ust.FatIrs_No) +
                  (merge ? ",FTIRSIP = 'A'" : "") + where + InListCondition("FatIrs_No", numbers));
    if (!merge) return;
    const QString linked = SQLIsNull("L_Yedek9", ftInteger);
    const bool waybills_on_account = GetCachedQuery(PRM_SFATURA).Letter("IRS_CARI") == 'E';
    for (const QString& number : numbers) {
      // Saves the quantities in F_yedek3 and F_yedek4 and empties the originals in one statement,
      // which works because SQL evaluates the right-hand sides on the old row. With Sthar_Gcmik 8,
      // ExportMik 2 and no -1 link, F_yedek3 becomes 10 and both sources 0. A line linked with -1
      // takes its values from Sthar_Gcmik2 and KKMalF instead.
      query.Execute("Update Sthar Set F_yedek3 = (Case When " + linked +
                    " = -1 Then Sthar_Gcmik2 Else  Sthar_Gcmik + ExportMik End),F_yedek4 = (Case When " +
                    linked + " = -1 Then KKMalF Else  Sthar_MalFisk End),Sthar_Gcmik2 = (Case When " +
                    linked +
                    " = -1 Then 0 Else  Sthar_Gcmik2 End),Sthar_Gcmik = 0, ExportMik = 0, KKMalf=0, "
                    "Sthar_malfisk = 0,Sthar_Htur = 'N',Irsaliye_No = " +
                    SQLQuotedStr(ust.FatIrs_No) +
                    ",Sthar_Ftirsip = 'A'\nWhere Sthar_Ftirsip = '3'\nAnd FisNo = " + SQLQuotedStr(number) +
                    "\nAnd Sthar_Aciklama = " + SQLQuotedStr(ust.Cari.Kod) +
                    "\nAnd sube_kodu = " + QString::number(fat_.SubeKodu()));
      // Where waybills are on the account, each one's entry is addressed by module, kind '3',
      // number and account, joined and cut to 50 characters. A failure aborts the run.
      if (waybills_on_account &&
          !CariHareketDBOp(fat_.KSPCall(),
                           (ModulNoToPStr(kTradeModule) + "3" + number + ust.Cari.Kod).left(50),
                           ust.Cari.Kod))
        Abort();
    }
  }

  bool PassesRiskCheck() {
    // An approval in FRiskOnay lets the document through even when the check fails. Otherwise the
    // message adds the document to the customer's risk: 500 on top of 1200 shows 1700.
    if (DinamikRiskKontrol(fat_) || fat_.FRiskOnay) return true;
    const double total = fat_.Ust.GenelToplam;
    const auto amount = [this](double value) {
      return SayiFormatiOlustur(fat_.KDSVal[kdstTutar], false, true, value);
    };
    fat_.FHata->Ekle(htHata, Text(kRiskExceeded) + "\r\n\r\n" + Text(kDocumentTotal) + " " + amount(total) +
                                 "\r\n" + Text(kCustomerRisk) + " " + amount(fat_.FMusteriRisk) + "\r\n" +
                                 Text(kRiskTotal) + " " + amount(total + fat_.FMusteriRisk));
    return false;
  }

  // The received e-document that the document was entered from takes its number, whatever the run's result;
  // a failure fails the run, which then rolls back.
  bool LinkReceivedDocument() {
    const TAltFat kind = fat_.Ust.FtIrSip;
    // Applies to a purchase invoice with EFaturaVar, and to a purchase waybill or warehouse
    // receipt where EIRSALIYE is on; other documents count as success.
    const bool received =
        fat_.fFatnoLinkedEfatnoId >= 1 &&
        ((kind == afAFat && fat_.EFaturaVar) || ((kind == afAIrs || kind == afAmbarG) && fat_.Prm.EIRSALIYE));
    if (!received) return true;
    // Errors become a false result because this runs outside Run's own try; one that escaped would
    // skip the commit or rollback.
    try {
      EFaturaNoBagla(fat_);
      return true;
    } catch (const EAbort&) {
      fat_.FHata->Ekle(htHata, Text(kRunFailed));
    } catch (const Exception& error) {
      fat_.FHata->Ekle(htHata, Text(kRunFailed) + " " + error.Message());
    }
    return false;
  }

  // The links are part of the document: a failure fails the run, which then rolls back.
  bool WriteLinks() {
    if (fat_.Flagler.Has(fgIrsdenFata) || fat_.Flagler.Has(fgTopluFat)) return true;
    if (!fat_.FBelgeBagList || fat_.FBelgeBagList->isEmpty()) return true;
    try {
      const TUstBilgiler& ust = fat_.Ust;
      // The rows that name this document as target are deleted before the current list is written,
      // so saving again neither doubles links nor keeps dropped ones.
      TXQuery().Execute("DELETE FROM TBLBELGEBAGLANTI WHERE HEDEF_BELGE_NO=" + SQLQuotedStr(ust.FatIrs_No) +
                        " AND HEDEF_CARIKODU=" + SQLQuotedStr(ust.Cari.Kod) +
                        " AND HEDEF_BELGE_TIPI=" + SQLQuotedStr(KindLetter(ust.FtIrSip)));
      if (BelgeBaglantilariniYaz(fat_)) return true;
      fat_.FHata->Ekle(htHata, Text(kRunFailed));
      return false;
    } catch (const EAbort&) {
      fat_.FHata->Ekle(htHata, Text(kRunFailed));
    } catch (const Exception& error) {
      fat_.FHata->Ekle(htHata, Text(kRunFailed) + " " + error.Message());
    }
    return false;
  }

  void SendNotices() {
    TUstBilgiler& ust = fat_.Ust;
    TotalsDocument lent = EngineTotalsDocument(fat_);
    const bool mail = DocumentTotals(lent).IsAkisiPostasiGonderilirMi();
    if (!fat_.SiparisOnay() && !fat_.Flagler.Has(fgIgnoreEPosta) && mail) {
      if (ust.FtIrSip == afLokalDepo) {
        QStringList sent;
        for (const auto& line : fat_.Kalemler().KlmList()) {
          // One pair of notices goes out per item and receiving warehouse, using the first line
          // that has the pair. Two lines of item X into warehouse 5 share the key "X-5".
          const QString key = QString(line->STra_KOD) + "-" + QString::number(line->Gir_Depo_Kodu);
          if (sent.contains(key)) continue;
          sent << key;
          BelgeBildirimleriGonder(fat_, line.get(), kCustomerNoticeEvent, false);
          BelgeBildirimleriGonder(fat_, line.get(), BildirimOlayKodu(fat_, false), false);
        }
        FaturaBasimDllBirak();
      } else {
        BelgeBildirimleriGonder(fat_, nullptr, kCustomerNoticeEvent, false);
        BelgeBildirimleriGonder(fat_, nullptr, BildirimOlayKodu(fat_, false), false);
      }
      // Lies inside the mail condition, so with notices off no collection receipt is printed or
      // mailed from here.
      if (KrediKartiVar(ust, fat_.Prm) && !fat_.Flagler.Has(fgKavOpen)) {
        if (fat_.TahsilatBasim) TahsilatMakbuzuYazdir(fat_);
        TahsilatMakbuzuEPosta(fat_);
      }
    }
    // Outside the mail condition above: a sales order sends it even when the other notices are
    // off.
    if (ust.FtIrSip == afSSip) SiparisSevkBildirimi(fat_);
  }

  TGnlFat& fat_;
  TFaturaDocNumber* controller_;
  bool own_transaction_;
  const PostingCardLists& cards_;
};

}  // namespace

PostingPass::PostingPass(TGnlFat& fat, TFaturaDocNumber* controller, const PostingCardLists& cards)
    : fat(fat), controller(controller), cards(cards) {}
// Defined here because the header only declares TXQuery, and destroying the unique_ptr needs the
// complete type.
PostingPass::~PostingPass() = default;

bool HesaplaraIsle(TGnlFat& fat, TFaturaDocNumber* DN, bool transaction, const PostingCardLists& cards) {
  return PostingRun(fat, DN, transaction, cards).Run();
}

bool HesaplaraOtoIsle(TGnlFat& fat, bool transaction) {
  TFaturaDocNumber controller(fat.HataForm());
  return HesaplaraIsle(fat, &controller, transaction);
}
