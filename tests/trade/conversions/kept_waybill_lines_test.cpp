/*
 * Checks how an invoice that absorbs waybill lines sets them aside and gives them back. Keeping
 * moves the invoiced quantity from a waybill row of type 3 to a row of type E that names the
 * invoice, and restoring reverses it. Headers follow the rows: a type has a header as long as it
 * has lines. The tests call Keep and Restore on the same line objects, since keeping writes the
 * kept row's key into the line, and then compare rows, headers and stock balances.
 */
#include "trade/conversions/kept_waybill_lines.h"
#include "controls/dialogs/error_list.h"
#include "core/modules/module_object.h"
#include "database/dataset/xquery.h"
#include "tests/support/company_test.h"
#include "tests/support/movements.h"
#include "tests/support/stock_cards.h"
#include "tests/support/waybills.h"
#include "trade/engine/document.h"
#include "trade/engine/document_numbers.h"

namespace {

using testing::ElementsAre;

class KeptWaybillLines : public CompanyTest {
 protected:
  KeptWaybillLines() {
    company.Account("C001", {{"CARI_ISIM", "Deniz Market"}});
    AddStock(company, "DEN-001");
    AddStock(company, "DEN-002");
    AddWarehouse(company, 1);
    AddSalesWaybill(company, "IRS0001", "C001", "2026-03-01");
    // The key of the first row is remembered to tell whether keeping reused that row or made a new
    // one.
    first_ = AddWaybillLine(company, "IRS0001", "C001", 1, "DEN-001", 24, 0);
    AddWaybillLine(company, "IRS0001", "C001", 2, "DEN-002", 5, 1);
    invoice.Ust.FtIrSip = afSFat;
    invoice.Ust.FatIrs_No = "INV00010";
    invoice.Ust.Cari.Kod = "C001";
  }

  // Builds an invoice line that refers to the waybill by its number and by the line's place on it.
  // The paid quantity and the free goods are given separately, while the waybill row stores them
  // as one sum.
  TGnlKalem Line(const QString& stock, int place, double quantity, double free_goods) {
    TGnlKalem line;
    line.STra_KOD = stock;
    line.Irsaliyeno = "IRS0001";
    line.Stra_IrsKont = place;
    line.STra_GCMIK = quantity;
    line.STra_MALFISK = free_goods;
    return line;
  }

  // Keep and Restore differ only in the fifth argument: true sets the line aside, false brings it
  // back.
  bool Keep(TGnlKalem& line) {
    return IrsaliyeKalemSaklaGeriAl(invoice, &numbers, line, true, true, afSIrs, query, false, nullptr);
  }
  bool Restore(TGnlKalem& line) {
    return IrsaliyeKalemSaklaGeriAl(invoice, &numbers, line, true, false, afSIrs, query, false, nullptr);
  }

  // Sorting by type puts what is still on the waybill before what is kept. On a kept row the
  // quantity columns are zero and F_YEDEK3 and F_YEDEK4 hold the amounts.
  QStringList Rows() const {
    return company.Rows(
        "SELECT STHAR_FTIRSIP, STOK_KODU, STHAR_GCMIK, STHAR_MALFISK, F_YEDEK3, F_YEDEK4, STHAR_HTUR, "
        "IRSALIYE_NO FROM TBLSTHAR WHERE FISNO = 'IRS0001' ORDER BY STHAR_FTIRSIP, SIRA");
  }
  QStringList Headers() const {
    return company.Rows(
        "SELECT FTIRSIP, S_YEDEK1, KAYITYAPANKUL FROM TBLFATUIRS WHERE FATIRS_NO = 'IRS0001' ORDER BY "
        "FTIRSIP");
  }

