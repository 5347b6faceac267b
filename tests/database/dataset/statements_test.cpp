/*
 * Tests how SQL text is built, parsed, rewritten and sent, mostly on a scripted server that
 * records statements, parameters and logins. Pure text functions are compared directly; queries
 * and procedure calls are run and then judged by the last statement sent. The database type in the
 * session chooses between the SQL Server and Oracle forms, so tests switch it midway, also to show
 * that texts kept from an earlier call don't leak into the other form. The last tests cover
 * security contexts and the limit of the connection table.
 */
#include "core/baselib/warning.h"
#include "database/dataset/connection_table.h"
#include "database/dataset/server_context.h"
#include "database/dataset/stored_procedure.h"
#include "database/dataset/xquery.h"
#include "database/driver/driver_query.h"
#include "tests/database/driver/scripted_server.h"
#include "tests/support/sql_log.h"

namespace {

using Statements = ScriptedServerTest;

TEST_F(Statements, PlaceholdersTakeTypedValues) {
  const TDateTime day = EncodeDate(2024, 1, 31);
  // A dollar sign inserts the value as a quoted literal with its quotes doubled, a hash inserts it
  // bare, and the digit picks the argument.
  EXPECT_EQ(FormatSQL("A = $0 AND B = #1 AND C = $1", "O'K", 5), "A = 'O''K' AND B = 5 AND C = '5'");
  // One digit is read, so $10 is argument 1 followed by a 0. A number without an argument becomes
  // an empty literal, while signs without a digit and those inside quotes stay as they are.
  EXPECT_EQ(FormatSQL("'US$1' #T $A $10 $2 $", "a", "b"), "'US$1' #T $A 'b'0 '' $");
  // Inserted values are not searched again: the $1 that comes in with the first argument remains
  // text.
  EXPECT_EQ(FormatSQL("#0 $1", "$1 '", "#0"), "$1 ' '#0'");
  // The space keeps the two minus signs apart, as together they would begin an SQL comment.
  EXPECT_EQ(FormatSQL("1-#0", -1234.5), "1- -1234.5");
  EXPECT_THROW(TXQuery().SetParams(66, 1), Exception);
  // The doubled quote in 'it''s $1' does not end the literal, so the placeholder after it is still
  // left alone.
  EXPECT_EQ(FormatSQL("A = '#0' AND B = #0 AND C = 'it''s $1' AND D = $1#0", 1, "x"),
            "A = '#0' AND B = 1 AND C = 'it''s $1' AND D = 'x'1");
  // SqlDate drops the half day and is quoted even after a hash. A missing date and an invalid
  // value both become NULL.
  EXPECT_EQ(FormatSQL("$0 #0 $1 $2", SqlDate(day + 0.5), SqlDate(kNoDate), QVariant()),
            "'01/31/2024' '01/31/2024' NULL NULL");
  session.DataBaseType = dtOracle;
  EXPECT_EQ(FormatSQL("$0", SqlDateTime(day + 0.5)),
            "To_Date('2024-01-31 12:00:00','YYYY-MM-DD hh24:mi:ss')");
}

TEST_F(Statements, WordsInLiteralsAreNoKeywords) {
  // Both literals contain a clause keyword between spaces, so a plain search for the word would
  // cut the statement in the wrong place.
  const QString sql = "select ' from x ', a\r\nfrom t1 x, t2 y where b = ' order ' order by a";
  EXPECT_EQ(QueryParse(sql, qtSelect, kFromClause).Query, "t1 x, t2 y");
  EXPECT_EQ(QueryParse(sql, qtSelect, kWhereClause).Query, "b = ' order '");
  // An absent clause is reported by index -1.
  EXPECT_EQ(QueryParse(sql, qtSelect, kGroupClause).Index, -1);
  // The kind of statement follows from how it begins, not from words further on: the last of these
  // three contains a select and still counts as a statement.
  EXPECT_FALSE(IsStatementSQL("SELECT * FROM T WHERE A = 'insert into'"));
  EXPECT_TRUE(IsStatementSQL("UPDATE T SET A = 'select'"));
  EXPECT_TRUE(IsStatementSQL("insert into T select 1"));
  // A hint inside a condition belongs to its subquery.
  EXPECT_EQ(QueryParse("select a from t where b in (select c from u with (nolock)) order by a", qtSelect,
                       kWhereClause)
                .Query,
            "b in (select c from u with (nolock))");
}

// A long text is searched as far as its keywords: one that runs across where the search first stopped, or
// lies far on behind a quote that opened before it, is still found.
TEST_F(Statements, KeywordsOfLongTextsAreFoundAnywhere) {
  // The text before the padding has 8 characters, so "from" begins at offset 4088, 4098, 4101 or
  // 9008. The literal then puts over 5000 characters and a false "from" before the order clause.
  for (const int padding : {4080, 4090, 4093, 9000}) {
    const QString select = "select a" + QString(padding, u' ');
    const QString sql = select + "from t1 where b = '" + QString(5000, u'x') + " from x' order by a";
    EXPECT_EQ(QueryParse(sql, qtSelect, kFromClause).Query, "t1") << padding;
    EXPECT_EQ(QueryParse(sql, qtSelect, kWhereClause).Query, "b = '" + QString(5000, u'x') + " from x'")
        << padding;
    EXPECT_EQ(QueryParse(sql, qtSelect, kOrderClause).Query, "by a") << padding;
    EXPECT_FALSE(IsStatementSQL(sql));
  }
}

TEST_F(Statements, TheNoLockHintFollowsTheLastTableOnce) {
  const QString hinted = SQLWithNoLock("SELECT A FROM T1 X, T2 Y WHERE X.K = Y.K");
  EXPECT_EQ(hinted, "SELECT A FROM T1 X, T2 Y WITH (NOLOCK)  WHERE X.K = Y.K");
  // These texts must come back unchanged: one that already has the hint, one with a subquery among
  // its columns, one without a table and one with a join.
  for (const QString& sql : {hinted, QString("SELECT (SELECT 1 WHERE 1=1) FROM T"), QString("SELECT 1"),
                             QString("SELECT A FROM T JOIN U ON T.K = U.K")})
    EXPECT_EQ(SQLWithNoLock(sql), sql);
  session.DataBaseType = dtOracle;
  EXPECT_EQ(SQLWithNoLock("SELECT A FROM T"), "SELECT A FROM T");
  EXPECT_EQ(SQLWithNoLock("SELECT A FROM T1 X, T2 Y WHERE X.K = Y.K"),
            "SELECT A FROM T1 X, T2 Y WHERE X.K = Y.K");
  // A text asked for again comes back as it came the first time.
  session.DataBaseType = dtMsSQL;
  // The same text was asked for in its Oracle form just before, so an answer kept without regard
  // to the server would lack the hint here.
  EXPECT_EQ(SQLWithNoLock("SELECT A FROM T1 X, T2 Y WHERE X.K = Y.K"), hinted);
}

// A text sent again is prepared as the session's settings now ask, not as they asked the first time.
TEST_F(Statements, ATextSentAgainFollowsTheSessionsLetters) {
  const QString sql = "SELECT A FROM T WHERE AD = 'Işık'";
  TXQuery query;
  query.RecSQL(sql);
  // With translation off, the Turkish letters ı and ş are sent as ý and þ, the characters that
  // share their codes in the Western code page.
  EXPECT_EQ(sent.last(), "SELECT A FROM T WHERE AD = 'Iþýk'");
  session.AutoTranslateChar = true;
  query.RecSQL(sql);
  EXPECT_EQ(sent.last(), sql);
  session.AutoTranslateChar = false;
  // The text equals the one before, so only the changed setting can bring the translated letters
  // back.
  query.RecSQL(sql);
  EXPECT_EQ(sent.last(), "SELECT A FROM T WHERE AD = 'Iþýk'");
}

TEST_F(Statements, CurrenciesComeFromTheNewLiraTableInTheSystemDatabase) {
  // Only the whole word is replaced: DOVIZKUR stays, and the alias D is kept.
  EXPECT_EQ(MapCurrencyTable("SELECT * FROM DOVIZKUR, doviz D", dtMsSQL),
            "SELECT * FROM DOVIZKUR, YTLDOVIZ D");
  // A table without an alias gets its old name as one, so that columns qualified with DOVIZ still
  // resolve. Oracle takes no AS before a table alias.
  EXPECT_EQ(MapCurrencyTable("SELECT * FROM KAVREL.DOVIZ", dtOracle), "SELECT * FROM KAVREL.YTLDOVIZ DOVIZ");
  EXPECT_EQ(MapCurrencyTable("select v from Doviz", dtMsSQL), "select v from YTLDOVIZ AS DOVIZ");
  EXPECT_EQ(MapCurrencyTable("SELECT DOVI FROM OVIZ, VADE", dtMsSQL), "SELECT DOVI FROM OVIZ, VADE");
  EXPECT_EQ(MapCurrencyTable("SELECT DOVIZLI, DOVIZ_TIPI FROM KASAMAS", dtMsSQL),
            "SELECT DOVIZLI, DOVIZ_TIPI FROM KASAMAS");
  EXPECT_EQ(MapCurrencyTable("SELECT DOVIZLI FROM KASAMAS,\tdoviz", dtMsSQL),
            "SELECT DOVIZLI FROM KASAMAS,\tYTLDOVIZ AS DOVIZ");
  // A text that its caller keeps is answered again, for the server asked.
  const QString kept = "select v from Doviz";
  // The copy shares its characters with the first text, so the text has a second owner during the
  // calls.
  const QString keeper = kept;
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(MapCurrencyTable(kept, dtMsSQL), "select v from YTLDOVIZ AS DOVIZ");
    EXPECT_EQ(MapCurrencyTable(kept, dtOracle), "select v from YTLDOVIZ DOVIZ");
  }

