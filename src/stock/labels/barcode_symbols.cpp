/*
 * Turns label data into bars and texts measured in modules, and paints them at a given module
 * width. EncodeBarcode prepares the data, has Zint encode it and lay it out as vectors, and copies
 * the result into a BarcodeSymbol that no longer depends on Zint. PaintBarcode only scales, so a
 * symbol encoded once can be painted at several sizes.
 */
#include "stock/labels/barcode_symbols.h"

#include <zint.h>

#include <QPainter>
#include <memory>

#include "core/baselib/messages.h"
#include "platform/base/exception.h"

namespace {

// Frees the symbol with the vector it owns, also when EncodeBarcode throws, so whatever is needed
// later must be copied out first.
struct SymbolDeleter {
  void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};

int ZintSymbology(Symbology symbology) {
  switch (symbology) {
    case Symbology::kEan13:
    case Symbology::kEan8:
      // Zint tells the two apart by the count of digits, which EanData settles.
      return BARCODE_EANX;
    case Symbology::kCode39:
      return BARCODE_CODE39;
    default:
      return BARCODE_CODE128;
  }
}

// An EAN is digits only; with its check digit left to be computed, only the digits before it are given.
QString EanData(Symbology symbology, const QString& data, bool twelve_digits) {
  QString digits;
  for (const QChar c : data)
    if (c.isDigit()) digits += c;
  // As EAN 13, "869-0123456789" gives 8690123456789, or 869012345678 with twelve_digits, and Zint
  // then computes the 9.
  const int without_check = symbology == Symbology::kEan13 ? 12 : 7;
  if (twelve_digits || digits.size() < without_check) return digits.left(without_check);
  return digits.left(without_check + 1);
}

}  // namespace

BarcodeSymbol EncodeBarcode(Symbology symbology, const QString& data, bool check_digit, bool twelve_digits,
                            double height) {
  const std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
  if (!symbol) throw Exception("zint");
  symbol->symbology = ZintSymbology(symbology);
  // At half scale the vector counts in modules.
  symbol->scale = 0.5f;
  symbol->height = static_cast<float>(height);
  symbol->show_hrt = 1;
  // For Code 39, 1 asks Zint for the modulo 43 check digit.
  if (symbology == Symbology::kCode39 && check_digit) symbol->option_2 = 1;
  const bool ean = symbology == Symbology::kEan13 || symbology == Symbology::kEan8;
  const QByteArray bytes = (ean ? EanData(symbology, data, twelve_digits) : data).toUtf8();
  // An EAN whose data holds no digit, such as "ABC", ends here too.
  if (bytes.isEmpty()) throw Exception(GetMessageText(-98953, data));
  int error = ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(bytes.constData()),
                              static_cast<int>(bytes.size()));
  // Codes below ZINT_ERROR are warnings and still leave a usable symbol.
  if (error < ZINT_ERROR) error = ZBarcode_Buffer_Vector(symbol.get(), 0);
  if (error >= ZINT_ERROR)
    throw Exception(QString("\"%1\": %2").arg(data, QString::fromUtf8(symbol->errtxt)));
  BarcodeSymbol drawn;
  drawn.size = {symbol->vector->width, symbol->vector->height};
  drawn.readable = QString::fromUtf8(reinterpret_cast<const char*>(symbol->text));
  for (const zint_vector_rect* bar = symbol->vector->rectangles; bar; bar = bar->next)
    if (bar->colour == -1) drawn.bars.emplace_back(bar->x, bar->y, bar->width, bar->height);
  for (const zint_vector_string* text = symbol->vector->strings; text; text = text->next)
    drawn.texts.push_back({{text->x, text->y},
                           text->fsize,
                           QString::fromUtf8(reinterpret_cast<const char*>(text->text), text->length)});
  return drawn;
}

void PaintBarcode(QPainter& painter, const BarcodeSymbol& symbol, double module) {
  painter.save();
  // An outline would widen the bars.
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::black);
  for (const QRectF& bar : symbol.bars)
    painter.drawRect(QRectF(bar.x() * module, bar.y() * module, bar.width() * module, bar.height() * module));
  painter.setPen(Qt::black);
  for (const BarcodeSymbol::Text& text : symbol.texts) {
    QFont font("DejaVu Sans");
    // Qt takes no pixel size of 0, yet a size of 8 at a module of 0.05 is 0.4 and rounds to 0.
    font.setPixelSize(std::max(1, qRound(text.size * module)));
    painter.setFont(font);
    // The position is the text's middle: at 50, with a module of 2 and a width of 40, drawing
    // starts at 80.
    const double width = QFontMetricsF(font).horizontalAdvance(text.text);
    painter.drawText(QPointF(text.at.x() * module - width / 2, text.at.y() * module), text.text);
  }
  painter.restore();
}
