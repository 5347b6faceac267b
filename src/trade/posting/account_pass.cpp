/*
 * Carries one posting pass through a fixed order: removal, current account with points, due rows,
 * voucher and cards, cash. The removal judges by the stored header fat.EskiUst and clears
 * rewrite_account or rewrite_cash where nothing relevant changed; the later writers read those
 * flags, so it has to run first. Reference keys made of kind, number and customer tie a document
 * to the rows written for it. A failed step throws, so the steps after it do not run.
 */
#include <array>
#include <cmath>

#include "controls/dialogs/error_list.h"
#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/business/current_account.h"
#include "core/modules/integration_record.h"
#include "core/modules/module_object.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"
#include "finance/accounting/provider.h"
#include "finance/accounting/provider_factory.h"
#include "platform/base/exception.h"
#include "trade/documents/account_postings.h"
#include "trade/documents/cash_postings.h"
#include "trade/engine/document.h"
#include "trade/library/document_kinds.h"
#include "trade/library/document_switches.h"
#include "trade/library/posting_support.h"
#include "trade/lines/document_lines.h"
#include "trade/posting/card_postings.h"
#include "trade/posting/document_predicates.h"
#include "trade/posting/document_rules.h"
#include "trade/posting/posting_pass.h"
#include "trade/posting/posting_run.h"
#include "trade/posting/voucher_call.h"
#include "trade/totals/document_totals.h"
#include "trade/totals/due_rows.h"
#include "trade/totals/engine_totals.h"
#include "trade/voucher/voucher.h"

// The account postings of a pass: the stored document's old movements are taken back, and its current
// account, points, due rows, card records, voucher and cash are written anew where anything they depend on
// changed.

namespace {

constexpr int kTradeModule = 1;
constexpr int kReferenceKeyLength = 50;

bool Yes(QChar letter) { return letter == u'E'; }
bool IsInvoice(TAltFat kind) { return kind == afSFat || kind == afAFat; }
bool IsOrder(TAltFat kind) { return kind == afASip || kind == afSSip; }
bool IsWarehouse(TAltFat kind) {
  return kind == afDepo || kind == afLokalDepo || kind == afAmbarG || kind == afAmbarC;
}
bool OpenReturnOrExport(TFatTip type) {
  return type == ftAcik || type == ftIade || type == ftZIade || type == ftIhracat;
}

// Rows are removed and updated by this text, so it must come out the same as when they were
// written. The cut at 50 characters takes from the end, where the customer code stands.
QString Key(const QString& letters, const QString& number, const QString& customer) {
  return (ModulNoToPStr(kTradeModule) + letters + number + customer).left(kReferenceKeyLength);
}
QString DocumentKey(const TUstBilgiler& h) {
  return SiparisIslemMi(h) ? Key(QString("S") + KindLetter(h.FtIrSip), h.FatIrs_No, h.Cari.Kod)
                           : Key(KindLetter(h.FtIrSip), h.FatIrs_No, h.Cari.Kod);
}
// An order on account has two movements, and this keys the second one: same letters and number as
// DocumentKey, but with the customer in Siparis.ChKod.
QString OrderKey(const TUstBilgiler& h) {
  return Key(QString("S") + KindLetter(h.FtIrSip), h.FatIrs_No, h.Siparis.ChKod);
}
QString WaybillKey(const TUstBilgiler& h) { return Key("3", h.FatIrs_No, h.Cari.Kod); }

// A waybill that posts to the current account by the parameters and the export rule.
bool WaybillOnAccount(const TUstBilgiler& h, const PARAM& prm, const TFlagler& flags, bool with_kind_20) {
  const bool waybill = h.FtIrSip == afSIrs || h.FtIrSip == afAIrs || (with_kind_20 && h.FtIrSip == afSBirIrs);
  return waybill && Yes(prm.IRS_CARI) && !flags.Has(fgIrsdenFata) && IrsIhrCariIsleVarmi(h.Tipi, h.FtIrSip);
}

// The header agrees with the stored one in what the current-account rows depend on.
bool SameForAccount(const TUstBilgiler& a, const TUstBilgiler& b) {
  // Totals are compared exactly, so even a difference in the last decimal leads to a rewrite.
  return a.GenelToplam == b.GenelToplam && a.FatIrs_No == b.FatIrs_No && a.Cari.Kod == b.Cari.Kod &&
         a.Tarih == b.Tarih && a.OdemeTarihi == b.OdemeTarihi && a.Tipi == b.Tipi &&
         a.Pla_Kodu == b.Pla_Kodu && a.Proje_Kodu == b.Proje_Kodu &&
         a.AcikFaturaTahsilat == b.AcikFaturaTahsilat;
}
bool SameForCash(const TUstBilgiler& a, const TUstBilgiler& b) {
  // Unlike the account test, this one looks at the integration date and the cash code, and ignores
  // the project code.
  return a.GenelToplam == b.GenelToplam && a.FatIrs_No == b.FatIrs_No && a.Cari.Kod == b.Cari.Kod &&
         a.Tarih == b.Tarih && a.OdemeTarihi == b.OdemeTarihi && a.Tipi == b.Tipi &&
         a.Pla_Kodu == b.Pla_Kodu && a.Entegre_Trh == b.Entegre_Trh && a.KasaKodu == b.KasaKodu &&
         a.AcikFaturaTahsilat == b.AcikFaturaTahsilat;
}

// Without a host, a document whose special code 2 is "X" keeps its current account in the company named
// DENEME: while it lives the session's datasets go there, and it points them back in every outcome.
class TestCompany {
 public:
  // The decision is kept in on_, so the destructor restores exactly when the constructor switched,
  // even if the header changes in between.
  explicit TestCompany(bool wanted) : on_(wanted && DocumentTotals::HostsuzCalisiyor()) {
    if (!on_) return;
    TBasisClass& session = Session();
    // The names must be saved before SetDataBaseName, as they are what the destructor puts back.
    saved_ = {session.DataBaseName, session.DB_UserName, session.DB_PassWord};
    session.SetDataBaseName(kTestCompanyName);
  }
  ~TestCompany() {
    if (!on_) return;
    TBasisClass& session = Session();
    session.DataBaseName = saved_[0];
    session.DB_UserName = saved_[1];
    session.DB_PassWord = saved_[2];
  }
  // A copy would restore the session a second time, possibly in the middle of another object's
  // life.
  TestCompany(const TestCompany&) = delete;
  TestCompany& operator=(const TestCompany&) = delete;

