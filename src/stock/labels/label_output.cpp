/*
 * Turns a sheet of labels into its final form: painted pages, a job in the language of a label
 * printer, or plain text. PaintLabels and PrinterJob share the same geometry, in which Rows splits
 * the labels by the count across and LabelLeft, RowWidth and RowHeight convert the design's
 * millimetres into dots, while field positions are in dots already. PrinterJob prefers the
 * design's own template and otherwise builds the commands field by field for the language that
 * LanguageOf finds. Texts and fields are matched by index throughout, and a missing text leaves
 * its field out.
 */
#include "stock/labels/label_output.h"

#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QRegularExpression>
#include <algorithm>

#include "core/baselib/warning.h"
#include "stock/labels/barcode_symbols.h"

namespace {

constexpr int kNoLanguage = -95402;
constexpr int kPaintFailed = -95403;

// The printers by position: 0 Zebra, 3 Eltron TLP2642/2742, 12 Zebra TLP 2844, 14 Zebra Z 4M, 15 TSC.
constexpr int kZebra = 0, kEltron = 3, kZebraTlp2844 = 12, kZebraZ4m = 14, kTsc = 15;

// What a field takes when the design leaves its size or width at 0, in dots.
constexpr int kTextHeight = 24;
constexpr int kBarHeight = 80;
constexpr int kModule = 2;

int TextHeight(const LabelField& field) { return field.size > 0 ? field.size : kTextHeight; }
int BarHeight(const LabelField& field) { return field.size > 0 ? field.size : kBarHeight; }
// For a barcode, the width of a field is that of its narrowest bar, in dots; for a text in ZPL the
// same member is the width of the characters.
int Module(const LabelField& field) { return field.width > 0 ? field.width : kModule; }

Symbology SymbologyOf(const LabelField& field) {
  // The clamp keeps the number within the four symbologies, since it also indexes the type tables
  // below: a stored 7 is treated as 3.
  return static_cast<Symbology>(std::clamp(field.symbology, 0, 3));
}

// A barcode field with a negative symbology prints its value as text.
bool PrintsBarcode(const LabelField& field) { return field.barcode && field.symbology >= 0; }

// The labels by rows of the design's count across.
std::vector<std::vector<const LabelTexts*>> Rows(const LabelSheet& sheet) {
  // The rows hold pointers into sheet.labels, so the sheet must outlive them unchanged. With 2
  // across, five labels give rows of 2, 2 and 1; a count across of 0 is taken as 1.
  std::vector<std::vector<const LabelTexts*>> rows;
  const int across = std::max(1, sheet.design.across);
  for (size_t at = 0; at < sheet.labels.size(); ++at) {
    if (at % across == 0) rows.emplace_back();
    rows.back().push_back(&sheet.labels[at]);
  }
  return rows;
}

// Where the n-th label of a row starts, in dots.
double LabelLeft(const LabelDesign& design, int n) {
  // With a column gap of 2 mm, a width of 40 and a part gap of 3, label 0 starts at 2 mm and label
  // 1 at 45 mm, both then turned into dots.
  return (design.column_gap + n * (design.width + design.part_gap)) * kDotsPerMillimetre;
}

double RowWidth(const LabelDesign& design) {
  // Ends at the right edge of the last label, without a gap after it: 85 mm for two labels across
  // in the example above.
  return LabelLeft(design, std::max(1, design.across) - 1) + design.width * kDotsPerMillimetre;
}

double RowHeight(const LabelDesign& design) {
  return (design.part_height > 0 ? design.part_height : design.height) * kDotsPerMillimetre;
}

// Consecutive rows that print the same go as one with a count.
template <typename Write>
void ForEachDistinctRow(const LabelSheet& sheet, Write write) {
  const auto rows = Rows(sheet);
  for (size_t at = 0; at < rows.size();) {
    size_t same = at + 1;
    const auto equal = [&](size_t other) {
      // Compares the texts behind the pointers, and the lengths of the rows too. Five equal labels
      // with 2 across therefore call write twice: a full row with count 2, then the single label
      // with count 1.
      return std::ranges::equal(rows[other], rows[at], [](auto* a, auto* b) { return *a == *b; });
    };
    while (same < rows.size() && equal(same)) ++same;
    write(rows[at], static_cast<int>(same - at));
    at = same;
  }
}

void PaintField(QPainter& painter, const LabelField& field, const QString& text, QPointF origin,
                const LabelDesign& design) {
  if (text.isEmpty()) return;
  painter.save();
  // The painter moves to the field's corner before it rotates, so the field turns about its own
  // position and not about that of the label.
  painter.translate(origin + QPointF(field.x, field.y));
  painter.rotate(field.angle);
  if (PrintsBarcode(field)) {
    const int module = Module(field);
    PaintBarcode(painter,
                 EncodeBarcode(SymbologyOf(field), text, field.check_digit, design.twelve_digits,
                               static_cast<double>(BarHeight(field)) / module),
                 module);
  } else {
    QFont font("DejaVu Sans");
    font.setPixelSize(TextHeight(field));
    painter.setFont(font);
    painter.setPen(Qt::black);
    // drawText places the baseline, so the ascent is added to put the top of the text at the
    // field's position, as the printer languages do.
    painter.drawText(QPointF(0, QFontMetricsF(font).ascent()), text);
  }
  painter.restore();
}

QChar ZplRotation(int angle) { return QString("NRIB").at(angle / 90 % 4); }

QString ZplField(const LabelField& field, const QString& text, double left) {
  const QString origin = QString("^FO%1,%2").arg(qRound(left + field.x)).arg(qRound(field.y));
  const QChar rotation = ZplRotation(field.angle);
  if (!PrintsBarcode(field)) {
    const int height = TextHeight(field);
    return origin + QString("^A0%1,%2,%3^FD%4^FS")
                        .arg(rotation)
                        .arg(height)
                        .arg(field.width > 0 ? field.width : height)
                        .arg(text);
  }
  const int height = BarHeight(field);
  QString symbol;
  switch (SymbologyOf(field)) {
    case Symbology::kEan13:
      symbol = QString("^BE%1,%2,Y,N").arg(rotation).arg(height);
      break;
    case Symbology::kEan8:
      symbol = QString("^B8%1,%2,Y,N").arg(rotation).arg(height);
      break;
    case Symbology::kCode39:
      symbol = QString("^B3%1,%2,%3,Y,N").arg(rotation).arg(field.check_digit ? 'Y' : 'N').arg(height);
      break;
    case Symbology::kCode128:
      symbol = QString("^BC%1,%2,Y,N,N").arg(rotation).arg(height);
      break;
  }
  // ^BY sets the module width for the barcode command that follows, so it has to stand before the
  // symbol.
  return origin + QString("^BY%1").arg(Module(field)) + symbol + "^FD" + text + "^FS";
}

QString EplField(const LabelField& field, const QString& text, double left) {
  const QString at =
      QString("%1,%2,%3,").arg(qRound(left + field.x)).arg(qRound(field.y)).arg(field.angle / 90);
  if (!PrintsBarcode(field)) {
    // EPL names its built-in fonts by one character. A design's font that is not a single digit,
    // such as the name of a desktop font, gives way to font 3.
    const QString font = field.font.size() == 1 && field.font.at(0).isDigit() ? field.font : QString("3");
    return "A" + at + font + ",1,1,N,\"" + QString(text).replace('"', "\\\"") + "\"\n";
  }
  static const char* const kTypes[] = {"E30", "E80", "1", "3"};
  QString type = kTypes[static_cast<int>(SymbologyOf(field))];
  if (SymbologyOf(field) == Symbology::kCode39 && field.check_digit) type += "C";
  const int module = Module(field);
  // The wide bars are three times the narrow ones: a module of 2 gives 6. The B before the data
  // asks for the readable text under the bars.
  return "B" + at + type + QString(",%1,%2,%3,B,\"").arg(module).arg(module * 3).arg(BarHeight(field)) +
         text + "\"\n";
}

// Differs from EPL in what it expects of the rotation: degrees here, the number of quarter turns
// there.
QString TsplField(const LabelField& field, const QString& text, double left) {
  const QString at = QString("%1,%2,").arg(qRound(left + field.x)).arg(qRound(field.y));
  if (!PrintsBarcode(field)) {
    const QString font = field.font.size() == 1 && field.font.at(0).isDigit() ? field.font : QString("3");
    return "TEXT " + at + "\"" + font + "\"," + QString::number(field.angle) + ",1,1,\"" + text + "\"\n";
  }
  static const char* const kTypes[] = {"EAN13", "EAN8", "128", "39"};
  QString type = kTypes[static_cast<int>(SymbologyOf(field))];
  if (SymbologyOf(field) == Symbology::kCode39 && field.check_digit) type += "C";
  const int module = Module(field);
  return "BARCODE " + at + "\"" + type + "\"," + QString::number(BarHeight(field)) + ",1," +
         QString::number(field.angle) + QString(",%1,%2,\"").arg(module).arg(module * 3) + text + "\"\n";
}

// QString::number writes a decimal point whatever the system's locale, as the printer's commands
// need.
QString MillimetreText(double value) { return QString::number(value, 'f', 1); }

}  // namespace

