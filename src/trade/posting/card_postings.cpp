/*
 * Builds, posts and cancels the card records of a trade document through three card objects held
 * in the engine: FKKObject for collections, FirmaKKObject for company cards and FirmaKKIadeObject
 * for company-card refunds. Building copies the document header and its lines into the object;
 * posting later relies on that stored input, so it has to come second. For point-of-sale documents
 * building may stop after the copy, unless the caller passes `now`. Cancelling a collection or
 * company-card payment refreshes the header data but keeps the lines the object already holds.
 * Object work runs inside Guarded, which turns a failure into a false answer with a message.
 */
#include "trade/posting/card_postings.h"

#include "controls/dialogs/error_list.h"
#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "database/dataset/xquery.h"
#include "platform/base/exception.h"
#include "trade/engine/document.h"
#include "trade/posting/document_predicates.h"
#include "trade/totals/card_refunds.h"
#include "trade/totals/document_guards.h"

namespace {

constexpr int kTradeModule = 1;
constexpr int kNoCollectionLines = 3116;

// Only a capital E counts as yes; a blank, a null character or a lower-case letter is a no.
bool Yes(QChar letter) { return letter == u'E'; }

// Runs a card object's work; its failure becomes the caller's message.
template <typename Work>
bool Guarded(QString& error, Work&& work) {
  try {
    work();
    return true;
  } catch (const EAbort&) {
    throw;
  } catch (const Exception& failure) {
    error = failure.Message();
    return false;
  }
}

// A purchase return whose collection may stay empty.
bool PurchaseReturnWithoutCollection(const TUstBilgiler& ust) {
  return ust.FtIrSip == afAFat && (ust.Tipi == ftIade || ust.Tipi == ftZIade) &&
         GetPrgParamBool("FATURA", "ALISIADETAHSILSEC");
}

// Refills the document fields of the object's input and replaces its line list. InputARP,
// EntegBulundu and CariIncKeyNoList are not touched here; the posting and closing functions set
// them. The order matters: the fiscal slip block near the end overwrites GibBelgeNo and
// GibBelgeTarih set above it.
void FillInput(const TGnlFat& fat, TKKObject& object, const std::vector<TTahsilatList>& lines) {
  const TUstBilgiler& ust = fat.Ust;
  TKrediObjInputRec& input = object.FSourceObj.FInputRec;
  input.KaynakMdl = kmFatura;
  input.KsKodu = ust.KasaKodu;
  input.CKod = ust.Cari.Kod;
  input.BelgeNo = ust.FatIrs_No;
  input.BelgeTarih = ust.Tarih;
  input.FKDSVal = fat.KDSVal;
  input.Entegrefkey = BelgeEntegrefkey(ust);
  input.OnayTipi = ust.OnayTipi.isNull() ? QString() : QString(ust.OnayTipi);
  input.OnayNum = ust.OnayNum;
  input.GibBelgeNo = ust.Gib_Fatirs_No;
  input.IadeMi = ust.Tipi == ftIade;
  if (GetPrgParamBool("EDEFTER", "FATURA_KAYIT_TARIHI_KULLANILSIN"))
    input.GibBelgeTarih = ust.Tarih;
  else
    // A document without an actual date gives its own (a date counts from the second day of the calendar).
    input.GibBelgeTarih = ust.FiiliTarih > 2 && ust.FiiliTarih != ust.Tarih ? ust.FiiliTarih : ust.Tarih;

  const QString flag = ust.SipIrsFatFlag;
  // An empty flag or a null character is read as a blank, so at(0) is never taken from an empty
  // string.
  const QChar z = flag.isEmpty() || flag.at(0).isNull() ? QChar(' ') : flag.at(0);
  const bool pos_receipt = fat.Flagler.Has(fgPosFisi);
  // Either the Z flag or a receipt makes this a Z report, and the receipt takes precedence for the
  // number: with both present, ZRaporBelgeNo comes from ZRaporNo and not from Gib_Fatirs_No.
  input.ZRaporu = z == u'Z' || pos_receipt;
  if (pos_receipt)
    input.ZRaporBelgeNo = ust.ZRaporNo;
  else if (z == u'Z')
    input.ZRaporBelgeNo = ust.Gib_Fatirs_No;

  // The flag alone is not enough; OkcBilgisiKullanilir must agree before the slip's number, type
  // and date replace those of the document.
  const bool slip = fat.Flagler.Has(fgOkcBilgi) && OkcBilgisiKullanilir(fat);
  input.OKCBelge = z == u'Z' || slip;
  if (slip) {
    input.GibBelgeNo = fat.Ek.OKCFisno;
    input.OKCBelgeTuru = fat.Ek.OKCFisTip;
    input.GibBelgeTarih = fat.Ek.OKCTarih;
  }
  object.FSourceObj.FInputList = lines;
}

// Nothing that the current account depends on changed in this edit.
bool AccountUnchanged(const TGnlFat& fat) {
  // A yes in CariEditSilme is a condition too, so with that parameter off the answer is false even
  // for an identical header. The posting functions use a true answer only to clear
  // FaturaCaridenSilindi; a false one leaves the mark as it was.
  const TUstBilgiler& old = fat.EskiUst;
  const TUstBilgiler& ust = fat.Ust;
  return old.GenelToplam == ust.GenelToplam && old.FatIrs_No == ust.FatIrs_No &&
         old.Cari.Kod == ust.Cari.Kod && old.Tarih == ust.Tarih && old.OdemeTarihi == ust.OdemeTarihi &&
         old.Tipi == ust.Tipi && old.Pla_Kodu == ust.Pla_Kodu && old.Entegre_Trh == ust.Entegre_Trh &&
         Yes(fat.Prm.CariEditSilme) && old.KasaKodu == ust.KasaKodu &&
         old.AcikFaturaTahsilat == ust.AcikFaturaTahsilat;
}

bool InvoiceOnAccount(const TGnlFat& fat) {
  return fat.Ust.AcikFaturaTahsilat || AlisIadeTahsilat(fat.Ust, fat.Prm);
}

}  // namespace

