#pragma once

#include <QFont>
#include <QHash>
#include <QString>
#include <optional>
#include <vector>

#include "controls/grids/text_layouts.h"

// The widths that texts take in a font, remembered: a grid measures and paints the same few texts again at
// every reload, and laying a text out is the dearest part of both.
class TextWidths {
 public:
  // As QFontMetrics(font).size(0, text).width(). A text of one line is measured on the line that its cells
  // draw it from, which the layouts keep.
  int Of(const QFont& font, const QString& text) const;
  // As QFontMetrics(font).horizontalAdvance(text), which titles and summaries are measured by.
  int AdvanceOf(const QFont& font, const QString& text) const;
  // As QFontMetrics(font).averageCharWidth(), which a column's largest width is reckoned in.
  int AverageCharWidthOf(const QFont& font) const;
  void Clear() const { fonts_.clear(); }
  // The layouts of the texts measured, for drawing them.
  const TextLayouts& Layouts() const { return layouts_; }

 private:
  struct InFont {
    QFont font;
    QHash<QString, int> widths;
    QHash<QString, int> advances;
    std::optional<int> average_char_width;
  };
  InFont& Known(const QFont& font) const;
  mutable std::vector<InFont> fonts_;
  TextLayouts layouts_;
};
