/*
 * Checks what the stock card screen adds to a plain card in the demo company: its picture, its
 * tags and the company's own fields. Values typed into those fields are followed through a save to
 * their table, and the required ones are tested both on the screen and on an imported row. A field
 * becomes required through ZORUNLU, which the tests set before they open the screen.
 */
#include <QJsonDocument>
#include "controls/attachments/attachment_panel.h"
#include "controls/tags/tag_editor.h"

#include "controls/user_fields/user_field_panel.h"
#include "stock/cards/card_form.h"
#include "stock/cards/card_import.h"
#include "tests/support/company_test.h"
#include "tests/support/messages.h"
#include "tests/support/screen_driver.h"

namespace {

using testing::ElementsAre;

constexpr int kStockCard = 16;
// The control's name is the column, RAF_OMRU, joined to its table, so renaming either one breaks
// the lookup.
const QString kShelfLife = "RAF_OMRU_TBLSTSABITSAHATABLOESLEME";

using CardExtras = DemoTest;

TEST_F(CardExtras, ACardBringsItsPictureFieldsAndTags) {
  auto screen = Open(kStockCard);
  screen.Fill("STOK_KODUDB", "BAK-001");
  EXPECT_FALSE(screen.Get<TKavImage>("NISTOK").Picture().isNull());
  screen.Screenshot("card_picture");

  // The handler has to be registered before the click, because the dialog opens during it.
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
  // SAKLAMA was not touched on the screen, so its old text shows that saving one field keeps its
  // neighbour.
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
  // SAKLAMA was never typed here either; its text is the default a new card takes.
  EXPECT_THAT(
      company.Rows("SELECT SAKLAMA, RAF_OMRU FROM TBLSTSABITSAHATABLOESLEME WHERE STOK_KODU = 'YENI'"),
      ElementsAre("Oda sıcaklığı|30"));
}

// The card's own fields are checked before the company's required ones: a price code that is not there first.
TEST_F(CardExtras, AnUnknownPriceCodeIsRefusedBeforeAnEmptyRequiredField) {
  company.Update("TBLURTYENIALANTABLO", {{"ZORUNLU", "E"}}, "ALANADI = 'RAF_OMRU'");
  auto screen = Open(kStockCard);
  screen.Fill({{"STOK_KODUDB", "YENI"}, {"STOK_ADI", "Yeni"}});
  screen.Fill("fiyatkodu", "YOK");
  screen.Save();
  EXPECT_THAT(messages, Showed(kStock, 2695));
  // Both mistakes are on the card, so the absence of the second message shows that the save ended
  // at the price code.
  EXPECT_THAT(messages, testing::Not(Showed(22, 1682)));
}

// An imported row's own fields are checked before the run, also for a row linked to a configurable stock.
TEST_F(CardExtras, AnImportedRowNeedsItsRequiredFieldsWithOrWithoutALinkedStock) {
  company.Update("TBLURTYENIALANTABLO", {{"ZORUNLU", "E"}}, "ALANADI = 'RAF_OMRU'");
  company.Update("TBLSTSABIT", {{"YAPILANDIR", "E"}}, "STOK_KODU = 'BAK-001'");
  auto screen = Open(kStockCard);
  auto& card = screen.Form<TStokPageForm>();
  screen.Click("UserDefFields");
  QString panel;
  // The panel is recognised by its C++ type among the form's widgets. Its serialized controls,
  // taken with no card chosen, serve as the row's fields with the shelf life still empty.
  for (const QWidget* child : card.findChildren<QWidget*>())
    if (const auto* fields = dynamic_cast<const TPnlCRMKulAlan*>(child)) panel = fields->Serialize();
  const QJsonValue fields = QJsonDocument::fromJson(panel.toUtf8())["Controls"];
  for (const char* linked : {"", "BAK-001"}) {
    SCOPED_TRACE(linked);
    TStokExcelData row;
    row.FStok_Kodu = "YENI";
    row.fBagliStok = linked;
    row.ExJSon["Controls"] = fields;
    card.ResetImportRowStatus(row);
    EXPECT_EQ(row.Status(), dsFail);
  }
}

}  // namespace
