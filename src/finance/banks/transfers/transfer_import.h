#pragma once

#include "forms/import/import_row.h"

// A row of an Excel file of transfers; each field feeds the screen's control of its name without the "F".
class TBnkHavaleExcelData : public TFormExcelData {
 public:
  QString FKavHesKodu;
  QString FRGTipi;  // 0 incoming, 1 outgoing, empty the screen's direction
  QString FReferansNo;
  double FBnkOpTarih = 0;
  double FEffektifTarih = 0;
  QString FDekontNo;
  QString FYedek1;
  QString FKarsiHesKod;
  QString FKarsiBankaKodu;
  QString FKarsiSubeKodu;
  QString FKarsiBankaHesNo;
  QString FIbanNo;
  int FDovizTipi = 0;
  double FDovizTutar = 0;
  double FTutar = 0;
  QString FAciklama;
  QString FKarsiAciklama;
  QString FYevAciklama;
  QString FMuhRefKod;
  QString FProjeKodu;
  QString FPlasiyerKodu;
  QString FGelGidKavHesKodu;
  QString FGelGidMuhKodu;
  QString FGelGidMuhRefKod;
  QString FGelGidProjeKodu;
  double FGelGidDovizTutar = 0;
  double FGelGidTutar = 0;
  QString FVergiMuhKodu1;
  QString FVergiMuhRefKod1;
  QString FVergiProjeKodu1;
  double FVergiDovizTutar1 = 0;
  double FVergiTutar1 = 0;
};

ImportRowClass TransferRowClass();
