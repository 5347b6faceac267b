/*
 * Tests the choice of a trade agreement for an account through SatisBaglantisiSec, with the real
 * list dialog over company tables. Each test inserts agreements, registers with ExpectDialog what
 * the user does in the list, and then makes the call, since the dialog is answered while the call
 * runs. The answer comes back as the result, the filled TBaglantiYapi and, when a document is
 * passed, its header. Without a document the texts for the user land in messages; with one they
 * appear in a second dialog, which needs its own ExpectDialog after that of the list.
 */
#include "agreement_selection/agreement_selection.h"
#include "controls/dialogs/error_list.h"
#include "controls/grids/string_grid.h"
#include "platform/base/date_time.h"
#include "tests/support/company_test.h"
#include "tests/support/screen_driver.h"
#include "trade/engine/document.h"

namespace {

using testing::ElementsAre;

// S1 is a sub-code of the main account C1.
class AgreementSelection : public CompanyTest {
 protected:
  // S1 is tied to C1 with TIP 2, and the first test relies on this: it expects CariKod to stay
  // empty because no sub-code of kind 1 exists.
  AgreementSelection() {
    company.Account("C1").Account("S1").Account("C2");
    company.Insert("TBLCARIALTKOD", {{"CARI_KOD", "C1"}, {"CALTKOD", "S1"}, {"TIP", 2}});
  }

  // The extra cells are appended to the four defaults and replace none of them, so a test should
  // name only other columns here. The open amount therefore starts at 1000 in these tests.
  void Agreement(int number, const char* account, const Cells& cells = {}) {
    Cells all{{"BAGLANTINO", number}, {"CARI_KOD", account}, {"TUTAR", 1000}, {"ACIKLAMA", "B"}};
    all.insert(all.end(), cells.begin(), cells.end());
    company.Insert("TBLBAGLANTI", all);
  }

