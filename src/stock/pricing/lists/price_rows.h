#pragma once

#include <QString>
#include <array>
#include <functional>

#include "platform/base/date_time.h"

// One row of a price list on the screen: a stock, variant, unit and currency with the four purchase and four
// sales prices of the list, those of the list before it, and its approval state. Arrays count prices 1 to 4
// from 0. A price 2 to 4 may stand as a ratio of price 1; setting the price drops the ratio.
class TStokData {
 public:
  struct Side {
    std::array<double, 4> Fiyat{};   // this list
    std::array<double, 4> EFiyat{};  // the list before it
    std::array<double, 4> Oran{};    // prices 2 to 4 as a percentage of price 1 (slot 0 unused); 0 for none
    TDateTime BitisTarih = 0;
    QString FiyatGrubu;
  };

  bool Secim() const { return FSecim; }
  // Tells OnSelectedStokData.
  void SetSecim(bool value);
  // Prices 2 to 4: a change of more than 1e-10 is stored and drops the ratio.
  void SetFiyat(Side& side, int number, double value);
  // Prices 2 to 4 become the ratio of price 1.
  void SetOran(Side& side, int number, double ratio);
  void MarkChanged() {
    Degisti = true;
    DegistiSt = u'1';
  }

  QString StokKodu, StokAd;
  QString YapKod, YapAcik;
  int OlcuBr = 1;
  QString OlcuBrSt;
  double OlcuPay = 0, OlcuPayda = 0;
  int DovTip = 0;
  QString DovIsim;
  QString FiyatKodu;
  QString Key;
  int KayitKulId = 0, DegisiklikKulId = 0, IsletmeKodu = 0, SubeKodu = 0, KayitSubeKodu = 0;
  Side Alis, Satis;
  bool Degisti = false;
  QChar DegistiSt = u'0';
  QString WFOnayTip, WFDurum, WFOnayNumarasi, WFAciklama;
  std::function<void(TStokData&)> OnSelectedStokData;

 private:
  bool FSecim = false;
};