PrinterLanguage LanguageOf(int printer) {
  switch (printer) {
    case kZebra:
    case kZebraZ4m:
      return PrinterLanguage::kZpl;
    case kEltron:
    case kZebraTlp2844:
      return PrinterLanguage::kEpl;
    case kTsc:
      return PrinterLanguage::kTspl;
    default:
      // These printers can be used only with a design that brings its own template; PrinterJob
      // raises a warning otherwise.
      return PrinterLanguage::kNone;
  }
}

void PaintLabels(QPagedPaintDevice& device, const LabelSheet& sheet) {
  PaintLabels(device, std::vector<LabelSheet>{sheet});
}

void PaintLabels(QPagedPaintDevice& device, const std::vector<LabelSheet>& sheets) {
  QPainter painter;
  bool first = true;
  for (const LabelSheet& sheet : sheets) {
    const LabelDesign& design = sheet.design;
    // The page is one row of labels, in millimetres, with the gap to the next row added to its
    // height. A negative gap counts as 0.
    const QSizeF page(RowWidth(design) / kDotsPerMillimetre,
                      RowHeight(design) / kDotsPerMillimetre + std::max(0.0, design.row_gap));
    // A new size holds from the next page on.
    device.setPageSize(QPageSize(page, QPageSize::Millimeter, {}, QPageSize::ExactMatch));
    device.setPageMargins({0, 0, 0, 0}, QPageLayout::Millimeter);
    // The painter begins only after the first size and margins are set, so that they hold for the
    // first page as well.
    if (!painter.isActive() && !painter.begin(&device)) RaiseWarning(kPaintFailed);
    // Everything is laid in the printer's dots.
    const double scale = device.logicalDpiX() / (kDotsPerMillimetre * 25.4);
    painter.resetTransform();
    painter.scale(scale, scale);
    for (const auto& row : Rows(sheet)) {
      // begin() has opened the first page already, so a new one is asked for from the second row
      // on, counted over all sheets.
      if (!first) device.newPage();
      first = false;
      for (size_t n = 0; n < row.size(); ++n)
        for (size_t f = 0; f < design.fields.size() && f < row[n]->size(); ++f)
          PaintField(painter, design.fields[f], row[n]->at(f), {LabelLeft(design, static_cast<int>(n)), 0},
                     design);
    }
  }
  if (painter.isActive()) painter.end();
}

