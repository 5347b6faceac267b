#pragma once

#include <QList>
#include <QString>

#include "scripting/bridge/integration_settings.h"

// How current accounts are shared among units and branches.
enum TCariKulTipi { CktNormal, CktIsletmeSube, CktSubeli };

// The settings that the commercial modules add to those of the session (TFRVMGlobal).
struct TTSVMGlobal {
  // Business unit and branches
  int Isletme_Kodu = 0;
  QString Isletme_Adi;
  bool MerkezMi = false;      // the session's branch is the unit's head office
  int MerkezKodu = 0;         // the head office's branch code
  QList<int> SubelerListesi;  // the unit's other active branches
  bool CokluSirket = false;
  TCariKulTipi CariKulTipi = CktNormal;

  // Stock and trade
  bool Local_Depo = false;  // stock is kept by warehouse
  bool Seri_Takibi = false;
  bool EsnekYapVarMi = false;  // variants
  QChar EsnekAcikTipi = u'K';  // how a variant is described: 'K', 'A' or 'Y'
  bool Fiat_Sistemi = false;
  bool Detay_Fiyat_Listesi = false;
  bool Promosyon = false;
  bool Karma_Koli_Uygulamasi = false;  // mixed parcels
  bool Plasiyer_Var = false;           // sales representatives
  bool Birden_Fazla_Kasa = false;
  bool SubeDahilMaliyetSis = false;  // costs are kept per branch
  QString C_Yedek6;                  // the two letters behind TG_VClass::CSKulTip
  QString C_Yedek7;

  // Currency
  bool Doviz_Takibi = false;
  int Firma_Dov_Tipi = 0;
  int Doviz_Cevrim = 0;
  QString kf_ent_borckod;  // the accounts of exchange differences
  QString kf_ent_alackod;

  // Special consumption tax: its codes, and the sales code that carries it
  QString SatOTVKod;
  QString AlOTVKod;
  QString SatIadeOTVKod;
  QString AlIadeOTVKod;
  QChar SatOtv_hangi_satkod = u' ';
  QChar alOtv_hangi_satkod = u' ';

  // Discounts of returns: whether they are posted per item, and the sales code that carries them
  bool satiadeisk_mbaz = false;
  bool aliadeisk_mbaz = false;
  QChar satiadeisk_hangi_satkod = u' ';
  QChar aliadeisk_hangi_satkod = u' ';

  // Accounting integration
  bool Mh_Hes_Ent = false;
  QChar MuhFisBas = u'H';
  bool BankaEntegre = false;
  bool SubeliMuhasebe = false;
  bool RefKullanim = false;
  OneBasedArray<QString, 5> ResHesKod;
  bool user_sor = false;
  bool OzHesGostermesin = false;    // the special-account form is not shown
  bool OzelHesapProjeKont = false;  // special accounts are closed per project
  bool CRapKod = false;
  int YuvarlamaBazi = 0;  // -1 when the branch has no parameter row
  TFatura_entegre Ent_F;
  TStok_entegre Ent_S;
  TCari_entegre Ent_C;
  TEnt Ent_Ms;  // customers' notes
  TEnt Ent_Mc;  // customers' cheques
  TEnt Ent_Bs;  // the company's own notes
  TEnt Ent_Bc;  // the company's own cheques
};
