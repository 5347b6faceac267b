#pragma once

#include <QFont>
#include <QString>
#include <list>
#include <memory>
#include <unordered_map>

class QPainter;
class QRect;
class QTextLayout;

// Texts of one line laid out once and drawn again as QPainter::drawText draws them in a rectangle: a grid
// draws a new text in one look and soon in another (a new row's number selected, then unselected as the next
// row takes the selection), and laying a text out costs more than drawing its glyphs.
class TextLayouts {
 public:
  TextLayouts();
  ~TextLayouts();
  // As painter.drawText(room, alignment | Qt::AlignVCenter | Qt::TextSingleLine, text) for a text of
  // printable characters only: no breaks, tabs or length variants.
  void Draw(QPainter& painter, const QRect& room, Qt::Alignment alignment, const QString& text) const;
  // As QFontMetrics(font).size(0, text).width(). A text of one line in the scripts written from the left is
  // measured on the line that Draw lays it out on, which is kept for it: a grid measures a new cell's text
  // before it draws it.
  int WidthOf(const QFont& font, const QString& text) const;

 private:
  struct InFont {
    QFont font;
    qreal dpi = 0;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    std::unordered_map<QString, std::unique_ptr<QTextLayout>> layouts;
  };
  // Of the text in the font, at the resolution that the font was resolved for.
  const QTextLayout& Laid(const QFont& font, Qt::LayoutDirection direction, const QString& text) const;
  mutable std::list<InFont> fonts_;
};
