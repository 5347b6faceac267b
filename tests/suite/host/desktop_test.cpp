/*
 * Exercises the program search, the sign-in and the desktop window by typing, clicking and sending
 * messages as a user or a form would. The first test feeds a hand-built menu to a bare panel. The
 * others share a fixture that creates the company FIRM in a temporary folder, and apart from the
 * sign-in test each builds its own Desktop on it. Settings and program classes are put in place
 * before the Desktop is constructed, and answers to dialogs and questions are prepared before the
 * action that raises them.
 */
#include "suite/host/desktop.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTabBar>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include "controls/edits/screen.h"
#include "core/baselib/servers.h"
#include "core/baselib/sql_dialect.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"
#include "forms/child_form.h"
#include "forms/menu/menu_item.h"
#include "forms/records/record_services.h"
#include "forms/services/host_window.h"
#include "forms/window_messages.h"
#include "module/program_table.h"
#include "platform/ui/components.h"
#include "services/notifications/notification_sending.h"
#include "services/scheduler/scheduler_task.h"
#include "suite/company/data_folder.h"
#include "suite/company/passwords.h"
#include "suite/host/program_panel.h"
#include "suite/host/sign_in.h"
#include "suite/siblings/sibling_libraries.h"
#include "tests/support/messages.h"
#include "tests/support/screen_driver.h"

namespace {

TEST(ProgramSearch, OpensTheFirstUsableMatchOfTitleOrNumber) {
  TMenuItem menu;
  TMenuItem& records = menu.Add({.Name = "Kayit_Mi", .Caption = "Kayıt"});
  // This entry and the next also match "sayım" but are disabled and hidden, so the search has to
  // pass over both and reach the nested D__4__5.
  records.Add({.Name = "A__4__1", .Caption = "Sayım İptali", .Enabled = false});
  records.Add({.Name = "B__4__2", .Caption = "Sayım Listesi", .Visible = false});
  // The title contains a 5 while the number is 3, so searching "5" shows that a program number
  // wins over an earlier title with that digit.
  records.Add({.Name = "C__4__3", .Caption = "Kod-5 Kayıtları"});
  records.Add({.Name = "Sub", .Caption = "Alt"}).Add({.Name = "D__4__5", .Caption = "Sayım Girişi"});
  TMenuItem others{.Name = kOtherModulesMenu, .Caption = "Diğer Modüller"};
  others.Add({.Name = "Diger__9__3", .Caption = "Müşteri Çek Girişi"});
  others.Add({.Name = "Diger__37__13", .Caption = "Müşteri Havaleleri"});
  ProgramPanel panel;
  panel.SetMenu(menu, others);
  QString chosen;
  panel.OnChosen = [&](const QString& name) { chosen = name; };
  // Clearing the last choice first makes an empty result mean that Return opened nothing, rather
  // than repeating the previous match.
  const auto search = [&](const QString& text) {
    chosen.clear();
    auto* field = FindComponent<QLineEdit>(panel, "ProgramSearch");
    field->setText(text);
    QTest::keyClick(field, Qt::Key_Return);
    return chosen;
  };

  EXPECT_EQ(search("SAYIM"), "D__4__5");
  // Words match in any order, by their beginnings and without Turkish accents: "girisi" finds
  // "Girişi" and "say" finds "Sayım".
  EXPECT_EQ(search("girisi say"), "D__4__5");
  EXPECT_EQ(search("5"), "D__4__5");
  EXPECT_EQ(search("kod"), "C__4__3");
  // The only title with this word belongs to the disabled entry, and "liste" below fits only the
  // hidden one, so neither opens anything.
  EXPECT_EQ(search("iptal"), "");
  EXPECT_EQ(search("liste"), "");
  EXPECT_EQ(search("çek"), "Diger__9__3");
  EXPECT_EQ(search("cek giris"), "Diger__9__3");
  // A module and program number joined by a slash picks out Diger__9__3, although C__4__3 ends in
  // the same 3.
  EXPECT_EQ(search("9/3"), "Diger__9__3");
  EXPECT_EQ(search("37/13"), "Diger__37__13");
  // A bare number fits both C__4__3 and Diger__9__3; the entry of the module's own menu wins.
  EXPECT_EQ(search("3"), "C__4__3");
}

// Gives each test a fresh installation with one company, FIRM, so that rows written by one test
// are not seen by the next.
class OnTheDesktop : public testing::Test {
 protected:
  OnTheDesktop() {
    RegisterSiblingLibraries();
    installation.Folder().CreateCompany("FIRM");
  }

