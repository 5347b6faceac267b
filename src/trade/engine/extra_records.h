#pragma once

#include <array>

#include <QChar>

#include "core/modules/integration_record.h"
#include "platform/base/date_time.h"

// The extra header row of a document (FATUEK).
struct TGnlFatEk {
  int Sube_Kodu = 0;
  QChar FKod;  // the kind letter
  ShortText<15> No;
  ShortText<15> CKod;
  std::array<ShortText<100>, 16> Acik;  // extra descriptions 1 to 16
  // The cash register's receipt.
  ShortText<25> OKCSeriNo;
  ShortText<25> ZRaporNo;
  TDateTime OKCTarih = 0;
  ShortText<25> OKCFisno;
  ShortText<50> OKCFisTip;
  int PROFILEID = 0;   // of an e-invoice; -1 where the table has no such column
  QChar SiralamaTuru;  // how the lines are ordered
  bool LimitAltiTevkifatHesaplandi = false;
  friend bool operator==(const TGnlFatEk&, const TGnlFatEk&) = default;
};

// A driver of an e-waybill.
struct TEIrsSofor {
  ShortText<50> FIRSTNAME;
  ShortText<50> FAMILYNAME;
  ShortText<50> TITLE;
  ShortText<20> NID;  // national identity number
  friend bool operator==(const TEIrsSofor&, const TEIrsSofor&) = default;
};

// How the goods of an e-waybill travel (TBLEIRSEK).
struct TEIrsEkBilgiler {
  ShortText<16> GIB_FATIRS_NO;
  ShortText<20> LICENSEPLATEID;
  ShortText<15> CARRIERVKN;
  ShortText<100> CARRIERNAME;
  ShortText<50> CARRIERSUBCITY;
  ShortText<50> CARRIERCITY;
  ShortText<50> CARRIERCOUNTRY;
  ShortText<8> CARRIERPOSTAL;
  std::array<TEIrsSofor, 3> DPERSON;        // DPERSON1 to DPERSON3
  TDateTime SEVKTAR = 0;                    // dispatched
  std::array<ShortText<20>, 3> DORSEPLAKA;  // trailer plates
  int MATBUKULLANILSIN = 0;                 // a printed form is used
  ShortText<20> MATBUNO;
  TDateTime MATBUTARIH = 0;
  ShortText<15> FATIRS_NO;
  friend bool operator==(const TEIrsEkBilgiler&, const TEIrsEkBilgiler&) = default;
};

// One fee of a produce-market invoice: its rate or base, VAT rate, amount and VAT.
struct THalMasraf {
  double Oran = 0;
  double KdvOran = 0;
  double Tutar = 0;
  double KdvTutar = 0;
  friend bool operator==(const THalMasraf&, const THalMasraf&) = default;
};

// The fees of a produce-market invoice (TBLHALMASRAFEK), in the order of kHalMasrafKolonlari.
struct TGnlFatHalEk {
  int Sube_Kodu = 0;
  QChar FKod;
  ShortText<15> No;
  ShortText<15> CKod;
  std::array<THalMasraf, 10> Masraflar;
  double MasrafToplamTutar = 0;
  double MasrafToplamKDVTutar = 0;
  friend bool operator==(const TGnlFatHalEk&, const TGnlFatHalEk&) = default;
};

// The columns of each fee: rate, VAT rate, amount, VAT amount. Commission, freight, porterage, income tax,
// BAG-KUR, market dues, exchange fee, defence fund, transport, other.
inline constexpr std::array<std::array<const char*, 4>, 10> kHalMasrafKolonlari{{
    {"HKSKOMISYONORAN", "HKSKOMISYONKDVORAN", "HKSKOMISYONTUTAR", "HKSKOMISYONKDVTUTAR"},
    {"HKSNAVLUNORAN", "HKSNAVLUNKDVORAN", "HKSNAVLUNTUTAR", "HKSNAVLUNKDVTUTAR"},
    {"HKSHAMMALIYEORAN", "HKSHAMMALIYEKDVORAN", "HKSHAMMALIYETUTAR", "HKSHAMMALIYEKDVTUTAR"},
    {"HKSGELIRVERGORAN", "HKSGELIRVERKDVORAN", "HKSGELIRVERTUTAR", "HKSGELIRVERKDVTUTAR"},
    {"HKSBAGTEVGORAN", "HKSBAGTEVKDVORAN", "HKSBAGTEVTUTAR", "HKSBAGTEVKDVTUTAR"},
    {"HKSRUSUMORAN", "HKSRUSUMKDVORAN", "HKSRUSUMTUTAR", "HKSRUSUMKDVTUTAR"},
    {"HKSTICBORSASI", "HKSTICBORSASIKDVORAN", "HKSTICBORSASITUTAR", "HKSTICBORSASIKDVTUTAR"},
    {"HKSMILLISAVUNMAFON", "HKSMILLISAVUNMAFONKDVORAN", "HKSMILLISAVUNMAFONTUTAR",
     "HKSMILLISAVUNMAFONKDVTUTAR"},
    {"HKSNAKLIYE", "HKSNAKLIYEKDVORAN", "HKSNAKLIYETUTAR", "HKSNAKLIYEKDVTUTAR"},
    {"HKSDIGERFON", "HKSDIGERKDVORAN", "HKSDIGERTUTAR", "HKSDIGERKDVTUTAR"},
}};
