#include "core/baselib/messages.h"
#include "tests/support/company_test.h"
#include "tests/support/screen_driver.h"

namespace {

using testing::ElementsAre;

constexpr int kBarcodeParameters = 292;

using BarcodeParameters = CompanyTest;

// A refused save takes the focus to the field that it lacks and says why.
TEST_F(BarcodeParameters, GenerateBarcodesOnlyWithAFixedPartAndACount) {
  auto screen = Open(kBarcodeParameters);
  EXPECT_FALSE(screen.IsEnabled("YEDEK5"));
  screen.Fill({{"YEDEK2", true}, {"EAN13", true}});
  EXPECT_TRUE(screen.IsEnabled("YEDEK5"));
  screen.Save();
  EXPECT_EQ(screen.Focused(), "YEDEK5");
  EXPECT_THAT(messages.Texts(), ElementsAre(GetMessageText(-97991)));
  EXPECT_EQ(company.Text("SELECT YEDEK2 FROM BARKODPRM"), "H");
  messages.Clear();
  screen.Fill({{"YEDEK5", "869"}, {"YEDEK7", 0}});
  screen.Save();
  EXPECT_EQ(screen.Focused(), "YEDEK7");
  EXPECT_THAT(messages.Texts(), ElementsAre(GetMessageText(-97392)));
  screen.Fill("YEDEK7", 9);
  screen.Save();
  EXPECT_EQ(company.Text("SELECT YEDEK2 + EAN13 + YEDEK5 + CAST(YEDEK7 AS VARCHAR) FROM BARKODPRM"),
            "EE8699");
}

// Tab past the last field reaches the buttons, then saves and goes round to the first field.
TEST_F(BarcodeParameters, TabReachesTheButtonsAndGoesRoundSaving) {
  auto screen = Open(kBarcodeParameters);
  screen.Fill("ISBN", true);
  screen.Focus("YEDEK2");
  screen.Press(Qt::Key_Tab);
  EXPECT_EQ(screen.Focused(), "OkBtn");
  screen.Press(Qt::Key_Tab);
  EXPECT_EQ(screen.Focused(), "CancelBtn");
  screen.Fill("TURKCE_1", true);
  screen.Focus("CancelBtn");
  screen.Press(Qt::Key_Tab);
  EXPECT_EQ(screen.Focused(), "BASAMAK1");
  EXPECT_EQ(company.Text("SELECT TURKCE_1 + ISBN FROM BARKODPRM"), "EE");
}

// Çıkış asks before typed settings are thrown away.
TEST_F(BarcodeParameters, LeavingAsksBeforeTypedSettingsAreThrownAway) {
  auto screen = Open(kBarcodeParameters);
  screen.Fill("BASAMAK1", 5);
  messages.No();
  screen.Click("CancelBtn");
  EXPECT_THAT(messages, Showed(kCommon, 92902));
  ASSERT_TRUE(screen.IsOpen());
  messages.Yes();
  screen.Click("CancelBtn");
  EXPECT_FALSE(screen.IsOpen());
  EXPECT_EQ(company.Text("SELECT CAST(BASAMAK1 AS VARCHAR) FROM BARKODPRM"), "0");
}

}  // namespace