  TXQuery query;
  query.SwitchMultiLogin("OTHER");
  query.RecSQL("SELECT * FROM DOVIZ WHERE K = 1");
  // Although the query was switched to OTHER, a statement on the currency table goes to the system
  // database KAVREL; the next ordinary statement goes to OTHER again.
  EXPECT_EQ(sent.last(), "SELECT * FROM YTLDOVIZ AS DOVIZ WHERE K = 1");
  EXPECT_EQ(logins.back().database, "KAVREL");
  query.RecSQL("SELECT * FROM T");
  EXPECT_EQ(logins.back().database, "OTHER");
  // The name is given in small letters, but the login uses capitals.
  query.SwitchMultiLogin("acme");
  query.Open();
  EXPECT_EQ(logins.back().database, "ACME");
}

TEST_F(Statements, ProcedureCallsAndLocksHaveBothForms) {
  TKSPCall call("KSP_X");
  EXPECT_EQ(call.BuildCallText(), "EXEC KSP_X");
  // The leading dollar marks the argument as text: it is dropped and the rest is quoted.
  call.SetParams(0, "$A'B");
  // Arguments 0 to 2 are filled and 3 is skipped, so the one set at 4 doesn't reach the call.
  call.Add(0).AddNull().SetParams(4, "#lost");
  EXPECT_EQ(call.BuildCallText(), "EXEC KSP_X'A''B',0,NULL");
  EXPECT_EQ(TKSPCall("KSP_X").Add(5).BuildCallText(), "EXEC KSP_X 5");

  session.DataBaseType = dtOracle;
  call.Run();
  EXPECT_TRUE(OracleSql(sent.last()).endsWith(",NULL );\r\nBEGIN KSP_X('A''B',0,NULL); END;\r\n END;"));
  // A run empties the argument list, so the next call starts from nothing.
  EXPECT_EQ(call.GetParams(0), "");

  // Bound arguments leave the text the same from call to call, in either form.
  call.Bind("A'B").Bind(0).Bind(QVariant()).RunBound();
  EXPECT_TRUE(OracleSql(sent.last()).endsWith("BEGIN KSP_X(:A1,:A2,:A3); END;\r\n END;"));
  ASSERT_EQ(last_parameters.size(), 3u);
  EXPECT_EQ(last_parameters[0].name, "A1");
  EXPECT_EQ(last_parameters[0].value, "A'B");
  EXPECT_FALSE(last_parameters[2].value.isValid());
  session.DataBaseType = dtMsSQL;
  call.Bind(5).RunBound();
  EXPECT_TRUE(sent.last().contains("\nEXEC KSP_X :A1;"));
  // The three arguments of the previous bound call must be gone.
  EXPECT_EQ(last_parameters.size(), 1u);

  EXPECT_EQ(LockReadSQL(dtMsSQL, "STHAR", "where K = 5"), "Select Count(*) From STHAR (UPDLOCK) where K = 5");
  // The word inside the literal doesn't count as the start of a condition, so WHERE is still
  // added. Oracle locks with For Update where SQL Server uses a table hint.
  EXPECT_EQ(OracleSql(LockReadSQL(dtOracle, "STHAR", "B = 'where'")),
            "Select * From STHAR WHERE B = 'where' For Update ");
  // A condition that begins with the word keeps it; one that only begins with its letters does not.
  for (const auto& [condition, read] : std::vector<std::pair<QString, QString>>{
           {" \r\n WhErE(K = 5)", "  \r\n WhErE(K = 5)"},
           {"WHERE", " WHERE"},
           {"WHEREAS = 1", " WHERE WHEREAS = 1"},
           {"WHERE_K = 1", " WHERE WHERE_K = 1"},
           {"K IN (SELECT K FROM T WHERE A = 1)", " WHERE K IN (SELECT K FROM T WHERE A = 1)"},
       })
    EXPECT_EQ(LockReadSQL(dtMsSQL, "T", condition), "Select Count(*) From T (UPDLOCK)" + read) << condition;
}

