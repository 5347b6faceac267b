/*
 * Checks that UpgradeDatabase brings a database to the schema of the given scripts without losing
 * or repeating data. Small schemas cover the rules one by one: new rows, user changes, an
 * unchanged schema and a making cut short. The last tests turn today's real scripts back into
 * older ones, build a database from them, and upgrade it. TakeSeedRows, which separates the first
 * rows from the rest of a script, is tested by itself.
 */
#include "suite/company/upgrade.h"

#include <QTemporaryDir>
#include <map>

#include "suite/company/data_folder.h"
#include "suite/company/scripts.h"

using testing::ElementsAre;

namespace {

constexpr auto kOldSchema = R"(
CREATE TABLE UNITS (CODE VARCHAR(5) NOT NULL PRIMARY KEY)
INSERT INTO UNITS (CODE) VALUES ('AD'), ('KG')
CREATE TABLE NOTES (TEXT_ VARCHAR(20))
INSERT INTO NOTES (TEXT_) VALUES ('once')
)";

// Its first row refers to one that comes later.
constexpr auto kNewSchema = R"(
INSERT INTO ITEMS (UNIT) VALUES ('LT')
CREATE VIEW UNIT_LIST AS SELECT CODE + ':' + NAME LINE FROM UNITS
CREATE TABLE ITEMS (UNIT VARCHAR(5) REFERENCES UNITS (CODE))
CREATE TABLE UNITS (CODE VARCHAR(5) NOT NULL PRIMARY KEY, NAME VARCHAR(9) NOT NULL DEFAULT '-')
INSERT INTO UNITS (CODE) VALUES ('AD'), ('KG'), ('LT'), ('MT')
CREATE TABLE NOTES (TEXT_ VARCHAR(20))
INSERT INTO NOTES (TEXT_) VALUES ('once')
)";

// Reads the first cell of each row, in the order of the query.
QStringList FirstColumn(DbConnection& database, const QString& sql) {
  QStringList cells;
  for (const auto rows = database.Open(sql); rows->Next();) cells << rows->Text(0);
  return cells;
}

class Upgrade : public testing::Test {
 protected:
  Upgrade() {
    engine.CreateDatabase("A");
    database = engine.Open("A");
  }

  QStringList Column(const QString& sql) { return FirstColumn(*database, sql); }

  QTemporaryDir folder;
  // Declared after the folder and before the connection: members are destroyed in reverse, so the
  // connection closes first and the folder goes last.
  tsql::Engine engine{folder.path(), {.durable = false}};
  std::unique_ptr<tsql::Connection> database;
};

TEST_F(Upgrade, AddsWhatIsNewAndKeepsWhatTheUserDid) {
  UpgradeDatabase(*database, {{"old", kOldSchema}});
  // The user drops one of the first units, adds one that the new schema will also bring, and one
  // that it doesn't know.
  database->Execute("DELETE FROM UNITS WHERE CODE = 'KG' INSERT INTO UNITS (CODE) VALUES ('MT'), ('PK')");

  // The last argument runs only while a database is being made for the first time, so here it must
  // not be called.
  UpgradeDatabase(*database, {{"new", kNewSchema}}, [] { FAIL() << "Only a new database gets first rows."; });

  // LT is new and comes in. KG was in the old schema and stays deleted, MT isn't inserted twice,
  // and PK is kept. The units already there get the new column's default of '-'.
  EXPECT_THAT(Column("SELECT LINE FROM UNIT_LIST ORDER BY LINE"),
              ElementsAre("AD:-", "LT:-", "MT:-", "PK:-"));
  // The script inserts this row before it creates either table, so the upgrade can't simply run
  // the statements from top to bottom.
  EXPECT_THAT(Column("SELECT UNIT FROM ITEMS"), ElementsAre("LT"));
  EXPECT_THAT(Column("SELECT TEXT_ FROM NOTES"), ElementsAre("once"));
}

TEST_F(Upgrade, OnlyReadsWhenNothingHasChanged) {
  UpgradeDatabase(*database, {{"old", kOldSchema}});
  QStringList statements;
  // Set after the first upgrade, so that only the statements of the second are gathered.
  engine.SetObserver([&](const tsql::ObservedStatement& statement) { statements << statement.sql; });

  UpgradeDatabase(*database, {{"old", kOldSchema}});

  EXPECT_THAT(statements,
              testing::Each(testing::Truly([](const QString& sql) { return sql.startsWith("SELECT"); })));
  // The observer refers to a local list, while the engine belongs to the fixture and outlives the
  // test body.
  engine.SetObserver({});
}

