#include "controls/grids/text_widths.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLocale>
#include <QPainter>
#include <QPixmap>

#include "tests/controls/grids/test_fonts.h"

namespace {

// The remembered widths are those that the font measures, for each font apart and also for texts of
// several lines, however often they are asked for; so is a font's average letter.
TEST(TextWidths, AnswerWhatTheFontMeasures) {
  const TextWidths widths;
  const auto fonts = PlainBoldAndLarger(6);
  for (int round = 0; round < 2; ++round) {
    for (const QFont& font : fonts) {
      for (const QString& text : {QString("Şeker"), QString("1.234,50"), QString("iki\nsatır"), QString()})
        EXPECT_EQ(widths.Of(font, text), QFontMetrics(font).size(0, text).width()) << text.toStdString();
      EXPECT_EQ(widths.AverageCharWidthOf(font), QFontMetrics(font).averageCharWidth());
    }
  }
  EXPECT_LT(widths.Of(QFont(), "Şeker"), widths.Of(fonts[2], "Şeker"));
}

// A text of one line is measured on the line that its cells draw it from: its width is still the one that the
// font measures, also for spaces at its ends, ligatures, and the scripts written from the right alone or
// mixed with others, and what is drawn from the line kept is what drawText draws.
TEST(TextWidths, MeasureTheLinesThatAreDrawn) {
  const TextWidths widths;
  QStringList texts = {"0",      "-1",  "Şeker", "İğne kutusu", "a  b ",   " 7 ",         "  ",
                       "fi ffl", "a&b", "ab\tc", "שלום 12",     "12 שלום", "Ünye – Çorum"};
  for (int number = 1; number < 4'000'000; number = number * 3 + 7)
    texts << QLocale(QLocale::Turkish).toString(number / 100.0, 'f', 2)
          << QLocale(QLocale::Turkish).toString(-number * 1.5, 'f', 3);
  const QImage::Format format = QPixmap(1, 1).toImage().format();
  const QRect room(3, 2, 120, 20);
  for (const QFont& font : PlainBoldAndLarger(5)) {
    for (const QString& text : texts) {
      ASSERT_EQ(widths.Of(font, text), QFontMetrics(font).size(0, text).width()) << text.toStdString();
      // The layouts draw printable texts only.
      if (text.contains(u'\t')) continue;
      QImage drawn(130, 26, format);
      QImage laid(130, 26, format);
      for (QImage* image : {&drawn, &laid}) {
        image->fill(Qt::white);
        QPainter painter(image);
        painter.setFont(font);
        painter.setLayoutDirection(Qt::LeftToRight);
        if (image == &drawn)
          painter.drawText(room, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, text);
        else
          widths.Layouts().Draw(painter, room, Qt::AlignRight, text);
      }
      ASSERT_TRUE(drawn == laid) << text.toStdString();
    }
  }
}

}  // namespace
