#include <QLabel>
#include <QMenu>
#include <QScopedValueRollback>
#include <QScrollBar>

#include "controls/dialogs/wait_dialog.h"
#include "controls/edits/list_box.h"
#include "controls/grids/grid.h"
#include "core/session/session.h"
#include "forms/base_form.h"
#include "forms/window_messages.h"
#include "platform/ui/messages.h"
#include "reporting/output/report_form.h"
#include "tests/support/company_test.h"
#include "tests/support/reports.h"
#include "tests/support/screen_driver.h"

namespace {

using PreQueryScreen = CompanyTest;

// Picks the field under Sahalar, adds it and opens it under Kısıtlar, all by the keys.
void AddRestriction(ScreenDriver& screen, const QString& caption) {
  screen.Fill({{"SahaLB", caption}});
  screen.Click("IncBtn1");
  auto& entries = screen.Get<TListBox>("KisitLB");
  screen.Focus("KisitLB");
  entries.SetItemIndex(entries.count() - 1);
  screen.Press(Qt::Key_Space);
}

}  // namespace

// A draft's date that moves with the calendar is put in by a read that found the draft, not by a cancelled
// one.
TEST_F(PreQueryScreen, ACancelledReadLeavesATypedDateOfTheDraftReadBefore) {
  company.Execute("EXEC KSP_RAPORTASLAKEKLE 186, 'A', '{}', @TODAY_IN = 'tarih__2'")
      .Execute("EXEC KSP_RAPORTASLAKEKLE 186, 'B', '{}'");
  ScreenDriver screen = Open(186);
  ExpectDialog([](ScreenDriver& drafts) {
    auto& grid = drafts.Get<TGrid>("cxgrdRaporTaslakSecimi");
    for (int record = 0; record < grid.RecordCount(); ++record)
      if (grid.CellText(record, 0) == "A" || grid.CellText(record, 1) == "A") grid.FocusRecord(record);
    drafts.Click("tbTaslakSec");
  });
  screen.Click("btnOku");
  EXPECT_EQ(screen.Text("tarih__2"), DateToStr(Today()));
  screen.Fill("tarih__2", "01.01.2020");
  ExpectDialog([](ScreenDriver& drafts) { drafts.Close(); });
  screen.Click("btnOku");
  EXPECT_EQ(screen.Text("tarih__2"), "01.01.2020");
}

TEST_F(PreQueryScreen, OffersTheLinkFromTheSecondRestrictionOnAndBalancesBrackets) {
  ScreenDriver screen = Open(158);
  screen.Click("KisitTabSheet");
  AddRestriction(screen, "Stok Kodu");
  EXPECT_FALSE(screen.IsVisible("AndOrRG"));
  screen.Fill({{"Value1Edit", "DEN-001"}});
  screen.Click("ButtonTamam");
  EXPECT_TRUE(screen.IsEnabled("RaporBtn1"));

  AddRestriction(screen, "Stok Kodu");
  EXPECT_TRUE(screen.IsVisible("AndOrRG"));
  EXPECT_TRUE(screen.IsEnabled("AndOrRG"));
  EXPECT_FALSE(screen.IsEnabled("RaporBtn1"));
  screen.Fill({{"Value1Edit", "DEN-002"}, {"AndOrRG", "veya"}});
  screen.Click("ButtonTamam");
  screen.Screenshot("pre_query_restrictions");

  // After an ordinary entry, "(" is not offered, and a lone "And (" keeps the report from running.
  screen.Click("tbParBasla");
  EXPECT_FALSE(screen.IsEnabled("mnParAc"));
  EXPECT_FALSE(screen.IsEnabled("mnNotParAc"));
  screen.Click("mnAndParAc");
  EXPECT_FALSE(screen.IsEnabled("tbParBitir"));
  EXPECT_FALSE(screen.IsEnabled("RaporBtn1"));
}

// A field added to the restrictions but given no kind of comparison keeps the report from running.
TEST_F(PreQueryScreen, AnEntryWithoutAKindKeepsTheReportFromRunning) {
  ScreenDriver screen = Open(158);
  screen.Click("KisitTabSheet");
  screen.Fill({{"SahaLB", "Stok Kodu"}});
  screen.Click("IncBtn1");
  EXPECT_FALSE(screen.IsEnabled("RaporBtn1"));
  screen.Focus("KisitLB");
  screen.Press(Qt::Key_Space);
  screen.Fill({{"Value1Edit", "DEN-001"}});
  screen.Click("ButtonTamam");
  EXPECT_TRUE(screen.IsEnabled("RaporBtn1"));
}

TEST_F(PreQueryScreen, AChosenKindLeadsToItsValueOrPastIt) {
  ScreenDriver screen = Open(158);
  screen.Click("KisitTabSheet");
  AddRestriction(screen, "Stok Kodu");
  screen.Focus("KisitTurCombo");
  const std::pair<Qt::Key, QString> steps[] = {
      {Qt::Key_Down, "Value1Edit"},  // less than
      {Qt::Key_End, "NotRG"},        // in a list: its values come from the lookup
      {Qt::Key_Up, "Value1Edit"},    // not equal
      {Qt::Key_Up, "NotRG"},         // empty
  };
  for (const auto& [key, focused] : steps) {
    screen.Press(key);
    EXPECT_EQ(screen.Focused(), focused);
    screen.Focus("KisitTurCombo");
  }
}

