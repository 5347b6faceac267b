#pragma once

#include <QString>

class TDataSet;

// The five codes by which a scanner finds a stock: its own, the producer's and three barcodes.

inline constexpr const char* kBarcodeFields[] = {"BARKOD1", "BARKOD2", "BARKOD3"};

// The code with its EAN-13 or, for seven characters, its EAN-8 check digit. A letter counts as 0.
QString CheckDigitEkle(const QString& code);
// Twelve characters, or seven unless they begin as the numbers of weighed goods do.
bool TakesCheckDigit(const QString& code);

// Whether barcodes are also kept in the table STOKBAR.
bool BarkodDosyadanMi();
// Whether the card already has this code in another of its five fields than `field`.
bool RepeatsOwnCode(const TDataSet& card, const QString& field, const QString& code);
// The same, or the code leads to another stock.
bool IsCodeTaken(const TDataSet& card, const QString& field, const QString& code);

// The text before the first digit; all of it when there is none, or only the last character is one.
QString BarkodOnEki(const QString& barcode);
// AB0099 gives AB0100; a text that does not end in a digit stays as it is.
QString SondakiSayiyiArtir(const QString& text);
// What follows the highest barcode of the column that begins as `sample` does; empty when there is none.
QString NextBarcodeInSeries(const QString& field, const QString& sample);

// The next free number of the company's automatic series; empty when it has none.
QString GenerateBarcode(const TDataSet& card, bool with_check_digit);
