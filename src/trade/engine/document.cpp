/*
 * Sets up a trade-document engine, empties it for a new document, copies another engine's state
 * into it and answers questions about the document it holds. The constructor creates the line list
 * and work queries, turns parameters into switches, then calls Yenile, which can run again later
 * to start over. Parameters, kind and branch outlive such a reset; header and lines do not.
 */
#include "trade/engine/document.h"

#include "core/baselib/cash_register.h"
#include "core/baselib/switches.h"
#include "core/modules/module_object.h"
#include "core/support/profiler.h"
#include "database/dataset/stored_procedure.h"
#include "database/dataset/xquery.h"
#include "stock/variants/assortment_records.h"
#include "trade/library/document_switches.h"
#include "trade/lines/document_lines.h"
#include "trade/totals/withholding_codes.h"

namespace {

constexpr QChar kYes = u'E';

// Passing true switches RightChecking off; of the constructor's four queries FQuery2 alone keeps
// the TXQuery default.
std::unique_ptr<TXQuery> WorkQuery(bool logged) {
  auto query = std::make_unique<TXQuery>();
  if (logged) query->RightChecking = false;
  return query;
}

}  // namespace

TGnlFat::TGnlFat(THataForm* HataForm, const PARAM& GnlPrm, TAltFat AltFat, bool Temporary, TXQuery* STQuery,
                 int Sube_Kodu)
    : Prm(GnlPrm),
      FHata(HataForm),
      FAltFat(AltFat),
      FTemporary(Temporary),
      FSube_Kodu(Sube_Kodu == -1 ? GV().Kavrel_Sube() : Sube_Kodu) {
  const ProfileScope timing("TGnlFat.Create");
  // Must exist before Yenile runs, which calls it without a null check. It receives the address of
  // KDSVal, whose values are read only near the end of the constructor.
  FGnlKalemler = std::make_unique<TGnlKalemler>(&KDSVal, HataForm, STQuery, this);
  FQuery = WorkQuery(true);
  FQuery2 = WorkQuery(false);
  FQuery3 = WorkQuery(true);
  FQuery4 = WorkQuery(true);
  FKSPCall = std::make_unique<TKSPCall>();

  CarideBolunsun = Prm.CARIDE_BOLUNSUN == kYes;
  // With projects, only due days or dates kept by line split the current account.
  if (GV().Proje_Uygulamasi)
    CarideBolunsun = CarideBolunsun && (Prm.vade_gun == kYes || Prm.vade_tar == kYes);
  if (GV().Seri_Takibi &&
      KindIn(AltFat, {afSFat, afAFat, afSIrs, afAIrs, afDepo, afLokalDepo, afAmbarG, afAmbarC}))
    FSeriListe = std::make_unique<SerialList>();
  EFaturaVar = Prm.EFATUYGULANSIN == kYes;
  if (Prm.c_yedek8 == kYes && AltFat == afSFat) {
    EskiIrsListe = std::make_unique<QStringList>();
    YeniIrsListe = std::make_unique<QStringList>();
  }
  // Posting keeps the keys of the current-account rows it writes for invoices and waybills.
  if (KindIn(AltFat, {afSFat, afAFat, afSIrs, afAIrs})) FCariIncKeyList = std::make_unique<QStringList>();
  FKKObject.FaturaCariyeYaz = FirmaKKObject.FaturaCariyeYaz = FirmaKKIadeObject.FCariyeYaz =
      Prm.KAPALIFATURACARI == kYes;
  Toplamlar.TevkifatQ = std::make_unique<TTevkifatManager>(FSube_Kodu);
  OzelKod2KdvHesapKodDictDoldur();

  Yenile();
  const TBasisClass& session = Session();
  GetDecimalValues(session.Kavrel_User, session.Kavrel_Modul, session.Kavrel_Program, KDSVal);
  KDSOndalikTipi = GetDecimalType(session.Kavrel_User, session.Kavrel_Modul, session.Kavrel_Program);
  if (GetPrgParamBool("FATURA", "ASORTISAHA")) FAsortiHelper = std::make_unique<TAsortiHelperClass>();
}

