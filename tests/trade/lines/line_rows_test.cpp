/*
 * Checks how stored rows become lines and how lines become rows again. Most tests put rows into
 * the test company by hand, load one into a TGnlKalem or its detail, and compare the members. The
 * movement test then writes the line back through the same dataset, and the user-field test saves
 * one line twice, both reading the table afterwards. The discount test needs no database and calls
 * the two conversion functions directly.
 */
#include "trade/lines/line_rows.h"

#include "database/dataset/xquery.h"
#include "platform/base/variant.h"
#include "tests/support/company_test.h"
#include "tests/support/movements.h"
#include "tests/support/stock_cards.h"
#include "trade/lines/document_lines.h"

namespace {

using LineRows = CompanyTest;

// The year picks the scale. In 2024 a stored 0.0001 reads as a rate of 10 and a stored 12.5 as an
// amount; in 2003 the rate 15 is stored as 0.15. Converting back must give the stored number, so
// both functions have to change together.
TEST(StoredDiscount, TellsRatesFromAmountsByTheirSize) {
  struct Case {
    double stored;
    int year;
    double value;
    TIskTipi kind;
  };
  for (const Case& c : {Case{0.0001, 2024, 10, itOran}, Case{12.5, 2024, 12.5, itTutar},
                        Case{0.15, 2003, 15, itOran}, Case{150, 2003, 150, itTutar}}) {
    const StoredDiscount read = ReadStoredDiscount(c.stored, c.year);
    EXPECT_DOUBLE_EQ(read.value, c.value) << c.stored;
    EXPECT_EQ(read.kind, c.kind) << c.stored;
    EXPECT_DOUBLE_EQ(StoredDiscountValue(read.value, read.kind, c.year), c.stored) << c.stored;
  }
}

TEST_F(LineRows, ReadsAMovementRowAndWritesItBack) {
  AddStock(company, "A");
  const int key = AddIssue(company, "A", 1, 5,
                           {{"STHAR_MALFISK", 1},
                            {"STHAR_FTIRSIP", "1"},
                            {"FISNO", "INV1"},
                            {"STHAR_ACIKLAMA", "C1"},
                            {"STHAR_TARIH", "2026-03-01"},
                            {"STHAR_ODEGUN", 30},
                            {"STHAR_SATISK", 0.0001},
                            {"ONAYTIPI", {}},
                            {"C_YEDEK6", {}}});
  TXQuery row;
  row.SetTable("TBLSTHAR", {"INCKEYNO"});
  row.RecSQL(FormatSQL("SELECT * FROM TBLSTHAR WHERE INCKEYNO = #0", key));
  TGnlKalem line;
  StHarKalemGetir(row, line, true);

  // The row's quantity of 5 includes the free goods: with 1 free it reads as 4 and 1. Writing back
  // adds them up again, so a change to one direction alone would alter the quantity on a plain
  // save.
  EXPECT_EQ(line.STra_GCMIK, 4);
  EXPECT_EQ(line.STra_MALFISK, 1);
  EXPECT_EQ(line.STra_SatIsk, 10);
  EXPECT_EQ(line.Isk_Flag, itOran);
  EXPECT_EQ(line.STra_FATIRSNO, "INV1");
  // The null column arrives as a space, so code that tests this member has to compare with a
  // space.
  EXPECT_EQ(line.C_Yedek6, ' ');
  EXPECT_EQ(line.IncKeyNo, key);

  row.Edit();
  // Writing fills in what the row lacked: the due date is 1 March plus 30 days, 31 March, and the
  // null approval type becomes A.
  StHarKalemOku(row, line, PARAM());
  row.Post();
  EXPECT_THAT(company.Rows(FormatSQL("SELECT STHAR_GCMIK, STHAR_MALFISK, STHAR_SATISK, VADE_TARIHI, ONAYTIPI "
                                     "FROM TBLSTHAR WHERE INCKEYNO = #0",
                                     key)),
              testing::ElementsAre("5|1|0.0001|2026-03-31|A"));
}

TEST_F(LineRows, ACarryOverKeepsItsQuantityApart) {
  AddStock(company, "A");
  // For kind letter A the quantities come from F_YEDEK3 and F_YEDEK4, not from the 9 of the
  // receipt: 7 with 2 free reads as 5 and 2.
  const int key = AddReceipt(company, "A", 1, 9, {{"STHAR_FTIRSIP", "A"}, {"F_YEDEK3", 7}, {"F_YEDEK4", 2}});
  TXQuery row(SQLWithNoLock("SELECT * FROM TBLSTHAR WHERE INCKEYNO = #0"), key);
  TGnlKalem line;
  StHarKalemGetir(row, line, true);
  EXPECT_EQ(line.STra_GCMIK, 5);
  EXPECT_EQ(line.STra_MALFISK, 2);
}

TEST_F(LineRows, DetailMarksTwoAndThreeTradePlaces) {
  company.Insert("TBLKALEMDETAY", {{"SUBE_KODU", 1},
                                   {"TABLOTIPI", 1},
                                   {"REFINCKEYNO", 40},
                                   {"C_YEDEK2", "X"},
                                   {"C_YEDEK3", "Y"},
                                   {"GEKAPTUTAR", 3.5}});
  // Kind letter, key and branch are what the line supplies for finding its detail row; they match
  // TABLOTIPI 1, REFINCKEYNO 40 and SUBE_KODU 1 above.
  TGnlKalem line;
  line.STra_FTIRSIP = '1';
  line.IncKeyNo = 40;
  line.Stra_SubeKodu = 1;
  TXQuery query;
  KalemDetayGetir(query, line.KalemDetay, line);
  // Column C_YEDEK2 lands in member C_YEDEK3 and the other way round, so the X and Y arrive
  // crossed.
  EXPECT_EQ(line.KalemDetay.C_YEDEK3, 'X');
  EXPECT_EQ(line.KalemDetay.C_YEDEK2, 'Y');
  EXPECT_EQ(line.KalemDetay.GEKAPTutar, 3.5);
  EXPECT_TRUE(query.TableName.isEmpty());
}

TEST_F(LineRows, WritesOnlyTheCompanysOwnUserFieldsOfAnOrderLine) {
  company.Execute("ALTER TABLE TBLSIPATRASAHAEK ADD RENK VARCHAR(20)");
  TUstBilgiler header;
  header.FtIrSip = afSSip;
  TGnlKalemler lines(nullptr, nullptr, nullptr, TLineDocument{.header = &header});
  TGnlKalem line;
  line.IncKeyNo = 12;
  // A text carried from another line names who recorded and changed that one, and when.
  const QString carried = R"("REFINCKEYNO":"99","KAYITYAPANKUL":"X","KAYITTARIHI":"01.01.2001",)"
                          R"("DUZELTMEYAPANKUL":"Y","DUZELTMETARIHI":"01.01.2002","YOK":"1")";
  // The time stamps differ from run to run, so the query turns a recent one into the word now; the
  // carried dates of 2001 and 2002 would show as NULL.
  const QString row =
      "SELECT REFINCKEYNO, RENK, KAYITYAPANKUL, CASE WHEN KAYITTARIHI > '2020-01-01' THEN 'now' "
      "END, DUZELTMEYAPANKUL, CASE WHEN DUZELTMETARIHI > '2020-01-01' THEN 'now' END "
      "FROM TBLSIPATRASAHAEK";

  line.KulTanimSahaJson = R"({"RENK":"Mavi",)" + carried + "}";
  lines.InsertKulTanimSahalar(line);
  EXPECT_THAT(company.Rows(row), testing::ElementsAre("12|Mavi|ADMIN|now|NULL|NULL"));

  line.KulTanimSahaJson = R"({"RENK":"Kırmızı",)" + carried + "}";
  // The second save finds the row of key 12 and updates it: still one row, its recorder kept and
  // the change stamps filled. YOK has no column and is left out.
  lines.InsertKulTanimSahalar(line);
  EXPECT_THAT(company.Rows(row), testing::ElementsAre("12|Kırmızı|ADMIN|now|ADMIN|now"));
}

}  // namespace
