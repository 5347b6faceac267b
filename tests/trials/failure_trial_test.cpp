#include "tests/support/ledger.h"
#include "tests/support/movements.h"
#include "tests/support/stock_cards.h"
#include "tests/trials/trial_support.h"

// Each operation is tried with its first statement failing, then its second, and so on. Every time it must
// be stored wholly, or not at all with an error shown, and an attempt after that must work.
class FailureAtEveryStatement : public Trial {
 protected:
  void Try(const Operation& operation) {
    const QStringList stored = CleanRun(operation);
    const int statements = statements_;
    ASSERT_GT(statements, 0);
    for (int failing = 1; failing <= statements; ++failing) {
      SCOPED_TRACE(
          QString("%1, statement %2 of %3").arg(operation.name).arg(failing).arg(statements).toStdString());
      operation.prepare(NewCompany());
      const QStringList before = Picture(*company);
      messages.Clear();
      auto screen = operation.open(*this);
      company->FailSql("", failing);
      operation.act(screen);
      CloseForms();
      company->ObserveSql({});
      const QStringList after = Picture(*company);
      EXPECT_THAT(LedgerProblems(*company), testing::IsEmpty());
      if (after == stored) continue;
      EXPECT_EQ(Difference(after, before), "") << "half stored; against a whole save:\n"
                                               << Difference(after, stored).toStdString();
      EXPECT_FALSE(messages.Empty()) << "nothing was shown";
      messages.Clear();
      auto again = operation.open(*this);
      operation.act(again);
      CloseForms();
      EXPECT_EQ(Difference(Picture(*company), stored), "") << "the next attempt did not work";
    }
  }

 private:
  QStringList CleanRun(const Operation& operation) {
    operation.prepare(NewCompany());
    auto screen = operation.open(*this);
    statements_ = 0;
    company->ObserveSql([this](const QString&) { ++statements_; });
    operation.act(screen);
    CloseForms();
    company->ObserveSql({});
    EXPECT_THAT(messages, ShowedNothing()) << operation.name;
    return Picture(*company);
  }

  int statements_ = 0;
};

namespace {

void OneStockTwoWarehouses(Company& company) {
  AddStock(company, "A");
  AddWarehouse(company, 1);
  AddWarehouse(company, 2);
  AddReceipt(company, "A", 1, 10);
}

}  // namespace

TEST_F(FailureAtEveryStatement, SavingAStockCard) {
  messages.AllowErrors();
  Try({"stock card", [](Company&) {},
       [](Trial& trial) {
         auto screen = trial.Open(16);
         screen.Fill({{"STOK_KODUDB", "YENI"}, {"STOK_ADI", "Yeni Ürün"}});
         return screen;
       },
       [](ScreenDriver& screen) { screen.Save(); }});
}

TEST_F(FailureAtEveryStatement, SavingAMovement) {
  messages.AllowErrors();
  Try({"movement", OneStockTwoWarehouses,
       [](Trial& trial) {
         auto screen = trial.Open(18);
         screen.Fill("STOK_KODU", "A");
         screen.Fill({{"STHAR_GCKOD", "C"}, {"DEPO_KODU", 1}, {"sthar_gcmik", 3}});
         return screen;
       },
       [](ScreenDriver& screen) { screen.Save(); }});
}

TEST_F(FailureAtEveryStatement, AQuickEntry) {
  messages.AllowErrors();
  Try({"quick entry",
       [](Company& company) {
         for (const char* code : {"A", "B", "C"}) AddStock(company, code);
         AddWarehouse(company, 1, kStopsOnNegative);
         AddWarehouse(company, 2);
         AddReceipt(company, "A", 1, 10);
         StopOnNegativeBalance(company);
       },
       [](Trial& trial) {
         auto screen = trial.Open(102);
         screen.Fill({{"STOK_KODU__1", "A"},
                      {"STHAR_TARIH__1", "01.03.2026"},
                      {"STHAR_HTUR__1", "D"},
                      {"DEPO_KODU__1", 1},
                      {"STHAR_GCMIK__1", 10},
                      {"FISNO__1", "Q1"},
                      {"STOK_KODU__2", "B"},
                      {"DEPO_KODU__2", 2},
                      {"STHAR_GCMIK__2", 8},
                      {"STOK_KODU__3", "C"}});
         return screen;
       },
       [](ScreenDriver& screen) { screen.Click("tamambtn"); }});
}