 private:
  static constexpr char kTestCompanyName[] = "DENEME";
  bool on_;
  std::array<QString, 3> saved_;
};

// Returns false or leaves through Abort, so callers can ignore the result. The error is taken by
// reference because the call in the neighbouring argument fills it; a copy could be made before
// that call has run.
bool CardFailed(TGnlFat& fat, bool ok, const QString& error) {
  if (ok) return false;
  fat.FHata->Ekle(htAciklama, error);
  Abort();
}

}  // namespace

// Logs either outcome to the error list and then throws on failure, so code after a step can rely
// on its success. Message numbers come as a pair, success first, such as 1549 and 1550.
void PostingStep(TGnlFat& fat, bool ok, int success, int failure) {
  fat.FHata->EkleOK(ok, GetModulMessageText(success, kTradeModule),
                    GetModulMessageText(failure, kTradeModule));
  if (!ok) throw Exception(GetModulMessageText(failure, kTradeModule));
}

// Whether the header posts to the current account: for the removal the stored one, else the pass's.
bool PostingPass::PostsToAccount(bool for_removal) const {
  const TUstBilgiler& h = for_removal ? fat.EskiUst : work;
  const PARAM& prm = fat.Prm;
  // True when the document type by itself gives no reason to post. The comparison with afSIrs
  // relies on the order of the TAltFat values, so a kind inserted there changes the outcome.
  const bool no_invoice_type =
      for_removal ? h.FtIrSip >= afSIrs || h.Tipi == ftYurtici || h.Tipi == ftYurtDisi
                  : !OpenReturnOrExport(h.Tipi) || h.FtIrSip >= afSIrs || fat.Flagler.Has(fgSeriBakma);
  const bool order_on_account = IsOrder(h.FtIrSip) && h.Yedek == u'S';
  const bool special_transport = TGnlFat::OzelNakliyeVarmi(prm, h.FtIrSip);
  if (for_removal) {
    const bool warehouse_on_account =
        Yes(prm.DEP_TRANS_CARIYE) && !fat.Flagler.Has(fgIrsdenFata) && pass == 0;
    // Read the negation as a list of reasons: one of the five being true is enough for the old
    // movements to be taken back.
    return !(no_invoice_type && !WaybillOnAccount(h, prm, fat.Flagler, true) && !order_on_account &&
             !special_transport && !warehouse_on_account);
  }
  // A warehouse transfer posts by this parameter in pass 0; in pass 1 it has to qualify by the
  // reasons below.
  if (h.FtIrSip == afDepo && pass == 0 && Yes(prm.DEP_TRANS_CARIYE)) return true;
  const bool waybill = (h.FtIrSip == afSIrs || h.FtIrSip == afAIrs || h.FtIrSip == afSBirIrs) &&
                       Yes(prm.IRS_CARI) && h.Tipi != ftKapali && IrsIhrCariIsleVarmi(h.Tipi, h.FtIrSip);
  // Again one reason is enough. The flag fgIrsdenFata is a reason of its own unless the type is
  // ftKapali: with the flag set, an ftAcik document posts even when no other test holds.
  return !(no_invoice_type && !KapaliFaturaCariyeYaz(h, prm) && !order_on_account &&
           (!fat.Flagler.Has(fgIrsdenFata) || h.Tipi == ftKapali) && !waybill && !special_transport);
}

