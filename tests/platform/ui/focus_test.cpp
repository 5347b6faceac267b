/*
 * Drives a form with simulated keys, clicks and direct focus calls, and checks who holds the focus
 * and in what order enter and exit handlers run. The fixture keeps the form, the log its handlers
 * write to and the texts of the errors they throw. Show sets the content before it makes the
 * driver; a test then acts and compares the log, the errors or the focused control.
 */
#include <gmock/gmock.h>

#include "controls/edits/screen.h"
#include "platform/ui/popup_menu.h"
#include "tests/platform/ui/reported_errors.h"
#include "tests/support/screen_driver.h"

namespace {

using testing::ElementsAre;

class Focus : public testing::Test {
 protected:
  // An edit that logs its events, and refuses to be left while it holds "bad".
  EditNode Logged(const QString& name) {
    // The name is captured by value because the handlers run long after this call has returned.
    return Edit(name).OnEnter([=, this] { log << "+" + name; }).OnExit([=, this] {
      // Logged before the text is tested, so a refused exit leaves its "-" entry too.
      log << "-" + name;
      if (Control(name).Text() == "bad") throw Exception("refused");
    });
  }

  // The name must be that of an edit already in the form, as the pointer found is dereferenced at
  // once.
  TCustomEdit& Control(const QString& name) { return *FindComponent<TCustomEdit>(form, name); }

  ScreenDriver Show(const Node& content) {
    form.SetContent(content);
    return ScreenDriver(form);
  }

  ReportedErrors errors;
  QStringList log;
  // Declared last and so destroyed first, while the log that its controls' handlers write to still
  // exists.
  TForm form;
};

TEST_F(Focus, TabAndEnterFollowTheDeclarationAndSkipWhatCannotBeTypedInto) {
  auto screen = Show(Column{
      SplitRow{Fields({{Label("a"), Edit("A").Beside(Description("Text"))},
                       {Label("b"), FromTo(Edit("B"), Edit("C"))}}),
               Column{Edit("Off").Enabled(false), Edit("Gone").Visible(false), Edit("Shown").ReadOnly(),
                      Edit("D")}},
      Tabs{LazyPage("one", [] { return Column{Radio("E", {"x", "y"}).Index(1), Check("F", "f")}; }),
           Page("two", Edit("Behind"))},
      ShadowEdit("G"),
  });

  // The name is taken before each key, so seven presses collect A to G, and the last call adds the
  // A to which the focus wraps round. Off, Gone, Shown and Behind, which is on the page not open,
  // are passed over.
  QString visited;
  for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Tab, Qt::Key_Return,
                            Qt::Key_Tab, Qt::Key_Return}) {
    visited += screen.Focused();
    screen.Press(key);
  }
  EXPECT_EQ(visited + screen.Focused(), "ABCDEFGA");

  screen.Press(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(screen.Focused(), "G");
  EXPECT_TRUE(Control("G").hasFocus());
}

TEST_F(Focus, ARefusedExitStopsEveryWayOfLeaving) {
  int clicks = 0;
  auto screen = Show(
      Column{Tabs{Page("&One", Column{Logged("A"), Logged("B")}), Page("T&wo", Logged("C")).Name("Two")}.Name(
                 "Pages"),
             Button("Go", "&Go").OnClick([&] { ++clicks; })});
  screen.Type("bad");

  // Keys, clicks, the accelerators of &Go and T&wo, and direct calls on the widgets must all run
  // the exit handler before anything else happens.
  const std::function<void()> attempts[] = {
      [&] { screen.Press(Qt::Key_Tab); },
      [&] { screen.Press(Qt::Key_Return); },
      [&] { screen.Click("B"); },
      [&] { screen.Click("Go"); },
      [&] { screen.Press(Qt::Key_G, Qt::AltModifier); },
      [&] { screen.Click("Two"); },
      [&] { screen.Press(Qt::Key_W, Qt::AltModifier); },
      [&] { screen.Press(Qt::Key_Tab, Qt::ControlModifier); },
      [&] { Control("B").setFocus(); },
      [&] { screen.Get<TPageControl>("Pages").SetActivePageIndex(1); },
  };
  for (const auto& attempt : attempts) {
    SCOPED_TRACE(&attempt - attempts);
    // Emptied for each attempt, so that a handler run twice for one attempt would show as a second
    // "refused".
    errors.texts.clear();
    attempt();
    SettleEvents();
    EXPECT_THAT(errors.texts, ElementsAre("refused"));
    EXPECT_TRUE(Control("A").hasFocus());
    EXPECT_TRUE(Control("A").isVisible());
  }
  EXPECT_EQ(clicks, 0);
  // The filter drops the "-A" entries that the refused attempts left; what remains shows that
  // neither B nor C was entered.
  EXPECT_EQ(log.filter("+"), QStringList{"+A"});

  // With these letters the text is no longer "bad", so the click that was refused above goes
  // through.
  screen.Type("ge");
  screen.Click("Go");
  EXPECT_EQ(clicks, 1);
}