// The driver's lists of parameters are kept from statement to statement: a place that held a converted date
// gives the next statement its own value.
TEST_F(Statements, EachStatementSendsOnlyItsOwnParameters) {
  TKavrelBaseDbCommand command(SessionConnection());
  command.SetSQL("X :P1, :P2");
  const TDateTime day = EncodeDate(2025, 3, 1) + 0.5;
  command.Parameters.CreateParameter("P1", ftDateTime, VarFromDateTime(day));
  command.Parameters.CreateParameter("P2", ftString, "a");
  // The order matters: a date given as text is sent as a real date, and the null and the number
  // after it must not receive that converted value.
  const struct {
    TFieldType type;
    QVariant value;
    QVariant sent;
  } cases[] = {
      {ftDateTime, VarFromDateTime(day), VarFromDateTime(day)},
      {ftString, "b", "b"},
      {ftDateTime, DateToStr(EncodeDate(2025, 3, 1)), VarFromDateTime(EncodeDate(2025, 3, 1))},
      {ftDateTime, QVariant(), QVariant()},
      {ftInteger, 7, 7},
  };
  for (const auto& each : cases) {
    // Replaces the first parameter as a whole, type included, while the second keeps its value
    // through all rounds.
    command.Parameters[0] = {"P1", each.type, each.value};
    command.ExecSQL();
    ASSERT_EQ(last_parameters.size(), 2u);
    EXPECT_EQ(last_parameters[0].value, each.sent) << qPrintable(each.value.toString());
    EXPECT_EQ(last_parameters[1].value, "a");
  }
  // After shortening, the second parameter must not be sent again from the list kept for the
  // command.
  command.Parameters.Truncate(1);
  command.ExecSQL();
  EXPECT_EQ(last_parameters.size(), 1u);
}

