/*
 * Declares the MRP settings as one plain struct of flags, numbers and enums, together with the
 * loader that fills it. LoadMrpPar returns the struct by value, so changing a copy affects neither
 * the database nor other callers. Some enums are filled by casting a stored number or a letter's
 * position, which makes the order of their entries part of the data format.
 */
#pragma once

#include <QString>
#include <QStringList>

#include "core/baselib/periods.h"
#include "platform/base/date_time.h"

// Entries follow the letter table "SK" in the loader; a new entry belongs at the end of both.
enum TPlanlamaYontemi { pySiparisBazinda, pySiparisBazindaDegil };
// Chosen by comparing letters, not by position, so the order here is free as far as the loader
// goes.
enum TKapasitePlanVerisi { kpvRecete, kpvCizelge, kpvKapasite };
// The stock-card column by which master-production quantities are cumulated.
enum TKumuleTipType { ktStokKodu, ktGrupKodu, ktKod1, ktKod2, ktKod3, ktKod4, ktKod5, ktUrunGrubu };
enum TIUPGanttMachineViewType { igmvtWorkCenter, igmvtDepartment };

// The MRP parameters (MRP2PARAM) with the two production switches that MRP reads (URMPAR).
struct TMrpPar {
  // The initial values matter for a struct made without LoadMrpPar: every switch is off and the
  // numbers are zero.
  bool MrpIcinSaticiSiparisiYerineSatinAlmaTalebiOlusturulsun = false;
  bool MrpIcinSaticiSiparisindeRevizyonTakibiVarMi = false;
  bool SiparisBazindaRezervasyonSistemi = false;
  bool SiparisBazindaSaticiSiparisiVePlanlama = false;
  bool SiparisSatiriBazindaSaticiSiparisiVePlanlama = false;
  int SaticiSiparisindeMusteriSiparisiBilgilerininTutulacagiSaha = 0;
  bool SiparisMamulBazindaIsemriVePlanlama = false;
  bool SiparisSatiriBazindaIsemriVePlanlama = false;
  bool RecetesiOlmayanStoklariMGPyeDahilEt = false;
  bool MGPdenIsEmriOlusturmadaDuzeltmeYapilsin = false;
  bool MGPOlusturmadaSaticiBelirlemeYontemi = false;
  // This and the next switch stay false below version 5.0.2, whatever the database holds.
  bool SaticiSiparisiDengelemeUygulamasiKullanilsin = false;
  bool IsemriDengelemeUygulamasiKullanilsin = false;
  bool MGPOlusturmadaIsEmirleriIcinFabrikaTakvimiKontrolEdilsin = false;
  bool MGPOlusturmadaSaticiSiparisleriIcinFirmaTakvimiKontrolEdilsin = false;
  // Stays 0 below version 8.0.0, and the switch after it stays false.
  int MusteriSiparisiSiralamaKriterininTutulacagiSaha = 0;
  bool MusteriSiparisOnceligiIcinPlanlamaKayitlarinaBakilsin = false;
  TPlanlamaYontemi VarsayilanSaticiSiparisiPlanlamaYontemi = pySiparisBazinda;
  TPlanlamaYontemi VarsayilanIsEmriPlanlamaYontemi = pySiparisBazinda;
  bool DengelemeEkranindaGirisDepoKontroluYapilsin = false;
  TKapasitePlanVerisi KapasitePlanVerisi = kpvRecete;
  bool IleriUretimPlanlama = false;
  bool IleriUretimPlanlamaRezervasyonlarKontrolEdilsin = false;
  // Three shifts follow, each with a start, a total duration and a head count; all zero until
  // loaded.
  TDateTime BirinciVardiyaBaslangici = 0;
  double BirinciVardiyaToplamSure = 0;
  double BirinciVardiyaCalisanKisiSayisi = 0;
  TDateTime IkinciVardiyaBaslangici = 0;
  double IkinciVardiyaToplamSure = 0;
  double IkinciVardiyaCalisanKisiSayisi = 0;
  TDateTime UcincuVardiyaBaslangici = 0;
  double UcuncuVardiyaToplamSure = 0;
  double UcuncuVardiyaCalisanKisiSayisi = 0;
  // At most one of this flag and the next is true after loading, and both can be false.
  bool SureTipiKayitlarDakikaOlarakGirilsin = false;
  bool SureTipiKayitlarSaatOlarakGirilsin = false;
  // ptYear also stands for a database without the column, as it does for AUPDegeriPeriyotTipi.
  TPeriodType TahminDegeriPeriyotTipi = ptYear;
  int KumulasyonBilgisi = 0;
  int TahminiCarpanSahasi = 0;
  TPeriodType AUPDegeriPeriyotTipi = ptYear;
  bool AUPMiktariHesaplanirkenAzamiStokDikkateAlinsin = false;
  bool AUPMiktariHesaplanirkenFabrikaKapasitesiDikkateAlinsin = false;
  bool TahminlemeHazirlikVerileriniYenidenHesaplamaDestegi = false;
  int TahminlemeHareketliOrtalamaUzunlugu = 0;
  int TahminlemeSezonPeriyotUzunlugu = 0;
  bool TahminlemeAykiriDegerlerAyiklansin = false;
  // The loader forces the stored number into the range 0 to 7, so this is always a named entry
  // after loading.
  TKumuleTipType AUPKumuleTipi = ktStokKodu;
  int IhtiyacBelirlemeYontemi = 0;
  int DuzlemeYontemi = 0;
  int SiparisParcalama = 0;
  int BackwardDuzlemeIcinSiparisDuzlemeYontemi = 0;
  int DondurulacakPeriyotSayisi = 0;
  int DuzlemePeriyotSayisi = 0;
  bool RecetesiOlmayanStoklariAnaUretimPlaninaDahilEt = false;
  bool ReworklerMGPyeDahilEt = false;
  bool Ihtiyaclar_sadece_ardisik_periyotlara_bolunebilsin = false;
  TIUPGanttMachineViewType IUPGanttMakineGorunumTipi = igmvtWorkCenter;
  bool MGPYanUrunUygulamasi = false;
  bool MusteriSipTesMiktariTahminlemeMiktarlarindanDusulsun = false;
};

// The parameters as they stand; with `renew`, read again from the database first.
TMrpPar LoadMrpPar(bool renew = false);

// The index of a letter in a letter table, ignoring case; -1 when it is none of them.
int LetterIndex(QChar letter, const QString& letters);
