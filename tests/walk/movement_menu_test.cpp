#include "tests/walk/movements.h"

// The pop-up menu of the movement list (18), opened by the menu key on the row of the demo's sales invoice
// SAT2026000291, while the form above stands on a new row.
class MovementMenu : public MovementsDesktop {
 protected:
  void SetUp() override {
    MovementsDesktop::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    SignIn();
    OpenMovements("BAK-001");
    Key("shift+Tab shift+Tab");  // from the date back to the list
    Key("ctrl+End Up Up Up Up");
    Settle();
    Key("Menu");
    Settle();
  }
};

// Fatura Detayı, after Yevmiye Detayı and the two cell items, which the demo greys, opens the invoice.
TEST_F(MovementMenu, AnInvoiceRowOpensItsInvoice) {
  Key("Down Down Down Down Down Return");
  ASSERT_TRUE(WaitForWindow("Detay gösterme")) << ActiveTitle().toStdString();
  WindowPicture("movement_menu_invoice");
  Key("Escape");
}

// Yevmiye Detayı of a row whose month holds no journal entry for it says so.
TEST_F(MovementMenu, JournalDetailsWithoutAnEntrySaySo) {
  Key("Down Down Down Down Return");
  EXPECT_EQ(Answer(), "Bu kayıt için 12 nolu ayda yevmiye kaydı bulunamadı.");
}

// From an empty new row, Tab past its last field goes on to the list, where the menu key opens the menu of
// the list's row.
class MovementList : public MovementsDesktop {};

TEST_F(MovementList, TabPastAnEmptyRowReachesTheList) {
  SignIn();
  OpenMovements("BAK-001");
  Key("Tab Tab Tab");  // Fiş No, the kind, whose currency the demo asks for
  ASSERT_TRUE(WaitForWindow("Döviz Bilgileri")) << ActiveTitle().toStdString();
  Key("Return");
  ASSERT_TRUE(WaitForWindow(" – Kavrel Stok", true));
  Settle();
  Key("Tab Tab Tab Tab Tab");  // the direction, the warehouse, the quantity, the price, the description
  Settle();
  EXPECT_EQ(Message(3000), "");
  Key("ctrl+End");
  EXPECT_EQ(Copy("Right"), "CKS361209");  // the last row's voucher number
  Screenshot("movement_list_reached");
}
