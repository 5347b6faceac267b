#pragma once

#include <QMap>
#include <QString>
#include <array>

#include "platform/base/date_time.h"

// Where a label job comes from.
enum TBarkodBasimType : quint8 {
  dtStokKartindanBasimYap,      // stock cards
  dtCariKartindanBasimYap,      // current-account cards
  dtFiyatListesindenBarkodyaz,  // price lists
  dtirsfatBarkodyaz,            // waybills and invoices
  dtUSKBarkodyaz,
  dtIsemriBarkodyaz,
};

// What a label job prints: the design, the record and how many labels of it. The printing programs fill it
// and hand it to the label layer (stock/labels/label_library.h).
class TBarkodYazParam {
 public:
  bool Bul = false;  // a design was found
  QString DizaynKodu;
  QString Kod;                // the record: a stock code
  std::array<QString, 10> T;  // free texts, printed as the extra fields 1 to 8 and beyond
  QChar Alis_Satis = u' ';    // the price side: A purchase, S sales, blank none
  TDateTime Bastar = 0;       // the price date
  QString Fiyatgrup;
  QString Grup1, Grup2;
  int HangiFiat = 0;  // 0 all prices, 1 only those that changed on the date
  int EtiketSayisi = 0;
  QString YapilandirmaKodu, YapKodAck;
  bool GRSDZN = false;       // a design that the printer takes with its count
  int printerIndex = -1;     // the desktop's printer by position; -1 the default one
  QString CariStokDemirbas;  // S for stock labels
  TBarkodBasimType BarkodBasimType = dtStokKartindanBasimYap;
  QMap<QString, QString> Fillter;  // column restrictions: STOK_KODU, or FTIRSIP, FATIRS_NO and CARI_KODU
  QString PdfOutput;               // a PDF file in place of the printer
  QString WhereClause;

  // Prints through the label layer; an error is shown with message 2178 and the job is over.
  void BarkodYazdir() const;
};
