#pragma once

#include <QRectF>
#include <QString>
#include <vector>

class QPainter;

// The symbologies of a label field, in the order of their positions: EAN 13, EAN 8, Code 128, Code 39.
enum class Symbology { kEan13, kEan8, kCode128, kCode39 };

// A barcode drawn in modules: bars and human-readable texts, x to the right and y down.
struct BarcodeSymbol {
  struct Text {
    QPointF at;  // the middle of its base line
    double size = 0;
    QString text;
  };
  std::vector<QRectF> bars;
  std::vector<Text> texts;
  QSizeF size;
  QString readable;  // what the symbol encodes, with any check digit
};

// Encodes the data with `height` modules of bars. A Code 39 gets its optional check digit with
// `check_digit`; an EAN takes its first 12 (or 7) digits with `twelve_digits` and computes the last.
// Raises when the data cannot be encoded.
BarcodeSymbol EncodeBarcode(Symbology symbology, const QString& data, bool check_digit, bool twelve_digits,
                            double height);

// Paints the symbol with its top left at the painter's origin, one module `module` units wide.
void PaintBarcode(QPainter& painter, const BarcodeSymbol& symbol, double module);
