/*
 * Checks how a ReportSelection becomes the joins, WHERE and ORDER BY of a report's query. Sql
 * builds the statement from the shared selection and Codes runs it, so most tests set the
 * restrictions or the order and compare the item codes that come back. The selection also has to
 * survive its conversion to stored arrays and back. Values that are no plain literals, and
 * brackets that do not nest, must be refused on both ways.
 */
#include "reporting/data/report_clauses.h"

#include <QScopedValueRollback>

#include "core/baselib/warning.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"
#include "reporting/data/selection_blocks.h"
#include "tests/support/company_test.h"
#include "tests/support/sql_log.h"

namespace {

using enum RestrictionKind;
using Entries = std::vector<RestrictionEntry>;

// These are positions in selection.fields, so the two lists must keep the same order.
enum { kCode, kGroup, kAmount, kDay, kColour, kTags };

// Names for the two flags that follow an entry's value: how it is tied to the entry before it, and
// whether it is negated.
constexpr bool kOr = false;
constexpr bool kAnd = true;
constexpr bool kNot = true;

RestrictionEntry Mark(Bracket bracket) { return {.bracket = bracket}; }

class ReportClauses : public CompanyTest {
 protected:
  ReportClauses() {
    // The rows differ in how they are empty: B has the amount 0, C has NULL in all but its code,
    // and D has an empty group.
    company.Execute("CREATE TABLE ITEMS (KOD VARCHAR(20), GRUP VARCHAR(20), TUTAR INT, GUN DATETIME)")
        .Execute("CREATE TABLE EXTRA (KOD VARCHAR(20), RENK VARCHAR(20))")
        .Execute(
            "INSERT INTO ITEMS VALUES ('A', 'G1', 5, '2024-01-10'), ('B', 'G2', 0, '2024-02-10'), "
            "('C', NULL, NULL, NULL), ('D', '', 9, '2024-03-10')")
        .Execute("INSERT INTO EXTRA VALUES ('B', 'mavi')");
    selection.view_name = "ITEMS";
    selection.fields = {{"Kod", "KOD", ftString},
                        {"Grup", "ITEMS.GRUP", ftString},
                        {"Tutar", "ITEMS.TUTAR", ftInteger},
                        {"Gün", "ITEMS.GUN", ftDateTime},
                        {"Renk", "EXTRA.RENK", ftString, fstFieldTableMatch, "EXTRA"},
                        {"Etiket", {}, ftString, fstTag}};
    // EXTRA is joined by its KOD to the ITEMS.KOD that Sql passes in. Only B has a row there.
    selection.mapping_tables = {{"EXTRA", {"KOD"}}};
  }

  // The order matters: the join belongs directly after FROM, before a tail that may bring its own
  // WHERE or ORDER BY, and the restrictions come before the order.
  QString Sql(const QString& tail = {}) const {
    TXQuery query;
    query.SetSQL("SELECT ITEMS.KOD FROM ITEMS");
    SetFieldTableMatchInnerJoin(query, selection, {"ITEMS.KOD"});
    query.AddSQL(tail);
    SetWhereClausePrm(query, selection);
    SetOrderByClausePrm(query, selection);
    return query.SQL();
  }
  std::string Codes(const QString& tail = {}) const { return QueryStrings(Sql(tail)).join("").toStdString(); }

  static QString Day(const QString& text) { return KisitDegeriSqlYap(ftDateTime, text); }

