#include "tests/support/company_test.h"
#include "tests/support/screen_driver.h"

namespace {

constexpr int kBarcodeParameters = 292;

using BarcodeParameters = CompanyTest;

TEST_F(BarcodeParameters, GenerateBarcodesOnlyWithAFixedPartAndACount) {
  auto screen = Open(kBarcodeParameters);
  EXPECT_FALSE(screen.IsEnabled("YEDEK5"));
  screen.Fill({{"YEDEK2", true}, {"EAN13", true}});
  EXPECT_TRUE(screen.IsEnabled("YEDEK5"));
  screen.Save();
  EXPECT_EQ(screen.Focused(), "YEDEK5");
  EXPECT_EQ(company.Text("SELECT YEDEK2 FROM BARKODPRM"), "H");
  screen.Fill({{"YEDEK5", "869"}, {"YEDEK7", 0}});
  screen.Save();
  EXPECT_EQ(screen.Focused(), "YEDEK7");
  screen.Fill("YEDEK7", 9);
  screen.Save();
  EXPECT_EQ(company.Text("SELECT YEDEK2 + EAN13 + YEDEK5 + CAST(YEDEK7 AS VARCHAR) FROM BARKODPRM"),
            "EE8699");
}

}  // namespace
