/*
 * Tests the SQL text that KalemSorgusuOlustur builds to read document lines, and the counter that
 * MaxIrsKontGetir finds among them. A request is a TKalemSorgusu with named fields, and each test
 * sets only those that matter to it. Some texts are compared piece by piece, while others are also
 * run on the database, which shows that the server accepts them.
 */
#include "trade/library/line_query.h"

#include "core/modules/module_object.h"
#include "tests/support/company_test.h"
#include "tests/support/sql_log.h"
#include "tests/support/stock_cards.h"
#include "trade/engine/document_header.h"

namespace {

using LineQuery = CompanyTest;

TEST_F(LineQuery, APlainSalesInvoiceReadsItsLinesByLetterDirectionNumberAndCustomer) {
  // Compared as a whole, so that spacing, letter case and line breaks are fixed too. Fields left
  // out of the request add no condition; there is none for the branch here.
  const QString sql = KalemSorgusuOlustur({.kind = afSFat, .customer = "C1", .number = "INV1"});
  EXPECT_EQ(sql,
            "Select  * FROM StHar\r\n"
            " Where STHAR_FTIRSIP = '1'\r\n"
            "And StHar_GCKod = 'C'\r\n"
            "And Sthar_BGTip in ( 'F','I')\r\n"
            "And FisNo = 'INV1'\r\n"
            "And Sthar_Aciklama = 'C1'\r\n");
}

TEST_F(LineQuery, TransfersMarksAndBranchesShapeTheFilter) {
  const QString transfer =
      KalemSorgusuOlustur({.kind = afDepo, .customer = "C1", .number = "T1", .branch = 3});
  // Both halves are needed: in SQL a comparison with NULL is not true, so without the second one
  // unmarked lines would drop out together with those marked X.
  EXPECT_THAT(transfer.toStdString(), testing::HasSubstr("And ((C_Yedek6 <> 'X') or (C_Yedek6 Is null))"));
  EXPECT_THAT(transfer.toStdString(), testing::HasSubstr("And Sube_Kodu = 3"));
  // The request names customer C1, but a transfer is not filtered by customer.
  EXPECT_THAT(transfer.toStdString(), testing::Not(testing::HasSubstr("Sthar_Aciklama")));

  // With the mark M the order is read in direction G, where the sales invoice above uses C, and
  // the mark becomes a condition itself. where_only leaves out the select part, so the text starts
  // at Where.
  const QString returned =
      KalemSorgusuOlustur({.kind = afSSip, .mark = 'M', .number = "O1", .where_only = true});
  EXPECT_TRUE(returned.startsWith(" Where "));
  EXPECT_THAT(returned.toStdString(), testing::HasSubstr("And StHar_GCKod = 'G'"));
  EXPECT_THAT(returned.toStdString(), testing::HasSubstr("And C_Yedek6 = 'M'"));

  // The flag all_branches_for_shared drops the condition although branch 3 is given. Without the
  // flag the condition stays and names its table.
  const QString shared = KalemSorgusuOlustur(
      {.kind = afSFat, .branch = 3, .first_row_only = true, .all_branches_for_shared = true});
  EXPECT_THAT(shared.toStdString(), testing::Not(testing::HasSubstr("Sube_Kodu")));
  EXPECT_TRUE(KalemSorgusuOlustur({.kind = afSIrs, .branch = 3, .first_row_only = true})
                  .contains("StHar.Sube_Kodu = 3"));
}

// The full form runs on the database, and on Oracle leaves out what only SQL Server has.
TEST_F(LineQuery, TheFullFormRunsAndOracleGetsNoServerConstructs) {
  // The parameter is set before the text is built, as the join to STOKDP is expected under it.
  company.Set("TBLPARAM", {{"LOCAL_DEPO", "E"}});
  const QString transfer = KalemSorgusuOlustur(
      {.kind = afDepo, .number = "T1", .branch = 1, .with_invoice_stock = true, .first_row_only = true});
  EXPECT_THAT(transfer.toStdString(), testing::HasSubstr(" TOP 1 "));
  EXPECT_THAT(transfer.toStdString(), testing::HasSubstr("LEFT OUTER JOIN STOKDP"));
  // No lines are stored, so the result is empty; the point is that the statement runs without an
  // error.
  EXPECT_EQ(company.Rows(transfer), QStringList());

  const TKalemSorgusu invoice{.kind = afSFat,
                              .customer = "C1",
                              .number = "INV1",
                              .with_invoice_stock = true,
                              .first_row_only = true,
                              .with_line_details = true};
  EXPECT_THAT(KalemSorgusuOlustur(invoice).toStdString(),
              testing::HasSubstr("ISNULL((SELECT TOP 1 KILIT FROM CARISTOK"));
  EXPECT_EQ(company.Rows(KalemSorgusuOlustur({.kind = afSFat, .with_extra_fields = true})), QStringList());
  const QString order =
      KalemSorgusuOlustur({.kind = afSSip, .with_invoice_stock = true, .with_extra_fields = true});
  // An order takes its extra fields from a table of its own.
  EXPECT_THAT(order.toStdString(), testing::HasSubstr("LEFT JOIN TBLSIPATRASAHAEK SAHAEK"));
  EXPECT_EQ(company.Rows(order), QStringList());
  EXPECT_EQ(company.Rows(KalemSorgusuOlustur(invoice)), QStringList());
  // The database type is global. It is switched only while the Oracle text is built and set back
  // before the checks, so that later statements are again written for SQL Server. The Oracle text
  // is only searched, not run.
  GV().DataBaseType = dtOracle;
  const QString oracle = OracleSql(KalemSorgusuOlustur(invoice));
  GV().DataBaseType = dtMsSQL;
  for (const char* server_only : {"TOP 1", "OUTER APPLY", "CARISTOK"})
    EXPECT_THAT(oracle.toStdString(), testing::Not(testing::HasSubstr(server_only)));
}

}  // namespace

namespace {

TEST_F(LineQuery, TheHighestCounterOfTheWaybillLinesAnInvoiceWasMadeOf) {
  TUstBilgiler header;
  header.FtIrSip = afSFat;
  header.FatIrs_No = "W1";
  header.Cari.Kod = "C1";
  // With no matching line the counter is 0, not an error.
  EXPECT_EQ(MaxIrsKontGetir(header), 0);
  // The lines below name stock A, so its card is written first.
  AddStock(company, "A");
  // Two lines of the same waybill, so that the result 7 shows the highest counter being taken
  // rather than a count or a sum.
  for (const int counter : {3, 7})
    company.Insert("TBLSTHAR", {{"SUBE_KODU", 1},
                                {"STOK_KODU", "A"},
                                {"STHAR_TARIH", "2026-03-01"},
                                {"STHAR_GCKOD", "C"},
                                {"STHAR_FTIRSIP", "E"},
                                {"STHAR_ACIKLAMA", "C1"},
                                {"IRSALIYE_NO", "W1"},
                                {"STRA_IRSKONT", counter}});
  EXPECT_EQ(MaxIrsKontGetir(header), 7);
  // The same number and customer find nothing for a purchase invoice.
  header.FtIrSip = afAFat;
  EXPECT_EQ(MaxIrsKontGetir(header), 0);
}

}  // namespace
