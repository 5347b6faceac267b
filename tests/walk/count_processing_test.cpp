#include "tests/walk/desktop.h"

// The demo's year-end count, processed on 361 by keys, with a surplus beside its shortages while "Negatif
// Stoklar Giriş İşlensin" is off.
class CountProcessing : public Desktop {};

TEST_F(CountProcessing, ASurplusThatIsNotReceivedIsNamedWithItsStock) {
  Rows("UPDATE TBLSAYIMISLEM SET NEGATIF_STOK = 'H' WHERE ISLEM_NO = '000000000000001'");
  // BAK-004 counted far above its balance in warehouse 1.
  Rows(
      "INSERT INTO TBLSAYIM (SUBE_KODU, SAYIM_KODU, SAYIM_ACIKLAMA, TARIH, PERSONEL_ID, STOK_KODU, "
      "DEPO_KODU, "
      "CEVRIM, MIKTAR, KAYITYAPANKUL, KAYITTARIHI) SELECT 1, SAYIM_KODU, SAYIM_ACIKLAMA, TARIH, PERSONEL_ID, "
      "'BAK-004', 1, 0, 5000, 'ADMIN', TARIH FROM TBLSAYIM WHERE SAYIM_KODU = '000000000000001' AND "
      "STOK_KODU = "
      "'BAK-002'");
  SignIn({"open", "361"});
  Type("000000000000001");
  Key("Tab");
  Settle();
  Key("alt+e");  // Sayım İşle
  const QString said = Message();
  EXPECT_TRUE(said.startsWith("Sayım işlendi.")) << said.toStdString();
  EXPECT_TRUE(said.contains("1 satırda sayılan, kayıtlı bakiyeden fazla")) << said.toStdString();
  EXPECT_TRUE(said.contains("Fazlası işlenmeyen stoklar: BAK-004")) << said.toStdString();
  // The shortages are written, the surplus is not.
  EXPECT_EQ(
      Value("SELECT COUNT(*) FROM TBLSTHAR WHERE STHAR_ACIKLAMA = 'Yıl sonu sayım farkı' AND STOK_KODU IN "
            "('BAK-001', 'BAK-002', 'BAK-003') AND STHAR_GCKOD = 'C'"),
      "3");
  EXPECT_EQ(
      Value("SELECT COUNT(*) FROM TBLSTHAR WHERE STHAR_ACIKLAMA = 'Yıl sonu sayım farkı' AND STOK_KODU = "
            "'BAK-004'"),
      "0");
}

// From the entry (360), Sayım İşleme by its Alt key opens the processing of the count on the screen.
TEST_F(CountProcessing, TheEntryOpensTheProcessingOfItsCount) {
  SignIn({"open", "360"});
  Key("shift+Tab shift+Tab");  // from Sayım Tarihi back past Sayım Açıklama to Sayım Kodu
  Retype("000000000000001");
  Key("Tab");
  Settle();
  Key("alt+e");  // Sayım İşl&eme
  EXPECT_TRUE(WaitForWindow("Sayım İşleme", true)) << ActiveTitle().toStdString();
  Screenshot("count_entry_to_processing");
}
