/*
 * Lets a script open, walk and edit a TKavIntXQuery under the name KavDB, and compares what it
 * reads with the dataset and the database. The SQL text is set, Open runs it, and Next moves on
 * until EOF; RecSQL does the setting and opening in one call. Field objects handed to the script
 * follow the current row, and stop working once the query is closed or opened again.
 */
#include "scripting/query/script_query.h"

#include "scripting/engine/script_control.h"
#include "tests/support/company_test.h"

namespace {

class ScriptQuery : public CompanyTest {
 protected:
  ScriptQuery() {
    company.Execute("CREATE TABLE ITEMS (ID INT IDENTITY, CODE VARCHAR(9), PRICE FLOAT, SEEN DATETIME)");
    company.Insert("ITEMS", {{"CODE", "A"}, {"PRICE", 2}}).Insert("ITEMS", {{"CODE", "B"}, {"PRICE", 3}});
    control.AddObject("KavDB", &query);
  }

  QVariant Eval(const QString& expression) { return control.Eval(expression); }

  // Declared before the control, which holds a pointer to it, so that the control is destroyed
  // first.
  TKavIntXQuery query;
  TScriptControl control;
};

TEST_F(ScriptQuery, AScriptWalksReadsAndKeepsItsText) {
  EXPECT_EQ(Eval("var s = ''; KavDB.SQL.Text = 'SELECT CODE, PRICE FROM ITEMS ORDER BY ID'; KavDB.Open();"
                 "while (!KavDB.EOF) { s += KavDB.FieldByName('CODE').AsString + KavDB.Fields(1).AsFloat;"
                 " KavDB.Next(); } s"),
            "A2B3");
  EXPECT_EQ(Eval("[KavDB.FieldCount, KavDB.Password, KavDB.DbHostName, KavDB.Active].join()"), "2,,,true");
  // RecSQL tells whether a row was found. It also replaces the query's text, which reads back with
  // the line end of a string list.
  EXPECT_EQ(Eval("KavDB.RecSQL(\"SELECT CODE FROM ITEMS WHERE CODE = 'Z'\")"), false);
  EXPECT_EQ(Eval("KavDB.SQL.Text"), "SELECT CODE FROM ITEMS WHERE CODE = 'Z'\r\n");
  EXPECT_EQ(Eval("KavDB.IsEmpty"), true);
}

TEST_F(ScriptQuery, AFieldOfAClosedQueryRefusesAndABadNameFails) {
  control.ExecuteStatement("KavDB.RecSQL('SELECT CODE FROM ITEMS'); var f = KavDB.FieldByName('CODE');");
  EXPECT_EQ(Eval("f.AsString"), "A");
  control.ExecuteStatement("KavDB.Close()");
  // The script still holds the field object, but with the query closed there is no row behind it.
  EXPECT_THROW(Eval("f.AsString"), EScriptError);
  EXPECT_THROW(Eval("KavDB.RecSQL('SELECT CODE FROM ITEMS'); KavDB.FieldByName('YOK')"), EScriptError);
  control.ExecuteStatement("KavDB.Execute(\"UPDATE ITEMS SET PRICE = 5 WHERE CODE = 'A'\")");
  EXPECT_EQ(company.Number("SELECT PRICE FROM ITEMS WHERE CODE = 'A'"), 5);
}

// A walk is served from rows read ahead; whatever else the script or the module asks finds the dataset on
// the script's row, and a field stays the same object until the query opens again.
TEST_F(ScriptQuery, AWalkReadAheadMeetsTheDatasetWhereTheScriptStands) {
  // Together with A and B from the fixture this gives six rows, A to F, in ID order.
  for (const char* code : {"C", "D", "E", "F"}) company.Insert("ITEMS", {{"CODE", code}, {"PRICE", 1}});
  control.ExecuteStatement(
      "KavDB.SQL.Text = 'SELECT CODE, PRICE FROM ITEMS ORDER BY ID'; KavDB.Open();"
      "var f = KavDB.FieldByName('CODE'); var s = f.AsString; KavDB.Next(); KavDB.Next();"
      "s += KavDB.FieldByName('CODE').AsString + KavDB.FieldByName('code').AsString;");
  EXPECT_EQ(Eval("s"), "ACC");
  // Two calls of Next brought the script to the third row, and asking for the dataset places it
  // there too.
  EXPECT_EQ(query.Query().FieldByName("CODE").AsString(), "C");
  EXPECT_EQ(Eval("[KavDB.BOF, KavDB.EOF, KavDB.Found, KavDB.FieldByName('CODE') === f].join()"),
            "false,false,true,true");
  EXPECT_EQ(Eval("KavDB.Next(); KavDB.Fields(0).AsString + f.AsString + KavDB.FieldByName('PRICE').AsString"),
            "DD1");
  control.ExecuteStatement("f.AsString = 'X'; KavDB.Next();");
  EXPECT_EQ(Eval("f.AsString"), "E");
  // This moves the dataset from E to F behind the script's back. The script goes on from F, so its
  // loop collects that one row and not E again.
  query.Query().Next();
  EXPECT_EQ(Eval("var t = ''; while (!KavDB.EOF) { t += f.AsString; KavDB.Next(); } KavDB.Next(); t"), "F");
  // The extra Next at the end moved nowhere: EOF stays true and Found turns false.
  EXPECT_EQ(Eval("[KavDB.EOF, KavDB.Get_EOF(), KavDB.Found, 'EOF' in KavDB].join()"), "true,true,false,true");
  EXPECT_EQ(Eval("KavDB.First(); KavDB.Next(); f.AsString"), "B");
  control.ExecuteStatement("KavDB.Open()");
  EXPECT_THROW(Eval("f.AsString"), EScriptError);
  // Fetching the field anew doesn't revive the old object, even though both carry the same name.
  EXPECT_THROW(Eval("KavDB.FieldByName('CODE').AsString; KavDB.Next(); f.AsString"), EScriptError);
  EXPECT_EQ(Eval("KavDB.FieldByName('CODE') === f"), false);
  EXPECT_THROW(Eval("KavDB.Next(); KavDB.FieldByName('YOK')"), EScriptError);
}

}  // namespace