void PostingPass::PostAccounts() {
  RemoveOldMovements();
  PostCurrentAccount();
  WriteDueRows();
  // The condition is the one that sends the current account to the other company through
  // TestCompany. Such a document gets its account movements and due rows, but no voucher, card
  // records or cash.
  if (!(work.Kod2 == u'X' && DocumentTotals::HostsuzCalisiyor())) {
    PostVoucherAndCards();
    PostCash();
  }
}

void PostingPass::RemoveOldMovements() {
  const TUstBilgiler& old = fat.EskiUst;
  // Leaving here also skips the cash part below and keeps both rewrite flags as they were.
  if (!Onaylandimi(fat.Yeni(), old) || !PostsToAccount(true)) return;
  // Clearing the flag spares the removal here and the new posting in PostCurrentAccount together.
  // Clearing it for just one of them would double the movements or lose them.
  if (Yes(fat.Prm.CariEditSilme) && SameForAccount(old, fat.Ust)) rewrite_account = false;
  if (rewrite_account && (IsWarehouse(old.FtIrSip) || old.Tipi == ftKapali || OpenReturnOrExport(old.Tipi) ||
                          KapaliFaturaCariyeYaz(old, fat.Prm) || old.Yedek == u'S' || IsOrder(old.FtIrSip))) {
    // The stored special code decides, because the old rows lie where the old header sent them;
    // PostCurrentAccount asks the new one. The switch ends with this block, before the cash is
    // handled.
    const TestCompany test_company(old.Kod2 == u'X');
    const bool special_transport = TGnlFat::OzelNakliyeVarmi(fat.Prm, old.FtIrSip);
    // With special transport the movement belongs to the customer in TesCari, while the key is
    // still built from Cari.
    const QString customer = special_transport ? QString(old.TesCari.Kod) : QString(old.Cari.Kod);
    // The key comes from the stored header, so an edit that changes the number or the customer
    // still finds the earlier rows.
    PostingStep(fat, CariHareketDBOp(fat.KSPCall(), DocumentKey(old), customer), 1549, 1550);
    if (SiparisIslemMi(old))
      PostingStep(fat, CariHareketDBOp(fat.KSPCall(), OrderKey(old), old.Siparis.ChKod), 1549, 1550);
    if (GetPrgParamBool("FATURA", "IRS_IHR_CARI_ISLE") && old.FtIrSip == afSBirIrs)
      PostingStep(fat, CariHareketDBOp(fat.KSPCall(), WaybillKey(old), old.Cari.Kod), 1549, 1550);
  }
  if (Yes(fat.Prm.CariEditSilme) && SameForCash(old, fat.Ust)) rewrite_cash = false;
  // Cash is taken back by passing the old total with its sign turned. An edit from 250 to 300
  // passes -250 here and 300 in PostCash.
  if (rewrite_cash && IsInvoice(fat.Ust.FtIrSip) && (old.Tipi == ftKapali || old.Tipi == ftMuhtelIf))
    PostingStep(fat, KasaHareketiYaz(fat, old.KasaKodu, old.FatIrs_No, -old.GenelToplam), 1551, 1552);
}

