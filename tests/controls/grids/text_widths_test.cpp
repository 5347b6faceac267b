#include "controls/grids/text_widths.h"

#include <gtest/gtest.h>

#include <QFontMetrics>

namespace {

// The remembered widths are those that the font measures, for each font apart and also for texts of
// several lines, however often they are asked for; so is a font's average letter.
TEST(TextWidths, AnswerWhatTheFontMeasures) {
  const TextWidths widths;
  QFont bold;
  bold.setBold(true);
  QFont large;
  large.setPointSize(large.pointSize() + 6);
  for (int round = 0; round < 2; ++round) {
    for (const QFont& font : {QFont(), bold, large}) {
      for (const QString& text : {QString("Şeker"), QString("1.234,50"), QString("iki\nsatır"), QString()})
        EXPECT_EQ(widths.Of(font, text), QFontMetrics(font).size(0, text).width()) << text.toStdString();
      EXPECT_EQ(widths.AverageCharWidthOf(font), QFontMetrics(font).averageCharWidth());
    }
  }
  EXPECT_LT(widths.Of(QFont(), "Şeker"), widths.Of(large, "Şeker"));
}

}  // namespace
