#include "controls/grids/text_layouts.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace {

constexpr std::size_t kMostFonts = 8;
// The texts of a few screens of a grid; beyond them the font's texts are laid out afresh.
constexpr std::size_t kMostTextsOfAFont = 1'000;

// Of the scripts written from the left and the signs common to all, which hold no letter that turns a line:
// such a text is laid out in a painter of no direction as from the left.
bool OfScriptsFromTheLeft(const QString& text) {
  return std::ranges::all_of(text, [](QChar c) { return c < QChar(0x0590); });
}

}  // namespace

TextLayouts::TextLayouts() = default;
TextLayouts::~TextLayouts() = default;

// As drawText lays a text out for a rectangle: from the left, in the painter's direction, on one line wider
// than any text, placed at the top. The glyphs that the font gives depend on the resolution of the device
// that it was resolved for, which a painter's font takes from the painter's device.
const QTextLayout& TextLayouts::Laid(const QFont& font, Qt::LayoutDirection direction,
                                     const QString& text) const {
  const qreal dpi = QFontMetricsF(font).fontDpi();
  auto known = std::ranges::find_if(fonts_, [&](const InFont& in) {
    return in.font == font && in.dpi == dpi && in.direction == direction;
  });
  if (known == fonts_.end()) {
    if (fonts_.size() >= kMostFonts) fonts_.clear();
    known = fonts_.emplace(fonts_.end());
    known->font = font;
    known->dpi = dpi;
    known->direction = direction;
  }
  auto& layouts = known->layouts;
  if (const auto found = layouts.find(text); found != layouts.end()) return *found->second;
  if (layouts.size() >= kMostTextsOfAFont) layouts.clear();
  auto layout = std::make_unique<QTextLayout>(text, font);
  QTextOption option;
  option.setTextDirection(direction);
  option.setAlignment(Qt::AlignLeft);
  layout->setTextOption(option);
  layout->setCacheEnabled(true);
  layout->beginLayout();
  QTextLine line = layout->createLine();
  line.setLineWidth(0x01000000);
  line.setPosition(QPointF(0, 0));
  layout->endLayout();
  return *layouts.emplace(text, std::move(layout)).first->second;
}

// The line is placed in the room as drawText places it. Where drawText would clip it, draw lines along it,
// or place it from the right, drawText draws it.
void TextLayouts::Draw(QPainter& painter, const QRect& room, Qt::Alignment alignment,
                       const QString& text) const {
  const int flags = static_cast<int>(alignment | Qt::AlignVCenter) | Qt::TextSingleLine;
  const QFont& font = painter.font();
  const Qt::LayoutDirection direction = painter.layoutDirection();
  const bool from_left =
      direction == Qt::LeftToRight || (direction == Qt::LayoutDirectionAuto && !text.isRightToLeft());
  if (text.isEmpty() || painter.pen().style() == Qt::NoPen || !from_left || (alignment & Qt::AlignJustify) ||
      font.underline() || font.overline() || font.strikeOut() || !painter.device())
    return painter.drawText(room, flags, text);
  const QTextLayout& layout = Laid(
      font, direction == Qt::LayoutDirectionAuto && OfScriptsFromTheLeft(text) ? Qt::LeftToRight : direction,
      text);
  if (layout.lineCount() != 1) return painter.drawText(room, flags, text);
  const QTextLine line = layout.lineAt(0);
  const Qt::Alignment placed = QStyle::visualAlignment(direction, alignment);
  const QRectF area(room);
  const qreal height = line.ascent() + line.descent();
  const qreal width = std::max<qreal>(0, line.naturalTextWidth());
  const qreal top = (area.height() - height) / 2;
  // Where the text's bounds lie, which decides whether it is clipped.
  qreal left = 0;
  if (placed & Qt::AlignRight)
    left = area.width() - width;
  else if (placed & Qt::AlignHCenter)
    left = (area.width() - width) / 2;
  if (!area.contains(QRectF(area.x() + left, area.y() + top, width, height)))
    return painter.drawText(room, flags, text);
  // Where the line is drawn: by its advance, trailing spaces and all.
  const qreal advance = line.horizontalAdvance();
  left = 0;
  if (placed & Qt::AlignRight)
    left = area.width() - advance;
  else if (placed & Qt::AlignHCenter)
    left = (area.width() - advance) / 2;
  line.draw(&painter, QPointF(area.x() + left, area.y() + top));
}

// QFontMetrics measures a text as drawText lays it out with no painter: from the left, on one line wider than
// any text, with no reordering of the scripts written from the right, which a text without them does not
// need. The width is that of the line's text, to whole pixels.
int TextLayouts::WidthOf(const QFont& font, const QString& text) const {
  const auto printable = [](QChar c) { return c >= u' ' && c != QChar(0x9c); };
  if (text.isEmpty() || !OfScriptsFromTheLeft(text) || !std::ranges::all_of(text, printable))
    return QFontMetrics(font).size(0, text).width();
  const QTextLayout& layout = Laid(font, Qt::LeftToRight, text);
  if (layout.lineCount() != 1) return QFontMetrics(font).size(0, text).width();
  return static_cast<int>(std::ceil(std::max<qreal>(0, layout.lineAt(0).naturalTextWidth())));
}
