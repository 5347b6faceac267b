/*
 * Answers text widths from a cache kept per font and measures just what is not in it yet. Of takes
 * a missing width from the layouts that drawing uses, the other two from QFontMetrics.
 */
#include "controls/grids/text_widths.h"

#include <QFontMetrics>

namespace {

// Enough for the texts of many screens of a grid; beyond it the font's texts are measured afresh.
constexpr qsizetype kMostTextsOfAFont = 20'000;
constexpr std::size_t kMostFonts = 8;

}  // namespace

// The reference lasts until the next call: adding a font may move the vector's entries, and a
// ninth font clears them with their widths.
TextWidths::InFont& TextWidths::Known(const QFont& font) const {
  const auto known = std::ranges::find(fonts_, font, &InFont::font);
  if (known != fonts_.end()) return *known;
  if (fonts_.size() >= kMostFonts) fonts_.clear();
  return fonts_.emplace_back(InFont{.font = font});
}

int TextWidths::Of(const QFont& font, const QString& text) const {
  QHash<QString, int>& widths = Known(font).widths;
  if (const auto found = widths.constFind(text); found != widths.cend()) return *found;
  if (widths.size() >= kMostTextsOfAFont) widths.clear();
  // WidthOf works on the layouts' own list of fonts, so the reference to widths stays good across
  // it.
  const int width = layouts_.WidthOf(font, text);
  widths.insert(text, width);
  return width;
}

int TextWidths::AdvanceOf(const QFont& font, const QString& text) const {
  QHash<QString, int>& advances = Known(font).advances;
  if (const auto found = advances.constFind(text); found != advances.cend()) return *found;
  if (advances.size() >= kMostTextsOfAFont) advances.clear();
  const int advance = QFontMetrics(font).horizontalAdvance(text);
  advances.insert(text, advance);
  return advance;
}

int TextWidths::AverageCharWidthOf(const QFont& font) const {
  std::optional<int>& width = Known(font).average_char_width;
  if (!width) width = QFontMetrics(font).averageCharWidth();
  return *width;
}
