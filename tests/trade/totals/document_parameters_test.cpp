/*
 * Checks how the stored sales, purchase, offer and accounting parameters of a branch become the
 * records the document engine computes with. Most tests change columns of the company database,
 * read the records back through Fill and compare single fields. In the pair that is read, index 0
 * holds the sales parameters and index 1 the purchase ones. Where the earlier content of a record
 * matters, the test calls the reading function itself, and the last test reads two branches of the
 * demo data one after the other.
 */
#include "trade/totals/document_parameters.h"

#include "database/cache/parameter_cache.h"
#include "tests/support/company_test.h"

namespace {

using DocumentParameters = CompanyTest;

// The query cache is emptied first, so the read sees the rows a test has just updated instead of
// an earlier result. The records start out zeroed, so a field that nothing fills compares equal to
// QChar() or 0.
TSatisAlisParam Fill(int branch = kSessionBranch) {
  ClearAllQuery();
  TSatisAlisParam records{};
  FaturaParametreleriCache(nullptr, records, branch);
  return records;
}

TEST_F(DocumentParameters, ReadTheBranchRowsOfSalesAndPurchases) {
  // Branch 2 gets its rows here; the updates below name SUBE_KODU = 2 and so leave the rows of
  // branch 1 alone.
  company.Branch(2);
  company.Update("TBLSFATUPRM",
                 {{"KDV_DH", "E"},
                  {"FAT_ALTM2_TANIM", "TEVKİFAT"},
                  {"NAKLIYE_KDV_ORANI", 20},
                  {"SIGORTA_FON_ORANI", 1.5},
                  {"ACIKLAR3", QString(50, 'x')},
                  {"OZEL_KOD1_SECIM21", "K"}},
                 "SUBE_KODU = 2");
  company.Update("TBLAFATUPRM", {{"KDV_DH", "H"}, {"ISKFARKLIHESAP", "E"}}, "SUBE_KODU = 2");
  company.Update("TBLPARAM", {{"ALIS_KODU_2", "3"}}, "SUBE_KODU = 2");

  const TSatisAlisParam records = Fill(2);

  EXPECT_EQ(records[0].KDV_DH, u'E');
  EXPECT_EQ(records[0].FAT_ALTM2_TANIM, "TEVKİFAT");
  EXPECT_EQ(records[0].NAKLIYE_KDV_ORANI, 20);
  EXPECT_DOUBLE_EQ(records[0].SIGORTA_FON_ORANI, 1.5);
  // The column was given 50 characters, and the record keeps the first 45.
  EXPECT_EQ(records[0].Ek_Aciklamalar[3], QString(45, 'x'));
  EXPECT_EQ(records[0].OZEL_KOD1_SECIM[2], u'K');
  EXPECT_EQ(records[1].KDV_DH, u'H');
  EXPECT_EQ(records[1].Isk_Farkli_Hesap, u'E');
  EXPECT_EQ(records[1].ALIS_KODU_2, u'3');
  EXPECT_EQ(records[0].ALIS_KODU_2, QChar()) << "the purchase-only columns are the purchase record's";
  EXPECT_EQ(Fill()[0].KDV_DH, QChar()) << "branch 1 has its own row";
}

TEST_F(DocumentParameters, GiveTheirDefaultsForEmptyColumns) {
  const PARAM sales = Fill()[0];
  EXPECT_EQ(sales.ISKONTO5_HESAPLANSI, u'H');
  // An empty column does not give 'H' everywhere: this letter stays null while the neighbouring
  // ones get a default.
  EXPECT_EQ(sales.MAL_BAZI_ISKONTOSU, QChar());
  EXPECT_EQ(sales.KAPALIFATURACARI, u'0');
  EXPECT_EQ(sales.OlcuBirimKodu, u'G');
  EXPECT_EQ(sales.Betekmi, u'H');
  EXPECT_FALSE(sales.TECTERKULLAN);
  EXPECT_EQ(sales.MikOndHane, 3) << "the stock parameters give no quantity decimals";
  EXPECT_EQ(sales.KKEGMASRAFORAN, 30);
  EXPECT_EQ(sales.KKEGKIRASINIR, 5500);
  EXPECT_EQ(sales.KKEGKDVOTVSINIR, 140000);
  EXPECT_EQ(sales.EFATBIRIMKOD, "GIB");
  EXPECT_EQ(sales.EARSIVBIRIMKOD, "GIB");
  EXPECT_EQ(sales.RefSor, u'H') << "accounting references are off";
}

// One stored text and the two numbers it must give; the column that is not under test is expected
// to give 0.
struct TextRule {
  const char* column;
  const char* text;
  int kademeli;
  int yuvarlama;
};

TEST_F(DocumentParameters, ReadTheModesFromTheirLetters) {
  // KADEMELI takes a digit as it is and turns "E" into 3 and "H" into 0. C_YEDEK12 turns "E" into
  // 4 and takes an unknown letter such as "X" as 0.
  for (const TextRule rule : {TextRule{"KADEMELI", "E", 3, 0},
                              {"KADEMELI", "H", 0, 0},
                              {"KADEMELI", "2", 2, 0},
                              {"C_YEDEK12", "2", 0, 2},
                              {"C_YEDEK12", "X", 0, 0},
                              {"C_YEDEK12", "E", 0, 4},
                              {"C_YEDEK12", "", 0, 0}}) {
    // Both columns are emptied first, otherwise the value of the previous rule would still be
    // there and spoil the expected 0.
    company.Update("TBLSFATUPRM", {{"KADEMELI", {}}, {"C_YEDEK12", {}}});
    company.Update("TBLSFATUPRM", {{rule.column, rule.text}});
    const PARAM sales = Fill()[0];
    EXPECT_EQ(sales.KADEMELI, rule.kademeli) << rule.column << " " << rule.text;
    EXPECT_EQ(sales.Yuvarlama, rule.yuvarlama) << rule.column << " " << rule.text;
  }
  // Unlike C_YEDEK12, KADEMELI does not fall back to 0 on an unknown letter: the whole read
  // throws.
  company.Update("TBLSFATUPRM", {{"KADEMELI", "Q"}});
  EXPECT_ANY_THROW(Fill());
}

TEST_F(DocumentParameters, FollowTheRulesBetweenTheirFields) {
  company.Update(
      "TBLSFATUPRM",
      {{"KKEGMASRAFORAN", 100}, {"IRSSAKLANSIN", "E"}, {"IRSALIYEPARCALAMA", "E"}, {"IRS_CARI", "H"}});
  company.Update("TBLAFATUPRM",
                 {{"KKEGMASRAFORAN", 99.5}, {"IRSSAKLANSIN", "H"}, {"IRSALIYEPARCALAMA", "E"}});
  company.Update("TBLEFATPRM", {{"EFATENTEG", "H"}, {"IHRACAT", "E"}, {"IRSALIYE", "E"}});
  company.Update("TBLEARSIVPRM", {{"EARSIVENTEG", "E"}, {"GIBEARSIV", "E"}});

  const TSatisAlisParam records = Fill();

  // A rate of 100 is refused and replaced by the default 30, while the 99.5 of the purchase row is
  // kept.
  EXPECT_EQ(records[0].KKEGMASRAFORAN, 30);
  EXPECT_EQ(records[1].KKEGMASRAFORAN, 99.5);
  EXPECT_EQ(records[0].IrsaliyeParcalama, u'E');
  EXPECT_EQ(records[0].IRSKN, u'E');
  EXPECT_EQ(records[1].IrsaliyeParcalama, u'H') << "waybills that are not kept cannot be split";
  EXPECT_FALSE(records[0].EFATIHRACAT) << "without e-invoices there are no export e-invoices";
  // E-waybills do not depend on EFATENTEG, which is "H" here, whereas the export flag does.
  EXPECT_TRUE(records[0].EIRSALIYE);
  EXPECT_EQ(records[1].IrsSaklansin, u'H') << "only the sales record keeps e-waybills";
  EXPECT_EQ(records[0].GIBEArsiv, u'H');
}

TEST_F(DocumentParameters, LeaveWhatNoRowReachesWhenTheBranchHasNone) {
  company.Execute("DELETE FROM TBLSFATUPRM WHERE SUBE_KODU = 1");
  // Fill is not used because it starts from a zeroed record, which would hide whether the 'E' set
  // beforehand survives. The quantity decimals still arrive, so they do not depend on the deleted
  // row.
  TSatisAlisParam records{};
  records[0].KDV_DH = u'E';
  ClearAllQuery();
  FaturaParametreleriCache(nullptr, records, kSessionBranch);
  EXPECT_EQ(records[0].KDV_DH, u'E');
  EXPECT_EQ(records[0].MikOndHane, 3);
}

TEST_F(DocumentParameters, OfRequestsAndOffersAreClearedAndReadByKind) {
  company.Update("TBLTEKLIFPRM", {{"KDV_DH", "E"}}, "TIP = 3");
  TTeklifParam records{};
  // The 'X' marks show which records a read touches: reading kind 3 leaves index 0 alone, and -1
  // clears and reads the other kinds too.
  records[0].KDV_DH = u'X';
  records[2].KDV_DH = u'X';
  ClearAllQuery();
  FaturaParametreleriOku(nullptr, records, 3);
  EXPECT_EQ(records[3].KDV_DH, u'E');
  EXPECT_EQ(records[0].KDV_DH, u'X');
  FaturaParametreleriOku(nullptr, records, -1);
  EXPECT_EQ(records[0].KDV_DH, QChar());
  EXPECT_EQ(records[2].KDV_DH, QChar());
  EXPECT_EQ(records[3].KDV_DH, u'E');
}

}  // namespace

namespace {

using DemoDocumentParameters = DemoTest;

TEST_F(DemoDocumentParameters, GiveEachBranchItsOwnWayOfComputing) {
  TSatisAlisParam istanbul{};
  // The two branches are read back to back without emptying the query cache, so the second read
  // must not be answered with the rows of the first.
  FaturaParametreleriCache(nullptr, istanbul, 1);
  TSatisAlisParam ankara{};
  FaturaParametreleriCache(nullptr, ankara, 2);
  EXPECT_EQ(istanbul[0].KDV_DH, u'E');
  EXPECT_EQ(istanbul[0].NAKLIYE_KDV_ORANI, 20);
  EXPECT_EQ(ankara[0].KDV_DH, u'H');
  EXPECT_EQ(ankara[0].FAT_ALTM2_TANIM, "TEVKİFAT");
  EXPECT_EQ(ankara[0].KADEMELI, 3);
  EXPECT_DOUBLE_EQ(ankara[0].FAT_ALT_LIMIT, 2000);
  EXPECT_EQ(ankara[1].FAT_ALTM2_TANIM, "TEVKİFAT");
}

}  // namespace
