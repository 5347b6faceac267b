#include "core/baselib/messages.h"
#include "core/modules/module_object.h"
#include "tests/support/company_test.h"
#include "tests/support/movements.h"
#include "tests/support/screen_driver.h"
#include "tests/support/stock_cards.h"

namespace {

using testing::ElementsAre;

constexpr int kDiscounting = 345;

// A monthly rate of 2 % is the dollar's rate on 31 March. A sold 3 at 104.04 on 60 days; B 1 at 50 on 20
// days, which is not above the 30 days from which movements are discounted.
class TfrsDiscounting : public CompanyTest {
 protected:
  TfrsDiscounting() {
    company.Set("TBLMUHAPRM",
                {{"DOVIZLI_MUHASEBE", "U"}, {"AYLIKYILLIK", "A"}, {"ORANDOVTIP", 1}, {"MINGUN", 30}});
    company.Execute("INSERT INTO YTLDOVIZ (SIRA, TARIH, DOV_ALIS, DOV_SATIS) VALUES (1, '2026-03-31', 2, 2)");
    GV().Doviz_Cevrim = 1;
    GV().Firma_Dov_Tipi = 1;  // the books are kept in dollars
    AddWarehouse(company, 1);
    AddStock(company, "A");
    AddStock(company, "B");
    a_ = AddIssue(
        company, "A", 1, 3,
        {{"STHAR_TARIH", "2026-03-10"}, {"STHAR_NF", 104.04}, {"STHAR_ODEGUN", 60}, {"STHAR_FTIRSIP", "1"}});
    AddIssue(company, "B", 1, 1, {{"STHAR_TARIH", "2026-03-11"}, {"STHAR_NF", 50}, {"STHAR_ODEGUN", 20}});
  }

  void InDialog(const std::function<void(ScreenDriver&)>& act) {
    ExpectDialog([&](ScreenDriver& dialog) {
      dialog.Fill({{"YilKodu", 2026}, {"Ay", "03"}});
      act(dialog);
      dialog.Close();
    });
    company.RunProgram(kDiscounting);
  }

  int a_ = 0;
};

TEST_F(TfrsDiscounting, SeparatesTheTermPartAndWritesTheCashPriceOfTheChosenMovements) {
  messages.AnswerEveryQuestion(maYes);
  InDialog([](ScreenDriver& dialog) {
    dialog.Click("TabloyuGuncelle");
    dialog.Click("HepsiIslensin");
    dialog.Click("KayitlariYap");
  });
  EXPECT_THAT(company.Rows("SELECT BELGE_TIPI, TUTAR, VADETUTAR, STOK_KODU, ISLE FROM TBLUFRSSTOKVADE"),
              ElementsAre("Satış Faturası|312.12|12.12|A|E"));
  EXPECT_EQ(company.Number(QString("SELECT FIRMA_DOVTUT FROM TBLSTHAR WHERE INCKEYNO = %1").arg(a_)), 100);
}

TEST_F(TfrsDiscounting, ComputingAgainRestoresThePricesAndResetsTheChoices) {
  messages.AnswerEveryQuestion(maYes);
  InDialog([](ScreenDriver& dialog) {
    dialog.Click("TabloyuGuncelle");
    dialog.Click("HepsiIslensin");
    dialog.Click("KayitlariYap");
    dialog.Click("TabloyuGuncelle");
  });
  EXPECT_THAT(company.Rows("SELECT ISLE FROM TBLUFRSSTOKVADE"), ElementsAre("H"));
  EXPECT_EQ(company.Number(QString("SELECT FIRMA_DOVTUT FROM TBLSTHAR WHERE INCKEYNO = %1").arg(a_)), 104.04);
}

// With four decimals of amount the cash price is written with all four, not as the grid shows it.
TEST_F(TfrsDiscounting, TheCashPriceKeepsTheDecimalsOfTheAmounts) {
  company.Execute(
      "UPDATE TBLONDALIK SET TUTAR = 4 WHERE KULLANICI_NO = -1 AND MODUL_NO = -1 AND PROGRAM_NO = -1");
  company.SignIn("ADMIN");
  AddStock(company, "C");
  const int c = AddIssue(
      company, "C", 1, 1,
      {{"STHAR_TARIH", "2026-03-12"}, {"STHAR_NF", 100}, {"STHAR_ODEGUN", 45}, {"STHAR_FTIRSIP", "1"}});
  messages.AnswerEveryQuestion(maYes);
  InDialog([](ScreenDriver& dialog) {
    dialog.Click("TabloyuGuncelle");
    dialog.Click("HepsiIslensin");
    dialog.Click("KayitlariYap");
  });
  // 100 on 45 days at 2 % a month: 100 / 1.02^1.5 = 97.0733.
  EXPECT_DOUBLE_EQ(company.Number(QString("SELECT FIRMA_DOVTUT FROM TBLSTHAR WHERE INCKEYNO = %1").arg(c)),
                   97.0733);
  EXPECT_DOUBLE_EQ(company.Number("SELECT VADETUTAR FROM TBLUFRSSTOKVADE WHERE STOK_KODU = 'C'"), 2.9267);
}

// Choices changed and then closed without "Sakla ve Çık" are asked about and kept on Yes.
TEST_F(TfrsDiscounting, ClosingAsksToKeepTheChangedChoices) {
  messages.AnswerEveryQuestion(maYes);
  InDialog([this](ScreenDriver& dialog) {
    dialog.Click("TabloyuGuncelle");
    dialog.Click("HepsiIslensin");
    messages.Clear();
  });
  EXPECT_THAT(messages, Showed(kStock, 2676));
  EXPECT_THAT(company.Rows("SELECT ISLE FROM TBLUFRSSTOKVADE"), ElementsAre("E"));
}

}  // namespace
