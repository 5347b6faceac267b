#include "tests/walk/desktop.h"

// Müşteri Çeki Giriş/İzleme (9/3): a customer's cheque on the demo's open entry bordro, by keys.
class ChequeEntry : public Desktop {};

// The account's one agreement is chosen by Enter on its row (Tamam alone chooses none and says so), the
// cheque is stored on the bordro with its due date and amount, and the next paper begins after the giver.
TEST_F(ChequeEntry, AChequeIsStoredOnTheBordro) {
  SignIn();
  Open("9/3");
  Key("Tab");  // from the bordro number to the date of entry
  Retype("01012027");
  Key("Tab");
  Type("120-001");
  Key("Tab");
  ASSERT_TRUE(WaitForWindow("Bağlantı Rehberi")) << ActiveTitle().toStdString();
  Key("alt+t");
  EXPECT_EQ(Answer(), "Listeden bir bağlantı seçiniz.");
  ASSERT_TRUE(WaitForWindow("Bağlantı Rehberi")) << ActiveTitle().toStdString();
  Settle();
  Key("Return");  // on the row, which has the focus again
  EXPECT_EQ(Answer(), "Açık Bağlantı Tutarı :250.000,00");
  Settle();
  Key("Tab");  // Asıl, then the account movement's description
  Settle();
  Screenshot("cheque_entry_description");
  Key("Tab");
  Settle();
  Type("28022027");  // Vade Tarihi, which Ödeme Tarihi takes
  Key("Tab");
  Settle();
  Key("Tab");  // the currency, which the demo asks for
  Settle();
  WindowPicture("cheque_entry_currency");
  Key("Tab");  // takes it, on to Tutar
  Settle();
  Type("5000");  // Tutar
  Key("Tab");
  Key("F5");
  EXPECT_EQ(Answer(), "Önceki evrakın bilgileri yeni evraka aktarıldı.");
  EXPECT_TRUE(
      WaitForValue("SELECT TUTAR FROM TBLMCEK WHERE SC_NO = 'A00000000000005' AND SC_ALB_NO = "
                   "'A00000000000003' AND SC_VERENK = '120-001' AND VADETRH = '2027-02-28'",
                   "5000.00000000"));
  Screenshot("cheque_entry_saved");
  // The next paper of the bordro begins on Asıl/Ciro, its giver and date carried: Tab from there opens the
  // account movement's description, as it did on the first paper.
  Settle();
  EXPECT_EQ(Copy("Tab ctrl+a"), "Müşteri Çeki Girişi");
  Screenshot("cheque_entry_next_paper");
}
