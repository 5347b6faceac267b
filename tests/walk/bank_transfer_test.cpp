#include "tests/walk/desktop.h"

// Customer transfers (37/13), by keys on the demo's accounts.
class BankTransfer : public Desktop {
 protected:
  // The transfer page of the account, for an incoming transfer.
  void Incoming(const QString& account) {
    SignIn({"open", "37/13"});
    Key("shift+Tab Left Tab");  // the direction, then the account
    Type(account);
    Key("alt+d");
    Settle();
  }
};

TEST_F(BankTransfer, AnIncomingTransferIsSavedByF5) {
  Incoming("AKB-TL");
  Key("Tab Tab Tab Tab Tab");  // the dates and the receipt number, to the account of the customer
  Type("120-001");
  Key("Tab");
  Settle();
  Key("Tab Tab Tab");
  Type("100");
  Key("F5");
  EXPECT_EQ(Answer(), "Hesap numarası veya IBAN giriniz.");
  Type("12345678");
  Key("F5");
  EXPECT_EQ(Answer(), "Havale/EFT kaydedilsin mi?");
  EXPECT_TRUE(
      WaitForValue("SELECT COUNT(*) FROM TBLBNKLOGTRA WHERE KAVHESKODU = 'AKB-TL' AND TUTAR = 100 AND "
                   "KARSIHESKOD = '120-001' AND KARSIBANKAHESNO = '12345678'",
                   "1"));
}

// A time deposit's transfers are only shown: F5 says so rather than nothing.
TEST_F(BankTransfer, ATimeDepositSaysItsTransfersAreOnlyShown) {
  Rows("UPDATE TBLBNKHESSABIT SET HESAPTIPI = 1 WHERE KAVHESKODU = 'AKB-USD'");
  Incoming("AKB-USD");
  Key("F5");
  EXPECT_EQ(Answer(),
            "AKB-USD vadeli bir hesap: havale/EFT kayıtları burada yalnızca görüntülenir, kaydedilmez.");
  EXPECT_EQ(Value("SELECT COUNT(*) FROM TBLBNKLOGTRA WHERE KAVHESKODU = 'AKB-USD'"), "0");
}

// A new transfer after the account is chosen is numbered in the plain series of digits; a prefix typed into
// Referans No names the series, and the number becomes the next one of it: the demo's HVL transfers go on.
TEST_F(BankTransfer, APrefixTypedIntoTheReferenceGivesTheNextNumberOfItsSeries) {
  const QString last = Value("SELECT MAX(REFERANSNO) FROM TBLBNKLOGTRA WHERE REFERANSNO LIKE 'HVL%'");
  ASSERT_TRUE(last.startsWith("HVL")) << last.toStdString();
  const QString next = QString("HVL%1").arg(last.mid(3).toLongLong() + 1, 12, 10, QChar('0'));
  Incoming("AKB-TL");
  EXPECT_EQ(Copy("ctrl+a"), "000000000000001");
  Retype("HVL");
  Key("Tab");
  Settle();
  EXPECT_EQ(Copy("ctrl+a"), next);
}