// Defaulted here because the header only forward-declares classes that its unique_ptr members own,
// and deleting them needs the full definitions.
TGnlFat::~TGnlFat() = default;

// A null source changes nothing. FAltFat and FSube_Kodu stay this engine's own, although Ust
// brings the source's FtIrSip and Sube; totals and card objects are not copied either.
void TGnlFat::Assign(const TGnlFat* Source) {
  if (!Source) return;
  Flagler = Source->Flagler;
  EskiUst = Source->EskiUst;
  Ust = Source->Ust;
  Ek = Source->Ek;
  Prm = Source->Prm;
  EskiEk = Source->EskiEk;
  FGnlKalemler->Assign(Source->FGnlKalemler.get());
}

void TGnlFat::Yenile() {
  Ust = {};
  EskiUst = {};
  Ek = {};
  EskiEk = {};
  EIrsEkBilgiler = {};
  FatHalEkBilgiler = {};
  FGnlKalemler->KalemleriSil();
  // Replaces the whole set, so operation flags such as fgDuzeltme have to be set after the reset.
  Flagler = {fgYeni};
  KosulFlag.Clear();
  Ust.FtIrSip = FAltFat;
  Ust.Tarih = Ust.Entegre_Trh = Ust.DovBazTar = EntegrasyonKayitTarihi();
  Ust.Sube = FSube_Kodu;
  Ust.Isletme_Kodu = GV().Isletme_Kodu;
  Ust.KDV_Dahilmi = Prm.KDV_DH != kYes;
  Ust.KasaKodu = GetDefaultKasaKodu();
  Ust.Update_Kodu = u'Y';
  Ust.Tipi = ftAcik;
  if (EskiIrsListe) EskiIrsListe->clear();
  if (YeniIrsListe) YeniIrsListe->clear();
  VadeTop.Clear();
  KdvTop.Clear();
  BasimSonNumara = QString();
  Hediye = false;
  SonHataKodu = 0;
  Sonnoyazma = false;
  VadeDegistirilmis = false;
  EkrGoster = false;
  FKKObject.Yenile();
  FirmaKKObject.Yenile();
  FirmaKKIadeObject.Yenile();
  TevkifatTop.Clear();
  TevkifatKdvTop.Clear();
  fFatnoLinkedEfatnoId = 0;
  FMuhFisAyKod = 0;
  FMuhFisNo.clear();
  FMuhFisYilKod = 0;
  FCanPrintMuhFis = false;
  FRiskOnay = false;
  if (FBelgeBagList) FBelgeBagList->clear();
}

// Clears first, so with kod2_kdv off the dictionary ends up empty. Columns numbered 1 to 7 fill
// slots 0 to 6: IND_KDV_1 goes to slot 0.
void TGnlFat::OzelKod2KdvHesapKodDictDoldur() {
  OzelKod2KdvHesapKodDict.clear();
  if (!GV().Ent_F.kod2_kdv) return;
  for (const auto& row :
       TXQuery(TXQuery::SQLWithNoLock("SELECT * FROM OZELKOD2KDVHESAP WHERE " + Session().WhereXValue()))) {
    TOzelKod2KdvHesap accounts;
    for (int slot = 0; slot < 7; ++slot) {
      const QString n = QString::number(slot + 1);
      accounts.kod2_ind_kdv_hes_kod[slot] = row["IND_KDV_" + n].AsString();
      accounts.kod2_tahed_kdv_hes_kod[slot] = row["HESAP_KDV_" + n].AsString();
      accounts.kod2_iade_kdv_ind[slot] = row["IADE_IND_KDV_" + n].AsString();
      accounts.kod2_iade_kdv_ode[slot] = row["ODE_KDV_" + n].AsString();
    }
    const QString code = row["OZELKOD2DEGERI"].AsString();
    // The key is the first character alone, and a null QChar for an empty code; insert replaces,
    // so the last row read for a key stays.
    OzelKod2KdvHesapKodDict.insert(code.isEmpty() ? QChar() : code[0], accounts);
  }
}