TEST_F(Statements, AnUpdateOnOracleNamesOnlyTheEditedFields) {
  // Its table T stands for any.
  const ToySchema toy;
  session.DataBaseType = dtOracle;
  TXQuery query;
  query.SetTable("T", {"K", "D DESC"});
  query.AfterUpdateOpr = auNone;
  // The key column D is null, so the update has to test it with IS NULL; an equals sign would
  // match no row.
  rows[0][1] = QVariant();
  query.Open();
  query["B"] = "y";
  query.Post();

  EXPECT_TRUE(OracleSql(sent.last()).startsWith("BEGIN \r\nKSP_SETQUERYINFO('<?xml"));
  EXPECT_EQ(query.LastExecutedSQL(), "Update T Set B =  :B  \r\nWhere (K =  :WhrX_K ) And\r\n (D IS NULL )");
  // IS NULL takes no parameter, leaving the new B and the key K.
  ASSERT_EQ(last_parameters.size(), 2);
  EXPECT_EQ(last_parameters[1].value, 5);

  // The same fields with a key that now has a value make the other text.
  rows[0][1] = VarFromDateTime(EncodeDate(2025, 1, 2));
  query.Close();
  query.Open();
  query["B"] = "z";
  query.Post();
  EXPECT_EQ(query.LastExecutedSQL(),
            "Update T Set B =  :B  \r\nWhere (K =  :WhrX_K ) And\r\n (D =  :WhrX_D )");
  // With a value in D the condition needs a parameter of its own: B, K and D make three.
  ASSERT_EQ(last_parameters.size(), 3);
  EXPECT_EQ(last_parameters[0].value, "z");
}

