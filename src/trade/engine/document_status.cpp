#include <QJsonDocument>
#include <QJsonObject>

#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/modules/module_object.h"
#include "database/cache/parameter_cache.h"
#include "database/dataset/sql_text.h"
#include "database/dataset/xquery.h"
#include "trade/engine/document.h"
#include "trade/library/operation_rights.h"
#include "trade/posting/document_predicates.h"

namespace {

constexpr QChar kYes = u'E';

// The account columns of TBLSTMUHDETAY, the only names that a caller may ask for.
const QStringList& MuhDetayColumns() {
  static const QStringList columns = {"ALIS_HESABI",   "ALISTAN_IADE",  "SATIS_HESABI",  "SATISTAN_IADE",
                                      "SATIS_DIGER_1", "SATIS_DIGER_2", "SATIS_DIGER_3", "SATIS_DIGER_4",
                                      "SATIS_DIGER_5", "SATIS_DIGER_6", "SATIS_DIGER_7", "SATIS_DIGER_8"};
  return columns;
}

}  // namespace

bool TGnlFat::FaturaMi() const { return KindIn(Ust.FtIrSip, {afSFat, afAFat}); }
bool TGnlFat::SiparisMi() const { return IsOrderKind(Ust.FtIrSip); }
bool TGnlFat::TeklifMi() const { return IsOfferKind(Ust.FtIrSip); }
bool TGnlFat::ProformaMi() const { return KindIn(Ust.FtIrSip, {afSProforma, afAProforma, afAKProforma}); }
bool TGnlFat::GetDepoBelgesiMi() const {
  return KindIn(Ust.FtIrSip, {afDepo, afLokalDepo, afAmbarG, afAmbarC});
}

// The direction does not decide: kept and partly invoiced purchase waybills and proformas count as sales.
bool TGnlFat::Satismi() const {
  return !KindIn(Ust.FtIrSip, {afAFat, afAIrs, afASip, afAmbarG, afAlTalep, afAlTeklif});
}

bool TGnlFat::SiparisOnay() const {
  const TAltFat kind = Ust.FtIrSip;
  if (kind == afSSip || IsOfferKind(kind)) return Prm.ALISLAR_BASILSIN == kYes;
  if (kind == afASip) return Prm.MusSipSatSipOlus == kYes;
  return false;
}

bool TGnlFat::KarmaKoli() const { return GV().Karma_Koli_Uygulamasi; }

bool TGnlFat::EFaturaCarisi() const { return Ust.Cari.EFaturaCari && Ust.Tarih >= Ust.Cari.EFaturaTarih; }

bool TGnlFat::EfatCariTicariMi() const {
  if (Prm.CHANGEPROFILEID && Ek.PROFILEID > 0) return Ek.PROFILEID == 2;
  return Ust.Cari.EFatTicariMi;
}

bool TGnlFat::EkAciklamalar() const {
  const TAltFat kind = Ust.FtIrSip;
  if (Prm.ALISTAEK == kYes &&
      KindIn(kind, {afAFat, afAIrs, afASip, afAmbarG, afSAIrs, afAProforma, afAKProforma}))
    return true;
  if (Prm.SATISTAEK == kYes && KindIn(kind, {afSFat, afSIrs, afDepo, afLokalDepo, afSSip, afAmbarC, afSSIrs,
                                             afAlTalep, afAlTeklif, afSatTalep, afSatTeklif, afSProforma}))
    return true;
  return OKCBilgi(Ust, Prm) || Prm.CHANGEPROFILEID || Prm.SiralamaSorulsun == kYes;
}

TUstBilgiler TGnlFat::KarsiUst() const {
  TUstBilgiler other = Ust;
  const TAltFat kind = Ust.FtIrSip;
  if (kind == afDepo || kind == afLokalDepo) {
    if (kind == afLokalDepo) {
      other.Sube = FSube_Kodu;
      other.Cari.Kod = kMiscellaneousAccount;
    } else {
      other.Sube = Ust.GirisCikisKod.Giris;
      other.Cari.Kod = Ust.Cari_Kod2;
      other.Cari_Kod2 = Ust.Cari.Kod;
      std::swap(other.GirisCikisKod.Giris, other.GirisCikisKod.Cikis);
    }
    other.FtIrSip = afAmbarG;
  } else if (Flagler.Has(fgTransIrs)) {
    other.Cari = Ust.TesCari;
    other.FtIrSip = afSIrs;
    other.OdemeGunu = Ust.TesCari.VADE_GUNU;
    other.FatIrs_No = FYeniIrsNo;
  }
  return other;
}

double TGnlFat::IskDusulmusTop(bool MaliyetVarmi, bool AraToplam) const {
  double total = Ust.BrutTutar - Ust.Sat_IskT - Ust.MFaz_IskT;
  for (const TGenIsk& discount : Ust.Gen_Isk) total -= discount.T;
  if (!AraToplam) total += Ust.OTV + Ust.OTVTevTutar + Ust.GekapTutar;
  if (MaliyetVarmi)
    for (double cost : Ust.Fat_AltM) total += cost;
  return total;
}

bool TGnlFat::IsUSKAmbarFisi() const {
  if (Ust.FtIrSip != afAmbarG) return false;
  if (!GetCachedQuery(PRM_URETIM).Yes("FIREDEPOKULLAN")) return false;
  return QueryExists("SELECT AMBARFISNO FROM STOKURS " + NoLockHint() + " WHERE AMBARFISNO=$0",
                     QString(Ust.FatIrs_No));
}

bool TGnlFat::EIrsaliyeCarisi() const {
  if (EFaturaCarisi() && Ust.Cari.EIrsaliyeCari) return true;
  // A local transfer that is not yet one asks after its delivery account.
  if (Ust.FtIrSip != afLokalDepo) return false;
  const QString delivery = Ust.TesCari.Kod.isEmpty() ? QString(Ust.Cari_Kod2) : Ust.TesCari.Kod;
  if (delivery.isEmpty()) return false;
  if (!Ust.Cari.Kod.isEmpty() && Ust.Cari.Kod != kMiscellaneousAccount) return false;
  return QueryExists(TXQuery::SQLWithNoLock("SELECT KAVCARI FROM EIRSCARIEKR Where KAVCARI=$0"), delivery);
}

bool TGnlFat::DepoCariKilit(const TUstBilgiler& fUst) const {
  if (fUst.FtIrSip != afLokalDepo || fUst.Cari_Kod2.isEmpty()) return false;
  const TBasisClass& session = Session();
  return BelgeCariKilitKontrol(fUst.Cari_Kod2, session.Kavrel_Modul, session.Kavrel_Program, fUst.FtIrSip);
}

QString TGnlFat::GetMuhDetayMuhasebeKodu(int MuhDetKod, const QString& MuhHesapAdi) const {
  const QString column = MuhHesapAdi.trimmed().toUpper();
  if (!MuhDetayColumns().contains(column)) return {};
  return QueryString(TXQuery::SQLWithNoLock("SELECT " + column +
                                            " FROM TBLSTMUHDETAY WHERE SUBE_KODU=#0\n"
                                            "AND MUH_DETAYKOD=#1"),
                     GV().Kavrel_Sube(), MuhDetKod);
}

bool TGnlFat::EkMaliyetYeniMi(const QString& fEkMalStr) {
  if (fEkMalStr.isEmpty()) return true;
  return QJsonDocument::fromJson(fEkMalStr.toUtf8()).object().value("fYeni").toBool();
}

bool TGnlFat::OzelNakliyeVarmi(const PARAM& parameters, TAltFat kind) {
  return parameters.OZEL_NAKLIYE == kYes && kind == afSIrs;
}
