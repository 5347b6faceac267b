/*
 * Opens forms as modal dialogs, as windows and as tabs of a test desktop, and checks how they
 * close, refuse to close, get placed and become active. A test that expects a dialog hands its
 * steps to ExpectDialog before it calls ShowModal, because the steps run inside that call and have
 * to close the dialog for it to return. The tests at the end cover window messages and calls that
 * a worker thread passes to the user interface thread.
 */
#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>

#include <QScreen>
#include <QTabWidget>
#include <thread>

#include "controls/edits/screen.h"
#include "tests/platform/ui/reported_errors.h"
#include "tests/support/screen_driver.h"

namespace {

using testing::ElementsAre;

class NameDialog : public TForm {
 protected:
  void BuildScreen() override {
    SetContent(Column{
        Edit("Name").As(name_).OnExit([this] {
          if (name_->Text() == "bad") Abort();
        }),
        Buttons{Button("Ok", "&Ok").Result(mrOk).Default().OnClick([this] {
                  // Throwing here keeps the dialog open: the button's mrOk takes effect only when
                  // the handler returns normally.
                  if (name_->IsEmpty()) throw Exception("no name");
                }),
                Button("Cancel", "&Cancel").Result(mrCancel)},
    });
  }

 private:
  // Null until the content is set, when As fills it; the handlers that read it run later.
  TCustomEdit* name_ = nullptr;
};

class TabbedDesktop : public FormDesktop {
 public:
  TabbedDesktop() { SetFormDesktop(this); }
  QWidget* DesktopWindow() override { return &tabs; }
  void Present(TForm& form) override {
    // A form may be presented again while it has its tab, so a tab is added only when indexOf
    // finds none.
    if (tabs.indexOf(&form) < 0) tabs.addTab(&form, form.Caption());
    tabs.setCurrentWidget(&form);
    tabs.show();
  }
  // Removing a tab does not delete its page, so the form stays with its owner.
  void Withdraw(TForm& form) override { tabs.removeTab(tabs.indexOf(&form)); }

