/*
 * Exercises TKavComQuery from C++ and, through TKavComQueryObject, from a script. The fixture
 * creates a small ITEMS table and a creator that carries the session, which the queries receive at
 * construction. Properties set by name configure the table, key fields and login before Open,
 * FindKey or ConnectionTest uses them. A query can also borrow a TXQuery that somebody else owns,
 * and then it affects that query's statements while it lives.
 */
#include "scripting/query/common_query.h"

#include "scripting/engine/script_control.h"
#include "scripting/engine/window_handles.h"
#include "scripting/query/script_query.h"

#include "core/session/session.h"
#include "platform/base/scope_exit.h"
#include "tests/support/company_test.h"
#include "tests/support/printers.h"

namespace {

class CommonQuery : public CompanyTest {
 protected:
  CommonQuery() {
    company.Execute("CREATE TABLE ITEMS (ID INT IDENTITY, CODE VARCHAR(9), PART INT, NAME VARCHAR(9))");
    // The rows get ID 1 and 2 and share the code A. The second has no PART, so that column is NULL
    // and only a search for NULL singles it out.
    company.Insert("ITEMS", {{"CODE", "A"}, {"PART", 2}}).Insert("ITEMS", {{"CODE", "A"}});
  }

  IStackGlobal creator = CallClassMethodByName(Session());
};

TEST_F(CommonQuery, AScriptEditsARowInItsCreatorsSession) {
  TKavComQuery query(creator);
  {
    // With no current class for the length of this block, the query has nothing but its creator to
    // find the session by.
    const QScopedValueRollback<TBasisClass*> elsewhere(CurrentBasisClass, nullptr);
    query.Get_SQL().Add("SELECT * FROM ITEMS");
    query.Get_SQL().Add("WHERE CODE = $0");
    query.Set_Params(0, "A");
    query.SetProperty("tablename", "ITEMS");
    query.SetProperty("MasterFieldText", "CODE\r\nPART");
    query.Open();

    TKavStrings key({"A", "2"});
    // A nonzero object beside a key value makes it match NULL, whatever its text says. Row 1 holds
    // the PART 2 named in the text, yet the row found and edited is ID 2.
    key.Set_Objects(1, 1);
    ASSERT_TRUE(query.FindKey(key));
    query.Edit();
    EXPECT_EQ(query.GetProperty("State"), dsEdit);
    query.FieldByName("NAME").Set_AsString("edited");
    query.Post();
  }
  EXPECT_EQ(company.Int("SELECT ID FROM ITEMS WHERE NAME = 'edited'"), 2);
  EXPECT_EQ(query.Get_MasterFields().Get_Count(), 2);
  // Field definitions count from 0, so index 1 is CODE with its nine characters.
  EXPECT_EQ(query.Get_FieldDefs().Get_Size(1), 9);
  EXPECT_EQ(query.Clone()->GetProperty("SQLText"), "");
  EXPECT_THROW(query.SetProperty("AfterOpenOpr", 3), EConvertError);
  EXPECT_THROW(query.SetProperty("EOF", true), Exception);
}

TEST_F(CommonQuery, TagsTheStatementsOfUserDesignedProgramsWhileItLives) {
  auto forms_own = std::make_unique<TXQuery>();
  // Runs a statement on the form's own query, not on the borrowing one, and looks for the program
  // tag in the text that was sent.
  const auto is_tagged = [&] {
    forms_own->Execute("DELETE FROM ITEMS");
    return forms_own->LastExecutedSQL().contains("<ExPrgName><![CDATA[KWI]]>");
  };
  {
    TKavComQuery query(*forms_own, creator);
    query.SetProperty("CustomMdlNo", 4999);
    EXPECT_FALSE(is_tagged());
    // Tagging starts at 5000 exactly; 4999 is still untagged.
    query.SetProperty("CustomMdlNo", 5000);
    EXPECT_TRUE(is_tagged());
  }
  // The end of the borrowing query takes the tag off the query it borrowed.
  EXPECT_FALSE(is_tagged());

  TKavComQuery orphan(*forms_own, creator);
  forms_own.reset();
  // The borrowed query is gone, and its loss is reported as a database error instead of being
  // followed.
  EXPECT_THROW(orphan.First(), EDatabaseError);
}

TEST_F(CommonQuery, ACloneTakesTheLoginButNotTheTextAndAFailedTestSaysWhy) {
  TKavComQuery query(creator);
  query.SetProperty("DefaultDatabase", false);
  query.SetProperty("DatabaseName", "ELSEWHERE");
  query.SetProperty("UserName", "U");
  query.SetProperty("DatabaseType", dtOracle);
  query.SetProperty("SQLText", "SELECT * FROM ITEMS");
  const auto clone = query.Clone();
  EXPECT_FALSE(clone->GetProperty("DefaultDatabase").toBool());
  EXPECT_EQ(clone->GetProperty("DatabaseName"), "ELSEWHERE");
  EXPECT_EQ(clone->GetProperty("UserName"), "U");
  EXPECT_EQ(clone->GetProperty("DatabaseType"), dtOracle);
  EXPECT_EQ(clone->GetProperty("SQLText"), "");
  EXPECT_FALSE(clone->GetProperty("Active").toBool());

  // The test company has no Oracle server to reach.
  EXPECT_THAT([&] { query.ConnectionTest(); },
              testing::ThrowsMessage<Exception>(testing::StartsWith("Bağlantı kurulamadı.\r\n")));
  // The test uses the login properties as they stand now, so the same query succeeds once they
  // name the company's database again.
  query.SetProperty("DatabaseType", dtMsSQL);
  query.SetProperty("DatabaseName", company.Name());
  query.SetProperty("UserName", Session().DB_UserName);
  EXPECT_TRUE(query.ConnectionTest());
}

// What a script reaches through late binding, not only what the program calls.
TEST_F(CommonQuery, AScriptSearchesByKeyClonesAndReadsTheDefinitions) {
  TKavComQueryObject object(std::make_shared<TKavComQuery>(creator));
  TKavStringsObject keys({"A", "x"});
  // As above, the mark asks for NULL in PART, and the text x plays no part in the search.
  keys.Set_Objects(1, 1);
  TScriptControl control;
  control.AddObject("Q", &object);
  control.AddObject("Keys", &keys);
  control.ExecuteStatement(
      "Q.SQLText = 'SELECT * FROM ITEMS'; Q.TableName = 'ITEMS'; Q.MasterFieldText = 'CODE\\r\\nPART';"
      "Q.Open();");
  EXPECT_EQ(control.Eval("[Q.FindKey(Keys), Q.FieldByName('ID').AsInteger, Q.MasterFields().Count].join()"),
            "true,2,2");
  // An index past the four columns has size 0 and raises no error.
  EXPECT_EQ(control.Eval("var d = Q.FieldDefs(); [d.Count(), d.Size(1), d.Get_Name(1), d.Size(9)].join()"),
            "4,9,CODE,0");
  EXPECT_EQ(control.Eval("var c = Q.Clone(); [c.TableName, c.SQLText, c.Active, Q.WhereValues(0)].join()"),
            "ITEMS,,false,");
  EXPECT_EQ(control.Eval("Q.ConnectionTest()"), true);
  // The script sees the inner query as an integer handle, which WindowByHandle turns back into the
  // same object.
  EXPECT_EQ(WindowByHandle(control.Eval("Q.IntXqAdr").toInt()), &object.Query().XQuery());
  // A key has to be a strings object; plain text is refused.
  EXPECT_THROW(control.Eval("Q.FindKey('A')"), EScriptError);
}

}  // namespace