  // Picks the row of the list that holds the agreement.
  static void Pick(ScreenDriver& list, int number) {
    // Column 1 holds the agreement number. The loop does not report a number that is missing: the
    // double click would then choose whichever row had the focus.
    auto& grid = list.Get<TStrGrid>("BaglantiListesi");
    for (int row = grid.DataRowStart(); row < grid.RowCount(); ++row)
      if (grid.GetKavCells(1, row) == QString::number(number)) grid.SetRow(row);
    grid.DblClick();
  }
};

TEST_F(AgreementSelection, OffersTheAgreementsOfTheAccountAndOfItsMainAccount) {
  // Asked for S1, the list should hold 1 (main account) and 2 (the account itself). Agreement 3
  // belongs to an unrelated account, and 4 is on C1 but has STATUS K, so both stay out.
  Agreement(1, "C1", {{"PROJE_KODU", "P1"}});
  Agreement(2, "S1");
  Agreement(3, "C2");
  Agreement(4, "C1", {{"STATUS", "K"}});
  ExpectDialog([](ScreenDriver& list) {
    auto& grid = list.Get<TStrGrid>("BaglantiListesi");
    std::vector<QString> numbers;
    for (int row = grid.DataRowStart(); row < grid.RowCount(); ++row)
      numbers.push_back(grid.GetKavCells(1, row));
    EXPECT_THAT(numbers, ElementsAre("1", "2"));
    // The OK button without a chosen row must leave the list open; only the double click in Pick
    // then ends it.
    list.Click("Tamam");
    EXPECT_TRUE(list.IsOpen()) << "nothing was chosen";
    Pick(list, 1);
  });
  TBaglantiYapi agreement;
  EXPECT_TRUE(SatisBaglantisiSec(nullptr, "S1", true, agreement));
  EXPECT_THAT(messages, Showed(1, 2005));
  // No movement is booked against agreement 1, so its whole TUTAR of 1000 is still open.
  EXPECT_THAT(messages, ShowedText("Açık Bağlantı Tutarı :1.000,00"));
  EXPECT_EQ(agreement.BaglantiNo, 1);
  EXPECT_EQ(agreement.ProjeKodu, "P1");
  EXPECT_EQ(agreement.CariKod, "") << "C1 has no sub-code of kind 1";
}

TEST_F(AgreementSelection, EnterChoosesTheRowWithTheFocus) {
  Agreement(1, "C1");
  Agreement(2, "S1", {{"PROJE_KODU", "P2"}});
  ExpectDialog([](ScreenDriver& list) {
    list.Focus("BaglantiListesi");
    // One step down goes from agreement 1 to agreement 2, so the result shows that Enter takes the
    // focused row and not simply the first.
    list.Press(Qt::Key_Down);
    list.Press(Qt::Key_Return);
  });
  TBaglantiYapi agreement;
  EXPECT_TRUE(SatisBaglantisiSec(nullptr, "S1", true, agreement));
  EXPECT_EQ(agreement.BaglantiNo, 2);
  EXPECT_EQ(agreement.ProjeKodu, "P2");
}

TEST_F(AgreementSelection, RefusesWhenTheAgreementIsUsedUp) {
  Agreement(1, "C1", {{"TIPI", "S"}});
  // A credit of 1000 against a TUTAR of 1000 leaves nothing open. For this agreement of TIPI S the
  // sales side is then refused, while the other side is accepted as a return.
  company.Insert("TBLCAHAR", {{"SUBE_KODU", 1}, {"CARI_KOD", "C1"}, {"ALACAK", 1000}, {"BAGLANTI_NO", 1}});
  for (const bool sales_side : {true, false}) {
    ExpectDialog([](ScreenDriver& list) { Pick(list, 1); });
    TBaglantiYapi agreement;
    EXPECT_EQ(SatisBaglantisiSec(nullptr, "C1", sales_side, agreement), !sales_side);
  }
  EXPECT_THAT(messages, ShowedText("BAĞLANTI TUTARI AŞILDI"));
  EXPECT_THAT(messages, ShowedText("İade Girişi Yapılabilir !.."));
}

TEST_F(AgreementSelection, RefusesAPurchaseAgainstACreditSurplus) {
  // Both agreements carry the same purchase account and the same control flag; they differ in
  // TIPI, S against A, which is what the two calls compare.
  Agreement(1, "C1", {{"TIPI", "S"}, {"ALISHESAPKODU", "320"}, {"CHBAKKONTROL1", "E"}});
  Agreement(2, "C2", {{"TIPI", "A"}, {"ALISHESAPKODU", "320"}, {"CHBAKKONTROL1", "E"}});
  // Each account gets a credit of 500 and a debit of 200, a surplus of 300, booked on its own
  // agreement: C1 on 1 and C2 on 2.
  for (const char* account : {"C1", "C2"})
    company.Insert("TBLCAHAR", {{"SUBE_KODU", 1},
                                {"CARI_KOD", account},
                                {"ALACAK", 500},
                                {"BORC", 200},
                                {"BAGLANTI_NO", QString(account) == "C1" ? 1 : 2}});

  ExpectDialog([](ScreenDriver& list) { Pick(list, 1); });
  TBaglantiYapi agreement;
  EXPECT_FALSE(SatisBaglantisiSec(nullptr, "C1", false, agreement));
  EXPECT_THAT(messages, Showed(1, 2007));

  ExpectDialog([](ScreenDriver& list) { Pick(list, 2); });
  EXPECT_TRUE(SatisBaglantisiSec(nullptr, "C2", false, agreement)) << "a purchase agreement is not checked";
  EXPECT_EQ(agreement.CariKod, "C2");
  EXPECT_TRUE(agreement.YeniYon);
}

TEST_F(AgreementSelection, EmptiesTheAgreementWhenCancelled) {
  Agreement(1, "C1");
  ExpectDialog([](ScreenDriver& list) { list.Click("Iptal"); });
  // The agreement starts with values in it, so that the zero afterwards proves that a cancel
  // clears what the caller passed in.
  TBaglantiYapi agreement{.CariKod = "C1", .BaglantiNo = 9};
  EXPECT_FALSE(SatisBaglantisiSec(nullptr, "C1", true, agreement));
  EXPECT_EQ(agreement.BaglantiNo, 0);
  // C2 has no agreement, so the call must answer false without opening a list; that is why no
  // ExpectDialog precedes it.
  EXPECT_FALSE(SatisBaglantisiSec(nullptr, "C2", true, agreement)) << "no agreement, no list";
}

// A trade document applies the agreement to its header; the information list tells the user.
TEST_F(AgreementSelection, WritesTheAgreementIntoTheHeaderOfADocument) {
  // Each optional cell has its own value, so that a field of the header filled from the wrong
  // column would show up below.
  Agreement(1, "C1",
            {{"TIPI", "A"},
             {"KOSUL_KOD", "K1"},
             {"KOSULTARIHI", "2026-03-01"},
             {"FIYATTARIHI", "2026-03-02"},
             {"LISTEFIATI", 2},
             {"ISKORANI", 5},
             {"PROJE_KODU", "P1"},
             {"PLASIYER_KODU", "PL"}});
  PARAM parameters;
  // The handler below expects K1 in column 6 of the list with this setting on.
  parameters.Kosul_Uygula = u'E';
  THataForm errors;
  TGnlFat document(&errors, parameters, afSFat);
  document.Ust.FtIrSip = afSFat;
  document.Ust.Cari.Kod = "C1";

  ExpectDialog([](ScreenDriver& list) {
    auto& grid = list.Get<TStrGrid>("BaglantiListesi");
    EXPECT_EQ(grid.GetKavCells(6, grid.DataRowStart()), "K1") << "the condition columns are shown";
    list.Screenshot("agreement_list");
    Pick(list, 1);
  });
  QString notice;
  // Handlers are registered in the order in which the dialogs open: the list first, then the note
  // with the open amount. The text is copied out because the dialog is gone by the time it is
  // compared.
  ExpectDialog([&](ScreenDriver& notes) {
    notice = notes.Text("memAciklama");
    notes.Click("TamamBtn");
  });
  TBaglantiYapi agreement;
  ASSERT_TRUE(SatisBaglantisiSec(&document, "C1", true, agreement));
  EXPECT_EQ(notice, "Açık Bağlantı Tutarı :1.000,00");
  const TUstBilgiler& header = document.Ust;
  EXPECT_EQ(header.BaglantiNo, 1);
  EXPECT_EQ(QString(header.KosulKodu), "K1");
  EXPECT_EQ(header.KosulTarihi, EncodeDate(2026, 3, 1));
  EXPECT_EQ(header.FiyatTarihi, EncodeDate(2026, 3, 2));
  EXPECT_EQ(header.Cari.LISTE_FIATI, 2);
  EXPECT_EQ(header.Cari.ISKONTO_ORANI, 5);
  EXPECT_EQ(QString(header.Proje_Kodu), "P1");
  EXPECT_EQ(QString(header.Pla_Kodu), "PL");
  // A sales document with an agreement of TIPI A that still has an open amount may take these four
  // invoice types; the return types are absent. The next test has the opposite case.
  EXPECT_EQ(header.BaglantiTipi, (TFatTipler{ftKapali, ftAcik, ftMuhtelIf, ftIhracat}));
}

// With nothing open, the document's side and the agreement's kind decide between a return and a refusal.
TEST_F(AgreementSelection, ADocumentWithNothingOpenTakesOnlyAReturn) {
  // DEVIRKAP uses up the whole TUTAR, 1000 of 1000, so the open amount is 0,00 before any movement
  // is booked.
  Agreement(1, "C1", {{"TIPI", "A"}, {"DEVIRKAP", 1000}});
  struct Case {
    TAltFat kind;
    bool accepted;
    QString notice;
  };
  for (const Case& test :
       {Case{afAFat, true, "İade Girişi Yapılabilir !.."},
        Case{afSFat, false, "Dikkat !... BAĞLANTI TUTARI AŞILDI.\nAçık Bağlantı Tutarı :0,00"}}) {
    THataForm errors;
    TGnlFat document(&errors, PARAM{}, test.kind);
    document.Ust.FtIrSip = test.kind;
    // The 9 stands for an earlier choice. An accepted agreement must replace it with 1, and a
    // refused one must reset it to 0 rather than leave it in the header.
    document.Ust.BaglantiNo = 9;
    ExpectDialog([](ScreenDriver& list) { Pick(list, 1); });
    QString notice;
    ExpectDialog([&](ScreenDriver& notes) {
      notice = notes.Text("memAciklama");
      notes.Click("TamamBtn");
    });
    TBaglantiYapi agreement;
    // The sales argument is true for both documents, so the different answers come from the kind
    // of the document: afAFat passes as a return and afSFat is refused.
    EXPECT_EQ(SatisBaglantisiSec(&document, "C1", true, agreement), test.accepted);
    EXPECT_EQ(notice, test.notice);
    EXPECT_EQ(document.Ust.BaglantiNo, test.accepted ? 1 : 0);
    if (test.accepted) EXPECT_EQ(document.Ust.BaglantiTipi, (TFatTipler{ftIade, ftZIade}));
  }
}

TEST_F(AgreementSelection, ACancelEmptiesTheAgreementOfTheDocument) {
  Agreement(1, "C1");
  THataForm errors;
  TGnlFat document(&errors, PARAM{}, afSFat);
  document.Ust.FtIrSip = afSFat;
  // Number, project and invoice types are filled beforehand, since an untouched header could not
  // show that the cancel emptied them.
  document.Ust.BaglantiNo = 9;
  document.Ust.Proje_Kodu = "P9";
  document.Ust.BaglantiTipi = {ftIade};
  ExpectDialog([](ScreenDriver& list) { list.Click("Iptal"); });
  TBaglantiYapi agreement;
  EXPECT_FALSE(SatisBaglantisiSec(&document, "C1", true, agreement));
  EXPECT_EQ(document.Ust.BaglantiNo, 0);
  EXPECT_EQ(QString(document.Ust.Proje_Kodu), "");
  EXPECT_TRUE(document.Ust.BaglantiTipi.Empty());
}

}  // namespace
