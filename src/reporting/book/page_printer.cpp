/*
 * Cuts the sheets of a book into pages and paints them. The constructor settles header, footer,
 * titles and orientation before it cuts, because the room for cells depends on all of them; Print
 * then only walks the finished pages. Layout is reckoned in points and painting in twips. The
 * pages point to sheets in the store, so the store must outlive the printer and keep its sheets in
 * place.
 */
#include "reporting/book/page_printer.h"

#include <QPagedPaintDevice>
#include <QPainter>

#include "reporting/book/formula.h"

namespace {

constexpr double kPointsPerInch = 72;
// From the edge of the paper to the header above, and to the footer below.
constexpr double kHeaderEdge = 26;
constexpr double kHeaderGap = 8;
constexpr double kRowHeadingWidth = 36;
constexpr double kSmallestBody = 72;
// A sheet that would have to shrink below this is turned sideways.
constexpr double kSmallestUprightScale = 0.7;
// One that fits the page is spread over its width, up to this.
constexpr double kWidestSpread = 1.6;
constexpr QRgb kTitleFill = 0xEBEFF4;
constexpr QRgb kRuleColor = 0x7A8594;

using SizeOf = std::function<double(int)>;

double Total(int last, const SizeOf& size_of) {
  double total = 0;
  for (int index = 1; index <= last; ++index) total += size_of(index);
  return total;
}

double SheetWidth(const BookSheet& sheet) {
  return Total(sheet.LastCol(), [&](int col) { return ColumnWidth(sheet, col); });
}

// The tallest section counts: two lines of size 13 take 2 * 13 * 1.25 = 32.5 points. Without text
// the height is 0, and Body keeps no room.
double HeightOf(const PageHeader& header) {
  double height = 0;
  for (const HeaderSection& section : header)
    if (!section.text.isEmpty())
      height = std::max(height, static_cast<double>(section.text.count('\n') + 1) * section.font.size * 1.25);
  return height;
}

// In twips, with the titles first.
PaintedBands Place(int first, int last, int titles, double start, const SizeOf& size_of) {
  PaintedBands bands;
  const auto add = [&](int index) {
    // A row or column without size gets no band, so it is neither painted nor given a heading.
    const double size = size_of(index) * kTwipsPerPoint;
    if (size > 0) bands.push_back({index, std::exchange(start, start + size), size});
  };
  // Stops before the page's own first index, or a page that holds the titles itself would show
  // them twice.
  for (int index = 1; index <= titles && index < first; ++index) add(index);
  for (int index = first; index <= last; ++index) add(index);
  return bands;
}

QRectF InTwips(const QRectF& points) {
  return {points.topLeft() * kTwipsPerPoint, points.size() * kTwipsPerPoint};
}

}  // namespace

PagePrinter::PagePrinter(const CellStore& store, const TPrintSettings& settings, const QPageSize& paper,
                         int sheet)
    : store_(store),
      settings_(settings),
      paper_(paper),
      header_(HeaderOf(settings)),
      footer_(FooterOf(settings)),
      titles_(TitlesOf(settings)) {
  // Must come before AddPages, which cuts by the size of Body. One wide sheet turns the whole
  // book, even if another sheet is printed. With 523 points of room, a sheet wider than about 747
  // does it.
  if (settings_.PrintScaleFitToPage && settings_.PrintScaleFitHPages <= 1)
    for (const BookSheet& each : store.sheets)
      if (SheetWidth(each) * kSmallestUprightScale > Body().width()) settings_.PrintLandscape = true;
  for (int index = 1; index <= std::ssize(store.sheets); ++index)
    if (sheet == 0 || sheet == index) AddPages(store.sheets[index - 1]);
}

QPageLayout PagePrinter::Layout() const {
  return {paper_, settings_.PrintLandscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF()};
}

QSizeF PagePrinter::PaperSize() const { return Layout().fullRect(QPageLayout::Point).size(); }

QRectF PagePrinter::Body() const {
  // The margin grows when the header needs more: one line of size 13 takes 26 + 16.25 + 8 = 50.25
  // points and fits the usual 54, but two lines take 66.5.
  const auto clear_of = [](const PageHeader& header, double inches) {
    const double height = HeightOf(header);
    return std::max(inches * kPointsPerInch, height > 0 ? kHeaderEdge + height + kHeaderGap : 0);
  };
  const QRectF body =
      QRectF({}, PaperSize())
          .marginsRemoved(
              {settings_.PrintLeftMargin * kPointsPerInch, clear_of(header_, settings_.PrintTopMargin),
               settings_.PrintRightMargin * kPointsPerInch, clear_of(footer_, settings_.PrintBottomMargin)});
  // Margins larger than the paper would leave a negative size, and the scales and page cuts need
  // some room.
  return {body.topLeft(), body.size().expandedTo({kSmallestBody, kSmallestBody})};
}

