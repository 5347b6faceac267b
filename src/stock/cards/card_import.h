#pragma once

#include "forms/import/import_row.h"

// A row of a spreadsheet that becomes, or changes, a stock card. Each member goes into the card's control of
// the same meaning, so that a row is typed in as a user would.
struct TStokExcelData : TFormExcelData {
  QString FStok_Kodu, FStok_Adi, FIngIsim;
  int FSatisKDV = 0, FAlisKDV = 0, FRiskSuresi = 0;
  QString FZamanBirimi, FMuhDetayKod, FDepoKodu;
  QString FOlcu_Br1, FOlcu_Br2, FOlcu_Br3;
  QString fPay_1, fPayda_1, fPay_2, fPayda_2;
  QString fBirimSecimi1, fBirimSecimi2;
  int FFiyatBrim = 0;
  double FBirim_Agirlik = 0, FNakliye_Tut = 0;
  QString FOnceki_kod, FSonraki_kod, FSaticiKodu, FUreticiKodu;
  QString FGrupKodu, FKod1, FKod2, FKod3, FKod4, FKod5;
  QString FBarkod1, FBarkod2, FBarkod3;
  double FEn = 0, FBoy = 0, FGenislik = 0;
  double fAFiyat1 = 0, fAFiyat2 = 0, fAFiyat3 = 0, fAFiyat4 = 0;
  double fSFiyat1 = 0, fSFiyat2 = 0, fSFiyat3 = 0, fSFiyat4 = 0;
  QString fFiyatKodu;
  int fFiyatSirasi = 0;
  int fDovizAlisTip = 0;
  double fDovizAlisFiyat = 0, fDovizMalFiyat = 0;
  int fDovizSatisTip = 0;
  double fDovizSatisFiyat = 0;
  int FSubeKodu = 0, FIsletmeKodu = 0;
  int fOtvIndex = 0, fOtvOranTutarInd = 0;
  double FOtvTut = 0;
  QString FOtvTut2, Fcbotvlist, FOtvTevkifat;
  QString FTur, FMGRUP, FCikisYeri, FMasrafMerkezi, FStokMevzuat;
  QString fGumrukTarifeKodu, FDagiticiKodu, FMensei;
  int FBirimPuan = 0, FPuanDegeri = 0;
  QString FHacimKodu, FTarti, FFiktifMamul;
  QString fEsnekYapilandir, fSuperRecete, fBagliStok, fYapilandirmaKodu;
  QString fkull1s, fkull2s, fkull3s, fkull4s, fkull5s, fkull6s, fkull7s, fkull8s;
  double fkull1n = 0, fkull2n = 0, fkull3n = 0, fkull4n = 0, fkull5n = 0, fkull6n = 0, fkull7n = 0,
         fkull8n = 0;
  QString fBilgiMemo;
  QString fGirisSeriTakibi, fCikisSeriTakibi, fBakiyeKontrol, fMiktarKadarSeriSor, fSeriGirisOtoHesap,
      fSeriCikisOtoHesap, fFarkliSeri, fSeri_Baslangic, fSeriBarkod;

  // Whether the sheet had a column for the field.
  bool Carries(const QString& field) const;
};

ImportRowClass StockImportRowClass();

// The captions and visibility of a column as the card offers it; `enabled` tells whether a control of the
// screen can take a value.
void DescribeStockImportField(const QString& field, TKavFieldProperties& properties,
                              const std::function<bool(const QString& control)>& enabled);

// What the row check needs to know of the screen.
struct StockImportScreen {
  bool branch_enabled = false;
  bool business_unit_enabled = false;
};

// Marks a row that cannot become a card as failed, with the reason.
void CheckStockImportRow(TStokExcelData& row, const StockImportScreen& screen);

// The message of a row that is skipped because its card exists.
QString ExistingCardMessage();