  QTabWidget tabs;
};

TEST(Form, ADialogStaysOpenUntilItsButtonsHandlerAgrees) {
  ReportedErrors errors;
  // The click on Ok fails as the name is empty. The line break typed after the name then presses
  // Ok once more, as the default button, and this time the handler agrees.
  ExpectDialog([](ScreenDriver& dialog) {
    dialog.Click("Ok");
    ASSERT_TRUE(dialog.IsOpen());
    dialog.Focus("Name");
    dialog.Type("Ayşe\n");
  });
  EXPECT_EQ(NameDialog().ShowModal(), mrOk);
  EXPECT_THAT(errors.texts, ElementsAre("no name"));
}

// An accelerator presses its button a moment after the key, as the button shows itself pressed first.
TEST(Form, AnAcceleratorPressesItsButtonInADialog) {
  ExpectDialog([](ScreenDriver& dialog) {
    EXPECT_TRUE(dialog.Fill("Name", "Ayşe"));
    dialog.Press(Qt::Key_O, Qt::AltModifier);
    EXPECT_FALSE(dialog.IsOpen());
  });
  EXPECT_EQ(NameDialog().ShowModal(), mrOk);
}

TEST(Form, CancelWorksWhileAControlRefusesToBeLeft) {
  ExpectDialog([](ScreenDriver& dialog) {
    EXPECT_FALSE(dialog.Fill("Name", "bad"));
    dialog.Click("Cancel");
  });
  EXPECT_EQ(NameDialog().ShowModal(), mrCancel);
}

TEST(Form, ARefusedCloseKeepsItOpenAndAnAgreedOneFreesIt) {
  ReportedErrors errors;
  // The pointer turns null when the form is deleted, which is how the test sees that caFree freed
  // it.
  const QPointer<TForm> form = new NameDialog;
  ScreenDriver screen(*form);

  // Three refusals in turn: a query that answers false, a query that throws, whose error is
  // reported, and a close action of caNone.
  form->OnCloseQuery = [] { return false; };
  screen.Close();
  form->OnCloseQuery = []() -> bool { throw Exception("busy"); };
  screen.Close();
  // The query has to go, or it would refuse the close before OnClose is asked.
  form->OnCloseQuery = nullptr;
  form->OnClose = [](TCloseAction& action) { action = caNone; };
  screen.Close();
  EXPECT_TRUE(form->isVisible());
  EXPECT_THAT(errors.texts, ElementsAre("busy"));

  form->OnClose = [](TCloseAction& action) { action = caFree; };
  screen.Close();
  EXPECT_FALSE(form);
  EXPECT_THAT(OpenForms(), ElementsAre());
}

TEST(Form, EmbeddedFormsKeepTheirOwnFocusAndTakeTurnsBeingActive) {
  TabbedDesktop desktop;
  QStringList log;
  TForm first;
  TForm second;
  for (const auto& [form, name] :
       {std::pair(&first, QString("first")), std::pair(&second, QString("second"))}) {
    form->SetContent(Column{Edit("A").OnExit([&log] { log << "exit"; }), Edit("B")});
    form->OnActivate = [&log, form, name] {
      log << name;
      // On its first activation a form has no active control and B gets the focus. On a later one
      // the control it had keeps it, so the "1" typed after the second form closes goes to A.
      if (!form->ActiveControl()) SetFocus(FindComponent<QWidget>(*form, "B"));
    };
  }

  ScreenDriver one(first);
  one.Focus("A");
  ScreenDriver two(second);
  two.Type("2");
  two.Close();
  EXPECT_EQ(desktop.tabs.count(), 1);
  one.Type("1");

  // Changing between the forms logs no "exit", although A of the first form had the focus when the
  // second opened.
  EXPECT_THAT(log, ElementsAre("first", "second", "first"));
  EXPECT_EQ(one.Text("A"), "1");
  EXPECT_EQ(two.Text("B"), "2");

  ExpectDialog([&](ScreenDriver& dialog) {
    EXPECT_TRUE(first.isWindow());
    dialog.Close();
  });
  EXPECT_EQ(first.ShowModal(), mrCancel);
  // Shown modally, the form left its tab to be a window of its own, and closing it does not bring
  // the tab back.
  EXPECT_EQ(desktop.tabs.count(), 0);
}

TEST(Form, ADialogOpensOverItsWindowOrFixedInTheMiddleOfTheScreen) {
  TabbedDesktop desktop;
  desktop.tabs.setGeometry(
      QRect(desktop.tabs.screen()->availableGeometry().topLeft() + QPoint(20, 20), QSize(500, 400)));
  desktop.tabs.show();
  // The tabs stand near the top left corner, so that the two centres lie apart. On an area of 1920
  // by 1080 from (0, 0) they are near (270, 220) and (960, 540), some 1010 by manhattanLength; the
  // assertion of more than 100 below stops the test on a screen too small to tell them apart.
  const QPoint screen_centre = desktop.tabs.screen()->availableGeometry().center();
  const auto place_of = [](bool fixed) {
    QPoint centre;
    bool sizeable = false;
    ExpectDialog([&](ScreenDriver& dialog) {
      centre = dialog.Form().geometry().center();
      // A window of fixed size has equal minimum and maximum sizes.
      sizeable = dialog.Form().minimumSize() != dialog.Form().maximumSize();
      dialog.Click("Cancel");
    });
    NameDialog form;
    if (fixed) form.SetDialogStyle({.fixed_size = true, .screen_centre = true});
    form.ShowModal();
    return std::pair(centre, sizeable);
  };

  const auto [over_window, sizeable] = place_of(false);
  EXPECT_TRUE(sizeable);
  EXPECT_LE((over_window - desktop.tabs.frameGeometry().center()).manhattanLength(), 8);
  ASSERT_GT((over_window - screen_centre).manhattanLength(), 100);
  const auto [in_middle, still_sizeable] = place_of(true);
  EXPECT_FALSE(still_sizeable);
  EXPECT_LE((in_middle - screen_centre).manhattanLength(), 8);
}

TEST(Form, ADialogThatNoTestExpectsFailsInsteadOfHanging) {
  // The macro passes when the statement makes exactly one non-fatal failure whose message contains
  // this text.
  EXPECT_NONFATAL_FAILURE(NameDialog().ShowModal(), "Unexpected dialog: NameDialog");
}

TEST(Messages, SentOnesAnswerAndPostedOnesWait) {
  QList<qint64> seen;
  auto window = std::make_unique<MessageWindow>([&](TMessage& message) {
    seen << message.WParam;
    message.Result = message.Msg + 1;
  });
  // The posted 1 waits while the sent 2 is handled at once and answered with 1042 + 1, so 2 is
  // seen first. The posted 3 is dropped, as its window is gone before the messages are processed.
  PostMessage(window.get(), 1030, 1);
  EXPECT_EQ(SendMessage(window.get(), 1042, 2), 1043);
  EXPECT_EQ(SendMessage(nullptr, 1042), 0);
  ProcessMessages();
  PostMessage(window.get(), 1030, 3);
  window.reset();
  ProcessMessages();
  EXPECT_THAT(seen, ElementsAre(2, 1));
}

TEST(Messages, AWorkerRunsCallsOnTheUserInterfaceThreadAndGetsTheirErrors) {
  std::atomic<bool> done = false;
  bool on_ui_thread = false;
  // Synchronize holds the worker until this thread runs its call, so the loop below must keep
  // calling CheckSynchronize until done is set; joining the worker before that would block both
  // threads. Only done is atomic, since on_ui_thread is both written and read on this thread.
  std::jthread worker([&] {
    Synchronize([&] { on_ui_thread = IsUiThread(); });
    EXPECT_THROW(Synchronize([] { throw EConvertError("x"); }), EConvertError);
    done = true;
  });
  while (!done) CheckSynchronize();
  EXPECT_TRUE(on_ui_thread);
}

}  // namespace