  Messages messages;
  QTemporaryDir folder;
  // Declared after the folder because it takes its path; members are destroyed in reverse, so the
  // installation is gone before the directory is removed.
  Installation installation{folder.path()};
};

TEST_F(OnTheDesktop, SignInWaitsForTheRightPassword) {
  SetPassword(*installation.Open("FIRM"), kAdministratorNumber, "right");
  ExpectDialog([](ScreenDriver& dialog) {
    for (const char* typed : {"wrong", "right"}) {
      // On the second pass this shows that the wrong password left the dialog open for another
      // try.
      EXPECT_TRUE(dialog.IsOpen());
      dialog.Type(typed);
      dialog.Press(Qt::Key_Return);
    }
  });

  // The script above has to be in place by now, since this call returns only with the outcome of
  // the dialog.
  const std::optional<UserAccount> account = AskSignIn(installation, {"FIRM", "admin"});

  ASSERT_TRUE(account);
  EXPECT_EQ(account->name, kAdministrator);
  EXPECT_EQ(account->branch, kFirstBranch);
}

TEST_F(OnTheDesktop, SaysWhenAnotherProgramHoldsThePortOfTheReminderService) {
  // The company's setting points the service at a port that this test holds, which no other test's desktop
  // can take meanwhile.
  QTcpServer holder;
  // Without a port argument the system picks a free one, which is read back below.
  ASSERT_TRUE(holder.listen(QHostAddress::LocalHost));
  const int port = holder.serverPort();
  // The setting is stored one below the port in use: if the test holds 40001, the row says 40000
  // and the notice must name 40001.
  installation.Folder()
      .Engine()
      ->Open(kSystemDatabase)
      ->Execute(
          "INSERT INTO PRGOZELPRM (SIRKET_KODU, GRUPKOD, ANAHTAR, DEGER) VALUES ('FIRM', 'NOTIFICATON', "
          "'PORT', "
          ":PORT)",
          {{"PORT", QString::number(port - 1)}});
  Desktop desktop({"FIRM", kAdministrator, kAdministratorNumber, kFirstBranch});
  const auto* notice = FindComponent<QWidget>(desktop, "ReminderServiceElsewhere");
  ASSERT_NE(notice, nullptr);
  EXPECT_TRUE(notice->toolTip().contains(QString::number(port)));
}

TEST_F(OnTheDesktop, FormsAreTabsAndOneThatRefusesKeepsTheWindowOpen) {
  Desktop desktop({"FIRM", kAdministrator, kAdministratorNumber, kFirstBranch});
  desktop.show();
  QTabBar& tabs = *FindComponent<QTabBar>(desktop, "FormTabs");
  TForm unsaved;
  // Held by pointer so that the test can destroy this form while the desktop is still running.
  auto other = std::make_unique<TForm>();
  unsaved.OnCloseQuery = [] { return false; };
  unsaved.Show();
  other->Show();
  // The caption changes after the form was shown, so the tab has to follow later changes and not
  // just copy the first title.
  unsaved.SetCaption("Unsaved");
  EXPECT_EQ(tabs.tabText(0), "Unsaved");
  EXPECT_EQ(ActiveForm(), other.get());

  // Destroying a form without closing it must still remove its tab and make the remaining form
  // active.
  other.reset();
  EXPECT_EQ(tabs.count(), 1);
  EXPECT_EQ(ActiveForm(), &unsaved);
  EXPECT_FALSE(desktop.close());

  // With no handler the form no longer objects, so the same close now succeeds and takes the form
  // with it.
  unsaved.OnCloseQuery = {};
  EXPECT_TRUE(desktop.close());
  EXPECT_FALSE(unsaved.IsOpen());
}

// A form with one field and no table behind it: enough to hold the keyboard focus, with nothing
// unsaved to ask about on closing.
class OneEdit : public TFormChild {
 public:
  using TFormChild::TFormChild;

