#include "tests/walk/desktop.h"

// The pop-up menu of the movement list (18), opened by the menu key on the row of the demo's sales invoice
// SAT2026000291, while the form above stands on a new row.
class MovementMenu : public Desktop {
 protected:
  void SetUp() override {
    Desktop::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    SignIn();
    Open("18");
    Type("BAK-001");
    Key("Return");
    Settle();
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
