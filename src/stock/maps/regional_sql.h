#pragma once

#include <QString>

// The statements of the regional purchase and sales report, which spreads a figure of STOKCARIANALIZ over the
// provinces of Turkey by the province of the current account.

// The figures: 0 quantity, 1 net, 2 gross, 3 discount, 4 free-goods discount, 5 second quantity, 6 returns.
constexpr int kSahaSayisi = 7;

struct BolgeselKisitlar {
  QString stok;     // on STOKANATOPLAM
  QString cari;     // on CARIANA
  QString hareket;  // on STOKCARIANALIZ
  QString yapkod;   // the variant frame's restriction; used with the variant structure only
};

// The column summed for a figure and a direction ("G" in, "C" out); "1" for an unknown figure.
QString SahaKolonu(int saha, const QString& gc);

// The city table of the system database.
QString SehirTablosu();

// The accounts of the analysis whose province is not one of Turkey: code, name, province.
QString BilinmeyenIlSQL(const BolgeselKisitlar& kisit);
// The figure of each province of Turkey that has one: SEHIRADI, SEHIRKODU, DEGER, by code.
QString IlToplamlariSQL(const BolgeselKisitlar& kisit, const QString& kolon);
// The movements behind a province's figure.
QString IlHareketleriSQL(const BolgeselKisitlar& kisit, const QString& kolon, int sehir_kodu);