bool FirmaKrediKartiIadeVar(const TGnlFat& fat) {
  const TUstBilgiler& ust = fat.Ust;
  return ust.FtIrSip == afSFat && (ust.Tipi == ftIade || ust.Tipi == ftZIade) && Yes(fat.Prm.ALISIADEDET);
}

bool PosBelgesiMi(const TGnlFat& fat) { return fat.Flagler.Has(fgPosFisi) || fat.Flagler.Has(fgPosFat); }

bool KrediKayitlariOlustur(TGnlFat& fat, QString& error, const std::vector<TTahsilatList>* lines, bool now) {
  const TUstBilgiler& ust = fat.Ust;
  // A document without card settlement or with a zero total succeeds with nothing built;
  // KrediKayitlariIsle repeats the test, so both steps skip the same documents.
  if (!KrediKartiVar(ust, fat.Prm) || ust.GenelToplam == 0) return true;
  if (!lines || lines->empty()) {
    if (PurchaseReturnWithoutCollection(ust)) {
      // The mark stays on the object and tells KrediKayitlariIsle that this return was let through
      // without lines, so there is nothing to post.
      fat.FKKObject.AlisIadeBosGecilsin = true;
      return true;
    }
    error = GetModulMessageText(kNoCollectionLines, kTradeModule);
    return false;
  }
  return Guarded(error, [&] {
    // Read before FillInput, which overwrites BelgeNo with the current number. If a point-of-sale
    // document was filled as A1 and is now A2, its TBLTAHSILAT rows move from the key holding A1
    // to the key holding A2; otherwise they would stay under a key the document no longer has.
    const QString earlier = fat.FKKObject.FSourceObj.FInputRec.BelgeNo;
    if (PosBelgesiMi(fat) && !earlier.isEmpty() && earlier != QString(ust.FatIrs_No))
      fat.FQuery2->Execute("UPDATE TBLTAHSILAT SET ENTEGREFKEY=" + SQLQuotedStr(BelgeEntegrefkey(ust)) +
                           " WHERE ENTEGREFKEY=" + SQLQuotedStr(BelgeEntegrefkey(ust, earlier)));
    FillInput(fat, fat.FKKObject, *lines);
    fat.FKKObject.FaturaCariyeYaz = InvoiceOnAccount(fat);
    // A point-of-sale document without `now` ends here with its input filled and no records built;
    // a later call with `now` builds them.
    if (now || !PosBelgesiMi(fat)) fat.FKKObject.KKKayitlariOlustur({});
  });
}

bool KrediKayitlariIsle(TGnlFat& fat, QString& error, bool old_voucher_found, TBaseARProvider* provider) {
  const TUstBilgiler& ust = fat.Ust;
  if (!KrediKartiVar(ust, fat.Prm) || ust.GenelToplam == 0) return true;
  if (fat.FKKObject.AlisIadeBosGecilsin && PurchaseReturnWithoutCollection(ust)) return true;
  return Guarded(error, [&] {
    if (AccountUnchanged(fat)) fat.FKKObject.FaturaCaridenSilindi = false;
    fat.FKKObject.FaturaCariyeYaz = InvoiceOnAccount(fat);
    TKrediObjInputRec& input = fat.FKKObject.FSourceObj.FInputRec;
    // The provider and the old-voucher mark reach the object through its input record, so they are
    // set before KKHesaplaraIsle runs.
    input.InputARP = provider;
    input.EntegBulundu = old_voucher_found;
    fat.FKKObject.KKHesaplaraIsle(fat.KKYeniBelgeMi, {});
  });
}

// A failure also answers false and its message is dropped, so the caller cannot tell it from a
// document without card settlement. When CariIncKeyList gives null, the key list already in the
// input is kept.
bool KrediOzelHesapKapat(TGnlFat& fat) {
  if (!KrediKartiVar(fat.Ust, fat.Prm)) return false;
  QString ignored;
  return Guarded(ignored, [&] {
    if (fat.CariIncKeyList()) fat.FKKObject.FSourceObj.FInputRec.CariIncKeyNoList = *fat.CariIncKeyList();
    fat.FKKObject.OzelHesapKapatmaIslemleri();
  });
}

