#include "controls/grids/text_widths.h"

#include <QFontMetrics>

namespace {

// Enough for the texts of many screens of a grid; beyond it the font's texts are measured afresh.
constexpr qsizetype kMostTextsOfAFont = 20'000;
constexpr std::size_t kMostFonts = 8;

}  // namespace

int TextWidths::Of(const QFont& font, const QString& text) const {
  auto known = std::ranges::find(fonts_, font, &InFont::font);
  if (known == fonts_.end()) {
    if (fonts_.size() >= kMostFonts) fonts_.clear();
    fonts_.push_back({font, {}});
    known = fonts_.end() - 1;
  }
  QHash<QString, int>& widths = known->widths;
  if (const auto found = widths.constFind(text); found != widths.cend()) return *found;
  if (widths.size() >= kMostTextsOfAFont) widths.clear();
  const int width = QFontMetrics(font).size(0, text).width();
  widths.insert(text, width);
  return width;
}
