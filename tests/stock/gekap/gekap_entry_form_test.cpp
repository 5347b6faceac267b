/*
 * Tests program 364, where GEKAP documents, their lines and the packaging under the lines are
 * entered on three tabs. Each tab depends on a saved record of the one before: the lines need a
 * document, the packaging needs a line. OpenOnLines brings a test to the second tab, and Lines
 * reads the stored lines for comparison. The last test opens the form the way the invoice screen
 * does, for one movement, where opening it is enough to save document and line.
 */
#include "stock/gekap/gekap_entry_form.h"
#include "core/baselib/messages.h"
#include "stock/gekap/gekap_items.h"
#include "tests/support/company_test.h"
#include "tests/support/gekap.h"
#include "tests/support/lookup_answers.h"
#include "tests/support/screen_driver.h"
#include "tests/support/stock_cards.h"

namespace {

using testing::ElementsAre;

constexpr int kEntry = 364;

class GekapEntry : public CompanyTest {
 protected:
  GekapEntry() {
    // A box holds 12 pieces; the fee is half a lira a piece.
    AddStock(company, "A", {{"STOKMEVZUAT", 5}, {"OLCU_BR2", "KOLI"}, {"PAYDA_1", 12}});
    AddStock(company, "P", {{"STOKMEVZUAT", 6}});
    // A second packaging stock with the same fee, needed to exchange the stock of a saved
    // packaging.
    AddStock(company, "Q", {{"STOKMEVZUAT", 6}});
    AddGekapFee(company, "G1", 50, {{"FIYATBIRIM", "KR"}, {"DAYANAK2", 1}});
    AddGekapFee(company, "G2", 3);
    MatchToGekap(company, "G1", "A");
    MatchToGekap(company, "G2", "P");
    MatchToGekap(company, "G2", "Q");
    company.Account("C1");
    AddInvoice(company, "F1", "C1");
    // The movement holds 24 pieces sold by the box, so the screen has to show 2 KOLI. Its key ties
    // the saved line to the invoice.
    movement_ = AddInvoiceLine(company, "F1", "C1", "A", 24, {{"OLCUBR", 2}});
  }

  // On the lines of the invoice's document.
  ScreenDriver OpenOnLines() {
    auto screen = Open(kEntry);
    screen.Fill({{"edtFatNo", "F1"}, {"edtCari", "C1"}});
    // Saving empties the fields, so Ctrl+Home fetches the document back before its lines can be
    // opened.
    screen.Save();
    screen.Press(Qt::Key_Home, Qt::ControlModifier);
    screen.Click("tsKalemler");
    return screen;
  }

  QStringList Lines() const {
    return company.Rows(
        "SELECT TIP, SIRA, STOK_KODU, DURUM, DAYANAK, MIKTAR, OLCU_BR, GEKAPTUTAR FROM TBLGEKAPKALEMLER "
        "ORDER BY INCKEYNO");
  }

