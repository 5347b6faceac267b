/*
 * Tests SatisBaglantisiSec, which shows the open agreements of an account in a list and copies the
 * chosen one into a TBaglantiYapi. The call does not return while the list is open, so a test
 * first registers with ExpectDialog what is to be done in it. The handler then picks a row,
 * confirms or cancels, and the return value says whether the agreement may be used.
 */
#include "stock/agreements/agreement_selection.h"
#include "controls/grids/string_grid.h"
#include "tests/support/company_test.h"
#include "tests/support/screen_driver.h"

namespace {

using testing::ElementsAre;

// S1 is a sub-code of the main account C1.
class AgreementSelection : public CompanyTest {
 protected:
  AgreementSelection() {
    company.Account("C1").Account("S1").Account("C2");
    company.Insert("TBLCARIALTKOD", {{"CARI_KOD", "C1"}, {"CALTKOD", "S1"}, {"TIP", 2}});
  }

  void Agreement(int number, const char* account, const Cells& cells = {}) {
    Cells all{{"BAGLANTINO", number}, {"CARI_KOD", account}, {"TUTAR", 1000}, {"ACIKLAMA", "B"}};
    all.insert(all.end(), cells.begin(), cells.end());
    company.Insert("TBLBAGLANTI", all);
  }

  // Picks the row of the list that holds the agreement.
  static void Pick(ScreenDriver& list, int number) {
    auto& grid = list.Get<TStrGrid>("BaglantiListesi");
    // Data rows start below the headings, and column 1 holds the number as text. If no row
    // matches, the double click falls on the row that was already selected.
    for (int row = grid.DataRowStart(); row < grid.RowCount(); ++row)
      if (grid.GetKavCells(1, row) == QString::number(number)) grid.SetRow(row);
    grid.DblClick();
  }
};

TEST_F(AgreementSelection, OffersTheAgreementsOfTheAccountAndOfItsMainAccount) {
  Agreement(1, "C1", {{"PROJE_KODU", "P1"}});
  Agreement(2, "S1");
  Agreement(3, "C2");
  Agreement(4, "C1", {{"STATUS", "K"}});
  // Asked for S1, the list holds 1 from its main account C1 and 2 of its own; 3 belongs to another
  // account and 4 is left out for its STATUS K.
  ExpectDialog([](ScreenDriver& list) {
    auto& grid = list.Get<TStrGrid>("BaglantiListesi");
    std::vector<QString> numbers;
    for (int row = grid.DataRowStart(); row < grid.RowCount(); ++row)
      numbers.push_back(grid.GetKavCells(1, row));
    EXPECT_THAT(numbers, ElementsAre("1", "2"));
    list.Click("Tamam");
    EXPECT_TRUE(list.IsOpen()) << "nothing was chosen";
    Pick(list, 1);
  });
  TBaglantiYapi agreement;
  EXPECT_TRUE(SatisBaglantisiSec("S1", true, agreement));
  EXPECT_THAT(messages, Showed(1, 2005));
  EXPECT_THAT(messages, ShowedText("Açık Bağlantı Tutarı :1.000,00"));
  EXPECT_EQ(agreement.BaglantiNo, 1);
  EXPECT_EQ(agreement.ProjeKodu, "P1");
  EXPECT_EQ(agreement.CariKod, "") << "C1 has no sub-code of kind 1";
}

TEST_F(AgreementSelection, RefusesWhenTheAgreementIsUsedUp) {
  Agreement(1, "C1", {{"TIPI", "S"}});
  // The credit of 1000 equals the agreement's amount, so nothing remains: the sales side is
  // refused, while the other side may go on with a notice.
  company.Insert("TBLCAHAR", {{"SUBE_KODU", 1}, {"CARI_KOD", "C1"}, {"ALACAK", 1000}, {"BAGLANTI_NO", 1}});
  for (const bool sales_side : {true, false}) {
    ExpectDialog([](ScreenDriver& list) { Pick(list, 1); });
    TBaglantiYapi agreement;
    EXPECT_EQ(SatisBaglantisiSec("C1", sales_side, agreement), !sales_side);
  }
  EXPECT_THAT(messages, ShowedText("BAĞLANTI TUTARI AŞILDI"));
  EXPECT_THAT(messages, ShowedText("İade Girişi Yapılabilir !.."));
}

TEST_F(AgreementSelection, RefusesAPurchaseAgainstACreditSurplus) {
  Agreement(1, "C1", {{"TIPI", "S"}, {"ALISHESAPKODU", "320"}, {"CHBAKKONTROL1", "E"}});
  Agreement(2, "C2", {{"TIPI", "A"}, {"ALISHESAPKODU", "320"}, {"CHBAKKONTROL1", "E"}});
  // Both accounts have 500 credit against 200 debit, a surplus of 300. It blocks agreement 1,
  // whose TIPI is S, and not agreement 2, whose TIPI is A.
  for (const char* account : {"C1", "C2"})
    company.Insert("TBLCAHAR", {{"SUBE_KODU", 1},
                                {"CARI_KOD", account},
                                {"ALACAK", 500},
                                {"BORC", 200},
                                {"BAGLANTI_NO", QString(account) == "C1" ? 1 : 2}});

  ExpectDialog([](ScreenDriver& list) { Pick(list, 1); });
  TBaglantiYapi agreement;
  EXPECT_FALSE(SatisBaglantisiSec("C1", false, agreement));
  EXPECT_THAT(messages, Showed(1, 2007));

  ExpectDialog([](ScreenDriver& list) { Pick(list, 2); });
  EXPECT_TRUE(SatisBaglantisiSec("C2", false, agreement)) << "a purchase agreement is not checked";
  EXPECT_EQ(agreement.CariKod, "C2");
  EXPECT_TRUE(agreement.YeniYon);
}

TEST_F(AgreementSelection, EmptiesTheAgreementWhenCancelled) {
  Agreement(1, "C1");
  ExpectDialog([](ScreenDriver& list) { list.Click("Iptal"); });
  // The fields start filled, so the 0 afterwards shows that cancelling emptied them.
  TBaglantiYapi agreement{.CariKod = "C1", .BaglantiNo = 9};
  EXPECT_FALSE(SatisBaglantisiSec("C1", true, agreement));
  EXPECT_EQ(agreement.BaglantiNo, 0);
  EXPECT_FALSE(SatisBaglantisiSec("C2", true, agreement)) << "no agreement, no list";
}

}  // namespace
