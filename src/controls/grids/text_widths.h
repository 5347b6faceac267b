#pragma once

#include <QFont>
#include <QHash>
#include <QString>
#include <optional>
#include <vector>

// The widths that texts take in a font, remembered: a grid measures and paints the same few texts again at
// every reload, and laying a text out is the dearest part of both.
class TextWidths {
 public:
  // As QFontMetrics(font).size(0, text).width().
  int Of(const QFont& font, const QString& text) const;
  // As QFontMetrics(font).horizontalAdvance(text), which titles and summaries are measured by.
  int AdvanceOf(const QFont& font, const QString& text) const;
  // As QFontMetrics(font).averageCharWidth(), which a column's largest width is reckoned in.
  int AverageCharWidthOf(const QFont& font) const;
  void Clear() const { fonts_.clear(); }

 private:
  struct InFont {
    QFont font;
    QHash<QString, int> widths;
    QHash<QString, int> advances;
    std::optional<int> average_char_width;
  };
  InFont& Known(const QFont& font) const;
  mutable std::vector<InFont> fonts_;
};
