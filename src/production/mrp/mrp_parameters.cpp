/*
 * Fills one TMrpPar from two cached parameter rows, turning yes/no columns, letters and numbers
 * into flags and enums. LoadMrpPar optionally refreshes both cached queries, then reads them
 * column by column. Small helpers cover columns that a database may lack, giving false, zero or a
 * named default. The result is a plain copy, so a caller that holds one does not see later
 * parameter changes until it loads again.
 */
#include "production/mrp/mrp_parameters.h"

#include <QHash>
#include <QMutex>

#include "core/baselib/sql_dialect.h"
#include "core/baselib/versions.h"
#include "core/baselib/warning.h"
#include "database/cache/parameter_cache.h"
#include "database/dataset/sql_text.h"
#include "database/dataset/xquery.h"
#include "platform/base/text.h"
#include "production/mrp/mrp_messages.h"

namespace {

// The position of a letter is cast to TPlanlamaYontemi: S is 0, pySiparisBazinda, and K is 1,
// pySiparisBazindaDegil. The two orders must change together.
constexpr char kPlanningLetters[] = "SK";
// Positions are cast to TPeriodType, so the order of the letters has to match that enum.
constexpr char kPeriodLetters[] = "YCAHG";

// The column's first letter against E as the database compares texts; an absent optional column is false.
bool DbLetter(const ParameterRow& row, const QString& column, QChar fallback) {
  // Has comes first, so a fallback of E never turns an absent column into true.
  return row.Has(column) && DBCompareStr(QString(row.Letter(column, fallback)), "E") == 0;
}

bool OptionalYes(const ParameterRow& row, const QString& column) {
  return row.Has(column) && row.Yes(column);
}

// Zero is also the struct's default for these numbers, so an absent column looks the same as a
// stored 0.
int OptionalInteger(const ParameterRow& row, const QString& column) {
  return row.Has(column) ? row.Integer(column) : 0;
}

// A letter outside the table keeps the first entry.
template <typename Enum>
Enum FromLetter(const ParameterRow& row, const QString& column, QChar fallback, const QString& letters,
                Enum absent) {
  // An absent column takes `absent`, not the fallback letter, and the two need not mean the same
  // entry.
  if (!row.Has(column)) return absent;
  // With the table "SK", k gives 1, while X gives -1, which max lifts to 0; without that the cast
  // would yield a value outside the enum.
  return Enum(std::max(0, LetterIndex(row.Letter(column, fallback), letters)));
}

// Compares exactly, case included, unlike LetterIndex. Any letter but C and K gives kpvRecete.
TKapasitePlanVerisi CapacityData(QChar letter) {
  if (letter == u'C') return kpvCizelge;
  if (letter == u'K') return kpvKapasite;
  return kpvRecete;
}

}  // namespace

// Both sides are folded to upper case and the first match wins; an empty table gives -1.
int LetterIndex(QChar letter, const QString& letters) {
  for (int i = 0; i < letters.size(); ++i)
    if (AsciiUpper(QString(letters[i])) == AsciiUpper(QString(letter))) return i;
  return -1;
}

