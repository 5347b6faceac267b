#include <gmock/gmock.h>

#include <private/qlineedit_p.h>
#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <tuple>

#include "platform/ui/line_edit.h"
#include "tests/support/screen_driver.h"

namespace {

// An edit on a coloured window, which shows through the edit's rounded corners, with what it painted.
class Window : public QWidget {
 public:
  Window() {
    // A caret that blinks would differ between two pictures.
    QApplication::setCursorFlashTime(0);
    setGeometry(300, 300, 200, 60);
    edit.setParent(this);
    edit.setGeometry(10, 10, 120, 24);
    edit.setText("first text");
    edit.installEventFilter(this);
    show();
    activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(this));
    SettleEvents();
    painted = {};
  }

  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), colour); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
    return QWidget::eventFilter(watched, event);
  }

  // Whether the window shows the edit as a paint of the whole window shows it.
  bool ShowsTheEditAsItIs() {
    SettleEvents();
    const QImage shown = screen()->grabWindow(winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage whole = grab().toImage().convertToFormat(QImage::Format_RGB32);
    return shown.copy(edit.geometry()) == whole.copy(edit.geometry());
  }

  QRect Inside() const {
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.lineWidth = edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit);
    return edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit);
  }

  // The inside's columns over the edit's whole height.
  QRect InsideColumns() const { return QRect(Inside().left(), 0, Inside().width(), edit.height()); }

  LineEdit edit;
  QRegion painted;
  // Not the palette's, which the edit's frame would also take.
  QColor colour{40, 120, 200};
};

struct Case {
  const char* name;
  bool focused;
  bool read_only;
  bool select;
};

TEST(LineEdit, AChangedTextRepaintsTheInsideAndShowsWhatAWholePaintShows) {
  for (const Case& each : {Case{"plain", false, false, false}, Case{"focused", true, false, false},
                           Case{"selected", true, false, true}, Case{"read-only", false, true, false}}) {
    SCOPED_TRACE(each.name);
    Window window;
    window.edit.setReadOnly(each.read_only);
    if (each.focused)
      window.edit.setFocus();
    else
      window.edit.clearFocus();
    SettleEvents();
    ASSERT_TRUE(window.ShowsTheEditAsItIs());
    for (const QString& text :
         {QString("second, a longer text that does not fit in the edit"), QString(), QString("third")}) {
      window.painted = {};
      window.edit.ChangeInside([&] {
        window.edit.setText(text);
        if (each.select)
          window.edit.selectAll();
        else
          window.edit.setCursorPosition(0);
      });
      SettleEvents();
      EXPECT_FALSE(window.painted.isEmpty());
      EXPECT_TRUE((window.painted - window.InsideColumns()).isEmpty()) << text.toStdString();
      EXPECT_TRUE(window.ShowsTheEditAsItIs()) << text.toStdString();
    }
  }
}

TEST(LineEdit, AFrameIsCopiedOnlyOverWhatItWasDrawnOver) {
  Window window;
  for (int round = 0; round < 2; ++round) {
    window.edit.setFocus();
    EXPECT_TRUE(window.ShowsTheEditAsItIs());
    window.edit.clearFocus();
    EXPECT_TRUE(window.ShowsTheEditAsItIs());
  }
  window.colour = QColor(200, 60, 30);
  window.update();
  EXPECT_TRUE(window.ShowsTheEditAsItIs());
  window.edit.ChangeInside([&] { window.edit.setText("inside"); });
  EXPECT_TRUE(window.ShowsTheEditAsItIs());
}

// Counts a widget's paints.
class Paints : public QObject {
 public:
  explicit Paints(QWidget& widget) { widget.installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    count += event->type() == QEvent::Paint;
    return false;
  }
  int count = 0;
};

TEST(LineEdit, AButtonBesideTheTextIsNotRepaintedWithIt) {
  Window window;
  QToolButton button(&window.edit);
  button.setText("...");
  button.setGeometry(98, 2, 20, 20);
  window.edit.setTextMargins(0, 0, 22, 0);
  button.show();
  Paints paints(button);
  EXPECT_TRUE(window.ShowsTheEditAsItIs());
  paints.count = 0;
  window.edit.ChangeInside([&] { window.edit.setText("a text long enough to reach the button"); });
  SettleEvents();
  EXPECT_EQ(paints.count, 0);
  EXPECT_TRUE(window.ShowsTheEditAsItIs());
}