void PostingPass::PostCurrentAccount() {
  if (!rewrite_account || !PostsToAccount(false)) return;
  const TestCompany test_company(work.Kod2 == u'X');
  TUstBilgiler& ust = fat.Ust;
  const TUstBilgiler& old = fat.EskiUst;
  QString waybill_number;
  // The stored header supplies the waybill number when the document grew out of that waybill.
  // Otherwise an invoice takes it from its first line, with the count tested first because an
  // invoice may have no lines.
  if ((fat.Flagler.Has(fgIrsdenFata) && (old.FtIrSip == afSIrs || old.FtIrSip == afAIrs)) ||
      (fat.Flagler.Has(fgDekIhrIth) && old.FtIrSip == afSBirIrs))
    waybill_number = old.FatIrs_No;
  else if (IsInvoice(ust.FtIrSip) && fat.Kalemler().KalemAdedi() > 0)
    waybill_number = fat.Kalemler().IlkKalem().Irsaliyeno;

  const bool order_on_account = SiparisIslemMi(ust);
  // Splitting needs the switch and a special code that matches Kod1 or Kod2. An order on account
  // is excluded, since it already posts a pair of movements.
  const bool split = Yes(fat.Prm.KDV_AYRILSIN) &&
                     (fat.Prm.KDV_OZEL_KODU == work.Kod1 || fat.Prm.KDV_OZEL_KODU == work.Kod2) &&
                     !order_on_account;
  const double total = ust.GenelToplam, currency_total = ust.DovizTut, vat = ust.KDV,
               currency_vat = ust.DovizKdvTut;
  // The amounts to post are handed over by changing fat.Ust itself, so these four must be put back
  // after success and before a rethrow. Otherwise the due rows and the voucher would start from a
  // partial or negated total.
  const auto restore = [&] {
    ust.GenelToplam = total;
    ust.DovizTut = currency_total;
    ust.KDV = vat;
    ust.DovizKdvTut = currency_vat;
  };
  try {
    const auto post = [&](const QString& key, const TUstBilgiler* header, const QString& account,
                          bool without_vat, bool vat_alone) {
      PostingStep(fat,
                  CariHareketleriYaz(fat, {.reference_key = key,
                                           .number_text = waybill_number,
                                           .header = header,
                                           .account = account,
                                           .due_rows = true,
                                           .without_vat = without_vat,
                                           .vat_alone = vat_alone}),
                  1553, 1554);
    };
    if (!split) {
      // For these two export types the taxes stay out of the customer's movement: a total of 1300
      // with 200 VAT and 100 OTV posts 1000.
      if (TecilTerkinFaturasiMi(ust, fat.Prm) &&
          (ust.Exporttype == ftIhrKayit || ust.Exporttype == ftIhrKurFarki)) {
        ust.GenelToplam -= ust.KDV + ust.OTV;
        ust.DovizTut -= ust.DovizKdvTut + ust.DovizOtvTut;
      }
      // This comes after the deduction and replaces its result; the currency total is left alone.
      if (fat.Flagler.Has(fgTopluFat) && fat.Flagler.Has(fgIthalat)) ust.GenelToplam = ust.Ithalat.TLFob;
      TotalsDocument lent = EngineTotalsDocument(fat);
      // The totals are taken after the adjustments above, so the test sees the amount about to be
      // posted. A gift document with points is posted even when that test says no, because
      // PostPoints needs a movement to write on.
      if (DocumentTotals(lent).CariHareketiYazilirMi() || (fat.Hediye && PuanToplami(fat, fat.Hediye) != 0)) {
        // An order on account moves its total between two customers: an order of 500 posts -500 to
        // Cari.Kod here and 500 to Siparis.ChKod below.
        if (order_on_account) ust.GenelToplam = -ust.GenelToplam;
        // In the second pass a transfer waybill posts from the pass's own header, and the sales
        // parameters decide. When they say no, nothing is posted and the branches below are not
        // tried.
        if (pass == 1 && fat.Ust.FtIrSip == afAIrs && fat.Flagler.Has(fgTransIrs)) {
          if (Yes(SalesParameters().IRS_CARI)) post(DocumentKey(work), &work, {}, false, false);
        } else if (GetPrgParamBool("FATURA", "IRS_IHR_CARI_ISLE") && old.FtIrSip == afSBirIrs) {
          post(WaybillKey(ust), &ust, {}, false, false);
        } else {
          post(DocumentKey(ust), &ust, {}, false, false);
        }
        if (order_on_account) {
          const QString customer = ust.Cari.Kod;
          // The writer gets its customer from the header, so the code is swapped for one call.
          // restore does not cover it, hence the separate catch that puts it back before the
          // exception goes on.
          ust.Cari.Kod = work.Siparis.ChKod;
          ust.GenelToplam = -ust.GenelToplam;
          try {
            post(OrderKey(work), &ust, {}, false, false);
          } catch (...) {
            ust.Cari.Kod = customer;
            throw;
          }
          ust.Cari.Kod = customer;
        }
      }
    } else {
      ust.KDV += ust.Fat_AltM[1];
      // The total divided by the currency total gives the exchange rate: 3200 over 100 is 32, so a
      // VAT of 640 becomes 20. Without a currency total there is no rate, and the stored currency
      // VAT stays.
      if (ust.DovizTut != 0) ust.DovizKdvTut = ust.KDV / (ust.GenelToplam / ust.DovizTut);
      const bool tax_apart = Yes(fat.Prm.Otv_Ayrilsin);
      // The parts must add up to the full total: 1300 with 200 VAT and 100 OTV gives 1000, 200 and
      // 100. With Otv_Ayrilsin off, the base is 1100 and holds the OTV.
      const double base = ust.GenelToplam - ust.KDV - (tax_apart ? ust.OTV : 0);
      const double currency_base = ust.DovizTut - ust.DovizKdvTut - (tax_apart ? ust.DovizOtvTut : 0);
      // The parts of a split share this one key; the VAT and OTV parts differ from the base by
      // their account.
      const QString key = DocumentKey(ust);
      const double full_vat = ust.KDV, full_currency_vat = ust.DovizKdvTut;
      if (base != 0) {
        ust.GenelToplam = base;
        ust.DovizTut = currency_base;
        post(key, &ust, {}, true, false);
      }
      // For such an invoice just the base is posted; neither VAT nor OTV gets a movement.
      if (!TecilTerkinFaturasiMi(ust, fat.Prm)) {
        const QString vat_account = KdvCariKoduOlustur(ust, fat.Prm);
        if (full_vat != 0) {
          ust.GenelToplam = full_vat;
          ust.DovizTut = full_currency_vat;
          post(key, &ust, vat_account, true, true);
        }
        if (tax_apart && ust.OTV != 0) {
          ust.GenelToplam = ust.OTV;
          ust.DovizTut = ust.DovizOtvTut;
          post(key, &ust, vat_account, false, false);
        }
      }
    }
  } catch (...) {
    restore();
    throw;
  }
  restore();
  // Points go last because they update a movement that must already exist. The call is still
  // within the life of test_company, so it reaches the same company as the movements.
  PostPoints();
}