 private:
  void BuildScreen() override {
    UseRecordCommands();
    SetContent(Fields({{Label("Kod"), Edit("CODE")}}));
  }
};

TEST_F(OnTheDesktop, ProgramsAreOpenedSwitchedAndClosedByKeyboard) {
  for (const int program : {16, 18}) Programs().Add<OneEdit>(program);
  Programs().AddOutsideMenu<OneEdit>(9, 3);
  Desktop desktop({"FIRM", kAdministrator, kAdministratorNumber, kFirstBranch});
  desktop.show();
  // Qt reports a focus widget only while a window of the application is active, and the steps
  // below depend on it.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&desktop));
  // Keys go to the window rather than to a widget, so shortcuts and focus decide who receives
  // them, as with a real keyboard.
  const auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(desktop.windowHandle(), key, modifiers);
    SettleEvents();
  };
  const auto open = [&](const QString& number) {
    press(Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    // The number goes to whatever has the focus, so this works only if the shortcut has just moved
    // it to the search field.
    QTest::keyClicks(QApplication::focusWidget(), number);
    press(Qt::Key_Return);
  };
  // Yields 0 when the focus is outside any program's form, for example in the search field.
  const auto program_with_focus = [] {
    const auto* form = dynamic_cast<TBasisKavForm*>(ParentForm(QApplication::focusWidget()));
    return form ? form->KavPrgNo() : 0;
  };

  open("16");
  open("18");
  EXPECT_EQ(program_with_focus(), 18);
  press(Qt::Key_K, Qt::ControlModifier);  // the form's own key: the desktop leaves it alone
  EXPECT_NE(QApplication::focusWidget()->objectName(), "ProgramSearch");
  // Program 16 is already open, so this must switch to its form; the count of two below proves
  // that no second one was made.
  open("16");
  EXPECT_EQ(program_with_focus(), 16);
  EXPECT_EQ(OpenForms().size(), 2U);
  // Moving from 16 to the other form must also update the program number kept in the session.
  press(Qt::Key_F6, Qt::ControlModifier);
  EXPECT_EQ(Session().Kavrel_Program, 18);
  press(Qt::Key_W, Qt::ControlModifier);
  EXPECT_EQ(program_with_focus(), 16);
  // Once the last form is closed, the focus returns to the search, ready for the next number.
  press(Qt::Key_W, Qt::ControlModifier);
  EXPECT_EQ(QApplication::focusWidget()->objectName(), "ProgramSearch");
  open("9/3");  // another module's program that the stock module serves
  const auto* cheques = dynamic_cast<TBasisKavForm*>(ParentForm(QApplication::focusWidget()));
  ASSERT_TRUE(cheques);
  // The helper above compares the program number alone, so the module is checked here too.
  EXPECT_EQ(std::pair(cheques->KavMdlNo(), cheques->KavPrgNo()), std::pair(9, 3));
  EXPECT_THAT(messages, ShowedNothing());
}

// Every program number of the menu, other modules' "12/226" too, has room for its whole text.
TEST_F(OnTheDesktop, TheMenuShowsEachProgramNumberWhole) {
  Desktop desktop({"FIRM", kAdministrator, kAdministratorNumber, kFirstBranch});
  desktop.show();
  auto& tree = *FindComponent<QTreeWidget>(desktop, "ProgramTree");
  // Rows under collapsed branches do not count towards the size hint, so every branch is opened
  // before measuring.
  tree.expandAll();
  // QTreeView makes this method protected, while its base class has it public, hence the cast.
  EXPECT_GE(tree.header()->sectionSize(1), static_cast<const QAbstractItemView&>(tree).sizeHintForColumn(1));
}

TEST_F(OnTheDesktop, TheSearchFindsTheProgramsOfOtherModulesByTheirNames) {
  Desktop desktop({"FIRM", kAdministrator, kAdministratorNumber, kFirstBranch});
  auto& field = *FindComponent<QLineEdit>(desktop, "ProgramSearch");
  const QTreeWidget& tree = *FindComponent<QTreeWidget>(desktop, "ProgramTree");
  for (const auto& [typed, number] : {std::pair{"çek", "9/3"}, {"bordro", "7/35"}, {"havale", "37/13"}}) {
    // Setting the text is enough to move the tree's current item; no Return is pressed.
    field.setText(typed);
    ASSERT_TRUE(tree.currentItem()) << typed;
    EXPECT_EQ(tree.currentItem()->text(1), number) << typed;
  }
}

}  // namespace

