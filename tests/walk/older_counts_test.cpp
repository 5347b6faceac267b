#include "tests/walk/desktop.h"

// The older counting of the second company (DEMO_UFRS), whose warehouses stop negative balances: the count
// entry (80) and the posting of its differences (86), by keys.
class OlderCounts : public Desktop {
 protected:
  void SetUp() override {
    Desktop::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    UseCompany("DEMO_UFRS");
    SignIn();
  }

  // On 80, from the count date to the row's stock code, past the header and its defaults.
  void ToTheStock() {
    Open("80");
    Retype("01012027");
    Key("Tab Tab Tab Tab Tab Tab");
  }
  // The stock, its warehouse and, past the project, the quantity.
  void TypeRow(const QString& stock, const QString& quantity) {
    Type(stock);
    Key("Tab");
    Retype("1");
    Key("Tab Tab ctrl+a");
    if (quantity.startsWith('-')) Key("minus");
    Type(quantity.mid(quantity.startsWith('-') ? 1 : 0));
  }
};

// A count below zero is refused and said; nothing is stored.
TEST_F(OlderCounts, ACountBelowZeroIsRefused) {
  ToTheStock();
  TypeRow("BAK-002", "-999");
  Key("F5");
  EXPECT_EQ(Answer(), "Miktar sıfırdan küçük olamaz.");
  EXPECT_EQ(Value("SELECT COUNT(*) FROM TBLSAYIM WHERE MIKTAR < 0"), "0");
}

// After F5 the next stock code goes into Stok Kodu, not into the quantity of the row just saved.
TEST_F(OlderCounts, AfterASaveTheNextCodeGoesIntoStokKodu) {
  ToTheStock();
  TypeRow("BAK-005", "40");
  Key("F5");
  ASSERT_TRUE(WaitForValue("SELECT MIKTAR FROM TBLSAYIM WHERE STOK_KODU = 'BAK-005'", "40.00000000"));
  Settle();
  Type("BAK-006");
  EXPECT_EQ(Copy("ctrl+a"), "BAK-006");
  Screenshot("older_counts_after_save");
}

// 86 ends by saying that it wrote the differences, and names the stock whose surplus it left out while
// "(-)ler Giriş İşlensin" is off.
TEST_F(OlderCounts, PostingTheDifferencesSaysWhatItDidAndNamesTheSurplus) {
  // BAK-005 counted far above its balance in warehouse 1.
  Rows(
      "INSERT INTO TBLSAYIM (SUBE_KODU, TARIH, STOK_KODU, DEPO_KODU, CEVRIM, MIKTAR, KAYITYAPANKUL, "
      "KAYITTARIHI) VALUES (1, '2027-01-01', 'BAK-005', 1, 0, 5000, 'ADMIN', '2027-01-01')");
  Open("86");
  Screenshot("older_counts_86");
  Retype("01012027");  // the count date has the focus
  Key("Tab");
  Retype("1");
  Key("Tab");
  Retype("2");
  Key("alt+t");
  const QString said = Answer("Return", 60000);
  EXPECT_TRUE(said.startsWith("Sayım farkları hareketlere işlendi.")) << said.toStdString();
  EXPECT_TRUE(said.contains("1 satırda sayılan, kayıtlı bakiyeden fazla (BAK-005)")) << said.toStdString();
  EXPECT_EQ(Value("SELECT COUNT(*) FROM TBLSTHAR WHERE STOK_KODU = 'BAK-002' AND DEPO_KODU = 1 AND "
                  "STHAR_HTUR = 'A' AND STHAR_GCKOD = 'C' AND STHAR_GCMIK = 126"),
            "1");
}
