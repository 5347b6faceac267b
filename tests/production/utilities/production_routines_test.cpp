/*
 * Covers shared production helpers: building and splitting joined keys, writing SQL lists, and
 * small updates of work orders, reservations and the temporary key table. Keys use |#| between
 * their parts and keep empty parts, so each part is found by its position. Values that go into SQL
 * are either quoted with their quotes doubled or accepted as numbers alone. Tests that switch the
 * database type to Oracle switch it back.
 */
#include "production/utilities/production_routines.h"

#include "core/baselib/warning.h"
#include "core/modules/module_object.h"
#include "database/dataset/xquery.h"
#include "production/utilities/alternatives_sql.h"
#include "tests/support/company_test.h"

namespace {

using ProductionRoutines = CompanyTest;

TEST_F(ProductionRoutines, KeysJoinAndSplit) {
  // With a work order, the number 3 and the code R1 are both dropped from the key.
  EXPECT_EQ(RotaAnahtari(" a ", "v", "IE1", 3, "R1"), "A|#|V|#|IE1|#||#|0");
  // Without a work order the number 3 takes precedence and the code stays out; when the number is
  // 0, as in the next line, the code is used.
  EXPECT_EQ(RotaAnahtari("a", "", "", 3, "R1"), "A|#||#||#||#|3");
  EXPECT_EQ(RotaAnahtari("a", "", "", 0, "r1"), "A|#||#||#|R1|#|0");
  // The split is made at the first separator, and the rest stays joined.
  EXPECT_EQ(AnahtarAyir("a|#|b|#|c"), (std::pair<QString, QString>("a", "b|#|c")));
  EXPECT_EQ(DortluAnahtarAyir("A|#|B|#|C|#|7"),
            (std::make_tuple(QString("A"), QString("B"), QString("C"), 7)));
  // The fourth part has to be a number; a text there is refused rather than read as 0.
  EXPECT_ANY_THROW(DortluAnahtarAyir("A|#|B|#|C|#|x"));
  EXPECT_EQ(BosKodSQLDegeri(" "), "''");
  EXPECT_EQ(SQLInListesi({"1", "2"}, false), "(1, 2)");
  EXPECT_EQ(SQLInListesi({"a'b"}, true), "('a''b')");
  EXPECT_THROW(SQLInListesi({"1) OR (1=1"}, false), EKavrelWarning);
}

// A product without a variant, or a load without a work order, keeps its empty part in its place.
TEST_F(ProductionRoutines, AFourPartKeyKeepsItsEmptyParts) {
  EXPECT_EQ(DortluAnahtarAyir("A|#||#|IE1|#|2"),
            (std::make_tuple(QString("A"), QString(), QString("IE1"), 2)));
  EXPECT_EQ(DortluAnahtarAyir("MASA|#||#||#|0"), (std::make_tuple(QString("MASA"), QString(), QString(), 0)));
}

// On Oracle an empty text is NULL, which '' leaves NULL: every block joins the alternative's variant through
// the empty value that IsNull gives, so an alternative without a variant is found by any product too.
TEST_F(ProductionRoutines, OnOracleAlternativesWithoutAVariantAreJoinedInEveryBlock) {
  GV().DataBaseType = dtOracle;
  TXQuery query;
  AlternatifBilesenSQL(query, "A", "", "B", "", "", 0, false);
  // Put back before the checks, as the statement is already built and a failing check should not
  // leave Oracle set.
  GV().DataBaseType = dtMsSQL;
  const QString sql = query.SQL();
  EXPECT_FALSE(sql.contains("''")) << sql.toStdString();
  EXPECT_EQ(sql.count("NVL(AltYapKod,  CHR(0) ) = NVL(YAPKOD,  CHR(0) )"), 4) << sql.toStdString();
}

TEST_F(ProductionRoutines, WorkOrderStatusIsWrittenBack) {
  // All 5 of 5 are produced, which is what makes the reservation status K.
  company.Insert("TBLISEMRI", {{"ISEMRINO", "IE1"}, {"STOK_KODU", "A"}, {"MIKTAR", 5}, {"URETILEN", 5}});
  IsEmriStatusKontrol({}, "IE1", {}, {}, {}, kStatusReservation);
  EXPECT_EQ(company.Text("SELECT REZERVASYON_STATUS FROM TBLISEMRI"), "K");
  // Neither an empty nor an unknown number may touch a row: the count of 1 is IE1 alone.
  IsEmriStatusKontrol({}, "", {}, {}, {}, kStatusReservation);
  IsEmriStatusKontrol({}, "NONE", {}, {}, {}, kStatusReservation);
  EXPECT_EQ(company.Count("TBLISEMRI", "REZERVASYON_STATUS IS NOT NULL"), 1);
}

TEST_F(ProductionRoutines, ReservationsOfACancelledDocumentGo) {
  company.Insert("TBLISEMRIREZERVESTOK", {{"BELGENO", "F1"}, {"SIRA", 1}, {"BELGETIPI", "D"}});
  company.Insert("TBLISEMRIREZERVESTOK", {{"BELGENO", "F1"}, {"SIRA", 2}, {"BELGETIPI", "D"}});
  company.Insert("TBLISEMRIREZERVESTOK", {{"BELGENO", "F2"}, {"SIRA", 1}, {"BELGETIPI", "D"}});
  IsEmriRezervSil("F1", 2);
  EXPECT_EQ(company.Count("TBLISEMRIREZERVESTOK"), 2);
  IsEmriRezervSil("F1", 0);
  EXPECT_EQ(company.Count("TBLISEMRIREZERVESTOK"), 1);
}

TEST_F(ProductionRoutines, TheKeyTableTakesItsItemsInBlocks) {
  const QStringList codes{"A", "B'C", "D"};
  TempTabloDoldur(&codes);
  // B'C is stored as one value with its quote intact, so the quote was doubled on the way in.
  EXPECT_EQ(QueryInt("SELECT COUNT(*) FROM #TBLTEMPTABLE WHERE STRINGVALUE = 'B''C'"), 1);
  const QStringList numbers{"1", "2.5"};
  // With true the items go into FLOATVALUE as numbers. The sum 1 + 2.5 = 3.5 holds because the
  // table no longer has the earlier codes.
  TempTabloDoldur(&numbers, nullptr, true);
  EXPECT_EQ(QueryFloat("SELECT SUM(FLOATVALUE) FROM #TBLTEMPTABLE"), 3.5) << "made anew";
  EXPECT_ANY_THROW(QueryInt("SELECT COUNT(DATEVALUE) FROM #TBLTEMPTABLE"))
      << "dates come back in the work table on Oracle only";
  // Numbers are written without quotes, so a text that is not one has to be refused before it
  // reaches the statement.
  const QStringList unsafe{"1); DROP TABLE TBLSTSABIT; --"};
  EXPECT_THROW(TempTabloDoldur(&unsafe, nullptr, true), EKavrelWarning);
}

}  // namespace
