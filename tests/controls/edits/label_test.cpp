#include <gmock/gmock.h>

#include <QGridLayout>

#include "controls/edits/label.h"
#include "tests/support/coloured_window.h"

namespace {

// Captions on a coloured window, which shows through between the letters.
class Window : public ColouredWindow {
 public:
  Window() : ColouredWindow({300, 300, 240, 70}, {250, 240, 200}) {
    left.setParent(this);
    left.setGeometry(10, 10, 100, 20);
    right.setParent(this);
    right.setGeometry(10, 40, 200, 20);
    right.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ShowActive();
  }

  TKavLabel left{"Tarih"};
  TKavLabel right{"Miktar İşlem Öğesi"};
};

// The caption of the focused control changes its colour, and takes its own again afterwards.
TEST(Label, ACaptionCopiedFromItsPictureShowsWhatTheLabelDraws) {
  Window window;
  ASSERT_TRUE(window.ShowsWhatAWholePaintShows());
  for (int round = 0; round < 2; ++round) {
    for (TKavLabel* label : {&window.left, &window.right}) {
      QPalette coloured = label->palette();
      coloured.setColor(QPalette::WindowText, QColor(0, 0, 230));
      label->setPalette(coloured);
      EXPECT_TRUE(window.ShowsWhatAWholePaintShows()) << round;
      label->setPalette(QPalette());
      EXPECT_TRUE(window.ShowsWhatAWholePaintShows()) << round;
    }
  }
  window.left.setEnabled(false);
  EXPECT_TRUE(window.ShowsWhatAWholePaintShows());
}

QImage Picture(QWidget& widget) { return widget.grab().toImage(); }

// The focus colour shows as the same colour in the label's palette shows, and the label's palette, its own or
// none, stays as it was.
TEST(Label, ACaptionInTheFocusColourShowsWhatItsPaletteInThatColourShows) {
  Window window;
  QPalette own = window.right.palette();
  own.setColor(QPalette::WindowText, QColor(120, 0, 0));
  window.right.setPalette(own);
  TKavLabel mnemonic("&Fiyat", &window);
  mnemonic.setGeometry(120, 10, 100, 20);
  mnemonic.show();
  const QColor colour(0, 0, 230);
  for (TKavLabel* label : {&window.left, &window.right, &mnemonic}) {
    const QImage plain = Picture(*label);
    const QPalette palette = label->palette();
    const bool had_own = label->testAttribute(Qt::WA_SetPalette);
    TKavLabel painted(label->text(), &window);
    painted.setGeometry(label->geometry());
    painted.setAlignment(label->alignment());
    QPalette coloured = palette;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
      coloured.setColor(group, QPalette::WindowText, colour);
    painted.setPalette(coloured);

    label->ShowFocusColour(colour);
    EXPECT_TRUE(window.ShowsWhatAWholePaintShows()) << label->text();
    EXPECT_EQ(Picture(*label), Picture(painted)) << label->text();
    EXPECT_NE(Picture(*label), plain) << label->text();

    label->ShowFocusColour({});
    EXPECT_TRUE(window.ShowsWhatAWholePaintShows()) << label->text();
    EXPECT_EQ(Picture(*label), plain) << label->text();
    EXPECT_EQ(label->palette(), palette) << label->text();
    EXPECT_EQ(label->testAttribute(Qt::WA_SetPalette), had_own) << label->text();
  }
}

// A caption in a grid beside its taller control, whose cell's whole height and the room up to the control are
// painted again as its colour changes.
TEST(Label, ACaptionInAGridRowShowsWhatAWholePaintShowsAsItsColourChanges) {
  ColouredWindow window({300, 300, 240, 80}, {250, 240, 200});
  auto* grid = new QGridLayout(&window);
  TKavLabel caption("Miktar");
  caption.setContentsMargins(0, 2, 0, 2);
  QWidget tall;
  tall.setFixedSize(100, 40);
  grid->addWidget(&caption, 0, 0, Qt::AlignVCenter);
  grid->addWidget(&tall, 0, 1);
  caption.setBuddy(&tall);
  window.ShowActive();
  ASSERT_LT(caption.height(), tall.height());
  for (const QColor& colour : {QColor(0, 0, 230), QColor(200, 0, 0), QColor()}) {
    caption.ShowFocusColour(colour);
    EXPECT_TRUE(window.ShowsWhatAWholePaintShows()) << colour.name().toStdString();
  }
}

}  // namespace
