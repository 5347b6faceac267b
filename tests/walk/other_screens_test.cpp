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

// TFRS Stok Peşine İndirgeme (345) of the second company: the dialog opens wide enough for its list's nine
// columns, the last of which chooses the movements to process, not as narrow as its row of buttons.
TEST_F(OtherScreens, TheDiscountingDialogShowsEveryColumnOfItsList) {
  UseCompany("DEMO_UFRS");
  SignIn();
  Open("345");
  ASSERT_TRUE(WaitForWindow("TFRS Stok Peşine İndirgeme")) << ActiveTitle().toStdString();
  Settle();
  Screenshot("other_screens_discounting");
  // Each title and the room around it, the row marker and the frame.
  int titles = 40;
  for (const QString& title : {"Hareket No", "Belge Tipi", "Belge No", "Açıklama", "Sıra", "Tutar",
                               "Vade Farkı", "Stok Kodu", "İşlensin"})
    titles += QFontMetrics(QFont()).horizontalAdvance(title) + 16;
  EXPECT_GE(ActiveGeometry().width(), titles);
}
