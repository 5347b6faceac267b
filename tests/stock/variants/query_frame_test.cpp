/*
 * Sends saved states to a TFrYapKodSorgula frame through WndProc and reads the SQL condition back
 * with YapKodKisit. One test checks which states the frame accepts; the other sets the condition
 * in the dialog behind lblOzelYapKisit and runs it against ESNYAPMASOTR.
 */
#include "stock/variants/query_frame.h"
#include "controls/restrictions/view_kisit.h"
#include "core/support/cipher.h"
#include "database/dataset/xquery.h"
#include "platform/ui/messages.h"
#include "reporting/prequery/control_state.h"
#include "tests/support/company_test.h"
#include "tests/support/screen_driver.h"
#include "tests/support/stock_cards.h"
#include "tests/support/variants.h"

namespace {

using VariantRestriction = CompanyTest;

// Puts the state together as KEY=value lines, each value encoded from its UTF-8 bytes. The
// OZKISITDISP text is fixed, so states differ only in their two conditions.
QString State(const QString& values, const QString& conditions) {
  const auto encoded = [](const QString& text) { return EncodeString(text.toUtf8()); };
  return "OZKISIT=" + encoded(values) + "\nOZKISITDISP=" + encoded("RENK=K") +
         "\nYAPKODVIEWKISIT=" + encoded(conditions);
}

TEST_F(VariantRestriction, KeepsADraftsConditionsOnlyWhenTheyJustRead) {
  TurnOnVariants(company);
  TFrYapKodSorgula frame;
  const auto load = [&](const QString& state) {
    TMessage message{.Msg = kFrameStateMessage, .LParam = kLoadFrameState, .Data = state};
    frame.WndProc(message);
  };
  EXPECT_TRUE(frame.YapKodKisit().isEmpty());

  load(State("DEGERKOD = 'K'", "OZKOD = 'RENK'"));
  // Each condition gets its own parentheses before they are joined with AND, so an OR inside one
  // could not reach into the other.
  EXPECT_EQ(frame.YapKodKisit(), " (DEGERKOD = 'K') AND  (OZKOD = 'RENK')");
  TMessage give{.Msg = kFrameStateMessage, .LParam = kGiveFrameState};
  frame.WndProc(give);
  EXPECT_EQ(std::any_cast<QString>(give.Data), State("DEGERKOD = 'K'", "OZKOD = 'RENK'"));

  // Inside the frame's parentheses this text would still balance, as (1=1); DELETE ... (1=1), yet
  // hold a second statement. Loading it must also drop the conditions accepted before.
  load(State("1=1); DELETE FROM TBLSTSABIT WHERE (1=1", ""));
  EXPECT_TRUE(frame.YapKodKisit().isEmpty());
  load("NOTHING");
  EXPECT_TRUE(frame.YapKodKisit().isEmpty());
}

TEST_F(VariantRestriction, TheOwnConditionsOpenAgainAsTheyWereChosen) {
  TurnOnVariants(company);
  AddStock(company, "A");
  AddFeature(company, "RENK", {"K", "M"});
  AddProfile(company, "A", {"RENK"});
  AddVariantCode(company, "A1", "A", {{"RENK", "K"}});
  AddVariantCode(company, "A2", "A", {{"RENK", "M"}});
  TFrYapKodSorgula frame;
  ScreenDriver screen(frame);
  ExpectDialog([](ScreenDriver& dialog) {
    dialog.Get<TViewKisit>("vkEsnYapMas").AddFilter("RYAPKOD", otEquals, "A2");
    dialog.Click("btnOK");
  });
  screen.Click("lblOzelYapKisit");
  const QString restriction = frame.YapKodKisit();
  EXPECT_EQ(TXQuery("SELECT RYAPKOD FROM ESNYAPMASOTR WHERE " + restriction).Field(0).AsString(), "A2");

  // Cancelling leaves the restriction as it was, although the reopened dialog has loaded it.
  ExpectDialog([](ScreenDriver& dialog) {
    EXPECT_TRUE(dialog.Get<TViewKisit>("vkEsnYapMas").SQLTxt().contains("A2"));
    dialog.Click("btnIpt");
  });
  screen.Click("lblOzelYapKisit");
  EXPECT_EQ(frame.YapKodKisit(), restriction);
}

}  // namespace
