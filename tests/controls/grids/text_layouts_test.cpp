#include "controls/grids/text_layouts.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QPainter>
#include <QPixmap>

#include "tests/controls/grids/test_fonts.h"

namespace {

// A text laid out once is drawn in each look, again and again, with the pixels that drawText gives: numbers
// of every length in several fonts and alignments, in rooms whose height centres them between pixels, and in
// rooms too low for them, which drawText clips.
TEST(TextLayouts, DrawWhatDrawTextDraws) {
  const TextLayouts layouts;
  const QImage::Format format = QPixmap(1, 1).toImage().format();
  const struct {
    QColor background;
    QColor ink;
  } looks[] = {{QColor(215, 228, 245), Qt::black}, {Qt::white, Qt::black}, {QColor(250, 250, 250), Qt::red}};
  QStringList texts = {"0", "-1", "Şeker", "İğne kutusu", "a  b ", " 7", "שלום 12"};
  for (int number = 1; number < 4'000'000; number = number * 3 + 7)
    texts << QLocale(QLocale::Turkish).toString(number / 100.0, 'f', 2)
          << QLocale(QLocale::Turkish).toString(-number * 1.5, 'f', 3);
  int compared = 0;
  for (const QFont& font : PlainBoldAndLarger(5)) {
    for (const Qt::LayoutDirection direction : {Qt::LayoutDirectionAuto, Qt::LeftToRight, Qt::RightToLeft}) {
      for (const Qt::Alignment alignment : {Qt::AlignRight, Qt::AlignLeft, Qt::AlignHCenter}) {
        for (const int height : {20, 19, 21, 8}) {
          const QRect room(3, 2, 120, height);
          for (int round = 0; round < 2; ++round) {
            for (const auto& [background, ink] : looks) {
              for (const QString& text : texts) {
                QImage drawn(130, 26, format);
                QImage laid(130, 26, format);
                for (QImage* image : {&drawn, &laid}) {
                  image->fill(background);
                  QPainter painter(image);
                  painter.setFont(font);
                  painter.setLayoutDirection(direction);
                  painter.setPen(ink);
                  if (image == &drawn)
                    painter.drawText(
                        room, static_cast<int>(alignment | Qt::AlignVCenter) | Qt::TextSingleLine, text);
                  else
                    layouts.Draw(painter, room, alignment, text);
                }
                ASSERT_TRUE(drawn == laid) << text.toStdString() << " " << height << " " << alignment;
                ++compared;
              }
            }
          }
        }
      }
    }
  }
  EXPECT_GT(compared, 2'000);
}

}  // namespace
