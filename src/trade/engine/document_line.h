#pragma once

#include <array>

#include <QChar>
#include <QString>
#include <QStringList>

#include "core/modules/integration_record.h"
#include "platform/base/date_time.h"
#include "platform/base/enum_set.h"

// The ten note lines of a document line and their spares (a row of SSATIRAC).
struct TGnlKalemSatirAck {
  std::array<ShortText<35>, 10> Aciklamalar;
  std::array<ShortText<8>, 4> S_YEDEK;  // S_YEDEK1 to S_YEDEK4
  std::array<double, 4> F_YEDEK{};      // F_YEDEK5 to F_YEDEK8
  double I_YEDEK9 = 0;
  int I_YEDEK10 = 0;
  int G_YEDEK11 = 0;
  friend bool operator==(const TGnlKalemSatirAck&, const TGnlKalemSatirAck&) = default;
};

// The extended details of a document line (a row of KALEMDETAY). C_YEDEK3 carries the column C_YEDEK2 and
// C_YEDEK2 the column C_YEDEK3.
struct TGnlKalemDetay {
  int TABLOTIPI = 0;  // 1 invoices, waybills and transfers; 2 orders; 3 requests and offers; 4 proformas
  int INCKEYNO = 0;
  int REFINCKEYNO = 0;  // the line's key
  ShortText<255> STHAR_STISIM;
  ShortText<20> STHAR_GTIP;
  ShortText<20> DIIBNO;
  QStringList DiibNoArr;  // further certificate numbers, at most 20
  double STHAR_DOVNF = 0, STHAR_TEVKIFAT = 0, STHAR_FOB = 0, STHAR_CIF = 0;
  double STHAR_HESFIYAT1 = 0, STHAR_HESFIYAT2 = 0, BRUTKG = 0, NETKG = 0;
  ShortText<4000> EKBILGI1, EKBILGI2;
  QChar C_YEDEK1, C_YEDEK3, C_YEDEK2, C_YEDEK4;
  int B_YEDEK1 = 0, B_YEDEK2 = 0;
  std::array<ShortText<255>, 4> S_YEDEK;  // S_YEDEK1 to S_YEDEK4
  std::array<int, 4> I_YEDEK{};
  std::array<double, 6> F_YEDEK{};
  std::array<TDateTime, 4> D_YEDEK{};
  ShortText<4> MENSEI;  // origin
  double GUMRUKVERGIORAN = 0;
  ShortText<15> REJIMKODU;
  ShortText<30> FIYATKODU;
  ShortText<50> KunyeNo;  // produce registry tag
  ShortText<100> MalSahibi;
  ShortText<11> MalSahibiTCKNO;
  double GEKAPTutar = 0, GEKAPAmbTutar = 0;
  double OTVTevTutar = 0;
  double StopajOran = 0, StopajTutar = 0;
  double KdvTutar = 0;
  int KALEMISTISNA = 0;
  int SevkSubeDepo = 0;
  QChar MusteriyeSevk;
  ShortText<15> SevkBelgeNo;
  ShortText<50> SarjSeri;  // batch
  friend bool operator==(const TGnlKalemDetay&, const TGnlKalemDetay&) = default;

  // DiibNoArr as one text, its numbers separated by ";".
  QString DiibNoList() const { return DiibNoArr.join(u';'); }
};

// The marks of a line.
enum TKalemFlg {
  kfSil,        // marked for deletion
  kfOkunuyor,   // being read from the database
  kfSirali,     // sorted; always written again
  kfReceteden,  // from a recipe
  kfAktar,
  kfGuncelle,  // always written again
  kfWebInsert,
  kfWebDelete,
  kfYeniKalem,
  kfKopyalama,
  kfSipIrsFat,  // carried from an order to a waybill or an invoice
  kfFromThread,
};
using TKalemFlgSet = EnumSet<TKalemFlg, 12>;

// Whether the first line discount is a rate or an amount.
enum TIskTipi { itOran, itTutar };

