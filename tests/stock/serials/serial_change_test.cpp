/*
 * Drives the dialog that renames a serial number and checks the stored records, the messages and
 * the field left in focus. Change goes through a whole OK press, while the last test fills the old
 * number alone to see it refused on entry. Serials shows the outcome as sorted "number|direction"
 * rows, so S1, received and issued, appears twice.
 */
#include "core/baselib/messages.h"
#include "tests/support/company_test.h"
#include "tests/support/movements.h"
#include "tests/support/screen_driver.h"
#include "tests/support/serials.h"
#include "tests/support/stock_cards.h"

namespace {

using testing::ElementsAre;

constexpr int kSerialChange = 353;

// S1 came in and went out again; S2 is in stock.
class SerialChange : public CompanyTest {
 protected:
  SerialChange() {
    AddWarehouse(company, 1);
    AddStock(company, "A");
    AddSerialMovement(company, "G", "A", 1, "2026-01-05", {{"S1"}, {"S2"}});
    AddSerialMovement(company, "C", "A", 1, "2026-01-06", {{"S1"}});
  }

  QStringList Serials() const {
    return company.Rows("SELECT SERI_NO, GCKOD FROM TBLSERITRA ORDER BY SERI_NO, GCKOD");
  }

  // Fills the dialog and presses OK; the dialog stays open.
  QString Change(const char* old_number, const char* new_number) {
    QString focused;
    // The handler has to be set before RunProgram, which opens the dialog; it fills the local
    // variable that is returned afterwards.
    ExpectDialog([&](ScreenDriver& dialog) {
      dialog.Fill("EskiSeriNo", old_number);
      dialog.Fill("YeniSeriNo", new_number);
      dialog.Click("TamamBtn");
      // Read before Close, as the focus tells the outcome: back on the old number after a rename,
      // on the new one when nothing was changed.
      focused = dialog.Focused();
      dialog.Close();
    });
    company.RunProgram(kSerialChange);
    return focused;
  }
};

TEST_F(SerialChange, RenamesTheNumberInEveryRecord) {
  // The blanks around X1 are dropped before it is stored, and both the receipt and the issue take
  // the new number.
  EXPECT_EQ(Change("S1", " X1 "), "EskiSeriNo");
  EXPECT_THAT(Serials(), ElementsAre("S2|G", "X1|C", "X1|G"));
  EXPECT_THAT(messages.Texts(), ElementsAre("İşlem başarıyla tamamlandı."));
}

TEST_F(SerialChange, ChangesNothingForTheSameNumberInOtherLetters) {
  EXPECT_EQ(Change("S1", "s1"), "YeniSeriNo");
  EXPECT_THAT(Serials(), ElementsAre("S1|C", "S1|G", "S2|G"));
  EXPECT_TRUE(messages.Empty());
}

TEST_F(SerialChange, KeepsTheFocusOnANumberThatNoRecordHoldsAndSaysWhy) {
  ExpectDialog([this](ScreenDriver& dialog) {
    EXPECT_FALSE(dialog.Fill("EskiSeriNo", "S9"));
    EXPECT_EQ(dialog.Focused(), "EskiSeriNo");
    EXPECT_THAT(messages.Texts(), ElementsAre(GetMessageText(-97994).replace("%s", "S9")));
    // Each refusal is matched against the full list of messages, so the first must go before the
    // empty number is tried.
    messages.Clear();
    EXPECT_FALSE(dialog.Fill("EskiSeriNo", ""));
    EXPECT_THAT(messages.Texts(), ElementsAre(GetMessageText(-97991)));
    messages.Clear();
    dialog.Close();
  });
  company.RunProgram(kSerialChange);
  EXPECT_THAT(Serials(), ElementsAre("S1|C", "S1|G", "S2|G"));
}

}  // namespace