// The first movement of an invoice carries its points: given away on a gift sale and on a purchase, earned
// otherwise.
void PostingPass::PostPoints() {
  if (!IsInvoice(fat.Ust.FtIrSip)) return;
  const double points = PuanToplami(fat, fat.Hediye);
  if (points == 0) return;
  // Equality covers four cases: a gift sale and an ordinary purchase get the minus sign, an
  // ordinary sale and a gift purchase do not.
  const bool negative = (fat.Ust.FtIrSip == afSFat) == fat.Hediye;
  fat.FQuery->Close();
  TXQuery update;
  // The lowest record number under the key is taken as the first movement, so the points are
  // stored once even when a split wrote several. With no row, MIN yields NULL and nothing is
  // updated.
  update.Execute("UPDATE CAHAR SET F_YEDEK1 = " + QString(negative ? "-" : "") + FloatToSQLStr(points) +
                 " WHERE INC_KEY_NUMBER IN (SELECT MIN(INC_KEY_NUMBER) FROM CAHAR WHERE Ent_ref_key = " +
                 SQLQuotedStr(DocumentKey(fat.Ust)) + ")");
}

// Waybills, orders, requests and offers keep due rows of their own; invoices have them from the
// current-account writer. The rows add up to the total to the last decimal.
void PostingPass::WriteDueRows() {
  const TUstBilgiler& ust = fat.Ust;
  const TAltFat kind = ust.FtIrSip;
  const bool waybill = kind == afSIrs || kind == afAIrs;
  // With IRS_CARI off, a waybill qualifies unless it is ftKapali; with it on, the export rule
  // decides. An order on account is left out. The last range relies on the order of the TAltFat
  // values from afAlTalep to afSatTeklif.
  const bool wanted = (waybill && !Yes(fat.Prm.IRS_CARI) && ust.Tipi != ftKapali) ||
                      (waybill && Yes(fat.Prm.IRS_CARI) && IrsIhrCariIsleVarmi(ust.Tipi, kind)) ||
                      (IsOrder(kind) && !SiparisIslemMi(ust)) || (kind >= afAlTalep && kind <= afSatTeklif);
  if (!wanted) return;
  std::vector<TFatuVade> rows = DueRowsOf(fat);
  TXQuery query;
  for (const TFatuVade& row : rows)
    if (!FatuVadeInsert(fat, query, row, !fat.VadeTop.IsEmpty() && pass == 1)) Abort();
}

