/*
 * Runs the screen that gives serial numbers to stock movements recorded without them, and checks
 * which lots it picks. The fixture receives two lots with serials; a test then adds issues that
 * have none, calls Run and reads back each movement's serials as "serial|direction|quantity", C
 * for out and G for in. Movements must be in the company before Run, since the screen works on
 * what it finds there.
 */
#include "tests/support/company_test.h"
#include "tests/support/movements.h"
#include "tests/support/screen_driver.h"
#include "tests/support/serials.h"
#include "tests/support/stock_cards.h"

namespace {

using testing::ElementsAre;

constexpr int kFifoSerials = 326;

// Lot S1 of 10 came into warehouse 1 on 5 January, lot S2 of 5 on 6 January.
class FifoSerials : public CompanyTest {
 protected:
  FifoSerials() {
    AddWarehouse(company, 1);
    AddWarehouse(company, 2);
    AddStock(company, "A");
    AddSerialMovement(company, "G", "A", 1, "2026-01-05", {{"S1", 10}});
    AddSerialMovement(company, "G", "A", 1, "2026-01-06", {{"S2", 5}});
  }

  // Returns the movement's id, by which SerialsOf later finds the serials served to it.
  int Issue(double quantity, const char* day, const Cells& cells = {}) {
    Cells all{{"STHAR_TARIH", day}};
    all.insert(all.end(), cells.begin(), cells.end());
    return AddIssue(company, "A", 1, quantity, all);
  }

  void Run(const std::vector<ScreenDriver::Entry>& entries = {}) {
    auto screen = Open(kFifoSerials);
    // The range spans 2026 and so takes in every movement of these tests; a movement dated outside
    // it would need other entries.
    screen.Fill({{"tar__1", "01.01.2026"}, {"tar__2", "31.12.2026"}});
    screen.Fill(entries);
    screen.Click("RaporBtn1");
    EXPECT_THAT(messages.Texts(), ElementsAre("İşlem tamamlandı."));
    // Without this a second Run in the same test would find two messages and fail.
    messages.Clear();
  }
};

TEST_F(FifoSerials, ServesTheIssuesFromTheOldestLotOn) {
  const int first = Issue(6, "2026-02-01");
  const int second = Issue(7, "2026-02-02");
  Run();
  EXPECT_THAT(SerialsOf(company, first), ElementsAre("S1|C|6"));
  // S1 has 10 - 6 = 4 left for the second issue of 7, so the other 3 come from S2 and the issue
  // gets two rows.
  EXPECT_THAT(SerialsOf(company, second), ElementsAre("S1|C|4", "S2|C|3"));
  // A second run finds nothing left to serve.
  Run();
  EXPECT_EQ(company.Count("TBLSERITRA", "GCKOD = 'C'"), 3);
}

TEST_F(FifoSerials, SkipsTheIssuesOfAnExcludedSpecialCode) {
  const int excluded = Issue(2, "2026-02-01", {{"STHAR_KOD2", "X"}});
  const int plain = Issue(2, "2026-02-02");
  // X lies between W and Y, so the first issue is passed over and leaves S1 whole for the issue
  // without a code.
  Run({{"OzelKod2__1", "W"}, {"OzelKod2__2", "Y"}});
  EXPECT_THAT(SerialsOf(company, excluded), testing::IsEmpty());
  EXPECT_THAT(SerialsOf(company, plain), ElementsAre("S1|C|2"));
}

// Lots of one day go out in the order of their serials as the database sorts them, as texts.
TEST_F(FifoSerials, LotsOfOneDayGoOutInTheOrderOfTheirSerials) {
  struct Case {
    const char* stock;
    QString first, second, given;
  };
  // As text "10" precedes "9" and "AA" precedes "B", though each was entered second; comparing by
  // number or by length would pick the other lot.
  const Case cases[] = {{"B", "9", "10", "10"}, {"C", "B", "AA", "AA"}};
  std::vector<int> issues;
  for (const Case& c : cases) {
    AddStock(company, c.stock);
    AddSerialMovement(company, "G", c.stock, 1, "2026-01-05", {{c.first, 1}, {c.second, 1}});
    issues.push_back(AddIssue(company, c.stock, 1, 1, {{"STHAR_TARIH", "2026-02-01"}}));
  }
  Run();
  for (size_t i = 0; i < issues.size(); ++i)
    EXPECT_THAT(SerialsOf(company, issues[i]), ElementsAre(cases[i].given + "|C|1")) << cases[i].stock;
}

TEST_F(FifoSerials, CarriesATransferredSerialIntoTheReceivingWarehouse) {
  const Cells transfer{
      {"STHAR_HTUR", "B"}, {"C_YEDEK6", "D"}, {"FISNO", "T1"}, {"STHAR_TARIH", "2026-02-01"}};
  Cells issue = transfer;
  issue.push_back({"I_YEDEK8", 2});
  const int out = AddIssue(company, "A", 1, 3, issue);
  const int in = AddReceipt(company, "A", 2, 3, transfer);
  // Warehouse 2 holds only what the transfer brought, so this sale can get S1 only if the same run
  // has already given S1 to the receipt.
  const int sale = AddIssue(company, "A", 2, 2, {{"STHAR_TARIH", "2026-02-03"}});
  Run();
  EXPECT_THAT(SerialsOf(company, out), ElementsAre("S1|C|3"));
  EXPECT_THAT(SerialsOf(company, in), ElementsAre("S1|G|3"));
  EXPECT_THAT(SerialsOf(company, sale), ElementsAre("S1|C|2"));
}

}  // namespace
