#include <QFont>
#include <QFontMetrics>

#include "tests/walk/desktop.h"

// A screen of each other kind, by keys: a definition and a report.
class OtherScreens : public Desktop {};

// Depo Tanımlama (70): a new warehouse by its code, its name and F5.
TEST_F(OtherScreens, ADefinitionIsSavedByF5) {
  SignIn();
  Open("70");
  Type("9");
  Key("Tab");
  Type("Walk Depo");
  Key("F5");
  EXPECT_TRUE(WaitForValue("SELECT DEPO_ISMI FROM TBLSTOKDP WHERE DEPO_KODU = 9", "Walk Depo"));
}

// Lokal Depo Bakiye Listesi (182): Rapor by its Alt key opens the sheet, whose cells Ctrl+C copies.
TEST_F(OtherScreens, AReportShowsItsSheet) {
  SignIn();
  Open("182");
  Key("alt+r");
  ASSERT_TRUE(WaitFor([this] { return Copy("ctrl+a").contains("BAK-001\tBaldo Pirinç 1 kg"); }, 30000));
}

// Lokal Depo Bazında Maliyet Mahsubu (273) of the second company: a small dialog opens as wide as its title,
// which the window manager would otherwise cut in the middle.
TEST_F(OtherScreens, ASmallDialogIsAsWideAsItsTitle) {
  const QString title = "Lokal Depo Bazında Maliyet Mahsubu";
  UseCompany("DEMO_UFRS");
  SignIn();
  Open("273");
  ASSERT_TRUE(WaitForWindow(title, true)) << ActiveTitle().toStdString();
  Settle();
  Screenshot("other_screens_cost_offset");
  QFont bold;
  bold.setBold(true);
  EXPECT_GE(ActiveGeometry().width(), QFontMetrics(bold).horizontalAdvance(title) + 100);
}
