#include <QProcess>

#include "tests/walk/desktop.h"

namespace {

// Where a barcode's bars stand in a picture, and the rows in which something else is drawn between them.
struct Bars {
  QRect box;
  int runs = 0;
  QList<int> rows_with_other_ink;
};

// The bars are the tallest band of rows that are alike, dark and light in the same columns, with many bars;
// they reach up and down as far as their dark columns stay dark. Ink in a light column between them, within
// that height, is something drawn over them.
Bars FindBars(const QImage& picture) {
  const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
  const auto row = [&grey](int y) {
    QByteArray dark(grey.width(), 0);
    const uchar* line = grey.constScanLine(y);
    for (int x = 0; x < grey.width(); ++x) dark[x] = line[x] < 128;
    return dark;
  };
  const auto runs = [](const QByteArray& dark) {
    int count = 0;
    for (int x = 0; x < dark.size(); ++x) count += dark[x] && (x == 0 || !dark[x - 1]);
    return count;
  };
  constexpr int kFewestBars = 20;
  int top = 0;
  int height = 0;
  for (int y = 0, start = 0; y < grey.height(); ++y) {
    if (y > start && row(y) != row(start)) start = y;
    if (runs(row(start)) >= kFewestBars && y - start + 1 > height) {
      top = start;
      height = y - start + 1;
    }
  }
  Bars bars;
  if (height == 0) return bars;
  const QByteArray pattern = row(top);
  bars.runs = runs(pattern);
  const int left = int(pattern.indexOf(char(1)));
  const int right = int(pattern.lastIndexOf(char(1)));
  const auto bars_go_on = [&](int y) {
    if (y < 0 || y >= grey.height()) return false;
    const QByteArray dark = row(y);
    int kept = 0;
    int all = 0;
    for (int x = left; x <= right; ++x)
      if (pattern[x]) {
        ++all;
        kept += dark[x];
      }
    return kept * 10 >= all * 9;
  };
  int bottom = top + height - 1;
  while (bars_go_on(top - 1)) --top;
  while (bars_go_on(bottom + 1)) ++bottom;
  bars.box = QRect(QPoint(left, top), QPoint(right, bottom));
  for (int y = top; y <= bottom; ++y) {
    const QByteArray dark = row(y);
    for (int x = left; x <= right; ++x)
      if (dark[x] && !pattern[x]) {
        bars.rows_with_other_ink << y;
        break;
      }
  }
  return bars;
}

// The lines of text under the bars, each a band of rows with ink between blank ones, on the white page that
// holds the bars; two fields drawn over each other make one band of them.
QList<std::pair<int, int>> LinesUnder(const QImage& picture, const QRect& bars) {
  const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
  const auto white = [&grey](int x, int y) {
    return x >= 0 && y >= 0 && x < grey.width() && y < grey.height() && grey.constScanLine(y)[x] >= 240;
  };
  // The page's margin above the bars is white from one of its edges to the other.
  const int above = bars.top() - 2;
  int left = bars.left();
  while (white(left - 1, above)) --left;
  int right = bars.left();
  while (white(right + 1, above)) ++right;
  int bottom = bars.bottom();
  while (white(left, bottom + 1)) ++bottom;
  QList<std::pair<int, int>> lines;
  bool in_line = false;
  for (int y = bars.bottom() + 1; y <= bottom; ++y) {
    const uchar* line = grey.constScanLine(y);
    const bool ink = std::any_of(line + left, line + right + 1, [](uchar value) { return value < 128; });
    if (ink && !in_line) lines.append({y, y});
    if (ink) lines.last().second = y;
    in_line = ink;
  }
  return lines;
}

}  // namespace

// Stok Kartından Etiket Basımı (294) with the demo's shelf label ETK1 on a desktop without a printer: Rapor
// shows the labels in a print preview, where the stock's name and price stand apart from the bars.
class LabelPreview : public Desktop {};

TEST_F(LabelPreview, NoTextIsDrawnOverTheBars) {
  SignIn();
  Open("294");
  ASSERT_TRUE(WaitForWindow("Stok Kartından Etiket Basımı", true)) << ActiveTitle().toStdString();
  Type("ETK1");  // Dizayn Kodu
  Key("Tab");
  Key("alt+r");  // Rapor
  ASSERT_TRUE(WaitForWindow("Raf etiketi – Baskı Ön İzleme", true, 60000)) << ActiveTitle().toStdString();
  Settle();
  const QImage preview = WindowPicture("label_preview");

  // The first label's bars are a barcode that a scanner reads as a stock's code.
  QProcess scanner;
  scanner.start("zbarimg", {"-q", "build/screenshots/walk/label_preview.png"});
  ASSERT_TRUE(scanner.waitForFinished(30000));
  const QString read = QString::fromUtf8(scanner.readAllStandardOutput()).section('\n', 0, 0);
  ASSERT_TRUE(read.startsWith("CODE-128:")) << read.toStdString();
  EXPECT_EQ(Value("SELECT COUNT(*) FROM TBLSTSABIT WHERE STOK_KODU = '" + read.section(':', 1) + "'"), "1")
      << read.toStdString();

  const Bars bars = FindBars(preview);
  ASSERT_GE(bars.box.height(), 40) << "no bars in the preview";
  EXPECT_TRUE(bars.rows_with_other_ink.isEmpty())
      << bars.rows_with_other_ink.size() << " of the " << bars.box.height()
      << " rows of the bars have something drawn between them, from row " << bars.rows_with_other_ink.first()
      << " of the picture";

  // Under the bars the code, the stock's name and its price each stand on a line of their own.
  QStringList lines;
  for (const auto& [top, bottom] : LinesUnder(preview, bars.box))
    lines << QString("%1-%2").arg(top).arg(bottom);
  EXPECT_EQ(lines.size(), 3) << "lines of text under the bars, by their rows: "
                             << lines.join(", ").toStdString();
}