TEST(LineEdit, AChangeThatAltersTheFrameRepaintsTheWholeEdit) {
  Window window;
  window.edit.ChangeInside([&] {
    window.edit.setText("other");
    window.edit.setEnabled(false);
  });
  SettleEvents();
  EXPECT_EQ(window.painted, QRegion(window.edit.rect()));
  EXPECT_TRUE(window.ShowsTheEditAsItIs());

  // A change that leaves its repaint to the base class may paint the window in between.
  window.painted = {};
  window.edit.ChangeInside([&] {
    window.edit.setText("again");
    window.edit.LeaveRepaintToQt();
    window.repaint();
  });
  EXPECT_TRUE(window.ShowsTheEditAsItIs());
}

// The scroll of the text that an edit's paint leaves, which places the caret and reads the mouse's clicks.
std::pair<int, int> ScrollOf(QLineEdit& edit) {
  const QLineEditPrivate& d = *QLineEditPrivate::get(&edit);
  return {d.hscroll, d.vscroll};
}

// The focus goes to the edit under test alone.
void Focus(QLineEdit& edit, bool focus) {
  if (!dynamic_cast<LineEdit*>(&edit)) return;
  if (focus)
    edit.setFocus();
  else
    edit.clearFocus();
}

struct Looks {
  const char* name;
  std::function<void(QLineEdit&)> set_up;
  // Each is shown in turn, some of them again and again.
  std::vector<std::function<void(QLineEdit&)>> looks;
};

// An edit painted again as it looked before is copied from a picture of its paint: it shows what its own
// paint shows, and its text scrolls as the base class's edit beside it, given the same, scrolls.
TEST(LineEdit, AnEditPaintedAsItLookedBeforeShowsWhatItsOwnPaintShows) {
  const QString longer = "a text long enough that it does not fit in the edit";
  const std::vector<Looks> cases = {
      {"a date's mask with its caret",
       [](QLineEdit& edit) {
         edit.setInputMask("99.99.9999");
         edit.setText("01.02.2026");
         Focus(edit, true);
       },
       {[](QLineEdit& edit) { edit.setCursorPosition(0); },
        [](QLineEdit& edit) { edit.setCursorPosition(3); },
        [](QLineEdit& edit) { edit.setCursorPosition(0); }, [](QLineEdit& edit) { Focus(edit, false); },
        [](QLineEdit& edit) { Focus(edit, true); }}},
      // More looks than a few, each shown again at the next entry.
      {"a date typed through its mask, and the next row's",
       [](QLineEdit& edit) {
         edit.setInputMask("99.99.9999");
         Focus(edit, true);
       },
       {[](QLineEdit& edit) { edit.setText("3"); }, [](QLineEdit& edit) { edit.setText("31"); },
        [](QLineEdit& edit) { edit.setText("31.1"); }, [](QLineEdit& edit) { edit.setText("31.12"); },
        [](QLineEdit& edit) { edit.setText("31.12.2"); }, [](QLineEdit& edit) { edit.setText("31.12.20"); },
        [](QLineEdit& edit) { edit.setText("31.12.202"); },
        [](QLineEdit& edit) { edit.setText("31.12.2027"); }, [](QLineEdit& edit) { Focus(edit, false); },
        [](QLineEdit& edit) {
          edit.setText("01.01.2027");
          Focus(edit, true);
        }}},
      {"a selection and a caret",
       [](QLineEdit& edit) {
         edit.setText("selected");
         Focus(edit, true);
       },
       {[](QLineEdit& edit) { edit.selectAll(); }, [](QLineEdit& edit) { edit.setSelection(2, 3); },
        [](QLineEdit& edit) { edit.setCursorPosition(8); },
        [](QLineEdit& edit) { edit.setCursorPosition(1); }}},
      {"a text that does not fit",
       [&](QLineEdit& edit) { edit.setText(longer); },
       // The caret in the middle of the text, scrolled to from either end, scrolls the text otherwise.
       {[](QLineEdit& edit) { edit.end(false); }, [](QLineEdit& edit) { edit.setCursorPosition(30); },
        [](QLineEdit& edit) { edit.home(false); }, [](QLineEdit& edit) { edit.setCursorPosition(30); },
        [&](QLineEdit& edit) { edit.setText("short"); },
        [&](QLineEdit& edit) {
          edit.setText(longer);
          edit.setCursorPosition(30);
        }}},
      {"a number on the right and a placeholder",
       [](QLineEdit& edit) {
         edit.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
         edit.setPlaceholderText("none");
         edit.setReadOnly(true);
       },
       {[](QLineEdit& edit) { edit.setText("1.234,50"); }, [](QLineEdit& edit) { edit.setText("12,00"); },
        [](QLineEdit& edit) { edit.clear(); }}},
  };
  for (const Looks& each : cases) {
    SCOPED_TRACE(each.name);
    Window window;
    QLineEdit beside(&window);
    beside.setGeometry(10, 36, window.edit.width(), window.edit.height());
    beside.show();
    each.set_up(window.edit);
    each.set_up(beside);
    for (int round = 0; round < 3; ++round)
      for (std::size_t look = 0; look < each.looks.size(); ++look) {
        SCOPED_TRACE(testing::Message() << "round " << round << ", look " << look);
        each.looks[look](window.edit);
        each.looks[look](beside);
        // A paint of the whole edit, and one of its inside alone.
        window.edit.update();
        beside.update();
        SettleEvents();
        EXPECT_EQ(ScrollOf(window.edit), ScrollOf(beside));
        EXPECT_TRUE(window.ShowsTheEditAsItIs());
        window.edit.update(window.Inside());
        SettleEvents();
        EXPECT_EQ(ScrollOf(window.edit), ScrollOf(beside));
        EXPECT_TRUE(window.ShowsTheEditAsItIs());
      }
  }
}

