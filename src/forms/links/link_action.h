#pragma once

// The programs that a link can open; link_catalogue.cpp has each one's numbers and controls.
// clang-format off
enum TKavLinkAction : int {
  ActNone, ActStsabit, ActSthar, ActLocalDepo, ActCasabit, ActCahar, ActSatFat, ActAlisFat, ActSatIrs,
  ActAlisIrs, ActSSip, ActMSip, ActRecete, ActUretSonFis, ActIsEmriUstIEKapali, ActIsEmriUstIEAcik,
  ActUretOpKodu, ActUretIstKodu, ActUretPlanRevNo, ActUrunGrubu, ActMuplan, ActProje, ActReferans,
  ActDepoKodu, ActPlasiyer, ActStokKod1, ActStokKod2, ActStokKod3, ActStokKod4, ActStokKod5,
  ActYapilandirma, ActStokGrupKod, ActCariKod1, ActCariKod2, ActCariKod3, ActCariGrupKod, ActDAT,
  ActAmbarCikis, ActAmbarGiris, ActGenelDekont, ActMustahsil, ActAsorti, ActMuhDetayKod, ActFiyatGrup,
  ActMuhasebeGrupKod, ActYevmiyeFis, ActMasrafMer, ActNakliye, ActNakliyeArac, ActDovizIsim, ActIlce, ActIl,
  ActSMMDekont, ActMsenDevir, ActMcekDevir, ActBsenDevir, ActBcekDevir, ActBankaMusHavaleEft, ActKasaKayit,
  ActAlIrsTopFat, ActTcmbBankaKay, ActTcmbSubeKay, ActBaglantiKay, ActCariAltKod,
  ActGenelGiderCariHesapFatura, ActSevkEmri, ActYuklemeEmri, ActBankaHesapKayıtları, ActAlTemMektup,
  ActAlTalep, ActAlTeklif, ActSatTalep, ActSatTeklif, ActDinDepoHucre, ActDinDepoGrup, ActDinDepoHacim,
  ActIhrDosya, ActIthDosya, ActGumrukKodu, ActBnkSabit, ActBnkSubeSabit, ActBnkHesHareket, ActBnkTemTip,
  ActBnkGKSSabit, ActVBnkTemSabit, ActBnkHesArasHavaleEft, ActBnkHesArasVirman, ActFaizlemeKapatma,
  ActTeminatMektubuKomisyon, ActVadeliHesapAma, ActSpotKrediAma, ActUzunOrtaVadeliKrediAma,
  ActTaksitliKrediAma, ActSeriKodu, ActSıraNo, ActSozlesmeKodu, ActIsAkisYoluKodu, ActIsTipTanimlama,
  ActHizliTahsilat, ActKalKontKodu, ActKalKontAriza, ActKalKontPersonel, ActKalKontDepartman,
  ActKalKontOlcum, ActUAKAriza, ActUAKAktivite, ActUAKPersonel, ActUAK, ActMrpMakine, ActIUCMakine,
  ActIUCMakineGrp, ActIUCKaynak, ActIUCKaynakGrp, ActIUCOperasyon, ActIUCOperasyonGrp, ActIUCVardiyaPlani,
  ActIUCRota, ActMamulAna, ActMamulGrup, ActKasaTanimlama, ActKalKontProsesGiris, ActUakUsk, ActKamyonSabit,
  ActIHRMasrafDekont, ActITHMasrafDekont, ActMasrafKod, ActMakBkmOtonomBakimEmri, ActMakBkmBakimIslemKodu,
  ActLogRaporu, ActFireTanim, ActFIFORapor, ActFiktif, ActOzellikTanim, ActDinDepoHucreToplama,
  ActLogWSettings, ActCariRiskGirisi, ActSUsk, ActTUsk, ActMamulParcalama, ActPersonelTanimlama,
  ActMakBkmTalimatSablonlari, ActMakBkmBakimEmirleri, ActMakBkmTalepKayitlari, ActBankaSozlesmeTanimlari,
  ActMcekAlindi, ActMsenAlindi, ActBelgeBazindaLogRaporu, ActIletisimIzinKayitlari, ActKisiselVeriYonet,
  ActFiyatListeKod, ActEfaturaStok, ActStokBarkodKayitlari, ActStokHarDok, ActSerbestMalAmbRap,
  ActCariBankaKayitlari, ActCariİrtibat, ActCariHarDok, ActGenelBorcAlacak, ActTarihAraliYas,
  ActPoliceTanim, ActStokSayimGirisi, ActStokSayimIsleme, ActMasrafTip, ActMasrafNeden, ActMasrafForm,
  ActDovizKur, ActPerfGosterge, ActOzelHesapKap, ActDemirBasDetayKod, ActReceteListesi,
  ActUSKReceteKarsilastirma, ActDemirBasBilgiKarti, ActDemirBasSatis, ActHizliOdeme,
  ActIsEmriReceteKarsilastirma, ActSiparisAcKapa, ActSiparisOnayGeriAl, actDenKay, ActSozlesmeTanim,
};
// clang-format on
