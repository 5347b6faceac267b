/*
 * Opens report program 365 on a small fixed set of GEKAP documents and compares its rows, their
 * cells joined by bars, with the expected text. The fixture's constructor stores the data, so most
 * tests only tick boxes or give dates and read the result through ReportRows, where the column
 * headings come first. One test drives the form itself to try the button that looks up an invoice
 * number.
 */
#include "core/baselib/messages.h"
#include "tests/support/company_test.h"
#include "tests/support/gekap.h"
#include "tests/support/lookup_answers.h"
#include "tests/support/reports.h"
#include "tests/support/stock_cards.h"

namespace {

using testing::ElementsAre;

constexpr int kReport = 365;

// F1 has an extra line of 10 pieces at half a lira under which lie two packaging rows; F2 has no lines.
class GekapReport : public CompanyTest {
 protected:
  GekapReport() {
    AddStock(company, "A", {{"STOKMEVZUAT", 5}});
    AddStock(company, "P", {{"STOKMEVZUAT", 6}});
    company.Account("C1");
    AddInvoice(company, "F1", "C1", {{"TARIH", "2026-03-05"}});
    // Only F1 has an invoice behind it. F2 exists just here, which is why its date stays blank in
    // the report.
    for (const char* number : {"F1", "F2"})
      company.Insert("TBLGEKAPBELGELER", {{"TIP", 1}, {"BELGENO", number}, {"CARI_KODU", "C1"}});
    // BELGEID 1 ties the line to F1, so F1 has to be the first document inserted. The packaging
    // rows below reach this line by KALEMID 1 in the same way.
    company.Insert("TBLGEKAPKALEMLER", {{"BELGEID", 1},
                                        {"TIP", 1},
                                        {"SIRA", 1},
                                        {"STOK_KODU", "A"},
                                        {"DURUM", 0},
                                        {"DAYANAK", 2},
                                        {"MIKTAR", 10},
                                        {"BIRIMFIYAT", 0.5},
                                        {"GEKAPTUTAR", 5}});
    for (double quantity : {1, 2})
      company.Insert("TBLGEKAPAMBALAJ", {{"KALEMID", 1},
                                         {"STOK_KODU", "P"},
                                         {"DURUM", 1},
                                         {"MIKTAR", quantity},
                                         {"BIRIMFIYAT", 3},
                                         {"AMBALAJTUTAR", 3 * quantity}});
  }
};

TEST_F(GekapReport, ListsTheDocumentsWithTheirTotals) {
  // F1 totals 10 x 0.5 = 5 for stock and 3 x 1 + 3 x 2 = 9 for packaging.
  EXPECT_THAT(ReportRows(Open(kReport)),
              ElementsAre("Belge Tipi|Belge No|Cari Kodu|Tarih|Stok GEKAP Tutarı|Ambalaj GEKAP Tutarı",
                          "Alış|F1|C1|05.03.2026|5|9", "Alış|F2|C1||0|0"));
}

TEST_F(GekapReport, ShowsLinesAndPackagingEachWithItsOwnBasis) {
  const auto rows = ReportRows(Open(kReport), {{"chkDetay", true}});
  // An assertion that stops the test, since the rows are indexed up to 5 below.
  ASSERT_EQ(rows.size(), 8u);
  EXPECT_EQ(rows[3],
            "|Harici Kalem|1|A|Stok A|Beyan, Muaf|GEKAP Yönetmeliği Madde 5/10 kapsamında Elektrikli ve "
            "Elektronik Eşya|10|AD|0,5|5");
  EXPECT_EQ(rows[5], "||P|Stok P|Hesaplanıp Beyan Edilecek||1|AD|3|3");
}

// The flat list reads the lines whatever the details box says, also once that box is cleared again.
TEST_F(GekapReport, AFlatListHasARowForEachPackagingAndForADocumentWithoutLines) {
  for (const bool details : {true, false}) {
    SCOPED_TRACE(details);
    // chkDetay comes twice on purpose: it is ticked first and set to the tried value only after
    // chkKirilim.
    const auto rows =
        ReportRows(Open(kReport), {{"chkDetay", true}, {"chkKirilim", true}, {"chkDetay", details}});
    // The headings, two rows for F1's packaging and one for F2.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_TRUE(rows[2].starts_with("Alış|F1|C1|05.03.2026|5|9|Harici Kalem|1|A|")) << rows[2];
    EXPECT_EQ(rows[3], "Alış|F2|C1||0|0");
  }
}

TEST_F(GekapReport, TheNumberButtonsOfferTheInvoicesOfTheChosenType) {
  AddInvoice(company, "S1", "C1", {{"FTIRSIP", "1"}});
  AddInvoice(company, "I1", "C1", {{"TIPI", "6"}});
  auto report = Open(kReport);
  for (const auto& [type, invoice] : {std::pair(3272, "S1"), std::pair(3271, "F1"), std::pair(3270, "I1")}) {
    report.Fill("cmbBelgeTipi", GetMessageText(type));
    // The answer is set before the click that opens the lookup.
    ChooseInLookup(invoice);
    report.Click("FatRehBtn");
    EXPECT_EQ(report.Text("edtFatNo"), invoice);
  }
}

TEST_F(GekapReport, ADateRangeLeavesOutDocumentsWithoutInvoice) {
  // F1's invoice of 5 March lies in the range. F2 has no invoice to take a date from, so the
  // headings and F1 are left.
  const auto rows = ReportRows(Open(kReport), {{"tarih__1", "01.03.2026"}, {"tarih__2", "31.03.2026"}});
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_TRUE(rows[1].starts_with("Alış|F1|")) << rows[1];
}

}  // namespace