TEST_F(PreQueryScreen, HeadsThePagesWithTheCompanysTitle) {
  const QScopedValueRollback title(Session().Sirk_Adi, QString("Örnek Ticaret A.Ş."));
  const TRaporForm& report = FinishedReport(Open(186), {{"SirketAdi", "Şirket adı"}});
  EXPECT_EQ(report.RaporBook->PrintHeaderLeft, "Örnek Ticaret A.Ş.");
  EXPECT_TRUE(report.PrintHeaderNS.startsWith("&LÖrnek Ticaret A.Ş."));
}

// The printing page's choices hold whichever page is in front when the report starts.
TEST_F(PreQueryScreen, AStoredLayoutChosenOnThePrintingPageHoldsFromAnotherPage) {
  ScreenDriver screen = Open(186);
  screen.Click("PrintTabSheet");
  ASSERT_TRUE(screen.IsVisible("cbSakTas")) << "a report with an id offers its stored layouts";
  screen.Fill({{"TaslakCB", true}, {"cbSakTas", true}});
  screen.Click("KisitTabSheet");
  EXPECT_TRUE(FinishedReport(screen).SaklanmisTaslak);
}

// Starting a report tells the desktop, and in a browser a report for download says that it is being prepared.
TEST_F(PreQueryScreen, AStartedReportTellsTheDesktopAndAwaitsItsDownload) {
  company.ProgramParameter("INTERNAL_DESKTOP", "DESKTOP_WEB_STYLE");
  std::vector<TMessage> heard;
  MessageWindow host([&](TMessage& message) { heard.push_back(message); });
  Session().MainFormHandle = &host;
  ScreenDriver screen = Open(186);
  QString waiting;
  const auto seen = [&] {
    if (TWaitDialog* dialog = TWaitDialog::Current())
      waiting = dialog->findChild<QLabel*>("lblMessage")->text();
  };
  screen.Fill("EkranYazici", yiDownload);
  heard.clear();
  const QPointer<TRaporForm> report = &StartedReport(screen);
  seen();
  const QObject* pre_query = &screen.Form();
  EXPECT_TRUE(std::ranges::any_of(heard, [&](const TMessage& message) {
    return message.Msg == host_message::kDesktopEvent && message.LParam == 2 &&
           std::any_cast<QPointer<TBasisKavForm>>(message.Data).data() == pre_query;
  }));
  EXPECT_EQ(waiting, "Rapor Hazırlanıyor..");
  screen.WaitUntil([&] { return !report || report->Bitti; });
  Session().MainFormHandle = nullptr;
}

// With no copies asked for, a report for the printer prints nothing; an unreadable count prints one. (No
// printer is set up here, so a copy that is printed says so.)
TEST_F(PreQueryScreen, PrintsTheCopiesAskedFor) {
  company.ProgramParameter("RAPOR", "YAZICIAYARLARISORULMASIN");
  for (const auto& [copies, tries] : {std::pair{"0", false}, {"", true}, {"1", true}}) {
    ScreenDriver screen = Open(186);
    screen.Fill({{"EkranYazici", yiYaz}, {"Kopya", copies}});
    messages.Clear();
    const QPointer<TRaporForm> report = &StartedReport(screen);
    screen.WaitUntil([&] { return !report || report->Bitti; });
    if (tries)
      EXPECT_THAT(messages, Showed(10, 1133)) << copies;
    else
      EXPECT_THAT(messages, ShowedNothing());
  }
}

namespace {

// The other ways of running a report follow the report button in the Tab order, and Enter opens them.
TEST_F(PreQueryScreen, TabReachesTheOtherWaysOfRunningTheReport) {
  ScreenDriver screen = Open(158);
  ASSERT_TRUE(screen.IsVisible("RaporMenuBtn"));
  screen.Focus("RaporBtn1");
  screen.Press(Qt::Key_Tab);
  ASSERT_EQ(screen.Focused(), "RaporMenuBtn");
  screen.Press(Qt::Key_Return);
  auto* menu = screen.Form().findChild<QMenu*>("pmReportStyle");
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->isVisible());
  menu->close();
  screen.Close();
}

// The pre-query dialogs fit an 800-pixel screen: no scroll bar across them, and the button row's last button,
// Kapat, whole inside the window, whichever page is widest.
using PreQueryDialogs = DemoTest;

TEST_F(PreQueryDialogs, FitTheirButtonRowOnASmallScreen) {
  for (const int program : {244, 323}) {
    bool shown = false;
    ExpectDialog([&](ScreenDriver& dialog) {
      shown = true;
      auto& window = dialog.Form<QWidget>();
      ASSERT_LE(window.width(), 800) << program;
      const auto& close = dialog.Get<QWidget>("CancelBtn1");
      EXPECT_LE(close.mapTo(&window, QPoint(close.width(), 0)).x(), window.width()) << program;
      for (const QScrollBar* bar : window.findChildren<QScrollBar*>())
        EXPECT_FALSE(bar->orientation() == Qt::Horizontal && bar->isVisible()) << program;
      dialog.Press(Qt::Key_Escape);
    });
    company.RunProgram(program);
    EXPECT_TRUE(shown) << program;
  }
}

}  // namespace