  ReportSelection selection;
};

TEST_F(ReportClauses, SelectTheRowsOfEachKindOfRestriction) {
  // The literals that stand for a value the user left blank.
  const QString no_text = KisitDegeriSqlYap(ftString, "");
  const QString no_number = KisitDegeriSqlYap(ftInteger, "");
  // NULL counts as empty: "not G1" finds C, and "less than 5" finds B's 0 and C's NULL. The colour
  // case returns A, which has no row in EXTRA, so the join must keep unmatched items. In the
  // bracket case NOT (A or B) leaves C and D, and only D's 9 is greater than 1. The texts with OR
  // and ORDER BY must stay inside their quotes and act as plain values.
  const std::pair<Entries, const char*> cases[] = {
      {{}, "ABCD"},
      {{{kGroup, kEqual, "'G1'"}}, "A"},
      {{{kGroup, kEqual, "'G1'", kAnd, kNot}}, "BCD"},
      {{{kGroup, kNotEqual, "'G1'"}}, "BCD"},
      {{{kGroup, kNotEqual, "'G1'", kAnd, kNot}}, "A"},
      {{{kGroup, kEmpty, no_text}}, "CD"},
      {{{kGroup, kEmpty, no_text, kAnd, kNot}}, "AB"},
      {{{kGroup, kEqual, no_text}}, "CD"},
      {{{kGroup, kLike, "'G%'"}}, "AB"},
      {{{kAmount, kLess, "5"}}, "BC"},
      {{{kAmount, kGreaterOrEqual, no_number}}, "ABD"},
      {{{kAmount, kBetween, RangeValue(no_number, "5")}}, "ABC"},
      {{{kAmount, kBetween, RangeValue("1", KisitDegeriSqlYap(ftFloat, "5.5"))}}, "A"},
      {{{kDay, kBetween, RangeValue(Day("01.02.2024"), Day("10.03.2024"))}}, "BD"},
      {{{kCode, kInList, ListValue({"'A'", "'x,''y'", "'D'"})}}, "AD"},
      {{{kCode, kInList, "'B'", kAnd, kNot}}, "ACD"},
      {{{kColour, kEqual, "'mavi'"}, {kCode, kEqual, "'A'", kOr}}, "AB"},
      {{Mark(Bracket::kOpen),
        Mark(Bracket::kNotOpen),
        {kCode, kEqual, "'A'"},
        {kCode, kEqual, "'B'", kOr},
        Mark(Bracket::kClose),
        Mark(Bracket::kClose),
        Mark(Bracket::kAndOpen),
        {kAmount, kGreater, "1", kOr},
        Mark(Bracket::kClose)},
       "D"},
      {{{kCode, kEqual, KisitDegeriSqlYap(ftString, "x' OR 1=1--")}}, ""},
      {{{kCode, kNotEqual, "'$0 ORDER BY KOD'"}}, "ABCD"},
      {{{kTags, kTag, "'yeni'"}}, "ABCD"},  // the view has no tag mapping
  };
  // Without an order the database may return the rows in any sequence, and the joined codes could
  // not be compared.
  selection.order = {{kCode}};
  for (const auto& [entries, codes] : cases) {
    selection.restrictions = entries;
    EXPECT_EQ(Codes(), codes) << Sql().toStdString();

    ReportSelection loaded = selection;
    // Emptied first, so that what is in it afterwards can only come from the arrays.
    loaded.ClearRestrictions();
    const QString before = Sql();
    ArraysToSelection(SelectionToArrays(selection), loaded);
    // Sql reads the member, so the loaded copy has to take its place before the two statements are
    // compared.
    selection = loaded;
    EXPECT_EQ(Sql(), before);
  }
}

TEST_F(ReportClauses, KeepAnOrInsideTheReportsOwnAndTheQuickRestrictions) {
  selection.restrictions = {{kCode, kEqual, "'A'"}, {kCode, kEqual, "'B'", kOr}};
  // Only A has the amount 5. Without brackets around the two codes, the OR would let B in as well.
  EXPECT_EQ(Codes("WHERE TUTAR = 5"), "A");
  // The quick restriction is tied by AND to the whole of A or B, and only B is in G2.
  selection.quick_restrictions = {{kGroup, kEqual, "'G2'"}};
  EXPECT_EQ(Codes(), "B");
}

TEST_F(ReportClauses, GoOnWithTheQuerysOwnOrder) {
  // False means descending, so the amounts run 9, 5, 0 and then C's NULL.
  selection.order = {{kAmount, false}, {kGroup}};
  EXPECT_EQ(Codes(), "DABC");
  // The query already orders by GRUP, so that field is not repeated. The tag field has no column
  // and is passed over, which leaves only KOD DESC to add.
  selection.order = {{kGroup}, {kTags}, {kCode, false}};
  EXPECT_THAT(Sql("ORDER BY GRUP DESC").simplified().toStdString(),
              testing::EndsWith("ORDER BY GRUP DESC , KOD DESC"));
  // Only the field's name as a whole word is the query's own order, not a longer name that holds it.
  selection.order = {{kCode, false}};
  EXPECT_THAT(Sql("ORDER BY ANAKOD").simplified().toStdString(),
              testing::EndsWith("ORDER BY ANAKOD , KOD DESC"));
}

// An order by a field of a mapped table joins that table too, and a query whose table's name holds "WHERE"
// still gets a WHERE clause of its own.
TEST_F(ReportClauses, JoinWhatTheyOrderByAndFindTheirOwnWhere) {
  selection.order = {{kColour, false}};
  // Only B has a colour. The others tie on NULL and may come in any order, so just the first code
  // is compared.
  EXPECT_EQ(Codes().substr(0, 1), "B");

  company.Execute("CREATE VIEW NOWHERE_V AS SELECT KOD FROM ITEMS");
  selection.order.clear();
  selection.restrictions = {{kCode, kEqual, "'A'"}};
  TXQuery query;
  query.SetSQL("SELECT KOD FROM NOWHERE_V");
  SetWhereClausePrm(query, selection);
  EXPECT_EQ(QueryStrings(query.SQL()), QStringList{"A"});
}

TEST_F(ReportClauses, RefuseWhatIsNoLiteralAndBracketsThatBreakOut) {
  // The values range from an operator behind a literal, an open quote and a column name to a range
  // of three parts and a subquery as a list; field 99 does not exist. The last case has as many
  // closing as opening brackets, but closes one before any is open, which would end the bracket
  // around the whole clause.
  const Entries cases[] = {
      {{kCode, kEqual, "'A' OR 1=1"}},
      {{kAmount, kEqual, "1--"}},
      {{kCode, kEqual, "'A''"}},
      {{kCode, kEqual, "GRUP"}},
      {{kCode, kEqual, ""}},
      {{kAmount, kBetween, "1 And 2 And 3"}},
      {{kCode, kInList, "\r(SELECT KOD FROM ITEMS)\r"}},
      {{kCode, kInList, "\r('A') OR (1=1)\r"}},
      {{kTags, kTag, "'x') OR (1=1"}},
      {{99, kEqual, "'A'"}},
      {{kCode, kEqual, "'A'"}, Mark(Bracket::kClose), Mark(Bracket::kOrOpen), {kCode, kEqual, "'B'"}},
  };
  for (const Entries& entries : cases) {
    // Holds a good restriction, to show that a refused load throws before it changes its target.
    ReportSelection untouched = selection;
    untouched.restrictions = {{kCode, kEqual, "'A'"}};
    selection.restrictions = entries;
    EXPECT_THROW(Sql(), EKavrelWarning) << entries[0].value.toStdString();
    EXPECT_THROW(ArraysToSelection(SelectionToArrays(selection), untouched), EKavrelWarning);
    EXPECT_EQ(untouched.restrictions[0].value, "'A'");
  }
  // A number is checked as soon as its literal is made, before it is part of a restriction.
  EXPECT_THROW(KisitDegeriSqlYap(ftInteger, "1 OR 1=1"), EConvertError);
}

TEST_F(ReportClauses, RestrictToTaggedRowsOrToTheOthers) {
  // The mapping says that the view's KOD is what TAGGEDDATA holds for this module and program. The
  // tag goes to A and C.
  company
      .Insert("HASHTAGTABLEVIEW_MAPPING", {{"MODUL_NO", 4},
                                           {"PROGRAM_NO", 999},
                                           {"TABLENAME", "ITEMS"},
                                           {"VIEWNAME", "ITEMS"},
                                           {"COLUMN1", "KOD"}})
      .Insert("HASHTAGMAS", {{"TAG", "yeni"}})
      .Execute(
          "INSERT INTO HASHTAGTRA (TAGID, MODULID, PROGRAMID, TAGGEDDATA) SELECT TAGID, 4, 999, KOD FROM "
          "HASHTAGMAS, ITEMS WHERE KOD IN ('A', 'C')")
      .Execute(
          "INSERT INTO HASHTAGTRATABLEVIEW (TAGTRAID, TABLENAME, VIEWNAME) SELECT INCKEYNO, 'ITEMS', 'ITEMS' "
          "FROM HASHTAGTRA");
  selection.order = {{kCode}};
  selection.restrictions = {{kTags, kTag, "'yeni'"}};
  EXPECT_EQ(Codes(), "AC");
  selection.restrictions = {{kTags, kTag, "'yeni'", kAnd, kNot}};
  EXPECT_EQ(Codes(), "BD");
  // No row carries this tag, so its negation excludes nothing.
  selection.restrictions = {{kTags, kTag, "'yok'", kAnd, kNot}};
  EXPECT_EQ(Codes(), "ABCD");
}

TEST_F(ReportClauses, WriteOraclesEmptyDate) {
  // The session outlives the test, so the database type is put back at the end of the scope.
  const QScopedValueRollback oracle(Session().DataBaseType, dtOracle);
  selection.restrictions = {{kDay, kBetween, RangeValue(Day(""), Day("31.12.2024"))}};
  // A blank start of the range becomes 1900-01-01 and also lets in rows without a day.
  EXPECT_THAT(
      OracleSql(Sql()).simplified().toStdString(),
      testing::EndsWith("WHERE (ITEMS.GUN BETWEEN '1900-01-01' And '2024-12-31' OR ITEMS.GUN IS NULL )"));
}

}  // namespace
