/*
 * Drives the bar of record buttons through a form with a small table of colours, and checks the
 * buttons, the rows and the commands that the form hears of. Commands arrive by button, by key or
 * as a posted message; the form notes them in a list while the dataset carries them out. The bar
 * shows the state of the active form's dataset, so several tests open two forms or change the
 * dataset directly. Each test starts from the rows AL and MOR, written by RecordBar before a form
 * opens the table.
 */
#include <QLabel>
#include <QScopedValueRollback>
#include <QTest>
#include <QToolButton>

#include "controls/edits/screen.h"
#include "core/baselib/messages.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"
#include "forms/child_form.h"
#include "forms/form_navigator.h"
#include "forms/form_services.h"
#include "forms/main_menu_module.h"
#include "forms/window_messages.h"
#include "module/entry_points.h"
#include "platform/ui/components.h"
#include "platform/ui/focus.h"
#include "tests/support/company_test.h"

namespace {

using testing::ElementsAre;

// A form on the table RENK whose members are public, so that the tests can move the dataset, read
// the controls and compare the commands received.
class ColourForm : public TFormChild {
 public:
  // Module 4 and program 22 must agree with the mapping row in RecordBar and with the lock row in
  // MarksALockedRecord, or no lock is found for the form.
  explicit ColourForm(RecordMode mode = RecordMode::kFull)
      : TFormChild({.modul = 4, .program = 22, .caption = "Renk"}), mode_(mode) {}

  // The field is read only while the query is open; a closed one gives an empty key.
  QStringList GetLogKeyData() override { return {colours.Active() ? colours["KOD"].AsString() : QString()}; }

  TXQuery colours{this};
  // The commands in the order in which RecordCommand received them. An entry does not prove that
  // the dataset acted on it.
  std::vector<TKavDS> commands;
  TCustomEdit* code = nullptr;
  TKavComboBox* order = nullptr;

 private:
  void BuildScreen() override {
    colours.SetTable("RENK", {"KOD"});
    // Opening on the first row puts every form on AL, which the tests that move from there rely
    // on.
    colours.AfterOpenOpr = aoFirst;
    // With the warning off, a delete runs without a question that the tests would have to answer.
    colours.DeleteWarning = false;
    // The combo starts on its middle item, so that a wrong move to either end would show.
    SetContent(Column{Fields(colours.Source(), {{Label("Kod"), Edit("KOD").As(code)}}),
                      Combo("Sira").Items({"A", "B", "C"}).Index(1).As(order)});
    UseRecords(colours, mode_);
    colours.Open();
  }
  void RecordCommand(TKavDS command) override { commands.push_back(command); }

  RecordMode mode_;
};

class RecordBar : public CompanyTest {
 protected:
  RecordBar() {
    company.Execute("CREATE TABLE RENK (KOD VARCHAR(10) NOT NULL PRIMARY KEY, KAYITYAPANKUL VARCHAR(12))");
    company.Execute("INSERT INTO RENK VALUES ('AL', 'AYSE'), ('MOR', 'AYSE')");
    // The mapping is emptied first, so that the row for RENK is the only one.
    company.Execute("DELETE FROM TBLLOCKEDDATA_MAPPING");
    company.Insert("TBLLOCKEDDATA_MAPPING", {{"MODUL_NO", 4}, {"PROGRAM_NO", 22}, {"TABLENAME", "RENK"}});
    InitDll(company.Host(), 4);
  }

  static QToolButton& Button(TForm& form, const QString& name) {
    return *FindComponent<QToolButton>(form, "ToolBtn" + name);
  }

  // Names the enabled ones of five buttons, in this fixed order whatever the mode, so expected
  // strings must keep the same order. An empty string means that none of the five is enabled.
  static QString Enabled(TForm& form) {
    QStringList names;
    for (const char* name : {"Next", "Insert", "Delete", "Post", "Cancel"})
      if (Button(form, name).isEnabled()) names << name;
    return names.join(' ');
  }

  // Queued messages are handled before returning, so that the test sees what the click set off.
  static void Click(TForm& form, const QString& name) {
    Button(form, name).click();
    ProcessMessages();
  }

  // The key goes to the control that has the focus, as a user's would, and has to find its way
  // from there to the bar.
  static void Press(TForm& form, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(form.ActiveControl(), key, modifiers);
  }