// {F1} is the first text and {CODE} the record's code. With the texts x and y, "A{F2}B" becomes
// "AyB", and {F9} disappears because there is no ninth text. Other braces stay as they are. The
// search runs over the body alone, so a text that itself looks like a placeholder is not replaced
// again.
QString FillTemplate(const QString& body, const LabelTexts& texts, const QString& code) {
  static const QRegularExpression placeholder(R"(\{(F(\d+)|CODE)\})");
  QString filled;
  qsizetype last = 0;
  for (const auto& match : placeholder.globalMatch(body)) {
    filled += body.mid(last, match.capturedStart() - last);
    if (match.captured(1) == "CODE") {
      filled += code;
    } else {
      const int n = match.captured(2).toInt();
      if (n >= 1 && n <= static_cast<int>(texts.size())) filled += texts[n - 1];
    }
    last = match.capturedEnd();
  }
  return filled + body.mid(last);
}

namespace {

// The design's template, once for each label; the record's code is that of the first field of content 0.
QString TemplateJob(const LabelSheet& sheet) {
  QString job;
  for (const LabelTexts& texts : sheet.labels) {
    QString code;
    for (size_t f = 0; f < sheet.design.fields.size() && f < texts.size(); ++f)
      if (!sheet.design.fields[f].text_field && sheet.design.fields[f].content == 0) code = texts[f];
    job += FillTemplate(sheet.design.output, texts, code);
  }
  return job;
}

}  // namespace

