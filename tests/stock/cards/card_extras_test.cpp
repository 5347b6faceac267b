#include "controls/attachments/attachment_panel.h"
#include "controls/tags/tag_editor.h"
#include "tests/support/company_test.h"
#include "tests/support/screen_driver.h"

namespace {

using testing::ElementsAre;

constexpr int kStockCard = 16;
const QString kShelfLife = "RAF_OMRU_TBLSTSABITSAHATABLOESLEME";

using CardExtras = DemoTest;

TEST_F(CardExtras, ACardBringsItsPictureFieldsAndTags) {
  auto screen = Open(kStockCard);
  screen.Fill("STOK_KODUDB", "BAK-001");
  EXPECT_FALSE(screen.Get<TKavImage>("NISTOK").Picture().isNull());
  screen.Screenshot("card_picture");

  ExpectDialog([](ScreenDriver& wizard) {
    EXPECT_THAT(wizard.Get<TTagEditor>("TagEditControl").Tags(), ElementsAre("çok satan", "kampanya"));
    wizard.Close();
  });
  screen.Click("ToolBtnTag");

  screen.Click("UserDefFields");
  EXPECT_EQ(screen.Text(kShelfLife), "730");
  screen.Fill(kShelfLife, 365);
  screen.Screenshot("card_user_fields");
  screen.Save();
  EXPECT_THAT(
      company.Rows("SELECT SAKLAMA, RAF_OMRU FROM TBLSTSABITSAHATABLOESLEME WHERE STOK_KODU = 'BAK-001'"),
      ElementsAre("Serin ve kuru|365"));
}

TEST_F(CardExtras, ANewCardTakesTheDefaultsAndNeedsItsRequiredFields) {
  company.Update("TBLURTYENIALANTABLO", {{"ZORUNLU", "E"}}, "ALANADI = 'RAF_OMRU'");
  auto screen = Open(kStockCard);
  screen.Fill({{"STOK_KODUDB", "YENI"}, {"STOK_ADI", "Yeni"}});
  screen.Save();
  EXPECT_THAT(messages, Showed(22, 1682));
  EXPECT_EQ(screen.Focused(), kShelfLife);

  screen.Fill(kShelfLife, 30);
  screen.Save();
  EXPECT_THAT(
      company.Rows("SELECT SAKLAMA, RAF_OMRU FROM TBLSTSABITSAHATABLOESLEME WHERE STOK_KODU = 'YENI'"),
      ElementsAre("Oda sıcaklığı|30"));
}

}  // namespace
