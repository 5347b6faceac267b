#pragma once

#include <QByteArray>
#include <QString>

#include "platform/base/date_time.h"

class TGnlFat;

// Registers an invoice under the reduced-VAT refund scheme with the reduced-VAT entry library, when its
// parameters take part: a purchase invoice in one entry, a sales invoice in one entry for each VAT rate
// below 18 with the goods and quantities sold at it.
void IndKDVBilgiGiris(TGnlFat& fat);

// The entry record that the library takes: 675 bytes, zero-filled, texts as length-prefixed short strings
// in the Turkish code page. The goods and quantities are variants that hold a text: a type word, and a
// handle by which the library reads the text that the caller keeps for the call.
namespace reduced_vat {
inline constexpr int kDate = 0;
inline constexpr int kSeries = 8;        // up to 3 characters
inline constexpr int kNumber = 12;       // up to 20
inline constexpr int kName = 33;         // up to 100
inline constexpr int kTaxNumber = 134;   // up to 15
inline constexpr int kGoods = 150;       // variant
inline constexpr int kQuantities = 166;  // variant
inline constexpr int kPeriod = 233;      // up to 6: year and month
inline constexpr int kTaxOffice = 240;   // up to 50
inline constexpr int kAddedValue = 344;  // double
inline constexpr int kKkegBase = 352;    // double
inline constexpr int kSalesFlag = 666;   // 1 sales, 0 purchases
inline constexpr int kVatRate = 667;     // double

void PutShortString(QByteArray& record, int offset, int length, const QString& text);
QString ShortString(const QByteArray& record, int offset);
void PutDouble(QByteArray& record, int offset, double value);
double Double(const QByteArray& record, int offset);
// Puts a text into a variant of the record; the text lives until the next record of the thread is begun.
void PutVariantText(QByteArray& record, int offset, const QString& text);
QString VariantText(const QByteArray& record, int offset);
// A new, zero-filled record; it forgets the texts of the one before.
QByteArray NewRecord();
}  // namespace reduced_vat
