/*
 * Decides from a document header, the parameters and the session which rules apply to a document,
 * and builds the keys and account codes that its records share. The functions keep no state and
 * run no SQL of their own; they judge the header they are given, so a caller may pass an altered
 * copy. The card and lookup code relies on BelgeEntegrefkey to find a document's records, so a
 * change to its layout would cut them off from rows already stored.
 */
#include "trade/posting/document_predicates.h"

#include "core/baselib/switches.h"
#include "core/modules/module_object.h"

namespace {

constexpr int kReferenceKeyLength = 50;
// The module number of trade documents, as their keys begin.
const QString kTradeModule = QStringLiteral("01");
// The branch of an order that belongs to the head office.
constexpr int kHeadOfficeOrder = -1;

bool Yes(QChar letter) { return letter == u'E'; }

bool IsInvoice(const TUstBilgiler& ust) { return ust.FtIrSip == afSFat || ust.FtIrSip == afAFat; }
bool IsOrder(TAltFat kind) { return kind == afASip || kind == afSSip; }

}  // namespace

QString BelgeEntegrefkey(const TUstBilgiler& ust) { return BelgeEntegrefkey(ust, ust.FatIrs_No); }

QString BelgeEntegrefkey(const TUstBilgiler& ust, const QString& number) {
  // The parts are joined without separators or padding and cut at 50 characters. A 15-character
  // number and a 15-character account give 2 + 1 + 15 + 15 = 33. A new number or account gives a
  // new key.
  return (kTradeModule + KindLetter(ust.FtIrSip) + number + ust.Cari.Kod).left(kReferenceKeyLength);
}

bool KrediKartiVar(const TUstBilgiler& ust, const PARAM& prm) {
  // Collection on an open invoice settles the question before kind, type or parameters are looked
  // at.
  if (ust.AcikFaturaTahsilat) return true;
  if (ust.FtIrSip == afSFat)
    return (ust.Tipi == ftKapali && Yes(prm.HIZLITAHSILAT)) ||
           (ust.Tipi == ftMuhtelIf && Yes(prm.MuhtelifHizliTahsilat));
  return ust.FtIrSip == afAFat && ust.Tipi == ftIade && Yes(prm.HIZLITAHSILAT);
}

bool FirmaKrediKartiVar(const TUstBilgiler& ust, const PARAM& prm) {
  return ust.FtIrSip == afAFat && ((ust.Tipi == ftKapali && Yes(prm.HIZLIODEME)) ||
                                   (ust.Tipi == ftMuhtelIf && Yes(prm.MuhtelifHizliTahsilat)));
}

bool KapaliFaturaCariyeYaz(const TUstBilgiler& ust, const PARAM& prm) {
  return ust.AcikFaturaTahsilat || (IsInvoice(ust) && ust.Tipi == ftKapali && Yes(prm.KAPALIFATURACARI));
}

bool AcikFaturaTahsilatOzelHesap(const TUstBilgiler& ust) {
  return ust.AcikFaturaTahsilat && GetPrgParamBool("FATURA", "ACIKFATURAOZELHESAP");
}

bool AlisIadeTahsilat(const TUstBilgiler& ust, const PARAM& prm) {
  return Yes(prm.HIZLITAHSILAT) && ust.FtIrSip == afAFat && ust.Tipi == ftIade;
}

bool SubeFiltresizMi(const TUstBilgiler& ust) {
  // The branch filter falls away only in a head-office session and only for invoices flagged X.
  return GV().MerkezMi && IsInvoice(ust) && ust.SipIrsFatFlag == u'X';
}

bool OKCBilgi(const TUstBilgiler& ust, const PARAM& prm) {
  return Yes(prm.OKCBILGI) && (ust.FtIrSip == afSFat || ust.FtIrSip == afSIrs || ust.FtIrSip == afSSip);
}

bool TecilTerkinFaturasiMi(const TUstBilgiler& ust, const PARAM& prm) {
  if (ust.Tipi != ftIhracat) return false;
  return ust.FtIrSip == afSFat || (ust.FtIrSip == afAFat && prm.TECTERKULLAN);
}

bool RiskAsanlariVadele(const TUstBilgiler& ust) {
  // Extra term days count only while the header has no payment code; a code of blanks counts as
  // none.
  return (ust.FtIrSip == afSFat || ust.FtIrSip == afSIrs) && ust.RiskYapisi.ArtiVade >= 1 &&
         ust.RiskYapisi.RiskDegeri > 0 && ust.OdeKod.trimmed().isEmpty();
}

bool SiparisIslemMi(const TUstBilgiler& ust) { return ust.Yedek == u'S' && IsOrder(ust.FtIrSip); }

bool Onaylandimi(bool new_document, const TUstBilgiler& ust) {
  return !new_document && ust.Update_Kodu != u'Y';
}

bool GetSiparisMerkez(bool new_document, const TUstBilgiler& ust) {
  if (new_document || !IsOrder(ust.FtIrSip) || ust.Sube != kHeadOfficeOrder) return false;
  const TG_VClass& session = GV();
  // A branch session sees every stored head-office order. In a head-office session without
  // holding, an order of business 2 is hidden from business 2 but shown to business 3; a holding
  // session sees it, but not an order whose business is also -1.
  if (!session.MerkezMi) return true;
  if (ust.Isletme_Kodu == kHeadOfficeOrder && session.HoldingMi()) return false;
  return session.Isletme_Kodu != ust.Isletme_Kodu || session.HoldingMi();
}

QString SonNumaraKontrol(const QString& basim_son_numara, const QString& numara) {
  return (basim_son_numara.isEmpty() ? numara : basim_son_numara).left(15);
}

QString KdvCariKoduOlustur(const TUstBilgiler& ust, const PARAM& prm) {
  if (!Yes(prm.KDV_AYRILSIN) || SiparisIslemMi(ust)) return {};
  // The special code may match either of the document's two codes; without a match the result is
  // empty.
  if (prm.KDV_OZEL_KODU != ust.Kod1 && prm.KDV_OZEL_KODU != ust.Kod2) return {};
  return AccountCodeByMask(prm.KdvCkodMaske, ust.Cari.Kod);
}

QString AccountCodeByMask(const QString& mask, const QString& account) {
  QString code;
  // Characters are matched by position, not in sequence: mask "39___" with account "12045" gives
  // "39045". The result is as long as the mask, and an underscore beyond the end of the account
  // stays an underscore.
  for (int at = 0; at < mask.size(); ++at)
    code += at < account.size() && mask[at] == u'_' ? account[at] : mask[at];
  return code;
}
