#pragma once

#include <QString>

#include "scripting/bridge/one_based_array.h"

// Which documents are posted to accounting, and to which accounts. An empty account means none is set.

// One kind of cheque or promissory note.
struct TEnt {
  bool ent = false;
  QString hes_kod;
};

// Current-account movements.
struct TCari_entegre {
  bool muh_mustd = false;  // customers post to their own accounts rather than to must_hes_kod
  bool muh_satd = false;   // suppliers post to their own accounts rather than to sat_hes_kod
  QString must_hes_kod;
  QString sat_hes_kod;
};

// Stock lines.
struct TStok_entegre {
  bool alis_hes_det = false;  // incoming lines take the stock's own accounts rather than the two below
  QString alis_hes_kod;
  QString iadeal_hes_kod;
  bool satis_hes_det = false;  // the same for outgoing lines
  QString satis_hes_kod;
  QString iadesat_hes_kod;
  QString sat_hes_kod1;  // the sales accounts of the sales codes '2', '3' and '4'
  QString sat_hes_kod2;
  QString sat_hes_kod3;
};

inline constexpr int kVatSlots = 7;

// Invoices, their discounts and their VAT.
struct TFatura_entegre {
  bool satis_fatura_ent = false;
  bool alis_fatura_ent = false;
  bool depo_trans_ent = false;
  bool mik_muha_gecsin = false;  // quantities are carried into the accounting record
  QChar hangi_miktar;            // which quantity that is

  // The sales account may follow the document's special code 1, by up to four mappings.
  bool okod1_satmuhkodd = false;
  int satis_kod_adeti = 0;
  OneBasedArray<QChar, 4> kodun_degeri;
  OneBasedArray<QChar, 4> satis_kodu;

  // Discounts
  bool sat_isk_ent = false;
  bool alis_isk_ent = false;
  bool sat_isk_al_degis = false;
  bool ozelkod2degisim = false;  // the accounts follow special code 2, and the two lists are not loaded
  QChar ozelkod2degeri;
  OneBasedArray<QString, 7> alis_hes_kod;    // of incoming lines
  OneBasedArray<QString, 7> verisk_hes_kod;  // of outgoing lines
  bool malbazinda_iskonto = false;           // posted per item
  QChar hangi_iskonto;
  bool alisk_mbaz = false;
  bool satisk_mbaz = false;
  QChar alisk_hangi_satkod;  // '1' to '9': the account of the stock's detail that takes them
  QChar satisk_hangi_satkod;

  // Costs
  OneBasedArray<QString, 2> alism_hes_kod;
  OneBasedArray<QString, 2> satism_hes_kod;

  // VAT, by slot
  bool birden_fazla_kdv = false;
  int kac_kdv = 0;
  bool malBazKdv = false;                               // posted per item
  bool kod2_kdv = false;                                // the accounts follow special code 2
  OneBasedArray<double, kVatSlots> kdv_oran;            // unrounded; see TG_VClass::KdvOranArr
  OneBasedArray<QString, kVatSlots> ind_kdv_hes_kod;    // deductible
  OneBasedArray<QString, kVatSlots> tahed_kdv_hes_kod;  // calculated
  OneBasedArray<QString, kVatSlots> iadekdvind;         // deductible, on returns
  OneBasedArray<QString, kVatSlots> iadekdvode;         // payable, on returns

  // Rounding
  QString yuvarlamakodu;
  QString alacakyuvarlamakodu;
};
