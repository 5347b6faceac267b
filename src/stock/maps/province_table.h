#pragma once

#include <QString>

// The regions of Turkey, in the order of their numbers; trbAll stands for all of them.
enum TTRBolgeler {
  trbEge,
  trbAkdeniz,
  trbMarmara,
  trbDoguAnadolu,
  trbGuneyDoguAnadolu,
  trbKaradeniz,
  trbIcAnadolu,
  trbAll
};

constexpr int kIlSayisi = 81;

// A province: its name, a point inside it on the province map, and its region.
struct IlSatiri {
  const char16_t* ad;
  int x, y;
  int bolge;  // a TTRBolgeler other than trbAll

  QString Ad() const { return QString::fromUtf16(ad); }
};

// The province of a code from 1 to 81.
const IlSatiri& IlTablosu(int code);

// "Ege" ... "Tüm Bölgeler".
QString BolgeAdi(TTRBolgeler region);