TEST_F(OnTheDesktop, KeepsTheNotificationsThatTheModuleHandsItAndListsThem) {
  Desktop desktop({"FIRM", kAdministrator, kAdministratorNumber, kFirstBranch});
  desktop.show();
  // Addressed to the signed-in user, so it belongs in the list opened below.
  BildirimYollaKullanici("Sayım", "Yarın sayım var.", QString::number(GetSSOUserId()), kMailOutcomeNotice);

  ExpectDialog([](ScreenDriver& list) {
    auto& rows = list.Get<QTreeWidget>("NotificationList");
    ASSERT_EQ(rows.topLevelItemCount(), 1);
    EXPECT_EQ(rows.topLevelItem(0)->text(2), "Sayım");
    list.Screenshot("notification_list");
    rows.setCurrentItem(rows.topLevelItem(0));
    // Prepared inside the outer script because the message opens on top of the list when btnOpen
    // is clicked.
    ExpectDialog([](ScreenDriver& message) {
      EXPECT_EQ(message.Text("EdMessage"), "Yarın sayım var.");
      message.Close();
    });
    list.Click("btnOpen");
    // Opening the message must tick its row in the list that is still showing.
    EXPECT_EQ(rows.topLevelItem(0)->checkState(4), Qt::Checked);
    list.Press(Qt::Key_Escape);
  });
  FindComponent<QToolButton>(desktop, "Notifications")->click();
  EXPECT_TRUE(desktop.close());
}

TEST_F(OnTheDesktop, KeepsTheScheduledTasksThatFormsHandIt) {
  Desktop desktop({"FIRM", kAdministrator, kAdministratorNumber, kFirstBranch});
  desktop.show();
  TSchedulerTask task = TSchedulerTask::PreDefined(3, "Maliyet Oluşturma");
  task.SETTINGS.PARAMS.push_back({.KEY = "Stokmaliyet.DonguSayisi", .VALUE = "2", .ValueType = valinteger});
  task.SETTINGS.CODE = "Çalıştır";
  task.SETTINGS.KAVRELSESSION.USERPASSWORD = "gizli-1";
  task.SETTINGS.KAVRELSESSION.DBUSERPASSWORD = "gizli-2";
  // The task is passed by pointer, so the host works on the form's own object; the last checks
  // make sure it is not changed.
  ASSERT_EQ(SendMessage(HostWindow(), host_message::kScheduleTask, 0, 0, ScheduleRequest{nullptr, &task}), 1);

  const TXQuery stored(
      FormatSQL("SELECT DESCRIPTION, TASKJSON FROM #0", KavrelTableName("KAVSCHEDULERTASK")));
  EXPECT_EQ(stored["DESCRIPTION"].AsString(), "Maliyet Oluşturma");
  EXPECT_THAT(stored["TASKJSON"].AsString().toStdString(), testing::HasSubstr("\"Stokmaliyet.DonguSayisi\""));
  // Both passwords begin with "gizli", so one search covers the user's and the database's.
  EXPECT_THAT(stored["TASKJSON"].AsString().toStdString(), testing::Not(testing::HasSubstr("gizli")));
  const TSchedulerTask read = TSchedulerTask::Deserialize(stored["TASKJSON"].AsString());
  EXPECT_EQ(read.SETTINGS.CODE, "Çalıştır");
  EXPECT_EQ(task.SETTINGS.CODE, "Çalıştır") << "the form's task is left as it was";
  EXPECT_TRUE(desktop.close());
}

namespace {

// A record that the user types into and may leave unsaved.
class OneRecord : public TFormChild {
 public:
  using TFormChild::TFormChild;

 private:
  void BuildScreen() override {
    groups_.SetTable("STGRUP", {"GRUP_KOD"});
    UseRecords(groups_);
    SetContent(Fields(groups_, {{Label("Kod"), Edit("GRUP_KOD")}}));
    // Opening and inserting at once leaves the form on a new record, so typing into its field is
    // enough to make it unsaved.
    groups_.Open();
    groups_.Insert();
  }
  TXQuery groups_{this};
};

TEST_F(OnTheDesktop, AsksBeforeAFormThrowsAwayWhatWasTyped) {
  Programs().Add<OneRecord>(22);
  Desktop desktop({"FIRM", kAdministrator, kAdministratorNumber, kFirstBranch});
  desktop.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&desktop));
  const auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(desktop.windowHandle(), key, modifiers);
    SettleEvents();
  };
  desktop.OpenProgram(22);
  SettleEvents();
  QTest::keyClicks(QApplication::focusWidget(), "G1");
  // The answer is set before the key press that raises the question; No must keep the form open
  // with its text.
  messages.No();
  press(Qt::Key_W, Qt::ControlModifier);
  EXPECT_EQ(OpenForms().size(), 1U);
  EXPECT_THAT(messages, Showed(255, 92902));
  // Yes gives up the typed text, so the whole desktop closes along with the form.
  messages.Yes();
  EXPECT_TRUE(desktop.close());
  EXPECT_TRUE(OpenForms().empty());
}

}  // namespace
