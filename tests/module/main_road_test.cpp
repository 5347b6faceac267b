/*
 * Plays a clerk's session through the screens, from granted rights to stored rows; the movements
 * depend on the card that the first screen saved.
 */
#include "tests/support/company_test.h"
#include "tests/support/movements.h"
#include "tests/support/screen_driver.h"

namespace {

constexpr int kStockCard = 16;
constexpr int kStockMovements = 18;

using MainRoad = CompanyTest;

// Types each text and presses Enter, which leads to the next field.
void KeyIn(ScreenDriver& screen, const QStringList& texts) {
  for (const QString& text : texts) {
    screen.Type(text);
    screen.Press(Qt::Key_Return);
  }
}

TEST_F(MainRoad, AClerkMakesACardMovesTheStockAndSeesItsBalance) {
  AddWarehouse(company, 1, kStopsOnNegative);
  StopOnNegativeBalance(company);
  company.User("AYSE", 2).Grant(2, kStockCard).Grant(2, kStockMovements).SignIn("AYSE");

  auto card = Open(kStockCard);
  KeyIn(card, {"CAY-1", "Rize çayı"});
  card.Save();

  auto screen = Open(kStockMovements);
  // The code is typed in lower case and still finds the card CAY-1.
  KeyIn(screen, {"cay-1"});
  EXPECT_EQ(screen.Text("STOK_ADI"), "Rize çayı");
  // Date, voucher, kind, direction, warehouse, quantity, price and description; the last Enter saves.
  KeyIn(screen, {"", "G1", "", "", "1", "10", "12,5", "İlk giriş"});
  // The stock code is not keyed again, because the screen keeps its card after a save. Kind D is
  // typed, and the Right key then turns the direction from G to C.
  KeyIn(screen, {"", "C1", "D"});
  screen.Press(Qt::Key_Right);
  KeyIn(screen, {"", "1", "3", "15", "Satış"});

  EXPECT_THAT(
      company.Rows("SELECT FISNO, STHAR_HTUR, STHAR_GCKOD, STHAR_GCMIK, STHAR_NF, KAYITYAPANKUL FROM STHAR"),
      testing::ElementsAre("G1|A|G|10|12.5|AYSE", "C1|D|C|3|15|AYSE"));
  // 10 in less 3 out leaves 7, so the stop on a negative balance has no cause to show a message.
  EXPECT_EQ(screen.Number("COLUMN5"), 7);
  EXPECT_EQ(Balance(company, "CAY-1", 1), 7);
  EXPECT_THAT(messages, ShowedNothing());
}

}  // namespace
