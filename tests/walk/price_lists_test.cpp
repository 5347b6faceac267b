#include "tests/walk/desktop.h"

// Stok Fiyat Listesi Tanımlama (354) on the demo's yearly sales list, by keys: its description changed on the
// first page and its prices on the price page, each saved by F5.
class PriceLists : public Desktop {
 protected:
  static constexpr const char* kList = "GENEL0000000001";

  // Types the list's code into the first field and leaves it, which loads the list.
  void OpenList() {
    Retype(kList);
    Key("Tab");
    Settle();
  }

  QString Description() const {
    return Value(
        QString("SELECT MAX(FIYATLISTEACIK) FROM TBLSTOKFIAT WHERE FIYATLISTEKODU = '%1'").arg(kList));
  }
};

TEST_F(PriceLists, AnExistingListIsChangedOnBothPagesAndSavedByF5) {
  SignIn({"open", "354"});
  ASSERT_TRUE(WaitForWindow("Stok Fiyat Listesi Tanımlama", true)) << ActiveTitle().toStdString();
  // Before the list is described, the price page is not reached by its button, and says so.
  Key("alt+g");
  EXPECT_EQ(Answer(), "\"Fiyat Girişi\" sayfasına önceki sayfalardan İleri ile gelinir.");

  OpenList();
  Retype("Kış listesi");  // Açıklama
  Key("F5");
  EXPECT_EQ(
      Answer(),
      "Listenin açıklaması, tarihleri ve fiyat grubu fiyat satırlarına yazıldı; sayfa yeni bir liste için "
      "açıldı.");
  EXPECT_EQ(Description(), "Kış listesi");

  // Again, through the branches and the stocks to the prices: the first row's price 1 retyped, then F5.
  OpenList();
  for (int step = 0; step < 3; ++step) {
    Key("alt+e");  // İleri
    Settle();
  }
  // From "Tümünü Seç" past the page's buttons into the grid, on to S.Fiyat1 of its first row.
  Key("Tab Tab Tab Tab Tab Tab");
  Settle();
  Screenshot("price_lists_grid");
  Key("Right Right Right Right Right Right Right");
  Type("77");
  Key("Return");
  Settle();
  Screenshot("price_lists_typed");
  Key("F5");
  EXPECT_EQ(Answer(), "İşlem tamamlandı.");
  EXPECT_EQ(
      Value(
          QString("SELECT COUNT(*) FROM TBLSTOKFIAT WHERE FIYATLISTEKODU = '%1' AND FIYAT1 = 77").arg(kList)),
      "1");
}
