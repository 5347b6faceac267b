#pragma once

#include <QString>

// How production-end documents bring a product's recipe.
enum TReceteGetirmePolitikasi { receteGetirilsin, receteGetirilmesin, receteGetirmeIcinOnayAlinsin };

// Product features that the database's approved version switches on.
struct TProjeler {
  bool MamulParcalama = false;
  bool AlternatifRecete = false;
  bool IsEmriKalemDestegi = false;
  bool KilitliBilesen = false;
};

TProjeler ProjelerHazirla();

// The company's production parameters (URMPAR).
struct TUrmPar {
  QChar MaliyetTipi = u'A';
  QChar IkameMaliyetTipi = u'A';
  bool IEReceteSakla = false;
  bool KatiMaddeUyg = false;
  bool EksiBakiyeKont = false;
  bool FireUyg = false;
  bool EksiBakiyedeIslemiDurdur = false;
  bool EkAlanKull = false;
  bool UretimFislerindeSeriTakibi = false;
  bool ReceteFormulToplaminaTamamlanacak = false;
  bool IkinciMiktarGirilecek = false;
  int UretimYapilanDepoKodu = 0;
  bool UretimdeIEKont = false;
  bool USKdaBarkodluIslem = false;
  // E: a work order's own reservation counts, M: the others' are taken off.
  bool USKdaIsEmrineAitMalzemelerinBakiyeTakibi = false;
  QChar USKdaIsEmrineAitMalzemelerinBakiyeTakibiChr = u'H';
  bool UretimCikislardaFIFOSeriOlsun = false;
  bool UretimCikislardaFEFOSeriOlsun = false;
  bool IEneBagliUretimdeFazlaUretimYapilabilsin = false;
  double FazlaUretimOrani = 0;
  bool DepTransVeAmbarCikFisIEAitMalzemelerinBakiyeTakibi = false;
  QString ReceteKaydindeMiktarinOtomatikGelecegiAlan;
  bool USKRaporlarindaBakiyeVeMaliyetGosterilsin = false;
  bool IERecetesiSaklanirkenTekSeviyeSakla = false;
  bool USKdaTekSeviyeReceteKullan = false;
  // A part whose cost is 0 is valued at its card's first purchase price.
  bool MaliyetSifirOldugundaAlisFiyat1eGoreMaliyetHesapla = false;
  bool USKdaTarihselBakiyeyeBakilsin = false;
  bool IEneBagliUSKGirilmisseIlgiliIEIptalEdilmesin = false;
  bool RezervasyonUAKUSKVarsaIETarihiDegistirilmesin = false;
  QChar IEMiktariGuncellemePolitikasi = u'R';
  bool KilitliMamKoduKont = false;
  bool KilitliBilKont = false;
  bool IEKalemUygulamasi = false;
  QString AlternatifReceteninMusteriSiparisindeTutulacagiAlan = "0";
  bool SipeBagliFazlaUretimIEYapilabilsin = false;
  bool YayimlandiIsemrMiktarDegismesin = false;
  bool YayimlandiIsemrTarihDegismesin = false;
  bool BaglantiliIsemirleriKapatilsin = false;
  bool UskAsgariLimitKontrol = false;
  bool BelgeSerileriGetirilsin = false;
  bool FireDetayGirilsin = false;
  bool DetayliFireTanimi = false;
  bool DAT_TRANSFER_ONAYI = false;
  bool IsEmriStPlanDepoKodu = false;
  bool Oto_Kaynak_Gir = false;
  bool BaglantiliIsemirleriSilinsin = false;
  // A breakdown follows the cost shares of the recipe.
  bool MALIYETYUZDEKULLAN = false;
  bool FireDepoKullan = false;
  QString FireDepoFisSeri;
  bool KULLANICIBAZINDAANLIKPLANLAMA = false;
  TReceteGetirmePolitikasi SuskReceteGetirmePolitikasi = receteGetirilsin;
  bool FarkliSeviyelerdeTekrarliBilesenKullanilamasin = false;
};

// The parameters as they stand; with `renew`, read again from the database first.
TUrmPar UrmParHazirla(bool renew = false);

// The key of a code pair in the production indexes: both trimmed and upper-cased, joined by "|#|".
QString AnahtarBirlestir(const QString& first, const QString& second);