  QStringList Codes() const { return company.Rows("SELECT KOD FROM RENK ORDER BY KOD"); }
};

TEST_F(RecordBar, FollowsTheDatasetInEachMode) {
  struct Case {
    RecordMode mode;
    const char* browsing;
    const char* inserting;
  };
  // The insert is made on the dataset itself, so the bar has to notice it without a command. The
  // first three modes differ while browsing and agree while inserting; kParameters and kPostOnly
  // show the same buttons in both states, and kViewOnly offers no Post even for an inserted row.
  for (const Case& c :
       {Case{RecordMode::kFull, "Next Insert Delete", "Post Cancel"},
        Case{RecordMode::kNoDelete, "Next Insert", "Post Cancel"},
        Case{RecordMode::kNoInsert, "Next", "Post Cancel"}, Case{RecordMode::kViewOnly, "Next", ""},
        Case{RecordMode::kParameters, "Post Cancel", "Post Cancel"},
        Case{RecordMode::kPostOnly, "Post", "Post"}}) {
    auto& form = OpenForm<ColourForm>(c.mode);
    EXPECT_TRUE(form.FormNavigator()->isVisible());
    EXPECT_EQ(Enabled(form), c.browsing);
    form.colours.Insert();
    EXPECT_EQ(Enabled(form), c.inserting);
    form.Close();
  }
}

// Four pixels right of its last button the bar names the database, the company and the branch, one label
// each, and its last button opens the window's system menu for the mouse.
TEST_F(RecordBar, NamesTheCompanyBesideItsButtonsAndOffersTheSystemMenu) {
  auto& form = OpenForm<ColourForm>();
  const TNavSirketInfo info = TNavSirketInfo::OfSession();
  const auto* panel = form.FormNavigator()->findChild<QWidget*>("pnlStbar");
  ASSERT_NE(panel, nullptr);
  QStringList texts;
  for (const TKavLabel* label : panel->findChildren<TKavLabel*>()) {
    texts << label->text();
    EXPECT_EQ(label->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
  }
  // findChildren follows the order of the children, so the comparison checks the labels' order as
  // well as their texts.
  EXPECT_EQ(texts, QStringList({"MSSQL - " + info.DataBaseName, info.CompanyName, info.KavrelGetValue}));
  const QWidget& last_button = *form.FormNavigator()->findChild<QWidget*>("ToolBtnDataVisualization");
  // QRect's right() is the last pixel inside the rectangle, hence the extra 1: a button ending at
  // 99 and a panel starting at 104 leave 100 to 103, four pixels.
  EXPECT_EQ(panel->geometry().left() - last_button.geometry().right() - 1, 4);
  // The title bar's menu is the desktop's, which cannot carry the form's own commands.
  const QList<QWidget*> parts = form.FormNavigator()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  EXPECT_EQ(parts.last()->objectName(), "ToolBtnMenu");
  form.Close();
}

// Each label holds what its field holds: the database and the branch 20 characters, the company 50 and "
// ...".
TEST_F(RecordBar, CutsItsLabelsToTheirFields) {
  const TNavSirketInfo info =
      TNavSirketInfo::Of("MSSQL", QString(25, 'D'), QString(60, 'C'), QString(30, 'B'));
  EXPECT_EQ(info.DataBaseName, QString(20, 'D'));
  EXPECT_EQ(info.CompanyName, QString(50, 'C') + " ...");
  EXPECT_EQ(info.KavrelGetValue, QString(20, 'B'));
}

TEST_F(RecordBar, ActsOnTheDatasetByKeyAndByButton) {
  auto& form = OpenForm<ColourForm>();
  Press(form, Qt::Key_PageDown);
  EXPECT_EQ(form.code->Text(), "MOR");
  Click(form, "User");
  EXPECT_THAT(messages, ShowedText("KAYITYAPANKUL=AYSE"));

  Press(form, Qt::Key_F8);
  Press(form, Qt::Key_F7);  // disabled while inserting
  QTest::keyClicks(form.code, "GRI");
  Press(form, Qt::Key_F5);
  EXPECT_THAT(Codes(), ElementsAre("AL", "GRI", "MOR"));

  // Moves the dataset without a command, so it leaves no entry in the list compared below. First
  // then goes back to AL, the row that is deleted.
  form.colours.FindKey({"MOR"});
  Click(form, "First");
  Click(form, "Delete");
  EXPECT_THAT(Codes(), ElementsAre("GRI", "MOR"));
  // The first ndsDelete is the F7 pressed while inserting: the form was told of it, yet no row was
  // lost. The User button adds no entry.
  EXPECT_THAT(form.commands, ElementsAre(ndsNext, ndsInsert, ndsDelete, ndsPost, ndsFirst, ndsDelete));
}

// A command by key or by button shows the bar where it leaves the buttons, and so does one that is stopped;
// after it the bar follows the dataset again.
TEST_F(RecordBar, ShowsWhereACommandLeavesIt) {
  auto& form = OpenForm<ColourForm>();
  Press(form, Qt::Key_F8);
  EXPECT_EQ(Enabled(form), "Post Cancel");

  QTest::keyClicks(form.code, "GRI");
  // Abort ends the post before the row is written, and the dataset goes on inserting; the buttons
  // must show that and not a finished post.
  form.colours.BeforePost = [] { Abort(); };
  Press(form, Qt::Key_F5);
  EXPECT_EQ(Enabled(form), "Post Cancel");
  EXPECT_THAT(Codes(), ElementsAre("AL", "MOR"));

  // The handler must go, or later posts would be stopped too. Closing and reopening drops the
  // unfinished row and brings the dataset back to browsing.
  form.colours.BeforePost = nullptr;
  form.colours.Close();
  form.colours.Open();
  EXPECT_EQ(Enabled(form), "Next Insert Delete");
  Click(form, "Insert");
  EXPECT_EQ(Enabled(form), "Post Cancel");
}

// The host hears of the written rows and of the buttons' states, unless it says that it has no use for them.
TEST_F(RecordBar, TellsTheHostWhatItListensTo) {
  for (const bool listens : {true, false}) {
    // The pass before has added GRI and deleted MOR, so the rows are set up again for each pass.
    company.Execute("DELETE FROM RENK");
    company.Execute("INSERT INTO RENK VALUES ('AL', 'AYSE'), ('MOR', 'AYSE')");
    std::vector<std::pair<qint64, QString>> rows;
    int button_states = 0;
    // The last function answers whether the host wants a message of the given number. With false,
    // neither rows nor button states may arrive.
    MessageWindow host(
        [&](const TMessage& message) {
          if (message.Msg == host_message::kPluginData)
            rows.emplace_back(message.WParam, std::any_cast<QString>(message.Data));
          button_states += message.Msg == host_message::kButtonState;
        },
        nullptr, [listens](int) { return listens; });
    Session().MainFormHandle = &host;
    auto& form = OpenForm<ColourForm>();
    Press(form, Qt::Key_F8);
    QTest::keyClicks(form.code, "GRI");
    Press(form, Qt::Key_F5);
    form.colours.FindKey({"MOR"});
    Click(form, "Delete");
    ProcessMessages();
    form.Close();
    // The host lives for one pass of the loop, so the session must let go of it before the pass
    // ends.
    Session().MainFormHandle = nullptr;
    if (!listens) {
      EXPECT_THAT(rows, testing::IsEmpty());
      EXPECT_EQ(button_states, 0);
      continue;
    }
    // A posted row is sent with the user stamped on it by the post, ADMIN for GRI. A deleted row
    // is sent with the values that it had, AYSE for MOR.
    EXPECT_THAT(
        rows, ElementsAre(
                  std::pair<qint64, QString>(kPluginAfterPost, R"({"KAYITYAPANKUL":"ADMIN","KOD":"GRI"})"),
                  std::pair<qint64, QString>(kPluginAfterDelete, R"({"KAYITYAPANKUL":"AYSE","KOD":"MOR"})")));
    EXPECT_GT(button_states, 0);
  }
}

TEST_F(RecordBar, GoesToTheEndsFromAComboWithoutChangingIt) {
  auto& form = OpenForm<ColourForm>();
  ASSERT_TRUE(SetFocus(form.order));
  ASSERT_EQ(form.order->currentIndex(), 1);
  // A combo box uses Home and End to move in its own list. With Ctrl they must move the dataset
  // instead, and the chosen item must stay.
  Press(form, Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(form.code->Text(), "MOR");
  Press(form, Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(form.code->Text(), "AL");
  EXPECT_EQ(form.order->currentIndex(), 1);
}

TEST_F(RecordBar, BelongsToTheActiveForm) {
  auto& first = OpenForm<ColourForm>();
  auto& second = OpenForm<ColourForm>();
  first.colours.Insert();
  // The insert happened in the form behind, so the bar of the active one must not change.
  EXPECT_EQ(Enabled(second), "Next Insert Delete");

  first.ActivateForm();
  EXPECT_EQ(Enabled(first), "Post Cancel");

  // Closing the active form must leave the bar working for the one that remains, with its insert
  // still open.
  second.Close();
  QTest::keyClicks(first.code, "GRI");
  Click(first, "Post");
  EXPECT_THAT(Codes(), ElementsAre("AL", "GRI", "MOR"));
}

TEST_F(RecordBar, StaysWithTheActiveFormWhenAFormBehindItCloses) {
  auto& behind = OpenForm<ColourForm>();
  auto& active = OpenForm<ColourForm>();
  behind.Close();
  EXPECT_EQ(Enabled(active), "Next Insert Delete");
}

TEST_F(RecordBar, OnlyTellsAFormThatDrivesItItself) {
  auto& form = OpenForm<ColourForm>();
  // Eight flags, one for each command, say what is enabled; here the sixth and seventh, which are
  // Delete and Post. The form takes over the bar, so a click is passed on to it and no row is
  // touched.
  form.UseRecordCommands({0, 0, 0, 0, 0, 1, 1, 0});
  EXPECT_EQ(Enabled(form), "Delete Post");
  Click(form, "Delete");
  EXPECT_THAT(form.commands, ElementsAre(ndsDelete));
  EXPECT_THAT(Codes(), ElementsAre("AL", "MOR"));
}

TEST_F(RecordBar, DoesNotDeleteWhatAVoucherHolds) {
  // The module's own answer comes back for the tests after this one.
  const QScopedValueRollback held(UpperFormServices().IsFormIntegrationEditable);
  // Every form now counts as held by a voucher. The key is then ignored in silence, while the
  // button tells the user why; neither reaches the form's RecordCommand.
  UpperFormServices().IsFormIntegrationEditable = [](TBasisKavForm&) { return true; };
  auto& form = OpenForm<ColourForm>();
  Press(form, Qt::Key_F7);
  EXPECT_THAT(messages, ShowedNothing());
  Click(form, "Delete");
  EXPECT_THAT(messages, Showed(kCommon, 22));
  EXPECT_THAT(Codes(), ElementsAre("AL", "MOR"));
  EXPECT_TRUE(form.commands.empty());
}

TEST_F(RecordBar, MarksALockedRecord) {
  // The lock is found by module, program and key. It names MOR, so the bar and the caption must
  // change when the form moves between the rows.
  company.Insert(
      "TBLLOCKEDDATAMAS",
      {{"MODUL_NO", 4}, {"PROGRAM_NO", 22}, {"KEYDATA", "MOR"}, {"KILIT_DURUMU", 4}, {"USERID", -1}});
  auto& form = OpenForm<ColourForm>();
  EXPECT_TRUE(Button(form, "Lock").isEnabled());

  Click(form, "Last");
  EXPECT_FALSE(Button(form, "Lock").isEnabled());
  EXPECT_EQ(form.Caption(), "Renk " + GetMessageText(-6199));
  Click(form, "First");
  EXPECT_EQ(form.Caption(), "Renk");
}

// A press that the host queued finds the button as the module holds it now: one switched off meanwhile stays
// off.
TEST_F(RecordBar, AQueuedPressDoesNotSwitchAButtonOn) {
  auto& form = OpenForm<ColourForm>(RecordMode::kNoInsert);
  // Posted and not sent, so the press waits in the queue until ProcessMessages runs.
  PostMessage(form.GetMainForm(), module_message::kDbOperation, static_cast<int>(RecordButton::kInsert),
              true);
  ProcessMessages();
  EXPECT_EQ(Enabled(form), "Next");
  EXPECT_THAT(form.commands, testing::IsEmpty());
}

// With nothing bound, as while a form closes, no record can be named for a lock.
TEST_F(RecordBar, LocksOnlyWhatIsBound) {
  auto& form = OpenForm<ColourForm>();
  EXPECT_TRUE(Button(form, "Lock").isEnabled());
  // Takes the binding away while the form stays open, and the button must follow at once.
  form.GetMainForm()->Buttons().ResetDS();
  EXPECT_FALSE(Button(form, "Lock").isEnabled());
}

}  // namespace