// One line of a trade document: its movement row's columns, what the document needs of its stock card,
// and working state. Arrays that count from 1 in the stored format count from 0 here.
struct TGnlKalem {
  ShortText<35> STra_KOD;
  ShortText<15> STra_FATIRSNO;
  double STra_GCMIK = 0;   // without the free goods
  double STra_GCMIK2 = 0;  // in the second unit
  double CEVRIM = 0;
  TDateTime STra_TAR = 0;
  double STra_NF = 0;  // net unit price
  double STra_BF = 0;  // gross unit price; of movement type E the amount
  double STra_IAF = 0;
  double STra_KDV = 0;
  double STra_SatIsk = 0;
  double STra_SatIsk2 = 0;
  double STra_MALFISK = 0;  // free goods
  QChar STra_HTUR;
  int STra_DOVTIP = 0;
  int PROMASYON_KODU = 0;
  double STra_DOVFIAT = 0;
  int STra_ODEGUN = 0;
  QChar STra_KOD1, STra_KOD2;
  ShortText<15> STra_SIPNUM;
  QChar STra_SIP_TURU;
  ShortText<8> Plasiyer_Kodu;
  QChar Ekalanneden;  // 1: Ekalan holds the stock's name on this line
  ShortText<200> Ekalan;
  ShortText<100> Ekalan1;
  double Stra_Otv = 0;  // rejected quantity
  int Redneden = 0;
  int Sira = 0;
  int STra_SIPKONT = 0;
  ShortText<15> Ambarkabulno;
  int Firmadovtip = 0;
  double Firmadovtut = 0;
  double Firmadovmal = 0;
  QChar Update_kodu;
  ShortText<15> Irsaliyeno;
  TDateTime Irsaliyetar = 0;
  ShortText<8> Stra_KosulK;
  int Ecza_fat_tip = 0;
  TDateTime STra_testar = 0;
  int Olcubr = 0;  // 1 the main unit, 2 to 5 the others
  TDateTime Vadetar = 0;
  ShortText<8> Listeno;
  int BaglantiNo = 0;
  std::array<double, 4> BrCevrim{};  // conversion of units 2 to 5
  double Yed_Bf = 0;                 // the gross price kept aside
  QChar STra_BGTIP;
  ShortText<35> MuhasebeKodu;
  ShortText<15> ReferansKodu;
  QChar C_Yedek6;
  ShortText<15> ProjeKodu;
  QChar STra_FTIRSIP;
  ShortText<15> STra_CARI_KOD;
  QChar STra_GC;
  int DEPO_KODU = 0;
  int Gir_Depo_Kodu = 0;
  ShortText<35> STra_ACIK;  // on a document's line, the document's current account
  QChar Stra_OnayTipi;
  int Stra_OnayNum = 0;
  int Stra_SubeKodu = 0;
  int Stok_IsletmeKod = 0;
  int Stok_SubeKod = 0;
  int Stra_Exporttype = 0;
  int IncKeyNo = 0;
  int IncKeyNo2 = 0;  // of a transfer, the key of the receiving row
  double TesMik = 0;
  double TesMFMik = 0;
  ShortText<200> MALADI;
  ShortText<15> SATREF_KOD;
  std::array<ShortText<8>, 5> STOK_KOD;  // STOK_KOD1 to STOK_KOD5
  ShortText<8> STOK_GRKOD;
  ShortText<8> STOK_FIYATKODU;
  float ST_BRAGIR = 0;
  int STMUHDKOD = 0;
  double SONGIRBFIAT = 0;
  float ST_NAKT = 0;
  std::array<ShortText<2>, 5> OBR;  // names of units 1 to 5
  int SabitDepKod = 0;
  int DOVTIP = 0;
  int DOVIZ_TURU = 0;
  std::array<double, 7> Fiyatlar{};
  QChar Kilit;
  double SatisKDVOran = 0;
  double AlisKDVOran = 0;
  TIskTipi Isk_Flag = itOran;
  double BolgFarr = 0;
  int SipTesKont = 0;
  TKalemFlgSet KalemFlag;
  QChar Mamulmu;
  QChar SeriTakibi;
  double Stra_Exportmik = 0;
  double STra_SatIsk3 = 0;
  TDateTime Stra_KosTar = 0;
  TDateTime Stra_FiyatTar = 0;
  ShortText<8> S_Yedek2;
  ShortText<15> S_Yedek1;
  double Kul_Mik = 0;
  int Fiat_birimi = 0;
  ShortText<15> Satici_Kodu;
  std::array<int, 6> Sat_IskTipleri{};
  int Koli_Inc = 0;
  bool KoliStok = false;  // a mixed-parcel stock
  QChar Tur;
  TDateTime Stra_FiiliTar = 0;
  int BirimPuan = 0;
  double PuanDeger = 0;
  std::array<double, 3> KalemGenIskOran{};
  int OtvFlag = 0;
  double Otvtut = 0;
  double STra_SatIsk4 = 0;
  double STra_SatIsk5 = 0;
  double STra_SatIsk6 = 0;
  ShortText<25> Kull1S;
  double KKMalF = 0;
  int Stra_FiyatBirimi = 0;
  // On a copy that the line list made, the line it was copied from.
  const TGnlKalem* GercekKalem = nullptr;
  int Stra_IrsKont = 0;
  QChar SatisKilit;
  double Payda_1 = 0;
  QChar SaticiSipKilit, MusteriSipKilit, SatinAlmaKilit, AlisTalTekKilit, SatisTalTekKilit;
  QChar YapKodKilit, YapKodSatSipKilit, YapKodMusSipKilit, YapKodSatinAlmaKilit, YapKodSatisKilit;
  ShortText<15> Yapkod;
  QChar Yapilandir;
  bool SigaraStok = false;
  double KartonBF = 0;
  QChar IskontoMuaf;  // 1 exempt from discounts
  double ToplamIsk = 0;
  ShortText<255> YapAcik;
  double HoldingTax = 0;
  QString TDKod2;
  double Stra_OTVFiyat = 0;
  QChar KodTuru;
  double Eczaci_Kari = 0;
  ShortText<35> Sonraki_Kod;
  TGnlKalemSatirAck KalemSatirAc;
  ShortText<20> GidecekDepoIsim;
  ShortText<100> AsortiKod;
  TGnlKalemDetay KalemDetay;
  double ToplamMalFIsk = 0;
  bool CariStokKilit = false;
  int StokMevzuat = 0;
  bool GekapStok = false;
  QString StokKartGTip;
  bool OtvTevkifat = false;
  bool KoliFiyatHesapla = false;
  int Irs_Inckeyno = 0;
  ShortText<5> OTVKod;
  double F_Yedek3 = 0;
  bool KosulMalFazlasiIsle = false;
  QString KulTanimSahaJson;  // user-defined columns as a JSON object
};