TEST_F(Upgrade, FinishesADatabaseWhoseMakingWasCutShort) {
  // The exception comes from the step that fills a new database, and the database has to remain
  // recognisable as unfinished.
  EXPECT_THROW(UpgradeDatabase(*database, {{"old", kOldSchema}}, [] { throw Exception("cut short"); }),
               Exception);
  EXPECT_FALSE(IsFinishedDatabase(*database));

  // The same call picks the work up again and runs the filling step, yet the schema's own row is
  // there once.
  UpgradeDatabase(*database, {{"old", kOldSchema}},
                  [&] { database->Execute("INSERT INTO NOTES VALUES ('x')"); });

  EXPECT_TRUE(IsFinishedDatabase(*database));
  EXPECT_THAT(Column("SELECT TEXT_ FROM NOTES ORDER BY TEXT_"), ElementsAre("once", "x"));
}

// The script hides its traps in a quote within a comment, brackets and a semicolon within a
// literal, nested brackets and an escaped quote.
TEST(SeedRows, AreSplitOutsideLiteralsCommentsAndTriggers) {
  tsql::Script script{
      "a",
      "INSERT INTO T (A, B) VALUES  -- it's (two) rows\n  ('x), (--;  y', ABS(1)),\n  ('''', 2);\n"
      "CREATE TRIGGER R ON T AFTER INSERT AS\nINSERT INTO U VALUES (1)\nGO\n"
      "INSERT INTO U SELECT 2"};

  // Each row of a VALUES list becomes an INSERT of its own, so that rows can be judged singly. The
  // INSERT inside the trigger belongs to its body and isn't taken.
  EXPECT_THAT(TakeSeedRows(script),
              ElementsAre("INSERT INTO T (A, B) VALUES ('x), (--;  y', ABS(1))",
                          "INSERT INTO T (A, B) VALUES ('''', 2)", "INSERT INTO U SELECT 2"));
  // The line breaks of the removed statement stay, so that what follows keeps its line numbers.
  EXPECT_EQ(script.text, "\n\n\nCREATE TRIGGER R ON T AFTER INSERT AS\nINSERT INTO U VALUES (1)\nGO\n");
}

// The company's own schema, as an older build had it: without the GEKAP tables, a column and an index of the
// stock card, with a shorter stock name, and with the accounts' totals kept by a trigger of its own.
std::vector<tsql::Script> OlderCompanySchema() {
  std::vector<tsql::Script> scripts = CompanySchemaScripts();
  std::erase_if(scripts, [](const tsql::Script& script) { return script.name.endsWith("gekap.sql"); });
  // For each file, pairs of today's text and what stood in its place. The statement that now drops
  // the trigger becomes the one that creates it, so the upgrade finds a trigger to remove.
  const std::map<QString, std::vector<std::pair<const char*, const char*>>> older = {
      {"stock_cards.sql",
       {{"  URETICI_KODU VARCHAR(35),\n", ""},
        {"CREATE INDEX IX_STSABIT_URETICI ON TBLSTSABIT (URETICI_KODU)\n", ""},
        {"STOK_ADI VARCHAR(100)", "STOK_ADI VARCHAR(50)"}}},
      {"account_movements.sql",
       {{"IF OBJECT_ID('TR_CAHAR_TOTALS') IS NOT NULL DROP TRIGGER TR_CAHAR_TOTALS",
         "CREATE TRIGGER TR_CAHAR_TOTALS ON TBLCAHAR AFTER INSERT AS\n"
         "  UPDATE TBLCASABIT SET CM_BORCT = CM_BORCT + I.BORC\n"
         "  FROM TBLCASABIT INNER JOIN inserted I ON I.CARI_KOD = TBLCASABIT.CARI_KOD"}}}};
  for (tsql::Script& script : scripts) {
    for (const auto& [file, changes] : older) {
      if (!script.name.endsWith(file)) continue;
      for (const auto& [now, then] : changes) {
        // Without this, a changed script would make the replacement do nothing and the test would
        // upgrade from a schema that is already new.
        EXPECT_TRUE(script.text.contains(now)) << file.toStdString() << " no longer holds " << now;
        script.text.replace(now, then);
      }
    }
  }
  return scripts;
}