// Gives a factor, 1 for full size. Without fitting it is the percentage asked for; with fitting,
// the smaller of what the width and the height allow.
double PagePrinter::ScaleFor(const BookSheet& sheet) const {
  if (!settings_.PrintScaleFitToPage) return std::clamp(settings_.PrintScale, 10, 400) / 100.0;
  const double width = SheetWidth(sheet) + (settings_.PrintRowHeading ? kRowHeadingWidth : 0);
  double scale = Body().width() * std::max(settings_.PrintScaleFitHPages, 1) / std::max(width, 1.0);
  if (const int down = settings_.PrintScaleFitVPages; down > 0) {
    const SizeOf height_of = [&](int row) { return RowHeight(store_, sheet, row); };
    // Each page down carries the title rows again; one more row of default height is a reserve for
    // the uneven ends of pages.
    const double repeated = Total(titles_.rows, height_of) + kDefaultRowHeight;
    // With 2000 points of rows on 2 pages and 20 repeated, a page must hold 1020; a body of 765
    // gives 0.75.
    scale = std::min(scale, Body().height() / (Total(sheet.LastRow(), height_of) / down + repeated));
  }
  // Fitting never enlarges. A sheet that would need less than a tenth takes more pages than were
  // asked for.
  return std::clamp(scale, 0.1, 1.0);
}

void PagePrinter::AddPages(const BookSheet& sheet) {
  // A book with no filled sheet thus has no pages, and Print throws ENothingToPrint.
  if (sheet.LastRow() == 0) return;
  // Splits 1 to last into spans that fit the room, used for rows and columns alike. With room for
  // 100, one title and rows of 30, the pages are 1-3, 4-5 and 6-7, since the title takes 30 again
  // from the second page on.
  const auto cut = [](int last, int titles, double room, const std::set<int>& breaks, const SizeOf& size_of) {
    // When a sheet is scaled to fit exactly, rounding could otherwise push its last column to a
    // page of its own.
    constexpr double kSlack = 0.01;
    const double repeated = Total(std::min(titles, last), size_of);
    std::vector<Span> spans{{1, last}};
    double used = 0;
    for (int index = 1; index <= last; ++index) {
      const double size = size_of(index);
      // The titles and the first row after them stay together, so a page has more than titles on
      // it. A row taller than the room still gets a page, and a manual break starts a page at its
      // own index.
      if (index > titles + 1 && (used + size > room + kSlack || breaks.contains(index))) {
        spans.back().last = index - 1;
        spans.push_back({index, last});
        used = repeated;
      }
      used += size;
    }
    return spans;
  };
  const double scale = ScaleFor(sheet);
  // The room is measured at the sheet's own size: a scale of 0.5 doubles it. Headings are scaled
  // with the cells, so they are taken off after the division.
  const QSizeF room = Body().size() / scale - QSizeF(settings_.PrintRowHeading ? kRowHeadingWidth : 0,
                                                     settings_.PrintColHeading ? kDefaultRowHeight : 0);
  const auto down = cut(sheet.LastRow(), titles_.rows, room.height(), sheet.row_breaks,
                        [&](int row) { return RowHeight(store_, sheet, row); });
  const auto across = cut(sheet.LastCol(), titles_.cols, room.width(), sheet.col_breaks,
                          [&](int col) { return ColumnWidth(sheet, col); });
  // With 2 spans down and 3 across, page 4, counted from 0, is the second down and second across
  // from left to right, but the first down and third across otherwise.
  for (size_t page = 0; page < down.size() * across.size(); ++page) {
    if (settings_.PrintLeftToRight)
      pages_.push_back({&sheet, down[page / across.size()], across[page % across.size()], scale});
    else
      pages_.push_back({&sheet, down[page % down.size()], across[page / down.size()], scale});
  }
}

void PagePrinter::Print(QPagedPaintDevice& device, int first, int last) const {
  first = std::max(first, 1);
  last = last == 0 ? PageCount() : std::min(last, PageCount());
  if (first > last) throw ENothingToPrint();
  // Set before the painter begins, so that the first page has it too.
  device.setPageOrientation(Layout().orientation());
  QPainter painter;
  if (!painter.begin(&device)) throw Exception("The printer cannot be opened");
  // From here on the painter counts in twips: at 720 dots per inch, a twip is half a dot.
  const double dots_per_twip = device.logicalDpiX() / kPointsPerInch / kTwipsPerPoint;
  painter.scale(dots_per_twip, dots_per_twip);
  for (int number = first; number <= last; ++number) {
    // The device starts with a page open, so a new one is asked for from the second on.
    if (number > first && !device.newPage()) throw Exception("The printer takes no more pages");
    PaintPage(painter, number);
  }
  if (!painter.end()) throw Exception("The print job could not be ended");
}

void PagePrinter::PaintPage(QPainter& painter, int number) const {
  const QRectF body = Body();
  const double footer_top = PaperSize().height() - kHeaderEdge - HeightOf(footer_);
  PaintHeader(painter, header_, {body.left(), kHeaderEdge, body.width(), HeightOf(header_)}, number);
  // PaintBody moves and scales the painter; the footer needs the page's own coordinates back.
  painter.save();
  PaintBody(painter, pages_[number - 1]);
  painter.restore();
  PaintHeader(painter, footer_, {body.left(), footer_top, body.width(), HeightOf(footer_)}, number);
}

