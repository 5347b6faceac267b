#include "tests/walk/movements.h"

// What a clerk types that would be stored wrong, or would give nothing without a word, is refused and said.
class Refusals : public MovementsDesktop {};

// Stock movements (18): a price below zero is refused at the save.
TEST_F(Refusals, ANegativePriceIsNotStored) {
  SignIn();
  OpenMovements("BAK-001");
  ASSERT_NO_FATAL_FAILURE(StartRow("WALK-N"));
  Key("Tab");
  Type("1");
  Key("Tab");
  Type("5");
  Key("Tab");
  Key("minus");
  Type("10");
  Key("F5");
  EXPECT_EQ(Answer(), "Fiyat sıfırdan küçük olamaz.");
  EXPECT_EQ(Value("SELECT COUNT(*) FROM TBLSTHAR WHERE FISNO = 'WALK-N'"), "0");
}

// The movement listing (158) over a range that ends before it starts says so instead of an empty report.
TEST_F(Refusals, AReportOverARangeThatEndsBeforeItStartsSaysSo) {
  SignIn({"open", "158"});
  Settle();
  Type("31122027");  // the first date has the focus
  Key("Tab");
  Type("01012027");
  Key("alt+r");  // Rapor
  EXPECT_EQ(Answer(), "Başlangıç tarihi bitiş tarihinden sonra olamaz.");
  Settle();
  EXPECT_TRUE(ActiveTitle().startsWith("Stok Hareketleri Dökümü")) << ActiveTitle().toStdString();
}

// Group codes (22): a new group being typed is not replaced unasked by a stored one whose code is typed over
// it.
TEST_F(Refusals, ANewGroupIsNotReplacedUnaskedByAStoredCode) {
  SignIn({"open", "22"});
  Settle();
  Key("Tab");  // from the list to the code
  Type("WALK");
  Key("Tab");
  Type("Yürüyüş");
  Key("shift+Tab");
  Retype("YAG");
  Key("Tab");
  EXPECT_EQ(Answer("alt+h"), "Kaydedilmemiş değişiklikler kaybolacak. Yine de devam edilsin mi?");
  Settle();
  Screenshot("refusals_22");  // the new group again, its code put back
  Key("F5");
  EXPECT_TRUE(WaitForValue("SELECT GRUP_ISIM FROM TBLSTGRUP WHERE GRUP_KOD = 'WALK'", "Yürüyüş"));
  EXPECT_EQ(Value("SELECT GRUP_ISIM FROM TBLSTGRUP WHERE GRUP_KOD = 'YAG'"), "Yağ ve Sos");
}

// The cost-of-goods-sold voucher (324) over a month without sales says that it wrote no voucher.
TEST_F(Refusals, ACostOfGoodsSoldRunWithoutCostsSaysItWroteNoVoucher) {
  SignIn({"open", "324"});
  Settle();
  Type("01062027");  // the start has the focus
  Key("Tab");
  Type("30062027");
  Key("alt+r");  // Rapor
  EXPECT_EQ(Answer(), "Bu tarih aralığında maliyeti aktarılacak hareket yok; fiş yazılmadı.");
  EXPECT_EQ(Value("SELECT COUNT(*) FROM TBLMUHAGEC WHERE ENTEGREFKEY LIKE '%SAT.MAL.MAL.%'"), "0");
}