bool FirmaKrediKayitlariOlustur(TGnlFat& fat, QString& error, const std::vector<TTahsilatList>* lines,
                                bool now) {
  // A null list means nothing to do, but an empty one goes on: FillInput then clears the object's
  // lines, and FirmaKrediKayitlariIsle finds none and posts nothing. Unlike for collections,
  // missing lines are no error.
  if (!FirmaKrediKartiVar(fat.Ust, fat.Prm) || fat.Ust.GenelToplam == 0 || !lines) return true;
  return Guarded(error, [&] {
    FillInput(fat, fat.FirmaKKObject, *lines);
    if (now || !PosBelgesiMi(fat)) fat.FirmaKKObject.KKKayitlariOlustur({.firma_kk = true});
  });
}

bool FirmaKrediKayitlariIsle(TGnlFat& fat, QString& error, bool old_voucher_found,
                             TBaseARProvider* provider) {
  if (!FirmaKrediKartiVar(fat.Ust, fat.Prm) || fat.Ust.GenelToplam == 0 ||
      fat.FirmaKKObject.FSourceObj.FInputList.empty())
    return true;
  return Guarded(error, [&] {
    if (AccountUnchanged(fat)) fat.FirmaKKObject.FaturaCaridenSilindi = false;
    TKrediObjInputRec& input = fat.FirmaKKObject.FSourceObj.FInputRec;
    input.InputARP = provider;
    input.EntegBulundu = old_voucher_found;
    fat.FirmaKKObject.KKHesaplaraIsle(fat.KKYeniBelgeMi, {.firma_kk = true});
  });
}

bool IadeFirmaKrediKayitlariOlustur(TGnlFat& fat, QString& error, const std::vector<TKKIadeItem>* refunds,
                                    bool now) {
  // A null list leaves the refund object untouched, while an empty one replaces the list it held.
  if (!FirmaKrediKartiIadeVar(fat) || fat.Ust.GenelToplam == 0 || !refunds) return true;
  return Guarded(error, [&] {
    fat.FirmaKKIadeObject.FatNo = fat.Ust.FatIrs_No;
    fat.FirmaKKIadeObject.CariKod = fat.Ust.Cari.Kod;
    fat.FirmaKKIadeObject.IadeList = *refunds;
    if (now || !PosBelgesiMi(fat)) fat.FirmaKKIadeObject.KayitlariOlustur();
  });
}

bool IadeFirmaKrediKayitlariIsle(TGnlFat& fat, QString& error, TBaseARProvider* provider) {
  if (!FirmaKrediKartiIadeVar(fat) || fat.Ust.GenelToplam == 0) return true;
  return Guarded(error, [&] { fat.FirmaKKIadeObject.IadeHesaplaraIsle(true, provider); });
}

bool KrediKayitlariIptal(TGnlFat& fat, QString& error, bool check) {
  // With `check` off, the cancel runs even if the header no longer qualifies for card settlement.
  // The total is not tested, so a document whose total is now zero can still have its records
  // cancelled.
  if (check && !KrediKartiVar(fat.Ust, fat.Prm)) return true;
  return Guarded(error, [&] {
    // The object speaks for the invoice, so that the invoice's own movements stay where they are.
    FillInput(fat, fat.FKKObject, std::vector<TTahsilatList>(fat.FKKObject.FSourceObj.FInputList));
    fat.FKKObject.FaturaCariyeYaz = InvoiceOnAccount(fat);
    fat.FKKObject.KKIptal({});
  });
}

bool FirmaKrediKayitlariIptal(TGnlFat& fat, QString& error, bool check) {
  if (check && !FirmaKrediKartiVar(fat.Ust, fat.Prm)) return true;
  return Guarded(error, [&] {
    // The object speaks for the invoice, so that the invoice's own movements stay where they are.
    FillInput(fat, fat.FirmaKKObject, std::vector<TTahsilatList>(fat.FirmaKKObject.FSourceObj.FInputList));
    fat.FirmaKKObject.FaturaCariyeYaz = InvoiceOnAccount(fat);
    fat.FirmaKKObject.KKIptal({.firma_kk = true});
  });
}

bool IadeFirmaKrediKayitlariIptal(TGnlFat& fat, QString& error) {
  if (!FirmaKrediKartiIadeVar(fat)) return true;
  return Guarded(error, [&] {
    // The items come from IadeKrediKartListesi, not from the IadeList stored when building, so the
    // cancel does not depend on an earlier build in the same engine. Each item carries along the
    // card object found for that refund.
    std::vector<TKKIadeItem> items;
    for (const TIadeKrediKart& refund : IadeKrediKartListesi(fat, fat.FirmaKKObject.FSourceObj.FInputRec))
      items.push_back({.FatSiraNo = refund.SiraNo,
                       .StokKodu = refund.StokKodu,
                       .IadeFatNo = refund.IadeFatNo,
                       .KKObject = refund.KKObject});
    fat.FirmaKKIadeObject.FatNo = fat.Ust.FatIrs_No;
    fat.FirmaKKIadeObject.CariKod = fat.Ust.Cari.Kod;
    fat.FirmaKKIadeObject.IadeIptal(items);
  });
}
