#include <QStatusBar>

#include "core/baselib/messages.h"
#include "core/session/session.h"
#include "tests/support/company_test.h"
#include "tests/support/movements.h"
#include "tests/support/screen_driver.h"
#include "tests/support/stock_cards.h"

namespace {

using testing::ElementsAre;

constexpr int kMovementMerge = 327;

class MovementMerge : public CompanyTest {
 protected:
  MovementMerge() {
    AddWarehouse(company, 1);
    AddStock(company, "A");
  }

  void Sale(const char* day, double quantity, const char* kind = "K", const char* document = "F1") {
    AddIssue(company, "A", 1, quantity,
             {{"STHAR_TARIH", day},
              {"STHAR_HTUR", kind},
              {"FISNO", document},
              {"STHAR_NF", 5},
              {"STHAR_ACIKLAMA", QString("on ") + day}});
  }

  QStringList Movements() const {
    return company.Rows(
        "SELECT STHAR_TARIH, STHAR_HTUR, FISNO, STHAR_GCMIK, STHAR_ACIKLAMA FROM TBLSTHAR ORDER BY "
        "STHAR_TARIH, "
        "FISNO, STHAR_GCMIK");
  }

  void Run(const char* period = nullptr, const char* first = "01.01.2026") {
    auto screen = Open(kMovementMerge);
    screen.Fill({{"Tarih__1", first}, {"Tarih__2", "31.12.2026"}});
    if (period) screen.Fill("HareketTarihi", period);
    screen.Click("RaporBtn1");
  }
};

TEST_F(MovementMerge, JoinsAMonthsAgreeingMovementsIntoOneOnItsFirstDay) {
  Sale("2026-03-03", 2);
  Sale("2026-03-17", 3);
  Sale("2026-03-20", 4, "K", "F2");  // another document
  Sale("2026-03-21", 1, "I");        // invoices are never merged
  Sale("2026-03-22", 1, "I");
  Sale("2026-04-02", 6);  // alone in its month
  Run();
  EXPECT_THAT(Movements(), ElementsAre("2026-03-01|K|F1|5|on 2026-03-03", "2026-03-20|K|F2|4|on 2026-03-20",
                                       "2026-03-21|I|F1|1|on 2026-03-21", "2026-03-22|I|F1|1|on 2026-03-22",
                                       "2026-04-02|K|F1|6|on 2026-04-02"));
}

// The reduction quantity is a number with its fractions: movements of different ones stay apart, as they
// would lose what sets them apart.
TEST_F(MovementMerge, MovementsOfDifferentReductionsStayApart) {
  Sale("2026-03-03", 2);
  Sale("2026-03-17", 3);
  company.Execute("UPDATE TBLSTHAR SET REDMIK = 1.2 WHERE STHAR_GCMIK = 2");
  company.Execute("UPDATE TBLSTHAR SET REDMIK = 1.4 WHERE STHAR_GCMIK = 3");
  Run();
  EXPECT_THAT(company.Rows("SELECT STHAR_TARIH, STHAR_GCMIK, REDMIK FROM TBLSTHAR ORDER BY STHAR_TARIH"),
              ElementsAre("2026-03-03|2|1.2", "2026-03-17|3|1.4"));
}

TEST_F(MovementMerge, DatesAWeeksMergeByItsMonday) {
  Sale("2026-03-03", 2);
  Sale("2026-03-05", 3);
  Sale("2026-03-09", 1);  // the next week
  Run("Haftalık");
  EXPECT_THAT(Movements(), ElementsAre("2026-03-02|K|F1|5|on 2026-03-03", "2026-03-09|K|F1|1|on 2026-03-09"));
}

// The week from Sunday 28 December 2025 is the last of 2025 and the first of 2026: each year keeps its own.
TEST_F(MovementMerge, AWeekAtTheTurnOfTheYearIsMergedWithinEachYear) {
  Sale("2025-12-29", 2);
  Sale("2025-12-30", 3);
  Sale("2026-01-01", 4);
  Sale("2026-01-02", 5);
  Run("Haftalık", "01.01.2025");
  EXPECT_THAT(Movements(), ElementsAre("2025-12-29|K|F1|5|on 2025-12-29", "2026-01-01|K|F1|9|on 2026-01-01"));
}

TEST_F(MovementMerge, ShowsItsProgressExceptOnATerminalServer) {
  Sale("2026-03-03", 2);
  for (const bool terminal_server : {false, true}) {
    Session().IsTerminalServer = terminal_server;
    auto screen = Open(kMovementMerge);
    screen.Fill({{"Tarih__1", "01.01.2026"}, {"Tarih__2", "31.12.2026"}});
    screen.Click("RaporBtn1");
    EXPECT_EQ(screen.Get<QStatusBar>("StatusBarInfo").currentMessage().isEmpty(), terminal_server);
    screen.Close();
  }
}

// A run that an error stops still ends with its closing word in the status bar.
TEST_F(MovementMerge, AnErrorOutsideAGroupStillEndsTheRun) {
  Sale("2026-03-03", 2);
  Sale("2026-03-17", 3);
  company.FailSql("Having Count(*)>1");
  messages.AllowErrors();
  auto screen = Open(kMovementMerge);
  screen.Fill({{"Tarih__1", "01.01.2026"}, {"Tarih__2", "31.12.2026"}});
  screen.Click("RaporBtn1");
  EXPECT_EQ(screen.Get<QStatusBar>("StatusBarInfo").currentMessage(), GetMessageText(816));
  EXPECT_EQ(Movements().size(), 2);
}

TEST_F(MovementMerge, StopsOnAMissingDateBeforeAnyChange) {
  Sale("2026-03-03", 2);
  Sale("2026-03-17", 3);
  auto screen = Open(kMovementMerge);
  screen.Fill({{"Tarih__1", "01.04.2026"}, {"Tarih__2", "31.03.2026"}});
  screen.Click("RaporBtn1");
  // Refused before the report's own check, as every report's range is, with the start that the message names.
  EXPECT_THAT(messages, Showed(kCommon, 733));
  EXPECT_EQ(screen.Focused(), "Tarih__1");
  EXPECT_EQ(Movements().size(), 2);
}

}  // namespace