TEST_F(Focus, TabReachesAControlThatTheExitHandlerEnabled) {
  auto screen = Show(Column{Edit("Code").OnExit([this] {
                              Control("Name").setEnabled(true);
                              Control("Code").setEnabled(false);
                            }),
                            Edit("Name").Enabled(false)});
  // Name is still disabled when the key arrives. The next control has to be looked for after the
  // exit handler has run, or Name would be passed over.
  screen.Press(Qt::Key_Return);
  EXPECT_TRUE(Control("Name").hasFocus());
}

TEST_F(Focus, HandlersMayMoveTheFocusThemselves) {
  auto screen =
      Show(Column{Logged("A"), Edit("Skip").OnExit([this] { SetFocus(&Control("D")); }), Logged("C"),
                  Logged("D"), ShadowEdit("End").OnEnter([this] { SetFocus(&Control("A")); })});
  // The first Tab goes from A to Skip, the second runs Skip's handler, which picks D over C, and
  // the third enters End, whose handler returns to A. Skip and End log nothing themselves.
  for (int i = 0; i < 3; ++i) screen.Press(Qt::Key_Tab);
  EXPECT_THAT(log, ElementsAre("+A", "-A", "+D", "-D", "+A"));
}

TEST_F(Focus, AGroupIsLeftAfterItsLastControl) {
  auto screen = Show(
      Column{Group("g", Column{Logged("A"), Logged("B")}).OnExit([this] { log << "-group"; }), Logged("C")});
  screen.Press(Qt::Key_Tab);
  screen.Press(Qt::Key_Tab);
  // Moving from A to B stays inside the group and does not run its handler; leaving B runs B's own
  // handler first, then the group's, and then C is entered.
  EXPECT_THAT(log, ElementsAre("+A", "-A", "+B", "-B", "-group", "+C"));
}

TEST_F(Focus, DialogsAndOtherFormsAreNoExit) {
  auto screen = Show(Column{Logged("A"), Logged("B")});
  screen.Press(Qt::Key_Tab);
  log.clear();

  TForm other;
  other.SetContent(Edit("X"));
  // Set before ShowModal, which returns only after the dialog has been closed.
  ExpectDialog([](ScreenDriver& dialog) { dialog.Close(); });
  other.ShowModal();
  EXPECT_EQ(ActiveForm(), &form);
  ScreenDriver(other).Type("x");
  screen.Type("b");

  EXPECT_THAT(log, ElementsAre());
  EXPECT_EQ(screen.Text("B"), "b");
}

TEST_F(Focus, AnExitHandlerThatShowsADialogRunsOnce) {
  auto screen = Show(Column{Edit("A").OnExit([this] {
                              log << "-A";
                              TForm question;
                              question.SetContent(
                                  Buttons{Button("Yes", "y").Result(mrYes), Button("No", "n").Result(mrNo)});
                              if (question.ShowModal() == mrNo) Abort();
                            }),
                            Logged("B"), Button("Go", "Go")});
  ExpectDialog([](ScreenDriver& dialog) { dialog.Click("No"); });
  screen.Click("B");
  EXPECT_TRUE(Control("A").hasFocus());

  ExpectDialog([](ScreenDriver& dialog) { dialog.Click("Yes"); });
  screen.Click("Go");
  // One entry for each click: the focus that the question takes from A does not run A's exit
  // handler a second time.
  EXPECT_THAT(log, ElementsAre("-A", "-A"));
  EXPECT_TRUE(screen.Get<QWidget>("Go").hasFocus());
  // The question opened in the middle of the click, and the button must not be left looking
  // pressed.
  EXPECT_FALSE(screen.Get<QPushButton>("Go").isDown());
}

TEST_F(Focus, APopUpMenuIsNoExitAndItsItemsAreGuarded) {
  auto screen = Show(Logged("A"));
  TPopupMenu menu(&form);
  menu.Add("Item", "Item", [] { throw Exception("from the menu"); });
  menu.PopupBelow(Control("A"));
  screen.Press(Qt::Key_Down);
  screen.Press(Qt::Key_Return);
  EXPECT_THAT(errors.texts, ElementsAre("from the menu"));
  EXPECT_THAT(log, ElementsAre("+A"));
}

TEST_F(Focus, DisablingTheFocusedControlPassesTheFocusOnWithoutItsExitHandler) {
  auto screen = Show(Column{Logged("A"), Logged("B")});
  Control("A").setEnabled(false);
  SettleEvents();
  EXPECT_THAT(log, ElementsAre("+A", "+B"));
  EXPECT_TRUE(Control("B").hasFocus());
}

TEST_F(Focus, TheFormSeesKeysFirstUnlessTheControlWantsThem) {
  form.OnKeyDown = [this](const QKeyEvent& key) {
    if (IsKey(key, Qt::Key_Return) || IsKey(key, Qt::Key_F9)) log << "form";
    return IsKey(key, Qt::Key_X);
  };
  auto screen = Show(Column{Edit("A"), Memo("Note")});
  screen.Press(Qt::Key_F9);
  // The form swallows the x, so A gets "ab". The first line break is logged by the form and moves
  // on to the memo; the second belongs to the memo, which keeps it as text. With F9 that makes two
  // "form" entries.
  screen.Type("axb\n1\n2");
  EXPECT_EQ(screen.Text("A"), "ab");
  EXPECT_EQ(screen.Text("Note"), "1\n2");
  EXPECT_THAT(log, ElementsAre("form", "form"));
}

}  // namespace