// An edit's own paint, which measures its text in the layout made when the text was set, paints what Qt's
// own edit paints and leaves the same scroll: in several fonts, each alignment and direction, with and
// without the caret, over texts of every kind that it measures so and some that it leaves to Qt.
TEST(LineEdit, PaintsItsTextAsQtsOwnEditDoes) {
  struct Font {
    const char* family;
    int pixels;
    bool bold;
  };
  // Fonts whose glyphs reach beyond the font's height, which the text's line then takes: every glyph in the
  // first, the bar and the line below in the second and the third, the brackets in the fourth; none in the
  // others.
  const Font fonts[] = {{"DejaVu Sans", 10, false}, {"DejaVu Serif", 11, false},
                        {"DejaVu Sans", 15, false}, {"DejaVu Math TeX Gyre", 12, false},
                        {"DejaVu Serif", 17, true}, {"Liberation Mono", 9, false},
                        {"Lato", 23, false}};
  const Qt::Alignment alignments[] = {Qt::AlignRight | Qt::AlignVCenter, Qt::AlignLeft | Qt::AlignTop,
                                      Qt::AlignHCenter | Qt::AlignBottom};
  const QString texts[] = {"1.234.567,89",
                           "-0,05",
                           "AVAWA fi ffl To. Wa",
                           "|gjpqy{}[]()_^~`",
                           "a text long enough that it does not fit in the edit, not even half of it",
                           QString::fromUtf8("\u00c7a\u011f \u00f6l\u00e7\u00fc"),
                           QString::fromUtf8("\u0645\u0628\u0644\u063a 12"),
                           QString::fromUtf8("soft\u00adhyphen"),
                           QString()};
  const auto screen_of = [](QWidget& window, const QWidget& edit) {
    SettleEvents();
    return window.screen()
        ->grabWindow(window.winId())
        .toImage()
        .convertToFormat(QImage::Format_RGB32)
        .copy(edit.geometry());
  };
  for (const Font& font : fonts)
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft})
      for (const Qt::Alignment alignment : alignments) {
        SCOPED_TRACE(testing::Message() << font.family << " " << font.pixels << ", direction " << direction
                                        << ", alignment " << alignment);
        Window window;
        window.resize(280, 100);
        window.edit.setGeometry(10, 10, 220, 38);
        QLineEdit beside(&window);
        beside.setGeometry(10, 54, 220, 38);
        beside.show();
        // Neither keeps the focus, which would change the frame of one; each had it, which leaves its caret
        // shown where it is drawn.
        beside.setFocus();
        beside.clearFocus();
        window.edit.clearFocus();
        QFont shown(font.family);
        shown.setPixelSize(font.pixels);
        shown.setBold(font.bold);
        for (QLineEdit* edit : {static_cast<QLineEdit*>(&window.edit), &beside}) {
          edit->setFont(shown);
          edit->setLayoutDirection(direction);
          edit->setAlignment(alignment);
          edit->setPlaceholderText("none");
        }
        for (const QString& text : texts)
          for (const bool caret : {false, true}) {
            SCOPED_TRACE(testing::Message() << text.toStdString() << (caret ? ", with the caret" : ""));
            for (QLineEdit* edit : {static_cast<QLineEdit*>(&window.edit), &beside}) {
              edit->setText(text);
              edit->end(false);
              QLineEditPrivate::get(edit)->cursorVisible = caret;
              edit->update();
            }
            EXPECT_EQ(screen_of(window, window.edit), screen_of(window, beside));
            EXPECT_EQ(ScrollOf(window.edit), ScrollOf(beside));
            EXPECT_EQ(window.edit.grab().toImage(), beside.grab().toImage());
          }
      }
}