  int movement_ = 0;
};

TEST_F(GekapEntry, ADocumentIsSavedOnlyForAnInvoiceOfItsType) {
  auto screen = Open(kEntry);
  EXPECT_FALSE(screen.IsVisible("tsKalemler"));
  screen.Fill("edtCari", "C1");
  screen.Save();
  EXPECT_EQ(screen.Focused(), "edtFatNo");
  // F1 exists, but not for this type, so the save has to leave the table empty.
  screen.Fill(
      {{"edtFatNo", "F1"}, {"cmbBelgeTipi", GetMessageText(3272)}, {"edtFatNo", "F1"}, {"edtCari", "C1"}});
  screen.Save();
  EXPECT_EQ(company.Count("TBLGEKAPBELGELER"), 0);
  // The invoice is another account's.
  company.Account("C2");
  screen.Fill({{"cmbBelgeTipi", GetMessageText(3271)}, {"edtFatNo", "F1"}, {"edtCari", "C2"}});
  screen.Save();
  EXPECT_EQ(company.Count("TBLGEKAPBELGELER"), 0);
  EXPECT_EQ(screen.Focused(), "edtFatNo");

  screen.Fill({{"cmbBelgeTipi", GetMessageText(3271)}, {"edtFatNo", "F1"}, {"edtCari", "C1"}});
  screen.Save();
  EXPECT_THAT(company.Rows("SELECT TIP, BELGENO, CARI_KODU FROM TBLGEKAPBELGELER"), ElementsAre("1|F1|C1"));
  EXPECT_EQ(screen.Text("edtFatNo"), "");
  // The key is pressed with the focus on a document field, so that it moves through the documents.
  // The tab for the lines appears once one is loaded.
  screen.Focus("edtCari");
  screen.Press(Qt::Key_Home, Qt::ControlModifier);
  EXPECT_TRUE(screen.IsVisible("tsKalemler"));
  EXPECT_EQ(screen.Text("edtFatNo"), "F1");
}

TEST_F(GekapEntry, AnInvoiceLineTakesItsQuantityInItsUnitOnce) {
  auto screen = OpenOnLines();
  // The second round picks the same invoice line. It has to come back as the line already saved,
  // which is why one row is expected at the end.
  for (int twice = 0; twice < 2; ++twice) {
    ChooseInLookup("1");
    screen.Click("btnKalemEkle");
    EXPECT_EQ(screen.Number("edtMiktar"), 2);
    EXPECT_EQ(screen.Text("cmbOlcuBr"), "KOLI");
    EXPECT_EQ(screen.Number("edtGSTutar"), 12);
    // The quantity belongs to the invoice and cannot be altered here, unlike that of a line added
    // by stock.
    EXPECT_FALSE(screen.IsEnabled("edtMiktar"));
    if (twice) screen.Screenshot("gekap_lines");
    screen.Save();
  }
  EXPECT_THAT(Lines(), ElementsAre("0|1|A|1|0|2|2|12"));
  EXPECT_EQ(company.Int("SELECT STHARINCKEYNO FROM TBLGEKAPKALEMLER"), movement_);
}

TEST_F(GekapEntry, AnExemptLineNeedsItsLegalBasisAndOwesNothing) {
  auto screen = OpenOnLines();
  ChooseInLookup("A");
  screen.Click("btnStokEkle");
  EXPECT_EQ(screen.Focused(), "edtMiktar");
  screen.Fill({{"edtMiktar", 10}, {"cmbDurum", GetMessageText(3286)}});
  screen.Save();
  // In this state the save stops until a legal basis is chosen. The line is then stored with state
  // 0, basis 2 and amount 0, though 10 pieces would cost 5.
  EXPECT_EQ(screen.Focused(), "cmbDayanak");
  screen.Fill("cmbDayanak", DayanakText(2));
  screen.Save();

  ChooseInLookup("A");
  screen.Click("btnStokEkle");
  screen.Fill({{"edtMiktar", 1250}, {"cmbDurum", GetMessageText(3287)}});
  // 1250 pieces at 0.5 are 625 while the line is liable. The next state, stored as 2, takes no
  // legal basis and brings the amount to 0.
  EXPECT_EQ(screen.Number("edtGSTutar"), 625);
  screen.Fill("cmbDurum", GetMessageText(3288));
  EXPECT_FALSE(screen.IsEnabled("cmbDayanak"));
  screen.Save();
  EXPECT_THAT(Lines(), ElementsAre("1|1|A|0|2|10|1|0", "1|2|A|2|0|1250|1|0"));
}

// The line number is never typed: its button is how a saved line is found again.
TEST_F(GekapEntry, ASavedLineIsFoundAgainThroughItsButton) {
  auto screen = OpenOnLines();
  ChooseInLookup("A");
  screen.Click("btnStokEkle");
  screen.Fill("edtMiktar", 4);
  screen.Save();
  EXPECT_EQ(screen.Text("edtStokKodu"), "");
  ASSERT_TRUE(screen.IsEnabled("RehberBtn1"));
  ChooseInLookup({});
  screen.Click("RehberBtn1");
  EXPECT_EQ(screen.Text("edtStokKodu"), "A");
  EXPECT_EQ(screen.Number("edtMiktar"), 4);
}

TEST_F(GekapEntry, PackagingHangsUnderASavedLineAndKeepsItsKey) {
  auto screen = OpenOnLines();
  ChooseInLookup("1");
  screen.Click("btnKalemEkle");
  // An unsaved line has no key for packaging to refer to, so the tab stays hidden until the save.
  EXPECT_FALSE(screen.IsVisible("tsAmbalaj"));
  screen.Save();
  screen.Press(Qt::Key_Home, Qt::ControlModifier);
  screen.Click("tsAmbalaj");
  EXPECT_EQ(screen.Text("edtStokKod2"), "A");
  // A has STOKMEVZUAT 5 and is refused as packaging; P and Q have 6.
  EXPECT_FALSE(screen.Fill("edtAmbalajKod", "A"));
  screen.Fill({{"edtAmbalajKod", "P"}, {"edtMiktar2", 2}, {"chkBirincil", true}});
  EXPECT_EQ(screen.Number("edtGSTutar2"), 6);
  screen.Screenshot("gekap_packaging");
  screen.Save();
  const int key = company.Int("SELECT INCKEYNO FROM TBLGEKAPAMBALAJ");

  screen.Press(Qt::Key_Home, Qt::ControlModifier);
  // Changing the stock of a saved packaging has to rewrite its row. The key read above stays the
  // same, the amount becomes 3 x 3 = 9, and the primary mark set for P does not pass on to Q.
  screen.Fill({{"edtAmbalajKod", "Q"}, {"edtMiktar2", 3}});
  screen.Save();
  EXPECT_THAT(
      company.Rows("SELECT INCKEYNO, STOK_KODU, MIKTAR, AMBALAJTUTAR, BIRINCILAMBALAJ FROM TBLGEKAPAMBALAJ"),
      ElementsAre(QString("%1|Q|3|9|H").arg(key)));
  // The document total is 9, not 15, so the amount of the replaced packaging is no longer counted.
  EXPECT_EQ(company.Number("SELECT AMBALAJTUTAR FROM GEKAPBELGELEREKR"), 9);
}

}  // namespace