TEST(CompanyOfAnOlderBuild, GetsWhatIsNewInOneTransactionAndLosesNothing) {
  QTemporaryDir path;
  DataFolder folder(path.path(), {.durable = false});
  folder.Engine()->CreateDatabase("OLD");
  const auto company = folder.Engine()->Open("OLD");
  UpgradeDatabase(*company, OlderCompanySchema());
  company->Execute("INSERT INTO TBLSTSABIT (STOK_KODU, STOK_ADI) VALUES ('A', 'Eski kart')");
  const QStringList older_tables = company->TableNames();
  // Makes sure that the schema really is the older one before anything is concluded from the
  // upgrade.
  ASSERT_FALSE(older_tables.contains("TBLGEKAPBELGELER"));
  ASSERT_THROW(company->Execute("UPDATE TBLSTSABIT SET URETICI_KODU = 'U'"), EDriverError);

  std::vector<tsql::Script> broken = CompanySchemaScripts();
  // Comes last and names a column that doesn't exist, so the upgrade fails with other changes
  // ahead of it. The unchanged list of tables shows that those were undone.
  broken.push_back({"broken.sql", "CREATE INDEX IX_BROKEN ON TBLSTSABIT (NOSUCH)"});
  EXPECT_THROW(UpgradeDatabase(*company, broken), EDriverError);
  EXPECT_EQ(company->TableNames(), older_tables);

  // The connection opened before the upgrade stays in use and has to see the new schema.
  folder.Upgrade("OLD");
  EXPECT_TRUE(company->TableNames().contains("TBLGEKAPBELGELER"));
  // Exactly as long as the widened column allows; the old 50 characters would not hold it.
  const QString long_name(100, u'ş');
  company->Execute(
      "UPDATE TBLSTSABIT SET URETICI_KODU = 'U' INSERT INTO TBLSTSABIT (STOK_KODU, STOK_ADI) VALUES ('B', "
      ":NAME)",
      {{"NAME", long_name}});
  EXPECT_THAT(FirstColumn(*company, "SELECT STOK_ADI FROM TBLSTSABIT ORDER BY STOK_KODU"),
              ElementsAre("Eski kart", long_name));
  EXPECT_EQ(company->Scalar("SELECT COUNT(*) FROM GEKAPBELGELEREKR"), 0);
  // A movement counts once in its account's totals.
  company->Execute(
      "INSERT INTO TBLCASABIT (CARI_KOD) VALUES ('C1') "
      "INSERT INTO TBLCAHAR (SUBE_KODU, CARI_KOD, BORC) VALUES (1, 'C1', 40)");
  // Were the older trigger still there beside the present way of keeping totals, this would be 80.
  EXPECT_EQ(company->Scalar("SELECT CM_BORCT FROM TBLCASABIT WHERE CARI_KOD = 'C1'").toDouble(), 40);
  EXPECT_THAT(company->CheckSchema(), testing::IsEmpty());
}

// The system database of an older build kept a day off by its date alone; opening it now keys the days by
// their calendar too and keeps those already given.
TEST(SystemDatabaseOfAnOlderBuild, KeepsItsDaysOffUnderTheirCalendars) {
  std::vector<tsql::Script> older = SystemSchemaScripts();
  for (tsql::Script& script : older) {
    if (!script.name.endsWith("settings.sql") || !script.text.contains("CREATE TABLE TAKVIMTRA")) continue;
    // Moves the primary key from calendar and date back to the date alone.
    for (const auto& [now, then] :
         {std::pair{"  TARIH DATETIME NOT NULL,\n", "  TARIH DATETIME NOT NULL PRIMARY KEY,\n"},
          std::pair{",\n  PRIMARY KEY (KOD, TARIH)\n", "\n"}}) {
      ASSERT_TRUE(script.text.contains(now)) << "the days off no longer hold " << now;
      script.text.replace(now, then);
    }
  }
  QTemporaryDir path;
  {
    DataFolder folder(path.path(), {.durable = false});
    folder.Engine()->CreateDatabase(kSystemDatabase);
    const auto system = folder.Engine()->Open(kSystemDatabase);
    UpgradeDatabase(*system, older);
    system->Execute(
        "INSERT INTO TAKVIMTRA (TARIH, ACIKLAMA, KOD) VALUES ('2027-01-01', 'Yılbaşı', 1), "
        "('2027-05-19', 'Bayram', 2)");
    // Shows that the older key is in force: the date is taken, even for another calendar.
    ASSERT_THROW(system->Execute("INSERT INTO TAKVIMTRA (TARIH, KOD) VALUES ('2027-01-01', 2)"),
                 EDriverError);

    // Making a company opens the system database through the data folder, and this is what
    // upgrades it here.
    folder.CreateCompany("YENI");
    system->Execute("INSERT INTO TAKVIMTRA (TARIH, ACIKLAMA, KOD) VALUES ('2027-01-01', 'Yılbaşı', 2)");
    // The new key still refuses the same date twice within one calendar.
    EXPECT_THROW(system->Execute("INSERT INTO TAKVIMTRA (TARIH, KOD) VALUES ('2027-01-01', 2)"),
                 EDriverError);
    // The two older rows keep their calendar and text, and the new one stands between them by date
    // and calendar.
    EXPECT_THAT(FirstColumn(*system,
                            "SELECT CAST(KOD AS VARCHAR(2)) + ':' + ACIKLAMA FROM TAKVIMTRA "
                            "ORDER BY TARIH, KOD"),
                ElementsAre("1:Yılbaşı", "2:Yılbaşı", "2:Bayram"));
    EXPECT_THAT(system->CheckSchema(), testing::IsEmpty());
  }
}

}  // namespace