// A key's release shows the caret; it repaints only where a blink has hidden the caret since the latest one.
TEST(LineEdit, AKeysReleaseRepaintsOnlyACaretThatABlinkHid) {
  Window window;
  window.edit.setInputMask("99.99.9999");
  window.edit.setFocus();
  SettleEvents();
  QTest::keyRelease(&window.edit, Qt::Key_F5);
  SettleEvents();
  window.painted = {};
  QTest::keyRelease(&window.edit, Qt::Key_F5);
  SettleEvents();
  EXPECT_TRUE(window.painted.isEmpty());

  QApplication::setCursorFlashTime(1000);
  SettleEvents();
  window.painted = {};
  // The caret blinks some half a second after its timer was started.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !window.painted.isEmpty(); }, 3000));
  window.painted = {};
  QTest::keyRelease(&window.edit, Qt::Key_F5);
  SettleEvents();
  EXPECT_FALSE(window.painted.isEmpty());
  EXPECT_TRUE(window.ShowsTheEditAsItIs());
  QApplication::setCursorFlashTime(0);
}

// A function key alone does to the edit what it does to Qt's own edit, which leaves it to the widgets around
// it both when it is offered before the shortcuts and when it is pressed, in every state of the edit.
TEST(LineEdit, LeavesAFunctionKeyAloneAsQtsOwnEditDoes) {
  const std::function<void(QLineEdit&)> states[] = {
      [](QLineEdit& edit) { edit.setSelection(2, 3); },
      [](QLineEdit& edit) { edit.setReadOnly(true); },
      [](QLineEdit& edit) { edit.setInputMask("99.99.9999"); },
      [](QLineEdit& edit) { edit.setEchoMode(QLineEdit::PasswordEchoOnEdit); },
  };
  const auto shown = [](const QLineEdit& edit) {
    return std::tuple(edit.text(), edit.displayText(), edit.cursorPosition(), edit.selectedText(),
                      edit.isUndoAvailable());
  };
  for (const auto& state : states) {
    QLineEdit qt;
    LineEdit ours;
    for (QLineEdit* edit : {&qt, static_cast<QLineEdit*>(&ours)}) {
      edit->setText("12.05.2024");
      state(*edit);
    }
    for (int key = Qt::Key_F1; key <= Qt::Key_F12; ++key) {
      for (const QEvent::Type type : {QEvent::ShortcutOverride, QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent to_qt(type, key, Qt::NoModifier);
        QKeyEvent to_ours(type, key, Qt::NoModifier);
        to_qt.ignore();
        to_ours.ignore();
        QCoreApplication::sendEvent(&qt, &to_qt);
        QCoreApplication::sendEvent(&ours, &to_ours);
        EXPECT_EQ(to_ours.isAccepted(), to_qt.isAccepted()) << type << " of F" << key - Qt::Key_F1 + 1;
      }
      EXPECT_EQ(shown(ours), shown(qt)) << "F" << key - Qt::Key_F1 + 1;
    }
  }
}

}  // namespace
