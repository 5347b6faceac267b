/*
 * Checks that the lookup, the saving of a serial list and the entry agree on what is left of a
 * serial. Saving works on a movement's key and refuses by throwing, while the entry refuses a
 * quantity with a message and stays usable.
 */
#include "core/baselib/warning.h"
#include "platform/base/date_time.h"
#include "stock/serials/serial_lookup.h"
#include "tests/stock/serials/serial_fixture.h"
#include "tests/support/movements.h"
#include "tests/support/serials.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST_F(Serials, LookupShowsWhatIsLeftOfEachSerial) {
  QStringList shown;
  for (const Rehber_Rec& serial : SeriRehberDoldur({.stock = "A", .warehouse = 1}))
    shown.append(serial.SKod + " " + QString::number(serial.Miktar));
  EXPECT_THAT(shown, ElementsAre("S1 4", "S2 3", "S3 6"));
}

TEST_F(Serials, SavingRefusesAnIssueBeyondTheBalanceAndStoresNothing) {
  const int key = NewIssue(5);
  // S1 alone would pass, but S2 has 3 left, so the whole list is turned away. The list saved
  // afterwards adds up to 4 on a movement of 5: saving does not ask for the full quantity.
  EXPECT_THROW(SeriListesiKaydetKisa({Issued("S1", 1), Issued("S2", 4)}, key), EKavrelWarning);
  EXPECT_THAT(SerialsOf(company, key), IsEmpty());

  SeriListesiKaydetKisa({Issued("S1", 1), Issued("S2", 3)}, key);
  EXPECT_THAT(SerialsOf(company, key), ElementsAre("S1|C|1", "S2|C|3"));
}

// S2 has 3 left of 5; S3 came in on 3 March.
TEST_F(Serials, SavingWeighsAnIssueAgainstTheReceiptsAndIssuesThatCount) {
  const int earlier_issue = company.Int("SELECT INCKEYNO FROM TBLSTHAR WHERE STHAR_GCKOD = 'C'");
  const struct {
    const char* rule;
    TSeri_Rec serial;
    const char* day;
    bool by_date;
    bool saved;
  } cases[] = {
      {"what is left", Issued("S2", 3), "2025-03-05", false, true},
      {"beyond it", Issued("S2", 4), "2025-03-05", false, false},
      {"a part beyond it", Issued("S2", 3.3), "2025-03-05", false, false},
      {"beyond it but for the issue left out", Issued("S2", 4), "2025-03-05", false, true},
      {"received later, by date", Issued("S3", 1), "2025-03-02", true, false},
      {"received later, regardless of date", Issued("S3", 1), "2025-03-02", false, true},
  };
  for (auto [rule, serial, day, by_date, saved] : cases) {
    // The wording of the rule picks this case, so renaming it changes the test. Leaving out the
    // fixture's issue of 2 raises what is left of S2 from 3 to 5, and 4 then fits.
    if (std::string_view(rule).ends_with("left out")) serial.IrsInc = earlier_issue;
    company.Set("SERIPARAM", {{"TARIHSEL", by_date ? "E" : "H"}});
    const int key = AddIssue(company, "A", 1, serial.Miktar, {{"STHAR_TARIH", day}});
    if (saved)
      EXPECT_NO_THROW(SeriListesiKaydetKisa({serial}, key)) << rule;
    else
      EXPECT_THROW(SeriListesiKaydetKisa({serial}, key), EKavrelWarning) << rule;
    EXPECT_EQ(SerialsOf(company, key).size(), saved ? 1 : 0) << rule;
    // If the first case's issue of 3 stayed, the fourth case would find 5 - 3 = 2 left and its 4
    // would be refused.
    company.Execute("DELETE FROM TBLSTHAR WHERE INCKEYNO = " + QString::number(key));
  }
}

TEST_F(Serials, EntryRefusesAQuantityBeyondTheBalance) {
  SerialList serials;
  const SerialLine line = IssueLine(0);
  SerialEntry entry(line, serials);
  ASSERT_TRUE(entry.SetSerial(0, "S2"));
  EXPECT_EQ(entry.Rows()[0].quantity, 3);

  entry.SetQuantity(0, 4);
  EXPECT_THAT(messages, Showed(kStock, 1008));
  // A refused quantity falls to 0 and not back to the 3 that stood there.
  EXPECT_EQ(entry.Rows()[0].quantity, 0);
  entry.SetQuantity(0, 3);
  EXPECT_EQ(entry.Finish(), 3);
  EXPECT_EQ(TotalQuantity(serials), 3);
}

TEST_F(Serials, FifoTakesTheFirstReceivedAndFefoTheFirstToExpire) {
  SerialList serials;
  const SerialLine line = IssueLine(5);
  SerialEntry fifo(line, serials);
  fifo.ChooseFifo();
  // S2 came in first and gives its 3, then S1 gives 2 of its 4 to reach 5. By expiry S1 goes first
  // with all 4, and S2 adds 1.
  EXPECT_THAT(Chosen(fifo), ElementsAre("S2 3", "S1 2"));

  SerialEntry fefo(line, serials);
  fefo.ChooseFefo();
  EXPECT_THAT(Chosen(fefo), ElementsAre("S1 4", "S2 1"));
}

}  // namespace
