#include "stock/variants/query_frame.h"
#include "core/support/cipher.h"
#include "platform/ui/messages.h"
#include "reporting/prequery/control_state.h"
#include "tests/support/company_test.h"
#include "tests/support/variants.h"

namespace {

using VariantRestriction = CompanyTest;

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
  EXPECT_EQ(frame.YapKodKisit(), " (DEGERKOD = 'K') AND  (OZKOD = 'RENK')");
  TMessage give{.Msg = kFrameStateMessage, .LParam = kGiveFrameState};
  frame.WndProc(give);
  EXPECT_EQ(std::any_cast<QString>(give.Data), State("DEGERKOD = 'K'", "OZKOD = 'RENK'"));

  load(State("1=1); DELETE FROM TBLSTSABIT WHERE (1=1", ""));
  EXPECT_TRUE(frame.YapKodKisit().isEmpty());
  load("NOTHING");
  EXPECT_TRUE(frame.YapKodKisit().isEmpty());
}

}  // namespace
