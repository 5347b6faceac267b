#pragma once

#include <array>

#include <QChar>
#include <QString>

#include "core/business/current_account.h"
#include "core/modules/integration_record.h"
#include "platform/base/date_time.h"
#include "trade/engine/document_kinds.h"

// A document number.
using TGnlFatNo = ShortText<15>;

// One of the three general discounts of a document: rate, amount and kind.
struct TGenIsk {
  double O = 0;
  double T = 0;
  int Tip = 0;
  friend bool operator==(const TGenIsk&, const TGenIsk&) = default;
};

// VAT of one rate: the rate, the VAT and its base.
struct TKdvDetay {
  double Oran = 0;
  double Deger = 0;
  double Matrah = 0;
  friend bool operator==(const TKdvDetay&, const TKdvDetay&) = default;
};

// The branches a transfer leaves and reaches.
struct TGirisCikisKod {
  int Cikis = 0;
  int Giris = 0;
  friend bool operator==(const TGirisCikisKod&, const TGirisCikisKod&) = default;
};

// The customer of an order.
struct TSiparisCari {
  ShortText<15> ChKod;
  ShortText<35> ChKodMKod;
  friend bool operator==(const TSiparisCari&, const TSiparisCari&) = default;
};

struct TRiskYapisi {
  double ArtiVade = 0;
  double RiskDegeri = 0;
  friend bool operator==(const TRiskYapisi&, const TRiskYapisi&) = default;
};

// An import: the goods' value in currency and in local money, the rate, and six costs.
struct TIthalat {
  double Fob = 0;
  double TLFob = 0;
  double Kur = 0;
  std::array<ShortText<50>, 6> Masraf;
  std::array<double, 6> Tutar{};
  friend bool operator==(const TIthalat&, const TIthalat&) = default;
};

inline constexpr int kInstalmentCount = 30;

// The header of a trade document. Arrays that count from 1 in the stored format count from 0 here.
struct TUstBilgiler {
  int Isletme_Kodu = 0;
  int Sube = 0;
  TCariMas Cari;
  TCariMas TesCari;  // the delivery customer
  ShortText<8> KasaKodu;
  TAltFat FtIrSip = afSFat;
  TGnlFatNo FatIrs_No;
  TGnlFatNo Siparis_Numarasi;
  TDateTime Tarih = 0;
  TFatTip Tipi = ftBos;
  double BrutTutar = 0;
  double Sat_IskT = 0;
  double MFaz_IskT = 0;
  double KDV = 0;
  ShortText<20> Aciklama;
  QChar Kod1, Kod2;
  int OdemeGunu = 0;
  TDateTime OdemeTarihi = 0;
  TDateTime Entegre_Trh = 0;
  bool KDV_Dahilmi = false;
  TDateTime Siparis_Test = 0;  // delivery date
  ShortText<30> Cari_Kod2;
  ShortText<8> Pla_Kodu;
  int SiraNo = 0;
  double GenelToplam = 0;
  double Yuvarlama = 0;
  double Toplam_Mik = 0;
  QChar Update_Kodu;
  int DovizTip = 0;
  double DovizTut = 0;
  TDateTime DovBazTar = 0;
  double OTVTevTutar = 0;
  QString BForm;
  QChar CikisYeri;
  TGnlFatNo AmbFisNo;
  QChar AmbHarTur;
  // Tells apart kinds that share a letter: blank transfer, D local transfer, X warehouse voucher.
  QChar Yedek;
  bool Numune = false;  // a sample document
  bool YurtDisi = false;
  ShortText<15> AlisIrsKarsiKod;
  ShortText<15> Proje_Kodu;
  ShortText<20> Exportrefno;
  ShortText<8> KosulKodu;
  TDateTime KosulTarihi = 0;
  TDateTime FiyatTarihi = 0;
  double Bolge_Farki_Isk = 0;
  double Toplam_Mal_Agirligi = 0;
  TIhrIthTip Exporttype = ftBosTip;
  TDateTime ExGumTarih = 0;
  ShortText<20> ExGumrukNo;
  TDateTime Siparis_Tar = 0;
  ShortText<15> S_Yedek1;
  int BaglantiNo = 0;
  TFatTipler BaglantiTipi;
  TDateTime FiiliTarih = 0;
  double DovizKdvTut = 0;
  ShortText<100> TempUzunKod;
  double OzelNakTutar = 0;
  int TopDepo = 0;
  double OTV = 0;
  int TopGirDepo = 0;
  int GelSube = 0;
  int GitSube = 0;
  QChar OnayTipi;
  int OnayNum = 0;
  QChar SipIrsFatFlag;  // P a central order, X invoiced in another branch
  double MalFazlasiKdvsi = 0;
  int KullaniciNo = 0;
  ShortText<8> OdeKod;
  double BrMaliyet = 0;
  int KosVadeGunu = 0;
  int Sabitlensin = 0;
  double DovizOtvTut = 0;
  double DovizBrutToplam = 0;
  TDateTime ExFiiliTarih = 0;
  ShortText<16> Gib_Fatirs_No;  // the official number
  int EfatOzelKod = 0;
  double TmpOTV = 0;
  ShortText<25> ZRaporNo;
  int EBelgeKont = 0;
  QString ExternalAppId;  // of a foreign-trade document, its extra costs as JSON
  QString ExternalRefId;
  THalFatTip HalFaturasi = ftHalBos;
  TSarjTip SarjFaturasi = ftSarjBos;
  int Konaklama = 0;
  int TevkifatIade = 0;
  QChar Faturalasmayacak;
  QChar NakTevKod;
  double NakTevTutar = 0;
  bool AcikFaturaTahsilat = false;  // a collection was recorded against the open invoice
  bool DisTicEkMalYeni = false;
  double GekapTutar = 0;
  double IndKDVEkDeger = 0;
  double IndKdvKKEGMatrah = 0;
  int Sube2 = 0;
  TIthalat Ithalat;
  QString KulTanimSahaJson;

  std::array<TGenIsk, 3> Gen_Isk{};
  std::array<double, 3> Fat_AltM{};  // extra costs
  std::array<TKdvDetay, 7> KDVDetay{};
  TGirisCikisKod GirisCikisKod;
  std::array<double, kInstalmentCount> Bolor{};  // instalment amounts; the first 0 ends them
  std::array<int, kInstalmentCount> Gunler{};
  std::array<ShortText<15>, kInstalmentCount> RaporKodu;
  std::array<ShortText<15>, kInstalmentCount> VProjeKodu;
  std::array<TDateTime, kInstalmentCount> VadeTar{};
  TSiparisCari Siparis;
  TRiskYapisi RiskYapisi;
  std::array<QString, 3> CaMuhAcik;
  std::array<TGenIsk, 3> DovGen_Isk{};
};