// The order of the tests decides: the sample letter 1 or 2 gives way to M when there is no
// quantity, and the F returns for purchase documents outrank both. Requests and offers leave early
// with a null letter.
QChar TGnlFat::YedekGetir(const TXQuery* line_row) const {
  const TAltFat kind = Ust.FtIrSip;
  if (Ust.Yedek == u'S' && (kind == afASip || kind == afSSip)) return u'S';
  if (KindIn(kind, {afAlTalep, afAlTeklif, afSatTalep, afSatTeklif})) return {};
  QChar yedek = Ust.Numune ? (Ust.YurtDisi ? u'1' : u'2') : QChar();
  if (KindIn(kind, {afSFat, afAFat, afSIrs, afAIrs})) {
    if (line_row) {
      const TXQuery& row = *line_row;
      double quantity =
          row["Sthar_GCMik"].AsFloat() + row["STHAR_MALFISK"].AsFloat() + row["EXPORTMIK"].AsFloat();
      // The second quantity counts when L_Yedek9 is -1 or positive. With the other quantities 0
      // and sthar_gcmik2 12, a value of 3 gives 12 and no M, while 0 leaves 0 and gives M.
      if (const int parcel = row["L_Yedek9"].AsInteger(); parcel == -1 || parcel > 0)
        quantity += row["sthar_gcmik2"].AsFloat();
      if (quantity == 0) yedek = u'M';
    } else if (FGnlKalemler->KalemAdedi() > 0) {
      // Without a row the first line alone speaks for the document; an empty document keeps the
      // letter found so far.
      const TGnlKalem& first = FGnlKalemler->IlkKalem();
      if (first.STra_HTUR == u'E' || (TGnlKalemler::GCMFMik(first) == 0 && !first.KoliStok)) yedek = u'M';
    }
  }
  if (kind == afAmbarG || kind == afAmbarC) return u'X';
  if (kind == afLokalDepo) return u'D';
  if (kind == afDepo) return u' ';
  if (kind == afAIrs && Flagler.Has(fgAlisIrsMuh)) return u'F';
  // A correction keeps the F its header already carries, even without fgAlisIrsMuh.
  if (kind == afAIrs && Flagler.Has(fgDuzeltme) && Ust.Yedek == u'F') return u'F';
  if (kind == afAFat && Ust.Yedek == u'F' && Flagler.Has(fgIrsdenFata)) return u'F';
  return yedek;
}

// STOPAJTUMSTOKLAR answers true before any line is read, so even a document without lines
// qualifies. Otherwise one stock code with the case-sensitive prefix HIZ is enough.
bool TGnlFat::StopajFaturasi() const {
  if (Prm.STOPAJUYGULAMASI == 0) return false;
  if (GetPrgParamBool("FATURA", "STOPAJTUMSTOKLAR")) return true;
  for (const auto& line : FGnlKalemler->KlmList())
    if (QString(line->STra_KOD).startsWith("HIZ")) return true;
  return false;
}

bool TGnlFat::KonaklamaVergiFat() const {
  if (Prm.KONAKLAMA == 0 || Ust.Konaklama != 1 || Prm.KONVERORAN <= 0) return false;
  const TKalemListesi& lines =
      FGnlKalemler->YedekKalem(0) ? FGnlKalemler->YedKlmList() : FGnlKalemler->KlmList();
  // Both conditions must hold on the same line: Stra_OTVFiyat 10 with STra_BF 0 counts, with
  // STra_BF 100 it does not. Null entries are skipped.
  return std::ranges::any_of(
      lines, [](const auto& line) { return line && line->Stra_OTVFiyat > 0 && line->STra_BF == 0; });
}