TEST_F(Statements, MarkedTextsReadAsMessages) {
  // The marker is followed by a module and a message number: 22,2403 reads as 22/2403. A number
  // without a module, such as 900, is read with module 4.
  rows = {{1, {}, "__@@##__22,2403"}, {2, {}, "__@@##__23,15"}, {3, {}, "__@@##__900"}};
  QStringList texts;
  for (auto& row : TXQuery("SELECT * FROM T")) texts << row["B"].AsString();
  EXPECT_THAT(texts, testing::ElementsAre("<22/2403>", "<15>", "<4/900>"));
  // A table's row read by its key too.
  TXQuery table;
  table.SetTable("T", {"K"});
  table.Open();
  EXPECT_EQ(table["B"].AsString(), "<22/2403>");

  rows = {{1, {}, "__@@##__777,5"}};
  // An unknown module raises while the rows are read, instead of showing the raw marker.
  EXPECT_THROW(TXQuery("SELECT * FROM T"), EKavrelWarning);
}

TEST_F(Statements, NoConnectionIsUsedWithoutItsSecurityContext) {
  // Opens the connection before the security settings are turned on, so the later statements meet
  // a connection that has no context yet.
  QueryExists("SELECT 1");
  session.AdminMi = false;
  session.IleriGuvenlikSistemi = 1;
  session.Kavrel_User = 7;
  int error_number = 15664;
  // The error number is captured by reference, so changing it later changes what the same handler
  // throws.
  on_statement = [&](const QString& sql) {
    if (sql.contains("'KAVREL_USER_ID', '7'")) throw EDriverError::SqlServer("42000", error_number, "no");
  };
  EXPECT_THROW(QueryExists("SELECT 2"), EKavDataBaseError);
  // The second try must fail too: a connection whose context could not be set must not count as
  // ready.
  EXPECT_THROW(QueryExists("SELECT 2"), EKavDataBaseError);
  EXPECT_FALSE(sent.contains("SELECT 2"));

  // A server without the procedure.
  error_number = 2812;
  EXPECT_TRUE(QueryExists("SELECT 2"));
}

TEST_F(Statements, TheConnectionTableSharesSlotsAndFillsUp) {
  QueryExists("SELECT 1");
  QueryExists("SELECT 1");
  // The same database was asked twice with a single login, so the open connection was reused.
  EXPECT_EQ(logins.size(), 1);

  std::vector<TXQuery> queries(256);
  for (size_t i = 0; i < queries.size(); ++i) queries[i].SwitchMultiLogin("C" + QString::number(i));
  // With the session's own connection already open, 255 further databases fit and the next one is
  // refused.
  for (size_t i = 0; i < 255; ++i) queries[i].OpenForTestConnection();
  EXPECT_THROW(queries[255].OpenForTestConnection(), EKavDataBaseError);
  EXPECT_EQ(queries[255].LastErr.ErrMes, "Total database count exceeded");
  // Query 1 already uses C1, so query 0 now shares that connection and gives up C0, which makes
  // room for the refused query.
  queries[0].SwitchMultiLogin("C1");
  EXPECT_NO_THROW(queries[255].OpenForTestConnection());
}

}  // namespace
