/*
 * Fills a TUrmPar from the cached PRM_URETIM row and builds the paired keys of the production
 * indexes. UrmParHazirla copies the columns into the struct, putting a default where a letter, an
 * optional column or the policy number has no usable value. It takes the feature switches from
 * ProjelerHazirla, and a few parameters count only when their feature is on as well.
 */
#include "production/utilities/production_parameters.h"

#include "core/baselib/sql_dialect.h"
#include "core/baselib/versions.h"
#include "database/cache/parameter_cache.h"

namespace {

// Has is asked first, so a column that the row lacks reads as false.
bool Optional(const ParameterRow& row, const QString& column) { return row.Has(column) && row.Yes(column); }

}  // namespace

// Each feature has its own lowest version: at 8.0.2 three of them are on, while AlternatifRecete
// waits for 8.0.4.
TProjeler ProjelerHazirla() {
  return {.MamulParcalama = IsVersionAtLeast(8, 0, 2),
          .AlternatifRecete = IsVersionAtLeast(8, 0, 4),
          .IsEmriKalemDestegi = IsVersionAtLeast(8, 0, 2),
          .KilitliBilesen = IsVersionAtLeast(7, 0, 4)};
}

TUrmPar UrmParHazirla(bool renew) {
  // The refresh has to come before the row is fetched, or the struct would be filled from the old
  // values.
  if (renew) RefreshCachedQuery(PRM_URETIM);
  const ParameterRow row = GetCachedQuery(PRM_URETIM);
  const TProjeler projects = ProjelerHazirla();
  TUrmPar p;
  p.MaliyetTipi = row.Letter("MAL_CINS1", u'A');
  p.IkameMaliyetTipi = row.Letter("MAL_CINS2", u'A');
  p.IEReceteSakla = row.Yes("REC_SAKLA");
  p.KatiMaddeUyg = row.Yes("C_YEDEK7");
  p.EksiBakiyeKont = row.Yes("C_YEDEK1");
  p.FireUyg = row.Yes("C_YEDEK8");
  p.EksiBakiyedeIslemiDurdur = row.Yes("C_YEDEK2");
  p.EkAlanKull = row.Yes("C_YEDEK9");
  p.UretimFislerindeSeriTakibi = row.Yes("C_YEDEK3");
  p.ReceteFormulToplaminaTamamlanacak = row.Yes("C_YEDEK6");
  p.IkinciMiktarGirilecek = row.Yes("C_YEDEK4");
  p.UretimYapilanDepoKodu = row.Integer("URETDEPO");
  p.UretimdeIEKont = row.Yes("C_YEDEK5");
  p.USKdaBarkodluIslem = row.Yes("BARKODLUISLEM");
  // The letter is kept beside the switch because E and M both turn it on but count reservations
  // differently. The default H leaves it off.
  p.USKdaIsEmrineAitMalzemelerinBakiyeTakibiChr = row.Letter("USK_ISEMRIBAKTAKIP", u'H');
  p.USKdaIsEmrineAitMalzemelerinBakiyeTakibi = p.USKdaIsEmrineAitMalzemelerinBakiyeTakibiChr == u'E' ||
                                               p.USKdaIsEmrineAitMalzemelerinBakiyeTakibiChr == u'M';
  // This column is compared with the character 1 instead of being read as a yes/no value.
  p.UretimCikislardaFIFOSeriOlsun = row.Letter("LDEPO_1", u'0') == u'1';
  p.UretimCikislardaFEFOSeriOlsun = row.Yes("FEFO_SERI");
  p.IEneBagliUretimdeFazlaUretimYapilabilsin = row.Yes("ISFAZLAURYAP");
  p.FazlaUretimOrani = row.Float("FAZLAURORAN");
  p.DepTransVeAmbarCikFisIEAitMalzemelerinBakiyeTakibi = row.Yes("DAT_ISEMRIBAKTAKIP");
  p.ReceteKaydindeMiktarinOtomatikGelecegiAlan = row.Text("MIKDEFALAN");
  p.USKRaporlarindaBakiyeVeMaliyetGosterilsin = row.Yes("USK_RAP_BAK_GOSTER");
  p.IERecetesiSaklanirkenTekSeviyeSakla = row.Yes("REC_TEKSEVIYE_SAKLA");
  p.USKdaTekSeviyeReceteKullan = row.Yes("USK_TEKSEVIYE_KULLAN");
  p.MaliyetSifirOldugundaAlisFiyat1eGoreMaliyetHesapla = row.Yes("MALIYET_ALISFIYAT1");
  p.USKdaTarihselBakiyeyeBakilsin = row.Yes("TARIHSELBAKIYE");
  p.IEneBagliUSKGirilmisseIlgiliIEIptalEdilmesin = row.Yes("ISEMRINE_BAGLI_USK");
  p.RezervasyonUAKUSKVarsaIETarihiDegistirilmesin = row.Yes("ISEMRI_TARIH_POLITIKASI");
  p.IEMiktariGuncellemePolitikasi = row.Letter("ISEMRI_MIKTARI_POLITIKASI", u'R');
  p.SipeBagliFazlaUretimIEYapilabilsin = Optional(row, "ISFAZLASIPURYAP");
  p.YayimlandiIsemrMiktarDegismesin = Optional(row, "YAYIMLANDI_ISEMRI_DEGIS");
  p.YayimlandiIsemrTarihDegismesin = Optional(row, "YAYIMLANDI_ISEMRI_DEGIS_TARIH");
  p.BaglantiliIsemirleriKapatilsin = Optional(row, "ISEMRI_BAG_KAPAT");
  p.UskAsgariLimitKontrol = row.Yes("USK_ASGARI_STOK_KONTROL");
  p.BelgeSerileriGetirilsin = Optional(row, "BELGESERIGETIR");
  p.FireDetayGirilsin = Optional(row, "FIREDETAY");
  p.DetayliFireTanimi = Optional(row, "ARALIKLIFIRETANIMI");
  p.DAT_TRANSFER_ONAYI = Optional(row, "DAT_TRANSFER_ONAYI");
  p.IsEmriStPlanDepoKodu = Optional(row, "DEPO_STPLAN");
  p.Oto_Kaynak_Gir = Optional(row, "OTO_KAY_GIR");
  p.BaglantiliIsemirleriSilinsin = Optional(row, "REFISEMRI_SIL");
  p.MALIYETYUZDEKULLAN = Optional(row, "MALIYETYUZDEKULLAN");
  p.FireDepoKullan = Optional(row, "FIREDEPOKULLAN");
  p.FireDepoFisSeri = row.Has("FIREDEPO_FISSERISI") ? row.Text("FIREDEPO_FISSERISI") : QString();
  p.KULLANICIBAZINDAANLIKPLANLAMA = Optional(row, "KULBAZANLIKPLAN");
  // The number is checked before the cast, so that the enumeration holds one of its three values:
  // 2 gives receteGetirmeIcinOnayAlinsin, while 3 or -1 falls back to receteGetirilsin.
  const int policy = row.Integer("SUSK_RECGETIRMEPOL");
  p.SuskReceteGetirmePolitikasi =
      policy >= 0 && policy <= 2 ? TReceteGetirmePolitikasi(policy) : receteGetirilsin;
  p.FarkliSeviyelerdeTekrarliBilesenKullanilamasin = Optional(row, "BILESENUYUMTEST");
  // The switches that depend on the version come last.
  p.KilitliMamKoduKont = projects.KilitliBilesen && Optional(row, "KILITLI_MAMUL");
  // The feature and the column must both agree: a yes stored in the column has no effect below
  // version 7.0.4.
  p.KilitliBilKont = projects.KilitliBilesen && Optional(row, "KILITLI_BILESEN");
  p.IEKalemUygulamasi = projects.IsEmriKalemDestegi && Optional(row, "USTISEMRIKULLANIMI");
  // Without the feature or the column this is "0", the same as the struct's own default.
  p.AlternatifReceteninMusteriSiparisindeTutulacagiAlan =
      projects.AlternatifRecete && row.Has("ALTRECALAN") ? QString(row.Letter("ALTRECALAN", u'0')) : "0";
  return p;
}

// " ab " and "x" give "AB|#|X". An empty second code still leaves the separator, as in "AB|#|", so
// AnahtarAyir can split the key again.
QString AnahtarBirlestir(const QString& first, const QString& second) {
  return DBUpperCase(first).trimmed() + "|#|" + DBUpperCase(second).trimmed();
}
