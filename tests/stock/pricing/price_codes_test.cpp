/*
 * Drives the price code and price group screens by their program numbers and checks what reaches
 * the database, the messages and the focus. Rows are either inserted before the screen opens or
 * typed and saved in it, and the stored result is read back with SQL. An answer to a question is
 * given before the key press or edit that raises it, so that order must be kept. The suite names
 * are aliases of one fixture and add no setup of their own.
 */
#include "controls/grids/sql_grid.h"
#include "core/baselib/messages.h"
#include "tests/support/company_test.h"
#include "tests/support/screen_driver.h"
#include "tests/support/stock_cards.h"

namespace {

using testing::ElementsAre;

constexpr int kPriceCodes = 285;
constexpr int kPriceGroups = 319;

using PriceCodes = CompanyTest;

TEST_F(PriceCodes, ANewCodeStartsLowerWithoutVatAndAnExistingOneIsShown) {
  // The responsible group has to exist before the screen saves P1, because a save that names an
  // unknown group is refused.
  company.Insert("TBLSTOKSORUMGRUP", {{"SORUMLUGRUP", "FIYAT"}, {"KULLID", 1}, {"ACIKLAMA", "Fiyatçılar"}});
  auto screen = Open(kPriceCodes);
  // The margin is typed with a decimal comma and read back with a point: "12,5" is stored as 12.5.
  screen.Fill(
      {{"FIYATKODU", "P1"}, {"ACIKLAMA", "Perakende"}, {"SORUMLUGRUP", "FIYAT"}, {"KARMARJI", "12,5"}});
  screen.Save();
  // P2 leaves out the description, group and margin. They come back as NULL, NULL and 0, so
  // nothing typed for P1 carries over to the next code after a save.
  screen.Fill({{"FIYATKODU", "P2"}, {"SATISFIATKDVDAHIL", true}, {"ALT_UST", "U"}});
  screen.Save();
  EXPECT_THAT(company.Rows("SELECT FIYATKODU, ACIKLAMA, SORUMLUGRUP, KARMARJI, ALT_UST, SATISFIATKDVDAHIL "
                           "FROM TBLSTOKFIATKOD ORDER BY FIYATKODU"),
              ElementsAre("P1|Perakende|FIYAT|12.5|A|H", "P2|NULL|NULL|0|U|E"));

  // Typing a stored code loads its row; the description was not typed again after P2.
  screen.Fill("FIYATKODU", "P1");
  EXPECT_EQ(screen.Text("ACIKLAMA"), "Perakende");
}

// An empty code keeps the focus and a responsible group that is not there stops the save; each says why.
TEST_F(PriceCodes, RefusesAResponsibleGroupThatIsNotThere) {
  auto screen = Open(kPriceCodes);
  EXPECT_FALSE(screen.Fill("FIYATKODU", ""));
  EXPECT_THAT(messages.Texts(), ElementsAre(GetMessageText(-97991)));
  // ElementsAre matches the whole list of texts, so the message about the empty code has to go
  // before the next check.
  messages.Clear();
  screen.Fill({{"FIYATKODU", "P1"}, {"SORUMLUGRUP", "YOK"}});
  screen.Save();
  EXPECT_EQ(screen.Focused(), "SORUMLUGRUP");
  EXPECT_THAT(messages.Texts(),
              ElementsAre(GetMessageText(-97366, GetModulMessageText(1236, kStock), "YOK")));
  EXPECT_EQ(company.Count("TBLSTOKFIATKOD"), 0);
}

// Ctrl+F4 closes the screen as closing its tab does: a typed code that is not saved is not thrown away
// unasked.
TEST_F(PriceCodes, CtrlF4AsksBeforeATypedCodeIsThrownAway) {
  auto screen = Open(kPriceCodes);
  screen.Fill({{"FIYATKODU", "P1"}, {"ACIKLAMA", "Perakende"}});
  // The first answer is No, and the screen must stay open with the typed code; the same key is
  // then pressed again with Yes.
  messages.No();
  screen.Press(Qt::Key_F4, Qt::ControlModifier);
  EXPECT_THAT(messages, Showed(kCommon, 92902));
  ASSERT_TRUE(screen.IsOpen());
  messages.Yes();
  screen.Press(Qt::Key_F4, Qt::ControlModifier);
  EXPECT_FALSE(screen.IsOpen());
  EXPECT_EQ(company.Count("TBLSTOKFIATKOD"), 0);
}

// Another code asks before it throws away what was typed into a stored one; kept, the code goes back.
TEST_F(PriceCodes, AnotherCodeAsksBeforeTheChangesTypedIntoACodeAreThrownAway) {
  company.Insert("TBLSTOKFIATKOD", {{"FIYATKODU", "P1"}, {"ACIKLAMA", "Perakende"}})
      .Insert("TBLSTOKFIATKOD", {{"FIYATKODU", "P2"}, {"ACIKLAMA", "Toptan"}});
  auto screen = Open(kPriceCodes);
  screen.Fill({{"FIYATKODU", "P1"}, {"ACIKLAMA", "Mağaza"}});
  messages.No();
  screen.Fill("FIYATKODU", "P2");
  EXPECT_THAT(messages, Showed(kCommon, 97383));
  EXPECT_EQ(screen.Text("FIYATKODU"), "P1");
  // Saving after the refusal shows that the typed text survived: P1 becomes "Mağaza", while P2
  // still holds "Toptan".
  screen.Save();
  EXPECT_THAT(company.Rows("SELECT FIYATKODU, ACIKLAMA FROM TBLSTOKFIATKOD ORDER BY 1"),
              ElementsAre("P1|Mağaza", "P2|Toptan"));
}

TEST_F(PriceCodes, KeepsACodeThatACardCarries) {
  company.Insert("TBLSTOKFIATKOD", {{"FIYATKODU", "USED"}}).Insert("TBLSTOKFIATKOD", {{"FIYATKODU", "FREE"}});
  AddStock(company, "A", {{"FIYATKODU", "USED"}});
  auto screen = Open(kPriceCodes);
  // Both codes get the same Yes and the same delete, so only the card that carries USED can make
  // the results differ: USED stays and FREE goes.
  for (const char* code : {"USED", "FREE"}) {
    screen.Fill("FIYATKODU", code);
    messages.Yes();
    screen.Delete();
  }
  EXPECT_THAT(messages, Showed(kStock, 1159));
  EXPECT_THAT(company.Rows("SELECT FIYATKODU FROM TBLSTOKFIATKOD"), ElementsAre("USED"));
}

// Both grids list their codes in order, whatever order they were written in.
TEST_F(PriceCodes, TheGridsListTheCodesInOrder) {
  company.Insert("TBLSTOKFIATKOD", {{"FIYATKODU", "PRM"}}).Insert("TBLSTOKFIATKOD", {{"FIYATKODU", "IND"}});
  company.Insert("TBLFIATGRUP", {{"FGRUP", "OTEL"}}).Insert("TBLFIATGRUP", {{"FGRUP", "BAYI"}});
  for (const auto& [program, grid, column, first] :
       {std::tuple{kPriceCodes, "GrdFiyatKod", "FIYATKODU", "IND"},
        std::tuple{kPriceGroups, "GrdFiatGrup", "FGRUP", "BAYI"}}) {
    auto screen = Open(program);
    auto& rows = screen.Get<TKavrelGrid2>(grid);
    // The count is asserted first, since reading row 0 of an empty grid would say nothing about
    // the order.
    ASSERT_EQ(rows.RecordCount(), 2);
    EXPECT_EQ(rows.Value(0, column).toString(), first);
  }
  EXPECT_EQ(Open(kPriceCodes).Form().windowTitle(), "Fiyat Kodu Tanımları");
}

using PriceGroups = CompanyTest;

TEST_F(PriceGroups, KeepsAGroupForItsUnitAndBranch) {
  auto screen = Open(kPriceGroups);
  screen.Fill({{"FGRUP", "OTEL"}, {"GACIKLAMA", "Oteller"}});
  screen.Save();
  // The unit was never typed; the save fills ISLETME_KODU with 1 itself.
  EXPECT_THAT(company.Rows("SELECT FGRUP, GACIKLAMA, ISLETME_KODU FROM TBLFIATGRUP"),
              ElementsAre("OTEL|Oteller|1"));
  messages.Clear();
  EXPECT_FALSE(screen.Fill("FGRUP", ""));
  EXPECT_THAT(messages.Texts(), ElementsAre(GetMessageText(-97991))) << "an empty group says why it stays";
  // Saving with the empty group must add no second row, so the count stays at the one group saved
  // above.
  screen.Save();
  EXPECT_EQ(company.Count("TBLFIATGRUP"), 1);
}

}  // namespace
