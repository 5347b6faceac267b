#pragma once

#include <QString>
#include <array>

#include "core/modules/integration_record.h"
#include "core/support/keyed_tree.h"

// What the totals of a document build besides its header: due amounts, VAT by exemption code and
// withholding by code and by VAT rate. The engine holds one tree of each.

// An amount due after some days, for a project (the engine's VadeTop).
struct TVadeProje {
  int VadeGunu = 0;
  ShortText<15> ProjeKodu;
  double Tutar = 0;
  QString RaporKodu;
};
using TVadeTop = TRecordTree<TVadeProje>;

// The key of a due amount: the days as three digits, then the project padded to 15: "005" + 13 blanks + "P1".
QString VadeProjeKey(int days, const QString& project);

// One due row of a posted document (FATUVADE), as its writer takes it.
struct TFatuVade {
  int SiraNo = 0;  // from 1
  int OdemeGun = 0;
  double Oran = 0;  // share of the total
  double Tutar = 0;
  ShortText<8> RaporKod;
  ShortText<15> PrjKod;
  double DovTutar = 0;  // in the document's currency
};

// The lines of one VAT exemption code: their net amount and VAT.
struct TKdvOzelRec {
  ShortText<8> Deger;  // the code
  double KdvOran = 0;
  double NetToplam = 0;
  double KdvToplami = 0;
};
using TKdvTop = TRecordTree<TKdvOzelRec>;

// The share of one withholding code, with lines withheld one by one; Tutar is negative.
struct TTevkifatDetay {
  QString TDKod2;
  double Tutar = 0;
  int TevkifatKod = 0;  // the kind in the tax authority's list
  double TevkifatHesapTutar = 0;
};
using TTevkifatTop = TRecordTree<TTevkifatDetay>;

// The withholding of one VAT rate, under the rate as decimal text; Tutar is negative.
struct TTevkifatKdvDetay {
  double Tutar = 0;
  double Kdv = 0;
  ShortText<35> MuhKod;
};
using TTevkifatKdvTop = TRecordTree<TTevkifatKdvDetay>;

// From which weight transport is free, and the factor below it.
struct TNakliyeYapi {
  double Tonaj = 0;
  double Oran = 0;
};

// Totals that a screen shows and the user may have corrected: in local money and in the currency.
struct TEkranToplam {
  double KDVToplam = 0;
  double GenelToplam = 0;
};
struct TEkranToplamlari {
  TEkranToplam AktifPara;
  TEkranToplam DovizPara;
};

// A VAT rate and the net amounts of its lines, in a VAT-inclusive document.
struct TYuvKdv {
  double Oran = 0;
  double Deger = 0;
  double Matrah = 0;
};

// What the first run of the totals rounded away, for the second run to spread over the lines.
struct TYuvFarklari {
  double YuvGenIsk = 0;      // general discounts rounded less unrounded
  double YuvGenkIskTop = 0;  // their unrounded amounts
  std::array<TYuvKdv, 7> YuvKDV{};
};
