#pragma once

#include <QString>
#include <array>

#include "platform/base/date_time.h"
#include "platform/base/exception.h"

// What a sales condition is made of: its master, a general row valid in a period, the detail that applies to
// a line, and the extra conditions that attach further conditions to a document. The records are plain
// values; arrays that count from 1 in the tables count from 0 here.

using TKosulKodu = QString;  // at most 8 characters
using TIskontolar = std::array<double, 6>;
using TGenelIskontolar = std::array<double, 3>;

// The system's empty date, 1 January 1900.
inline constexpr TDateTime kEmptyConditionDate = 2.0;

// Which part of an extra condition is taken.
enum THangiBilgiler { hbGenel, hbDetay, hbHepsi };

// How an extra condition joins the main one: it replaces it (the first two), or its values are combined.
enum TIlaveSekli {
  isSifirDahil,
  isSifirHaric,
  isEksiSifirla,
  isNormalTopla,
  isAnaKosulBaskin,
  isEkKosulBaskin
};

enum TIskToplamSekli { tsKademeli, tsNormal };

// A quantity or amount range: from each threshold up, its rate goes to the slot HangiIsk.
struct TRangeIskonto {
  bool Varmi = false;
  QChar MiktarmiTutarmi = u'T';  // M by quantity, anything else by amount
  std::array<double, 3> Degerler{};
  TIskontolar Iskler{};
  int HangiIsk = 0;
};

struct TMalFazlasi {
  QString StokKod;
  std::array<double, 2> Miktarlar{};
  std::array<double, 2> Fazlalar{};
};

struct TKosulMas {
  TKosulKodu Kod;
  QString Aciklama;
  bool UrunKisitla = false;  // only stocks that have a detail may be sold
  bool EkKosulUsteYaz = false;
  bool EkKosulTopla = false;
  QChar IskMiFaizMi;  // E: due-day differences give a discount or an interest
  bool FiyattanDusulsun = false;
  int PesinGenelIsk = 0;  // the general slot of the cash discount
  int PesinSatirIsk = 0;  // the line slot that the condition leaves empty
  bool VadeBazindaListeFiyat = false;
  bool VadelereBolunsun = false;
  bool KDVAyriKayit = false;
  bool DovFiyatCevrilsin = false;
  bool SipFiyatGuncellensin = false;
  int KosulRaporKodu = 0;  // what the details' RAPORKODU is compared with
  bool FiyatlarNetlestirilsin = false;
  bool KosDegFiyatKabulEt = false;
  bool IrsFiyatGuncellensin = false;
  bool CirodaKullan = false;
  double CiroMaxIskOran = 100;
  QString KosulTipiKodu;
  QString KosulTipiAcik;
  int KosulOnceligi = 0;
  bool KosulPolitikaKullan = false;
  bool KosulPolitikaEkKosulBaglanmasin = false;
};

// Values of KosulRaporKodu that a detail's group value is read by.
inline constexpr int kRelationGroup = 8;
inline constexpr int kPriceListGroup = 9;

struct TVadeDetay {
  int Gun = 0;
  int ListeFiyat = 0;
};

struct TKosulGenel {
  TKosulKodu Kod;
  QString Aciklama;
  TDateTime BasTarih = 0, BitTarih = 0, FiyatTarih = 0, KosulTarih = 0;
  TGenelIskontolar IskOran{};
  int ListeFiyat = 0;
  int VadeGunu = 0;
  double PesinIskOran = 0;  // monthly
  double GecikmeKatSayisi = 0;
  std::array<TVadeDetay, 4> VadeDetay{};
  std::array<int, 3> GenelIskTipleri{};
  std::array<int, 6> SatirIskTipleri{};
  TRangeIskonto GenelRangeIskonto;  // of a turnover condition, its second threshold is the target
  TRangeIskonto EkKosulRangeIskonto;
  TIlaveSekli IlaveSekli = isSifirDahil;
  TIskToplamSekli IskToplamSekli = tsKademeli;
  TDateTime SabitVadeTar = 0;
  double FaizOrani = 0;
  int RisksizIcinVade = 0;
  QString OdeKod;
  bool KosulSiparisVadeDegis = false;
};

// A detail row, and what the engine worked out for a line from it.
struct TKosulDetay {
  TKosulKodu Kod;
  TDateTime BasTarih = 0, BitTarih = 0;
  QString StokKodu;
  QString RaporKodu;
  int Vade = 0;
  bool Tutarmi = false;  // the first value is an amount
  TIskontolar IskOranlari{};
  TDateTime FiyatTarihi = 0;
  int ListeFiyat = 0;
  TMalFazlasi MalFazlasi;
  TRangeIskonto DetayRangeIskonto;
  TRangeIskonto EkKosulDetayRangeIskonto;
  int KalemDovTip = 0;
  double KalemBrutFiyat = 0;
  double KalemMFBrutFiyat = 0;
  TIlaveSekli IlaveSekli = isSifirDahil;
  TIskToplamSekli IskToplamSekli = tsKademeli;
  TDateTime SabitVadeTar = 0;
  bool CMHesapDahil = false;
  bool CiroIskDahil = false;
  double PesinIskOran = 0;
  double GecikmeKatSayisi = 0;
  QString vadekodu;
  int VADEHANGIISK = 0;
  int VADEISKONTOTIPI = 0;
  int OlcuBr = 0;
  QString MalFIskIliski;
  bool MalFiskGrupMu = false;
  QString StokIliski;
  int FireHangiIsk = 0;
  int FireIskontoTipi = 0;
  QString FIYATGRUBU;
  std::array<double, 3> MiktarAraligi{};
  QString IslemTipi;  // G: a group detail
  QString BaskinKosul;
  double IncKeyNo = 0;
  QString IskontoStokIliski;
  QChar MalFiskTutMik = u'M';
};

// A detail of operation kind G.
inline constexpr char kGroupOperation[] = "G";

// An extra condition that applies to a document.
struct TIlaveSartlar {
  int KodTuru = 0;
  QString Kod;
  TDateTime BasTarih = 0, BitTarih = 0;
  QString Aciklama;
  TKosulKodu KosulKodu;
  THangiBilgiler HangiBilgiler = hbGenel;
  TIlaveSekli IlaveSekli = isSifirDahil;
  TIskToplamSekli IskToplamSekli = tsKademeli;
  int KosulOncelik = 0;
  TIlaveSekli UstIlaveSekli = isSifirDahil;  // as stored; IlaveSekli may be changed while lines are priced
};

// A fault of the condition or of its script, told in plain words.
class KosulException : public Exception {
 public:
  using Exception::Exception;
};
