#pragma once

#include <array>
#include <cmath>

#include "core/baselib/numbers.h"
#include "core/baselib/switches.h"
#include "core/baselib/warning.h"
#include "platform/base/exception.h"
#include "trade/totals/document_totals.h"

// Intermediates of a run keep the processor's extended precision; what is stored is a double.
using Ext = long double;

// The kinds of the sales side and of the purchase side, as the totals tell them apart.
bool SatisTarafi(TAltFat kind);
bool AlisTarafi(TAltFat kind);
bool IadeMi(const TUstBilgiler& header);

// A division whose result must be a number: the run stops with a warning instead of storing inf or NaN.
Ext Checked(Ext value);

// The switches a run reads, once.
struct TotalsSwitches {
  bool ozel_iletisim = GetPrgParamBool("FATURA", "OZELILETISIMVERGISI");
  bool yuvarlama = GetPrgParamBool("FATURA", "YUVARLAMA");
  bool kademesiz_iskonto = GetPrgParamBool("FATURA", "KADEMESIZISKONTO");
  bool kademesiz_genel_iskonto = GetPrgParamBool("FATURA", "KADEMESIZGENELISKONTO");
  bool otv_birim_agirlik_carpma = GetPrgParamBool("FATURA", "OTVBIRIMAGIRLIKCARPMA");
  bool otv_alis_fiyat = GetPrgParamBool("FATURA", "OTVALISFIYAT");
  bool kdv_ozel_matrah = GetPrgParamBool("FATURA", "KDVOZELMATRAH");
  bool gumus_tevkifat = GetPrgParamBool("FATURA", "GUMUSTEVKIFATUYGULAMASI");
  bool sigara_isk_fiyatli_kdv = GetPrgParamBool("FATURA", "SIGARA_ISKFIYATLIKDV");
  bool satir_bazi_tevkifat = GetPrgParamBool("FATURA", "SATIRBAZITEVKIFAT");
  bool stopaj_tum_stoklar = GetPrgParamBool("FATURA", "STOPAJTUMSTOKLAR");
  bool nakliye_destegi = GetPrgParamBool("FATURA", "NAKLIYEDESTEGI");
  bool modul_otv = OtvModulBayragi();
};

// A row of the VAT rows that the special-base lines of a VAT-inclusive document add.
struct OzelMatrahSatiri {
  double Oran = 0;
  Ext Kdv = 0;
  Ext Matrah = 0;
};

struct DocumentTotals::Run {
  bool ilk_atama = false;
  bool kosul_var = false;
  double ekr_gnl_top = 0;
  double ekr_kdv_top = 0;
  const TYuvFarklari* onceki = nullptr;  // the first run's result, on the second
  TYuvFarklari sonuc{};
  TotalsSwitches sw;

  Ext net_toplam = 0;      // N: the lines' net amounts
  Ext holding_toplam = 0;  // H
  Ext agirlik_toplam = 0;  // W: weight times region difference, of discount 5 as transport
  std::array<OzelMatrahSatiri, 7> ozel_matrah{};
  bool kalem_oranlari = false;  // a line's own general-discount rate was used

  // Of the line at hand.
  Ext G = 0;  // gross unit price
  Ext P = 0;  // working price
  Ext O = 0;  // OTV per unit
  Ext O_ilk = 0;
  Ext F = 0;           // VAT of the free goods
  Ext kdv_matrah = 0;  // the base of the VAT row the line made
  Ext kdv_orani = 0;   // and its rate, a gold line's that of its labour
  bool kdv_satiri = false;
  bool iade_isareti = false;  // withholding refund: rate 0 counted as 99
};
