/*
 * Renames a stock code through the dialog of program 98, then reads the movement and card tables
 * to see what became of it. Change queues a handler that fills in both codes, prepares the answer
 * to the question and presses the button, and then runs the program so that the handler meets the
 * form. Its result tells whether the form closed, which is not yet proof of a change, so the tests
 * look at balances and codes as well.
 */
#include "core/baselib/messages.h"
#include "tests/support/company_test.h"
#include "tests/support/movements.h"
#include "tests/support/screen_driver.h"
#include "tests/support/stock_cards.h"

namespace {

using testing::ElementsAre;

constexpr int kCodeChange = 98;

// A has 10 in warehouse 1 and 4 in warehouse 2; B has 3 and the barcode 869.
class CodeChange : public CompanyTest {
 protected:
  CodeChange() {
    AddWarehouse(company, 1);
    AddWarehouse(company, 2);
    AddStock(company, "A");
    AddStock(company, "B", {{"BARKOD3", "869"}});
    AddReceipt(company, "A", 1, 10);
    AddReceipt(company, "A", 2, 4);
    AddReceipt(company, "B", 1, 3);
  }

  enum Answer { kYes, kNo, kNotAsked };

  // Answers the question and says whether the form closed.
  bool Change(const QString& old_code, const QString& new_code, Answer answer = kYes) {
    // Written by the handler while RunProgram runs, so it has its final value by the time it is
    // returned.
    bool closed = false;
    ExpectDialog([&](ScreenDriver& screen) {
      screen.Fill({{"ESKI_KOD", old_code}, {"YENI_KOD", new_code}});
      // The answer must be waiting before the click, because the question comes up during it. With
      // kNotAsked nothing is queued, for codes that are refused before any question.
      if (answer != kNotAsked) answer == kYes ? messages.Yes() : messages.No();
      screen.Click("tamambtn");
      closed = !screen.IsOpen();
      // A refused form stays open and is closed here.
      if (!closed) screen.Close();
    });
    company.RunProgram(kCodeChange);
    return closed;
  }

  QStringList CodesIn(const QString& table) {
    return company.Rows("SELECT DISTINCT STOK_KODU FROM " + table + " ORDER BY 1");
  }
};

TEST_F(CodeChange, GivesTheStockItsNewCodeEverywhere) {
  EXPECT_TRUE(Change("A", "Z"));

  EXPECT_THAT(messages, Showed(kStock, 1034));
  EXPECT_EQ(messages.KindOf(GetModulMessageText(1034, kStock)), mkInformation);
  EXPECT_THAT(CodesIn("TBLSTHAR"), ElementsAre("B", "Z"));
  EXPECT_THAT(CodesIn("TBLSTOKPH"), ElementsAre("B", "Z"));
  // Both warehouses move along: 10 + 4 = 14, of which 4 are in warehouse 2.
  EXPECT_EQ(Balance(company, "Z"), 14);
  EXPECT_EQ(Balance(company, "Z", 2), 4);
  EXPECT_EQ(company.Count("TBLSTOKPH", "STOK_KODU = 'A'"), 0);
}

TEST_F(CodeChange, MergesIntoAStockThatHasTheCode) {
  // Answering no closes the form too, so the balance has to show that A was left alone.
  EXPECT_TRUE(Change("A", "B", kNo));
  EXPECT_EQ(Balance(company, "A"), 14);

  EXPECT_TRUE(Change("A", "B"));
  EXPECT_THAT(messages, Showed(kStock, 1032));
  EXPECT_EQ(messages.KindOf(GetModulMessageText(1032, kStock)), mkInformation);
  EXPECT_THAT(CodesIn("TBLSTHAR"), ElementsAre("B"));
  // A's 14 join the 3 that B already had.
  EXPECT_EQ(Balance(company, "B"), 17);
}

TEST_F(CodeChange, RefusesTheSameCodeAndAnotherStocksBarcode) {
  // Trimmed and in capitals this is A again, so there is nothing to change.
  EXPECT_FALSE(Change("A", " a ", kNotAsked));
  EXPECT_FALSE(Change("A", "869", kNotAsked));
  EXPECT_THAT(messages, Showed(kStock, 2470));
  EXPECT_EQ(Balance(company, "A"), 14);
}

// An old code that no card has keeps the focus and says so; an empty one says that it is needed.
TEST_F(CodeChange, AnOldCodeThatNoCardHasSaysWhy) {
  ExpectDialog([&](ScreenDriver& screen) {
    EXPECT_FALSE(screen.Fill("ESKI_KOD", ""));
    EXPECT_THAT(messages.Texts(), ElementsAre(GetMessageText(-97991)));
    messages.Clear();
    EXPECT_FALSE(screen.Fill("ESKI_KOD", "YOK"));
    EXPECT_EQ(screen.Focused(), "ESKI_KOD");
    EXPECT_THAT(messages.Texts(), ElementsAre(GetMessageText(-95401).replace("%s", "YOK")));
    messages.Clear();
    screen.Close();
  });
  company.RunProgram(kCodeChange);
}

TEST_F(CodeChange, AFailureChangesNothing) {
  messages.AllowErrors();
  // Makes the statements on the change log fail, so the merge breaks off. The balances of 14 and 3
  // show that no movement stays behind under the other code.
  company.FailSql("TBLSTOKKODUCHANGELOG");
  EXPECT_FALSE(Change("A", "B"));
  EXPECT_THAT(messages, Showed(kStock, 299));
  EXPECT_EQ(Balance(company, "A"), 14);
  EXPECT_EQ(Balance(company, "B"), 3);
}

}  // namespace
