#include "tests/walk/desktop.h"

// `kavrel document deliver` on the demo's order SIP2026000041 (29.12.2026), which makes a sales invoice of
// what is open on it. The demo keeps no accounting integration.
class DocumentCommands : public Desktop {
 protected:
  QStringList Deliver(const QString& number) const {
    return {"--language",    "tr",     "document", "deliver",      "--kind", "6", "--number",
            "SIP2026000041", "--into", "1",        "--new-number", number};
  }
};

// A delivery dated before the order is refused in words, and nothing is stored.
TEST_F(DocumentCommands, ADeliveryBeforeItsOrderIsRefused) {
  const QString said = Command(Deliver("SATV5000000002") << "--date" << "2025-06-01", 1);
  EXPECT_TRUE(
      said.contains("Yeni belgenin tarihi (01.06.2025), kaynağı olan belgenin tarihinden (29.12.2026) "
                    "önce olamaz."))
      << said.toStdString();
  EXPECT_EQ(Value("SELECT COUNT(*) FROM TBLSTHAR WHERE STHAR_TARIH < '2026-01-01' AND FISNO LIKE '%SATV5%'"),
            "0");
  EXPECT_EQ(Value("SELECT COUNT(*) FROM TBLFATUIRS WHERE FATIRS_NO LIKE '%SATV5%'"), "0");
}

// The steps listed are the steps done: with no accounting integration no voucher is made, nor said to be.
TEST_F(DocumentCommands, NoVoucherIsListedWhereNoneIsMade) {
  const QString said = Command(Deliver("SATV5000000001"));
  EXPECT_TRUE(said.contains("olarak kaydedildi.")) << said.toStdString();
  EXPECT_FALSE(said.contains("Muhasebe fişi oluşturuldu.")) << said.toStdString();
}