QString PrinterJob(const LabelSheet& sheet) {
  const LabelDesign& design = sheet.design;
  // Tested before the language, so a design with a template prints on any printer.
  if (!design.output.isEmpty()) return design.header + TemplateJob(sheet) + design.trailer;
  const PrinterLanguage language = LanguageOf(design.printer);
  if (language == PrinterLanguage::kNone) RaiseWarning(kNoLanguage, design.code);
  QString job = design.header;
  const int width = qRound(RowWidth(design));
  const int height = qRound(RowHeight(design));
  if (language == PrinterLanguage::kEpl)
    job +=
        QString("\nN\nq%1\nQ%2,%3\n").arg(width).arg(height).arg(qRound(design.row_gap * kDotsPerMillimetre));
  if (language == PrinterLanguage::kTspl)
    job += QString("SIZE %1 mm,%2 mm\nGAP %3 mm,0 mm\n")
               .arg(MillimetreText(RowWidth(design) / kDotsPerMillimetre),
                    MillimetreText(RowHeight(design) / kDotsPerMillimetre), MillimetreText(design.row_gap));
  ForEachDistinctRow(sheet, [&](const std::vector<const LabelTexts*>& row, int count) {
    if (language == PrinterLanguage::kZpl) job += QString("^XA^PW%1^LL%2\n").arg(width).arg(height);
    // EPL and TSPL keep the image of the last row in memory, so it is cleared before a new one is
    // drawn. ZPL needs no such step, as ^XA opens a new format for each row.
    if (language == PrinterLanguage::kEpl) job += "N\n";
    if (language == PrinterLanguage::kTspl) job += "CLS\n";
    for (size_t n = 0; n < row.size(); ++n) {
      const double left = LabelLeft(design, static_cast<int>(n));
      for (size_t f = 0; f < design.fields.size() && f < row[n]->size(); ++f) {
        const QString& text = row[n]->at(f);
        // An empty text gets no command at all, which keeps barcodes without data out of the job.
        if (text.isEmpty()) continue;
        const LabelField& field = design.fields[f];
        if (language == PrinterLanguage::kZpl) job += ZplField(field, text, left) + "\n";
        if (language == PrinterLanguage::kEpl) job += EplField(field, text, left);
        if (language == PrinterLanguage::kTspl) job += TsplField(field, text, left);
      }
    }
    // The printer repeats the row itself: three equal rows in succession are drawn once and sent
    // with a count of 3.
    if (language == PrinterLanguage::kZpl) job += QString("^PQ%1\n^XZ\n").arg(count);
    if (language == PrinterLanguage::kEpl) job += QString("P%1\n").arg(count);
    if (language == PrinterLanguage::kTspl) job += QString("PRINT 1,%1\n").arg(count);
  });
  return job + design.trailer;
}

QString TextJob(const LabelSheet& sheet) {
  // In a text file the template stands alone, without the design's header and trailer.
  if (!sheet.design.output.isEmpty()) return TemplateJob(sheet);
  std::vector<size_t> order(sheet.design.fields.size());
  for (size_t f = 0; f < order.size(); ++f) order[f] = f;
  // Sorts the indexes and not the fields, so that they still find their texts. Fields are read
  // from top to bottom and then from left to right: with x,y positions 10,50 and 0,20 and 60,20
  // the order is 1, 2, 0. Fields at the same place keep the design's order.
  std::ranges::stable_sort(order, [&](size_t a, size_t b) {
    const LabelField& first = sheet.design.fields[a];
    const LabelField& second = sheet.design.fields[b];
    return std::pair(first.y, first.x) < std::pair(second.y, second.x);
  });
  QString job;
  for (const LabelTexts& texts : sheet.labels) {
    for (const size_t f : order)
      if (f < texts.size()) job += texts[f] + "\n";
    job += "\n";
  }
  return job;
}
