/*
 * Tests how document numbers count on, are stored and are proposed. SonFaturaNoKaydet keeps the
 * last number of a series in TBLFATUNO, and SonFaturaNoOku answers with the number after it, so a
 * test stores first and then asks for the next. BelgeNoArttir is also checked alone, as plain text
 * arithmetic.
 */
#include "trade/library/document_numbers.h"

#include "controls/edits/custom_edit.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "tests/support/company_test.h"
#include "trade/library/series_edit.h"

namespace {

using testing::ElementsAre;
using DocumentNumbers = CompanyTest;

// Each call gets a fresh query, so no state passes from one proposal to the next.
QString Next(QChar series, bool in_use, TAltFat kind) {
  TXQuery query;
  return SonFaturaNoOku(query, series, in_use, kind, true);
}

TEST_F(DocumentNumbers, TheTrailingDigitsCountOn) {
  // The carry uses up a leading zero, so the length stays the same. FT2024-999 has no zero to give
  // and grows by one character, and ABC has no digits to count.
  EXPECT_EQ(BelgeNoArttir("B00000000000099"), "B00000000000100");
  EXPECT_EQ(BelgeNoArttir("FT2024-999"), "FT2024-1000");
  EXPECT_EQ(BelgeNoArttir("A099"), "A100");
  EXPECT_EQ(BelgeNoArttir("ABC"), "ABC");
  EXPECT_EQ(BelgeNoArttir("999999999999999"), "100000000000000");
}

TEST_F(DocumentNumbers, AStoredNumberOutlivesTheDocumentsTransactionAndIsProposedNext) {
  // With nothing stored, the series starts at 1: a letter and fourteen digits, or fifteen digits
  // without a letter. The letter's case is kept.
  EXPECT_EQ(Next('A', true, afSFat), "A00000000000001");
  EXPECT_EQ(Next(' ', false, afSFat), "000000000000001");
  EXPECT_EQ(Next(u'a', true, afSFat), "a00000000000001");
  {
    // The block ends without a commit, so the row is found afterwards only if it was stored apart
    // from this transaction.
    Transaction document;
    EXPECT_TRUE(SonFaturaNoKaydet('A', true, afSFat, "A00000000000001"));
  }
  EXPECT_THAT(company.Rows("SELECT SUBE_KODU, TIP, SERI, ALTTIP, NUMARA FROM TBLFATUNO"),
              ElementsAre("1|1|A|NULL|A00000000000001"));
  EXPECT_EQ(Next('A', true, afSFat), "A00000000000002");
  // A digit is not kept as a series letter; the row gets SERI NULL.
  EXPECT_TRUE(SonFaturaNoKaydet('7', true, afSFat, "000000000000009"));
  EXPECT_EQ(company.Count("TBLFATUNO", "SERI IS NULL"), 1);
}

TEST_F(DocumentNumbers, SlipsAndTransfersKeepTheirOwnRowsUnderOneLetter) {
  // ALTTIP separates the two kinds. The second transfer replaces 45 by 46 in its own row and
  // leaves the slip's 7 alone.
  EXPECT_TRUE(SonFaturaNoKaydet(' ', false, afAmbarC, "000000000000007"));
  EXPECT_TRUE(SonFaturaNoKaydet(' ', false, afDepo, "000000000000045"));
  EXPECT_TRUE(SonFaturaNoKaydet(' ', false, afDepo, "000000000000046"));
  EXPECT_THAT(company.Rows("SELECT ALTTIP, NUMARA FROM TBLFATUNO ORDER BY NUMARA"),
              ElementsAre("X|000000000000007", "NULL|000000000000046"));
  EXPECT_EQ(Next(' ', false, afDepo), "000000000000047");
  EXPECT_EQ(Next(' ', false, afAmbarC), "000000000000008");
}

// The row appears between the update that found none and the insert, as when another clerk stores at once.
TEST_F(DocumentNumbers, AClerkWhoLosesTheRaceToInsertUpdatesTheWinnersRow) {
  bool raced = false;
  company.ObserveSql([&](const QString& sql) {
    if (raced || !sql.contains("Insert InTo TBLFatuNo", Qt::CaseInsensitive)) return;
    // Set before the insert, so that no later matching statement can plant a second row.
    raced = true;
    company.Insert("TBLFATUNO",
                   {{"SUBE_KODU", 1}, {"TIP", "1"}, {"SERI", "A"}, {"NUMARA", "A00000000000003"}});
  });
  EXPECT_TRUE(SonFaturaNoKaydet('A', true, afSFat, "A00000000000004"));
  EXPECT_TRUE(raced);
  EXPECT_THAT(company.Rows("SELECT NUMARA FROM TBLFATUNO"), ElementsAre("A00000000000004"));
}

TEST_F(DocumentNumbers, AFailedStoreAnswersFalse) {
  company.FailSql("Update TBLFatuNo");
  EXPECT_FALSE(SonFaturaNoKaydet('A', true, afSFat, "A00000000000004"));
  EXPECT_EQ(company.Count("TBLFATUNO"), 0);
}

TEST_F(DocumentNumbers, ASeriesLetterTypedIntoTheNumberBecomesTheNextNumber) {
  TCustomEdit edit;
  TXQuery query;
  edit.SetText("a");
  SeriHarfindenNumaraGetir(edit, 'E', query, afAmbarC);
  EXPECT_EQ(edit.Text(), "A00000000000001");
  // The caret stands after the letter with the fourteen digits selected, so typing replaces only
  // the digits.
  EXPECT_EQ(edit.selectionStart(), 1);
  EXPECT_EQ(edit.selectedText().size(), 14);
  // Two letters, the mark H and a digit each leave the text as typed.
  for (const auto& [text, mark] : {std::pair{"ab", 'E'}, std::pair{"a", 'H'}, std::pair{"1", 'E'}}) {
    edit.SetText(text);
    SeriHarfindenNumaraGetir(edit, mark, query, afAmbarC);
    EXPECT_EQ(edit.Text(), text);
  }
}

}  // namespace