void PagePrinter::PaintHeader(QPainter& painter, const PageHeader& header, const QRectF& box,
                              int number) const {
  static constexpr Qt::AlignmentFlag kSides[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
  const QRectF room = InTwips(box);
  std::array<QString, 3> texts;
  std::array<double, 3> widths{};
  // All three widths are measured before anything is drawn, as the place of the centre depends on
  // both sides.
  for (size_t side = 0; side < header.size(); ++side) {
    texts[side] = QString(header[side].text)
                      .replace(HeaderSection::kPage, QString::number(number))
                      .replace(HeaderSection::kPageCount, QString::number(PageCount()))
                      .replace(HeaderSection::kSheetName, pages_[number - 1].sheet->name);
    widths[side] = QFontMetricsF(ToQFont(header[side].font, kTwipsPerPoint)).size(0, texts[side]).width();
  }
  painter.setPen(Qt::black);
  for (size_t side = 0; side < header.size(); ++side) {
    if (texts[side].isEmpty()) continue;
    QRectF place = room;
    double shrink = 1;
    // A title that would run into its neighbours goes between them, smaller if need be.
    const double gap = kHeaderGap * kTwipsPerPoint;
    // A centred text needs the wider neighbour's room on both sides. In 10000 twips, with sides of
    // 2000 and 1000 and a gap of 160, it may take 5680; a longer one gets the 6680 between them.
    if (side == 1 && widths[1] + 2 * (std::max(widths[0], widths[2]) + gap) > room.width()) {
      place.adjust(widths[0] + gap, 0, -widths[2] - gap, 0);
      // Never below half size; a longer text runs over, as it is not clipped.
      shrink = std::clamp(place.width() / widths[1], 0.5, 1.0);
    }
    painter.setFont(ToQFont(header[side].font, kTwipsPerPoint * shrink));
    painter.drawText(place, kSides[side] | Qt::AlignVCenter | Qt::AlignAbsolute | Qt::TextDontClip,
                     texts[side]);
  }
}

void PagePrinter::PaintBody(QPainter& painter, const Page& page) const {
  const BookSheet& sheet = *page.sheet;
  const QRectF body = InTwips(Body());
  const double left = settings_.PrintRowHeading ? kRowHeadingWidth * kTwipsPerPoint : 0;
  const double top = settings_.PrintColHeading ? kDefaultRowHeight * kTwipsPerPoint : 0;
  // How many times the sheet's width goes into the page. Only columns are widened by it; row
  // heights and fonts keep their size.
  const double spare = (body.width() / page.scale - left) / kTwipsPerPoint / std::max(SheetWidth(sheet), 1.0);
  const double spread = settings_.PrintScaleFitToPage ? std::clamp(spare, 1.0, kWidestSpread) : 1;
  const PaintedBands rows = Place(page.rows.first, page.rows.last, titles_.rows, top,
                                  [&](int row) { return RowHeight(store_, sheet, row); });
  const PaintedBands cols = Place(page.cols.first, page.cols.last, titles_.cols, left,
                                  [&](int col) { return ColumnWidth(sheet, col) * spread; });
  // With all its rows or columns hidden a page stays blank, and back() below needs a band.
  if (rows.empty() || cols.empty()) return;

  const QSizeF unused = body.size() - QSizeF(cols.back().End(), rows.back().End()) * page.scale;
  // Moved before scaling, so the offset is in twips of the page and not of the sheet.
  painter.translate(body.left() + (settings_.PrintHCenter ? unused.width() / 2 : 0),
                    body.top() + (settings_.PrintVCenter ? unused.height() / 2 : 0));
  painter.scale(page.scale, page.scale);

  painter.setPen(Qt::black);
  painter.setFont(ToQFont({.size = 8}, kTwipsPerPoint));
  // The number is the row's place in the sheet, so repeated titles keep theirs.
  for (const PaintedBand& row : settings_.PrintRowHeading ? rows : PaintedBands())
    painter.drawText(QRectF(0, row.start, left, row.size), Qt::AlignCenter, QString::number(row.index));
  for (const PaintedBand& col : settings_.PrintColHeading ? cols : PaintedBands())
    painter.drawText(QRectF(col.start, 0, col.size, top), Qt::AlignCenter, LettersOfColumn(col.index));

  // Stays at the top when the page shows no title rows, and then no band is drawn.
  double titles_end = top;
  for (const PaintedBand& row : rows)
    if (row.index <= titles_.rows) titles_end = row.End();
  if (titles_end > top) {
    const QRectF band(QPointF(left, top), QPointF(cols.back().End(), titles_end));
    if (!settings_.PrintNoColor) painter.fillRect(band, QColor(kTitleFill));
    painter.setPen(QPen(QColor(kRuleColor), kTwipsPerPoint / 2.0, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(band.bottomLeft(), band.bottomRight());
  }
  // Comes last, so that the cells lie over the title fill.
  PaintCells(painter, store_, sheet, rows, cols,
             {kTwipsPerPoint, settings_.PrintGridLines, !settings_.PrintNoColor});
}