  THataForm errors{true};
  TGnlFat invoice{&errors, PARAM{}, afSFat, false, nullptr, 1};
  TXQuery query;
  TFaturaDocNumber numbers{&errors};
  int first_ = 0;
};

// Taking 10 of 24 leaves 14 on the original row and puts 10 on a new row of type E.
TEST_F(KeptWaybillLines, PartOfALineLeavesTheRestOnTheWaybillBesideAKeptRowAndHeader) {
  TGnlKalem line = Line("DEN-001", 1, 10, 0);
  EXPECT_DOUBLE_EQ(Balance(company, "DEN-001", 1), -24);
  ASSERT_TRUE(Keep(line));
  EXPECT_THAT(Rows(), ElementsAre("3|DEN-001|14|0|0|0|H|IRS0001", "3|DEN-002|5|1|0|0|H|IRS0001",
                                  "E|DEN-001|0|0|10|0|H|INV00010"));
  EXPECT_THAT(Headers(), ElementsAre("3|NULL|AYSE", "E|INV00010|AYSE"));
  // The kept row has no movement quantity, so the waybill now accounts for an issue of 14 only;
  // the invoice's own movement is not part of this test.
  EXPECT_DOUBLE_EQ(Balance(company, "DEN-001", 1), -14);
  // The line points to the new kept row, not to the waybill row it was split from.
  EXPECT_EQ(line.Irs_Inckeyno, company.Int("SELECT INCKEYNO FROM TBLSTHAR WHERE STHAR_FTIRSIP = 'E'"));
  EXPECT_NE(line.Irs_Inckeyno, first_);
}

TEST_F(KeptWaybillLines, TheLastLineTakesTheWaybillsOwnHeaderAwayAndRestoringBringsItBack) {
  TGnlKalem first = Line("DEN-001", 1, 24, 0);
  // 4 paid and 1 free make up the 5 stored on the row, so the whole line is taken.
  TGnlKalem second = Line("DEN-002", 2, 4, 1);
  ASSERT_TRUE(Keep(first));
  // A line taken whole is converted in place and keeps its key; no second row is made.
  EXPECT_EQ(first.Irs_Inckeyno, first_);
  EXPECT_THAT(Headers(), ElementsAre("3|NULL|AYSE", "E|INV00010|AYSE"));
  ASSERT_TRUE(Keep(second));
  EXPECT_THAT(Rows(), ElementsAre("E|DEN-001|0|0|24|0|N|INV00010", "E|DEN-002|0|0|5|1|N|INV00010"));
  EXPECT_THAT(Headers(), ElementsAre("E|INV00010|AYSE"));
  EXPECT_DOUBLE_EQ(Balance(company, "DEN-002", 1), 0);

  // The waybill's header returns with its first restored line, now carrying the invoice number
  // where it had NULL. The E header stays because DEN-001 is still kept.
  ASSERT_TRUE(Restore(second));
  EXPECT_THAT(Headers(), ElementsAre("3|INV00010|AYSE", "E|INV00010|AYSE"));
  // With no kept line left, the E header goes too.
  ASSERT_TRUE(Restore(first));
  EXPECT_THAT(Rows(), ElementsAre("3|DEN-001|24|0|0|0|H|IRS0001", "3|DEN-002|5|1|0|0|H|IRS0001"));
  EXPECT_THAT(Headers(), ElementsAre("3|INV00010|AYSE"));
  EXPECT_DOUBLE_EQ(Balance(company, "DEN-002", 1), -5);
  // The key is cleared, so the line no longer points to a kept row.
  EXPECT_EQ(first.Irs_Inckeyno, 0);
}

// A line restored gives back its own serials only, whatever the document holds of its other lines.
TEST_F(KeptWaybillLines, RestoringALineGivesBackOnlyItsOwnSerials) {
  GV().Seri_Takibi = true;
  company.Insert("TBLSERITRA", {{"SUBE_KODU", 1},
                                {"STOK_KODU", "DEN-002"},
                                {"SERI_NO", "SN-2"},
                                {"GCKOD", "C"},
                                {"MIKTAR", 0},
                                {"AKTARILAN_MIKTAR", 1}});
  // This row ties the serial to the invoice, and its PARENT_ID refers to the row inserted just
  // before.
  company.Insert("TBLSERITRA", {{"SUBE_KODU", 1},
                                {"STOK_KODU", "DEN-002"},
                                {"SERI_NO", "SN-2"},
                                {"GCKOD", "C"},
                                {"BELGENO", "INV00010"},
                                {"BELGETIP", "J"},
                                {"PARENT_ID", 1}});
  TGnlFat tracked{&errors, PARAM{}, afSFat, false, nullptr, 1};
  tracked.Ust = invoice.Ust;
  // The document lists a serial of DEN-002, while the line kept and restored below is of DEN-001.
  tracked.SeriListe()->push_back({.SeriNo = "SN-2", .Miktar = 1});
  TGnlKalem line = Line("DEN-001", 1, 24, 0);
  for (const bool keep : {true, false})
    ASSERT_TRUE(IrsaliyeKalemSaklaGeriAl(tracked, &numbers, line, true, keep, afSIrs, query, false, nullptr));
  // Going through the document's whole serial list would show here as changed quantities on the
  // first row.
  EXPECT_THAT(company.Rows("SELECT MIKTAR, AKTARILAN_MIKTAR FROM TBLSERITRA WHERE SIRA_NO = 1"),
              ElementsAre("0|1"));
}

// Place 1 of the waybill holds DEN-001, so the stock does not match. The call returns false and
// leaves no E header behind.
TEST_F(KeptWaybillLines, AStockThatIsNotOnTheWaybillKeepsNothing) {
  TGnlKalem line = Line("DEN-002", 1, 1, 0);
  EXPECT_FALSE(Keep(line));
  EXPECT_THAT(Headers(), ElementsAre("3|NULL|AYSE"));
}

// The answer needs both the parameter at E and a kept line: it is false before anything is kept,
// and false again once the parameter is H, although the kept row is still there.
TEST_F(KeptWaybillLines, TheWaybillAndTheInvoiceTellThatLinesWereAbsorbed) {
  invoice.Prm.IrsaliyeParcalama = u'E';
  EXPECT_FALSE(GetIrsaliyeSaklanmis(invoice));
  TGnlKalem line = Line("DEN-001", 1, 10, 0);
  ASSERT_TRUE(Keep(line));
  EXPECT_TRUE(GetIrsaliyeSaklanmis(invoice));
  invoice.Prm.IrsaliyeParcalama = u'H';
  EXPECT_FALSE(GetIrsaliyeSaklanmis(invoice));
  EXPECT_FALSE(GetIrsaliyeMi(invoice));
  invoice.Ust.FtIrSip = afSPSIrs;
  EXPECT_TRUE(GetIrsaliyeMi(invoice));
}

}  // namespace