TMrpPar LoadMrpPar(bool renew) {
  // Both queries are refreshed before either row is fetched; fetched earlier, the rows could still
  // hold the old values.
  if (renew) {
    RefreshCachedQuery(PRM_MRP);
    RefreshCachedQuery(PRM_URETIM);
  }
  const ParameterRow mrp = GetCachedQuery(PRM_MRP);
  const ParameterRow production = GetCachedQuery(PRM_URETIM);
  // The version tests stand before the column reads they guard, so on an older version those
  // columns are not touched and the fields stay false or 0.
  const bool v502 = IsVersionAtLeast(5, 0, 2);
  const bool v800 = IsVersionAtLeast(8, 0, 0);
  TMrpPar p;
  // Only these two switches come from the production row; the rest are read from the MRP row.
  p.MrpIcinSaticiSiparisiYerineSatinAlmaTalebiOlusturulsun = production.Yes("MRPTALEPOLUS");
  p.MrpIcinSaticiSiparisindeRevizyonTakibiVarMi = production.Yes("C_YEDEK10");
  p.SiparisBazindaRezervasyonSistemi = mrp.Yes("MRP_REZERVASYON_SISTEMI");
  p.SiparisBazindaSaticiSiparisiVePlanlama = mrp.Yes("SATICIMUSSIPBAZPLAN");
  p.SiparisSatiriBazindaSaticiSiparisiVePlanlama = mrp.Yes("SATICIMUSSIPSATIRBAZPLAN");
  p.SaticiSiparisindeMusteriSiparisiBilgilerininTutulacagiSaha = mrp.Integer("SATICIMUSSIPBILGISAHA");
  p.SiparisMamulBazindaIsemriVePlanlama = mrp.Yes("ISEMMAMULBAZINDA");
  p.SiparisSatiriBazindaIsemriVePlanlama = mrp.Yes("SIPSATIRBAZINDAPLANLAMA");
  p.RecetesiOlmayanStoklariMGPyeDahilEt = mrp.Yes("RECETESIZSTKMGPAL");
  p.MGPdenIsEmriOlusturmadaDuzeltmeYapilsin = mrp.Yes("MGPDENISEMRINIDUZELT");
  p.MGPOlusturmadaSaticiBelirlemeYontemi = mrp.Yes("SATICISECMEYONTEMI");
  p.SaticiSiparisiDengelemeUygulamasiKullanilsin = v502 && mrp.Yes("SAT_SIP_DENGELE");
  p.IsemriDengelemeUygulamasiKullanilsin = v502 && mrp.Yes("ISEMRI_DENGELE");
  p.MGPOlusturmadaIsEmirleriIcinFabrikaTakvimiKontrolEdilsin = mrp.Yes("ISEMRITAKVIMKONTROL");
  p.MGPOlusturmadaSaticiSiparisleriIcinFirmaTakvimiKontrolEdilsin = mrp.Yes("SIPARISTAKVIMKONTROL");
  p.MusteriSiparisiSiralamaKriterininTutulacagiSaha = v800 ? mrp.Integer("SIRALAMA_KRITERI") : 0;
  p.MusteriSiparisOnceligiIcinPlanlamaKayitlarinaBakilsin = v800 && mrp.Yes("PLAN_SIRALAMA_KRITERI");
  p.VarsayilanSaticiSiparisiPlanlamaYontemi =
      FromLetter(mrp, "VARSAYILAN_SATSIP_YONTEM", u'S', kPlanningLetters, pySiparisBazinda);
  p.VarsayilanIsEmriPlanlamaYontemi =
      FromLetter(mrp, "VARSAYILAN_ISEMRI_YONTEM", u'S', kPlanningLetters, pySiparisBazinda);
  p.DengelemeEkranindaGirisDepoKontroluYapilsin = DbLetter(mrp, "DENGE_URETDEPO", u'E');
  // Tested here because CapacityData sees only a letter and cannot tell that the column is absent.
  p.KapasitePlanVerisi =
      mrp.Has("KAPASITE_PLAN_VERISI") ? CapacityData(mrp.Letter("KAPASITE_PLAN_VERISI", u'R')) : kpvRecete;
  p.IleriUretimPlanlama = mrp.Yes("TEZGAH_CIZELGE");
  p.IleriUretimPlanlamaRezervasyonlarKontrolEdilsin = OptionalYes(mrp, "CIZELGE_REZERVASYON_KONTROL");
  p.BirinciVardiyaBaslangici = mrp.Date("VARDIYA1BAS");
  p.BirinciVardiyaToplamSure = mrp.Float("VARDIYA1SURE");
  p.BirinciVardiyaCalisanKisiSayisi = mrp.Float("VARDIYA1KISISAY");
  p.IkinciVardiyaBaslangici = mrp.Date("VARDIYA2BAS");
  p.IkinciVardiyaToplamSure = mrp.Float("VARDIYA2SURE");
  p.IkinciVardiyaCalisanKisiSayisi = mrp.Float("VARDIYA2KISISAY");
  p.UcincuVardiyaBaslangici = mrp.Date("VARDIYA3BAS");
  p.UcuncuVardiyaToplamSure = mrp.Float("VARDIYA3SURE");
  p.UcuncuVardiyaCalisanKisiSayisi = mrp.Float("VARDIYA3KISISAY");
  // 0 sets the first flag and 1 the second. Any other number, such as 2, leaves both false, so one
  // flag is not the opposite of the other.
  p.SureTipiKayitlarDakikaOlarakGirilsin = mrp.Integer("SURETIPI") == 0;
  p.SureTipiKayitlarSaatOlarakGirilsin = mrp.Integer("SURETIPI") == 1;
  p.TahminDegeriPeriyotTipi = FromLetter(mrp, "FORECAST_PERIYOT_TIPI", u'A', kPeriodLetters, ptYear);
  p.KumulasyonBilgisi = OptionalInteger(mrp, "FORECAST_KUMULE_BILGISI");
  p.TahminiCarpanSahasi = OptionalInteger(mrp, "FORECAST_CARPAN");
  p.AUPDegeriPeriyotTipi = FromLetter(mrp, "MPS_PERIYOT_TIPI", u'A', kPeriodLetters, ptYear);
  p.AUPMiktariHesaplanirkenAzamiStokDikkateAlinsin = OptionalYes(mrp, "AZAMI_STOK_BAK");
  p.AUPMiktariHesaplanirkenFabrikaKapasitesiDikkateAlinsin = OptionalYes(mrp, "KAPASITE_BAK");
  p.TahminlemeHazirlikVerileriniYenidenHesaplamaDestegi = OptionalYes(mrp, "FORECAST_MISSING");
  p.TahminlemeHareketliOrtalamaUzunlugu = OptionalInteger(mrp, "FORECAST_HAR_UZUNLUK");
  p.TahminlemeSezonPeriyotUzunlugu = OptionalInteger(mrp, "FORECAST_SEZON_DONEM");
  p.TahminlemeAykiriDegerlerAyiklansin = OptionalYes(mrp, "FORECAST_OUTLIER");
  // Clamped because the number is cast straight to the enum: 9 becomes 7, ktUrunGrubu, and -1
  // becomes 0, ktStokKodu. The upper bound is right only while ktUrunGrubu is the last entry.
  p.AUPKumuleTipi = TKumuleTipType(std::clamp(OptionalInteger(mrp, "MPS_KUMULE_TIPI"), 0, int(ktUrunGrubu)));
  // This number and the five after it are taken as stored, with no range check, so code that
  // switches on them must allow for unknown values.
  p.IhtiyacBelirlemeYontemi = OptionalInteger(mrp, "MPS_IHTIYAC_BELIRLEME");
  p.DuzlemeYontemi = OptionalInteger(mrp, "MPS_DUZLEME");
  p.SiparisParcalama = OptionalInteger(mrp, "MPS_SIPARIS_PARCALAMA");
  p.BackwardDuzlemeIcinSiparisDuzlemeYontemi = OptionalInteger(mrp, "MPS_BACKWARD_SIPARIS_DUZLEME");
  p.DondurulacakPeriyotSayisi = OptionalInteger(mrp, "MPS_DONDURULACAK_PERIYOT");
  p.DuzlemePeriyotSayisi = OptionalInteger(mrp, "MPS_DUZLEME_PERIYOT");
  p.RecetesiOlmayanStoklariAnaUretimPlaninaDahilEt = DbLetter(mrp, "RECETESI_OLMAYANLAR_DAHIL", u'E');
  p.ReworklerMGPyeDahilEt = DbLetter(mrp, "MGP_REWORKLER_DAHIL", u'E');
  p.Ihtiyaclar_sadece_ardisik_periyotlara_bolunebilsin = DbLetter(mrp, "SADECE_ARDISIK_PERIYOTLAR", u'E');
  // Only the character 1 selects igmvtDepartment; an absent column or another letter gives
  // igmvtWorkCenter.
  p.IUPGanttMakineGorunumTipi =
      mrp.Has("IUP_GANTT_MAKGORUNUM_TIPI") && mrp.Letter("IUP_GANTT_MAKGORUNUM_TIPI", u'0') == u'1'
          ? igmvtDepartment
          : igmvtWorkCenter;
  p.MGPYanUrunUygulamasi = DbLetter(mrp, "MGP_YANURUN", u'E');
  // Passes H as the fallback letter where the other DbLetter calls pass E.
  p.MusteriSipTesMiktariTahminlemeMiktarlarindanDusulsun = DbLetter(mrp, "TESMIK_TAHMIKDEN_DUSULSUN", u'H');
  return p;
}