void PostingPass::CheckReferences() {
  const PARAM& prm = fat.Prm;
  if (fat.Flagler.Has(fgEfatura)) return;
  const bool services = Yes(prm.c_yedek1) && IsInvoice(fat.Ust.FtIrSip);
  if (!services && !Yes(prm.RefSor)) return;
  for (const auto& line : fat.Kalemler().KlmList()) {
    const bool service = HizmetKoduMu(line->STra_KOD);
    const bool no_account = QString(line->MuhasebeKodu).trimmed().isEmpty();
    const bool no_reference = QString(line->ReferansKodu).trimmed().isEmpty();
    // A service line needs an account code of its own, while a stock line passes with either an
    // account or a reference code. With both switches on, a blank account and reference R1 is
    // accepted for stock but refused for a service with 1555. Codes made of spaces count as blank,
    // and the first refused line ends the pass.
    int refused = 0;
    if (Yes(prm.c_yedek1) && service && no_account)
      refused = 1555;
    else if (Yes(prm.RefSor) && !service && no_account && no_reference)
      refused = 1556;
    if (refused == 0) continue;
    fat.FHata->Ekle(htHata, GetModulMessageText(refused, kTradeModule, QString(line->STra_KOD),
                                                QString(line->MuhasebeKodu), QString(line->ReferansKodu)));
    Abort();
  }
}