namespace {

// What the invoice screen opens for one of its lines.
class InvoiceLineFee : public TfrmGekapGiris {
 public:
  // The movement and the quantity are handed over in the constructor, so they are in place before
  // the form is shown and saves by them.
  InvoiceLineFee(int movement, double quantity)
      : TfrmGekapGiris(FormOrigin{.modul = 4, .program = kEntry}, true) {
    StharIncKeyNo = movement;
    fFaturaMik = quantity;
  }
};

TEST_F(GekapEntry, OpenedForAnInvoiceLineItSavesItsDocumentAndLine) {
  ScreenDriver screen(OpenForm<InvoiceLineFee>(movement_, 36.0));
  EXPECT_FALSE(screen.IsVisible("tsBelgeler"));
  EXPECT_THAT(company.Rows("SELECT TIP, BELGENO, CARI_KODU FROM TBLGEKAPBELGELER"), ElementsAre("1|F1|C1"));
  // The quantity comes from the caller, 36, not from the 24 stored on the movement. It is taken in
  // pieces, unit 1, although the movement names unit 2: 36 x 0.5 = 18.
  EXPECT_THAT(Lines(), ElementsAre("0|1|A|1|0|36|1|18"));

  // Opening the form again for the same movement finds its document and line and updates them to
  // 12 pieces and 6, so a changed invoice line does not leave duplicates.
  ScreenDriver again(OpenForm<InvoiceLineFee>(movement_, 12.0));
  EXPECT_EQ(company.Count("TBLGEKAPBELGELER"), 1);
  EXPECT_THAT(Lines(), ElementsAre("0|1|A|1|0|12|1|6"));
}

}  // namespace
