/*
 * Checks the small prompts around paper entry and the exchange rate difference. The prompts hand
 * their results back through reference arguments, and those with a cancel button also return
 * whether the user confirmed. The scripts try a refused value first where the form validates, then
 * correct it in the same open dialog. The rate tests need no dialog and rely on the yen rate and
 * the cheque from the fixture.
 */
#include "finance/papers/paper_prompts.h"

#include "finance/papers/paper_kinds.h"

#include "platform/base/date_time.h"
#include "tests/support/company_test.h"
#include "tests/support/screen_driver.h"

namespace {

using testing::ElementsAre;

constexpr int kCheques = 9;

class PaperPrompts : public CompanyTest {
 protected:
  PaperPrompts() {
    company.Insert("KAVREL..KUR", {{"SIRA", 20}, {"ISIM", "Yen"}, {"BIRIM", 100}})
        .Insert("KAVREL..YTLDOVIZ",
                {{"SIRA", 20}, {"TARIH", "2027-01-01"}, {"DOV_ALIS", 3000}, {"DOV_SATIS", 3100}})
        .Insert("TBLMCEK", {{"SUBE_KODU", 1},
                            {"SC_NO", "A00000000000001"},
                            {"TUTAR", 2000},
                            {"DOVTIP", 20},
                            {"DOVTUT", 100}});
  }

  // The kind picks the rate: 1 takes the buying rate and 2 the selling rate. Unless write is set,
  // the call leaves the cheque's row alone.
  static double Difference(double local, double currency_amount, bool write = false, int kind = 1) {
    int currency = 20;
    double difference = 0;
    KurFarkiHesapla("A00000000000001", currency, difference, local, currency_amount, "MCEK", write, false,
                    EncodeDate(2027, 1, 1), kind);
    return difference;
  }
};

TEST_F(PaperPrompts, TheRateDifferenceIsTheCurrencyAmountAtTheDaysRateLessTheLocalAmount) {
  EXPECT_DOUBLE_EQ(Difference(2000, 100), 1000);  // 100 at 30 for one
  // At the selling rate 100 yen are worth 3100, and less the local 2000 that leaves 1100.
  EXPECT_DOUBLE_EQ(Difference(2000, 100, false, 2), 1100);
  EXPECT_DOUBLE_EQ(Difference(2999.92, 100), 0);  // 0.08
  EXPECT_DOUBLE_EQ(Difference(3000.1, 100), 0);   // -0.1
  // Differences of up to a tenth, in either direction, count as zero, while 0.11 is kept. The
  // comparison is approximate because the subtraction is not exact in binary.
  EXPECT_NEAR(Difference(2999.89, 100), 0.11, 1e-9);
  int currency = 21;
  // Starts at 5 to show that a currency without a rate resets the difference to 0 and does not
  // leave the old value.
  double difference = 5;
  KurFarkiHesapla("A00000000000001", currency, difference, 2000, 100, "MCEK", false, false,
                  EncodeDate(2027, 1, 1), 1);
  EXPECT_EQ(difference, 0);  // no rate

  Difference(2000, 100, true);
  EXPECT_THAT(company.Rows("SELECT KURFARKI, DOVTIP, UPDATE_KODU FROM TBLMCEK"), ElementsAre("1000|20|X"));
}

TEST_F(PaperPrompts, ABulkEntryNeedsACountAndADayThatFitsItsKind) {
  ExpectDialog([](ScreenDriver& dialog) {
    dialog.Fill({{"neAdet", 0}, {"neGun", 5}});
    dialog.Click("OkBtn");
    EXPECT_EQ(dialog.Focused(), "neAdet");
    // With rgVadeTip 1 the number is a day of the month, so 32 is refused and 31 is accepted
    // further down.
    dialog.Fill({{"neAdet", 3}, {"rgVadeTip", 1}, {"neGun", 32}});
    dialog.Click("OkBtn");
    EXPECT_EQ(dialog.Focused(), "neGun");
    dialog.Focus("neGun");
    // Two backspaces clear the 32 left by the refused attempt. Real keystrokes are used so that
    // the length limit acts on the typing.
    dialog.Press(Qt::Key_End);
    dialog.Press(Qt::Key_Backspace);
    dialog.Press(Qt::Key_Backspace);
    dialog.Type("3145");
    EXPECT_EQ(dialog.Text("neGun"), "314") << "days take three digits";
    dialog.Fill("neGun", 31);
    dialog.Click("OkBtn");
  });
  BulkEntry entry;
  ASSERT_TRUE(TopluCSGir(kCheques, 3, entry));
  EXPECT_EQ(entry.count, 3);
  EXPECT_EQ(entry.days, 31);
  EXPECT_EQ(entry.kind, 1);
}

TEST_F(PaperPrompts, AProjectCodeMustBeAProjectOfTheCompany) {
  company.Insert("TBLPROJE", {{"PROJE_KODU", "P1"}, {"TUR", "M"}});
  ExpectDialog([](ScreenDriver& dialog) {
    dialog.Fill("ProjeKodu", "P9");
    dialog.Click("OkBtn");
    EXPECT_TRUE(dialog.IsOpen());
    dialog.Fill("ProjeKodu", "P1");
    dialog.Click("OkBtn");
  });
  QString project;
  EXPECT_TRUE(ProjeKoduOku(project));
  EXPECT_EQ(project, "P1");

  ExpectDialog([](ScreenDriver& dialog) { dialog.Click("CancelBtn"); });
  // The variable still holds P1 from the first call, so the empty text shows that cancelling
  // clears it.
  EXPECT_FALSE(ProjeKoduOku(project));
  EXPECT_EQ(project, "");
}

TEST_F(PaperPrompts, TheDescriptionComesBackWhenTheFocusLeavesIt) {
  ExpectDialog([](ScreenDriver& dialog) {
    dialog.Fill("HAcik", "Mart çekleri");
    // No button is pressed: leaving the field is what ends the dialog and returns the text.
    dialog.Press(Qt::Key_Tab);
  });
  QString description = "Müşteri çeki";
  HareketAciklamaOku(description);
  EXPECT_EQ(description, "Mart çekleri");
}

TEST_F(PaperPrompts, ANewEntryDateMustBeADate) {
  ExpectDialog([](ScreenDriver& dialog) {
    EXPECT_EQ(dialog.Text("EskiTarih"), DateTimeToStr(EncodeDate(2027, 1, 1)));
    dialog.Fill("YeniTarih", "05.01.2027");
    dialog.Click("OkBtn");
  });
  TDateTime date = 0;
  EXPECT_TRUE(GirisTarihDegistir(kCheques, date, false, EncodeDate(2027, 1, 1)));
  EXPECT_EQ(date, EncodeDate(2027, 1, 5));
}

// The company's own notes and cheques have the texts of the customers' papers: the dialog speaks, it does not
// show numbers.
TEST_F(PaperPrompts, TheOwnPapersDateDialogIsTitledAndCaptioned) {
  for (const int kind : {kOwnNotes, kOwnCheques}) {
    ExpectDialog([](ScreenDriver& dialog) {
      EXPECT_EQ(dialog.Form<QWidget>().windowTitle(), QString::fromUtf8("Giriş Tarihi Değişikliği"));
      dialog.Click("CancelBtn");
    });
    TDateTime date = 0;
    // Cancelling returns false, and the kind is printed so that a failure tells which of the two
    // papers caused it.
    EXPECT_FALSE(GirisTarihDegistir(kind, date, false, EncodeDate(2027, 1, 1))) << kind;
  }
}

}  // namespace