void PostingPass::PostVoucherAndCards() {
  const TUstBilgiler& ust = fat.Ust;
  const TAltFat kind = ust.FtIrSip;
  const bool order_on_account = SiparisIslemMi(ust);
  const bool waybill_to_accounting = kind == afAIrs && fat.Flagler.Has(fgAlisIrsMuh);
  const bool warehouse_to_accounting = IsWarehouse(kind) && kind != afLokalDepo &&
                                       GV().Ent_F.depo_trans_ent &&
                                       !(fat.Flagler.Has(fgSipIrsFat) && fat.Flagler.Has(fgYeni));
  // Kinds before afSIrs go straight on; the others need one of the listed reasons to reach
  // accounting.
  if (kind >= afSIrs && !fat.Flagler.Has(fgIrsdenFata) && !order_on_account && !waybill_to_accounting &&
      !warehouse_to_accounting)
    return;

  // Checked before the old voucher is touched or a card record is written, so a refusal stops the
  // pass ahead of both.
  CheckReferences();
  // May be null when there is no accounting integration. The card records below are still handled
  // then, with old_found left false.
  std::unique_ptr<TBaseARProvider> provider = VoucherProvider(fat);
  bool old_found = false;
  const bool stored = Onaylandimi(fat.Yeni(), fat.EskiUst);
  if (provider && stored && (pass == 0 || IsWarehouse(kind)) &&
      (IsWarehouse(kind) || IsInvoice(kind) || order_on_account || waybill_to_accounting)) {
    // Options are set ahead of ProcessOldRecord so that they are in force when it runs. The second
    // pass of a warehouse transfer processes no old record; it sets ForSecondRec and just asks
    // whether one was found.
    if (kind == afDepo && pass == 1) provider->ForSecondRec = true;
    if (order_on_account) provider->ProcessOldRecord(OrderKey(fat.EskiUst));
    if (!(kind == afDepo && pass == 1)) {
      if (kind == afDepo) provider->GetWithoutGuid = true;
      provider->ProcessOldRecord(DocumentKey(fat.EskiUst));
    }
    old_found = provider->GetOldRecFound();
  }
  const QString key = DocumentKey(ust);

  if (!fat.Flagler.Has(fgKasayaIsleme)) {
    QString error;
    // A POS document has its card records created first, so that the processing call after it
    // finds them.
    if (PosBelgesiMi(fat)) CardFailed(fat, KrediKayitlariOlustur(fat, error, cards.collections, true), error);
    CardFailed(fat, KrediKayitlariIsle(fat, error, old_found, provider.get()), error);
    const TUstBilgiler& old = fat.EskiUst;
    const bool stored_sale_card =
        old.FtIrSip == afSFat && ((old.Tipi == ftKapali && Yes(fat.Prm.HIZLITAHSILAT)) ||
                                  (old.Tipi == ftMuhtelIf && Yes(fat.Prm.MuhtelifHizliTahsilat)));
    // When an edit changes the type of a sale that was stored with card collection, say from
    // ftKapali to ftAcik with HIZLITAHSILAT on, the earlier card records no longer belong to it
    // and are cancelled.
    if (stored && kind == afSFat && stored_sale_card && ust.Tipi != old.Tipi)
      CardFailed(fat, KrediKayitlariIptal(fat, error, false), error);
    CardFailed(fat, FirmaKrediKayitlariIsle(fat, error, old_found, provider.get()), error);
    // The purchase side mirrors this with HIZLIODEME for the closed type; the mixed type shares
    // its switch with sales.
    const bool stored_firm_card =
        old.FtIrSip == afAFat && ((old.Tipi == ftKapali && Yes(fat.Prm.HIZLIODEME)) ||
                                  (old.Tipi == ftMuhtelIf && Yes(fat.Prm.MuhtelifHizliTahsilat)));
    if (stored && kind == afAFat && stored_firm_card && ust.Tipi != old.Tipi)
      CardFailed(fat, FirmaKrediKayitlariIptal(fat, error, false), error);
    if (cards.refunds) CardFailed(fat, IadeFirmaKrediKayitlariIsle(fat, error, provider.get()), error);
  }

  if (provider) {
    if (kind == afDepo) {
      provider->MahsupKapatma = true;
      provider->GetWithoutGuid = true;
    }
    // Printing is left to the first pass, and only when a controller is present.
    if (pass == 1 || !controller) provider->CanDoPrint = false;
  }
  // Without a provider there is no accounting integration, and so no voucher to make, nor one to list as
  // made.
  if (!provider) return;
  // By now old_found and the provider's options must be settled, since both voucher makers receive
  // them. An order on account has its own maker, which needs neither the key nor the direction.
  const bool posted = order_on_account
                          ? SiparisMuhasebeKaydi(fat, old_found, *provider)
                          : MuhasebeFisOlustur(fat, {.direction = direction,
                                                     .accounting_detail = accounting_detail.get(),
                                                     .old_voucher_found = old_found,
                                                     .reference_key = key,
                                                     .second_pass = pass == 1,
                                                     .other_branch = pass == 1 && kind == afDepo,
                                                     .provider = provider.get()});
  PostingStep(fat, posted, 1557, 1558);
}

void PostingPass::PostCash() {
  const TUstBilgiler& ust = fat.Ust;
  // rewrite_cash is false when the removal found the cash data unchanged; the old entry was then
  // not reversed, and writing again would count it twice.
  if (!rewrite_cash || !(IsInvoice(ust.FtIrSip) || fat.Flagler.Has(fgIrsdenFata))) return;
  // The same two types are reversed in RemoveOldMovements, so a change to this list has to be made
  // there too.
  if (ust.Tipi != ftKapali && ust.Tipi != ftMuhtelIf) return;
  PostingStep(fat, KasaHareketiYaz(fat, work.KasaKodu, work.FatIrs_No, work.GenelToplam), 1559, 1560);
}
