/*
 * Checks the rules behind a stock card one by one: barcode check digits and series, code searches,
 * excise scaling, charge descriptions, variant prices and the Oracle forms of the figures' SQL.
 * The barcode rules that need no data run as a plain test, while the others run on CompanyTest's
 * database. Those insert a few rows or set parameters, call one function and compare its result.
 */
#include "core/session/session.h"
#include "database/dataset/xquery.h"
#include "platform/base/scope_exit.h"
#include "stock/cards/barcodes.h"
#include "stock/cards/card_figures.h"
#include "stock/cards/card_storage.h"
#include "stock/cards/excise.h"
#include "stock/common/exit_codes.h"
#include "stock/common/variant_price.h"
#include "tests/support/company_test.h"
#include "tests/support/sql_log.h"
#include "tests/support/stock_cards.h"

namespace {

using StockCardRules = CompanyTest;

TEST(Barcodes, CheckDigitsAndSeries) {
  // For twelve digits the weights run 1, 3, 1, 3: 8 + 18 + 9 + 3 = 38, and 2 brings that to 40.
  // For seven digits they start with 3, giving 86 and the digit 4.
  EXPECT_EQ(CheckDigitEkle("869000000001"), "8690000000012");
  EXPECT_EQ(CheckDigitEkle("9638507"), "96385074");
  // 2812345 has seven digits like 9638507 above and still takes none, so the length alone does not
  // decide.
  for (const char* code : {"2812345", "8690000000012", "123"}) EXPECT_FALSE(TakesCheckDigit(code)) << code;

  // The digits at the end keep their leading zeros, so AB0099 becomes AB0100. They grow by a place
  // when they must, as X9 does, and a text without digits comes back unchanged.
  for (const auto& [text, next] :
       {std::pair{"AB0099", "AB0100"}, {"X9", "X10"}, {"99", "100"}, {"ABC", "ABC"}})
    EXPECT_EQ(SondakiSayiyiArtir(text), next);
  for (const auto& [text, prefix] : {std::pair{"ABC0007", "ABC"}, {"A1", "A1"}, {"869", ""}, {"", ""}})
    EXPECT_EQ(BarkodOnEki(text), prefix);
}

// The names hold LIKE's own signs. Read as a wildcard, A_ would also match AZ2, [A] would match
// any code starting with A, and B% would take in BZ0999.
TEST_F(StockCardRules, AWildcardInABeginningMatchesOnlyItself) {
  AddStock(company, "A_100", {{"BARKOD1", "B%0041"}});
  AddStock(company, "A_105");
  AddStock(company, "AZ2", {{"BARKOD1", "BZ0999"}});

  EXPECT_EQ(LastCodeBeginningWith("A_"), "A_105");
  EXPECT_EQ(LastCodeBeginningWith("[A]"), "");
  // The 7 in the given barcode does not matter: its beginning B% finds B%0041 as the last of the
  // series, and one more is B%0042.
  EXPECT_EQ(NextBarcodeInSeries("BARKOD1", "B%0007"), "B%0042");
}

// The same rate of 18 is stored in three different ways and must read back as 18 each time. The
// amount written after it must be read as an amount under each switch too.
TEST_F(StockCardRules, AnExciseRateIsScaledAsTheSwitchesSay) {
  AddStock(company, "A", {}, {{"B_YEDEK1", 1}});
  TXQuery card("SELECT * FROM STSABITEK");

  for (const auto& [key, stored] : {std::pair{"NONE", 0.00018}, {"OTVORANONDALIK", 0.0018}, {"OTV", -18}}) {
    company.ProgramParameter("STOK", key);
    WriteExcise(card, {Excise::kRate, 18});
    EXPECT_DOUBLE_EQ(card["F_YEDEK1"].AsFloat(), stored);
    EXPECT_EQ(ReadExcise(card).kind, Excise::kRate);
    EXPECT_DOUBLE_EQ(ReadExcise(card).value, 18);
    WriteExcise(card, {Excise::kAmount, 18});
    EXPECT_EQ(ReadExcise(card).kind, Excise::kAmount);
  }
}

TEST_F(StockCardRules, DescribesWhatAnIssueIsChargedTo) {
  company.Insert("MASRAF", {{"MKOD", "M1"}, {"MUHKOD", "770"}, {"ACIKLAMA", "Büro"}});

  EXPECT_EQ(KodAciklamasiGetir(u'M', "M1", true), "M1 :  770 : Büro");
  // Kind F gives an empty text, whereas the kinds in the loop below give no value at all. Callers
  // can tell the two apart.
  EXPECT_EQ(KodAciklamasiGetir(u'F', "M1"), "");
  for (const QChar kind : QString("SAG?")) EXPECT_FALSE(KodAciklamasiGetir(kind, "M1"));
}

// Variant V1 has one value for each of two features, priced 2 and 5, so it costs 7. The rows fill
// only FIYAT1, and the same question for side A gives 0.
TEST_F(StockCardRules, AVariantCostsWhatItsValuesAdd) {
  company.Set("TBLSTOKPARAM", {{"C_YEDEK5", "E"}});
  for (const auto& [feature, price] : {std::pair{"RENK", 2}, {"BOY", 5}}) {
    company.Insert("ESNYAPTRA", {{"YAPKOD", "V1"}, {"OZKOD", feature}, {"DEGERKOD", "X"}});
    company.Insert("TBLESNOZFIY", {{"STOK_KODU", "A"},
                                   {"OZMASKOD", feature},
                                   {"OZTRADEGKOD", "X"},
                                   {"BASTAR", "2020-01-01"},
                                   {"FIYAT1", price}});
  }

  EXPECT_EQ(EsnekYapFiyatGetir({.stock_code = "A", .variant = "V1", .date = Today()}), 7);
  EXPECT_EQ(EsnekYapFiyatGetir({.stock_code = "A", .variant = "V1", .side = 'A', .date = Today()}), 0);
}

TEST_F(StockCardRules, TheFiguresHaveOracleForms) {
  company.Set("TBLSTOKPARAM", {{"C_YEDEK5", "E"}}).Set("TBLSFATUPRM", {{"DAT_TESAYRI", "E"}});
  const auto statements = [] {
    return QStringList{StockTotalsSql("A", false), WarehouseBalancesSql("A"), VariantsSql("A"),
                       CurrentPricesSql("A", false)};
  };
  statements();  // reads the parameters while the database still answers
  // The rollback puts the real database type back when the test ends, also when it is left early.
  const QScopedValueRollback oracle(Session().DataBaseType, dtOracle);

  for (const QString& sql : statements())
    for (const char* foreign : {"NOLOCK", "DBO.", "IsNull"})
      EXPECT_FALSE(OracleSql(sql).contains(foreign)) << foreign;
  EXPECT_EQ(StockTotalsSql("A", true).count("MAX(("), 4);
}

}  // namespace
