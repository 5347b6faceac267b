#include "suite/company/upgrade.h"

#include <QTemporaryDir>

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

class Upgrade : public testing::Test {
 protected:
  Upgrade() {
    engine.CreateDatabase("A");
    database = engine.Open("A");
  }

  QStringList Column(const QString& sql) {
    QStringList cells;
    for (const auto rows = database->Open(sql); rows->Next();) cells << rows->Text(0);
    return cells;
  }

  QTemporaryDir folder;
  tsql::Engine engine{folder.path(), {.durable = false}};
  std::unique_ptr<tsql::Connection> database;
};

TEST_F(Upgrade, AddsWhatIsNewAndKeepsWhatTheUserDid) {
  UpgradeDatabase(*database, {{"old", kOldSchema}});
  database->Execute("DELETE FROM UNITS WHERE CODE = 'KG' INSERT INTO UNITS (CODE) VALUES ('MT'), ('PK')");

  UpgradeDatabase(*database, {{"new", kNewSchema}}, [] { FAIL() << "Only a new database gets first rows."; });

  EXPECT_THAT(Column("SELECT LINE FROM UNIT_LIST ORDER BY LINE"),
              ElementsAre("AD:-", "LT:-", "MT:-", "PK:-"));
  EXPECT_THAT(Column("SELECT UNIT FROM ITEMS"), ElementsAre("LT"));
  EXPECT_THAT(Column("SELECT TEXT_ FROM NOTES"), ElementsAre("once"));
}

TEST_F(Upgrade, OnlyReadsWhenNothingHasChanged) {
  UpgradeDatabase(*database, {{"old", kOldSchema}});
  QStringList statements;
  engine.SetObserver([&](const tsql::ObservedStatement& statement) { statements << statement.sql; });

  UpgradeDatabase(*database, {{"old", kOldSchema}});

  EXPECT_THAT(statements,
              testing::Each(testing::Truly([](const QString& sql) { return sql.startsWith("SELECT"); })));
  engine.SetObserver({});
}

TEST_F(Upgrade, FinishesADatabaseWhoseMakingWasCutShort) {
  EXPECT_THROW(UpgradeDatabase(*database, {{"old", kOldSchema}}, [] { throw Exception("cut short"); }),
               Exception);
  EXPECT_FALSE(IsFinishedDatabase(*database));

  UpgradeDatabase(*database, {{"old", kOldSchema}},
                  [&] { database->Execute("INSERT INTO NOTES VALUES ('x')"); });

  EXPECT_TRUE(IsFinishedDatabase(*database));
  EXPECT_THAT(Column("SELECT TEXT_ FROM NOTES ORDER BY TEXT_"), ElementsAre("once", "x"));
}

TEST(SeedRows, AreSplitOutsideLiteralsCommentsAndTriggers) {
  tsql::Script script{
      "a",
      "INSERT INTO T (A, B) VALUES  -- it's (two) rows\n  ('x), (--;  y', ABS(1)),\n  ('''', 2);\n"
      "CREATE TRIGGER R ON T AFTER INSERT AS\nINSERT INTO U VALUES (1)\nGO\n"
      "INSERT INTO U SELECT 2"};

  EXPECT_THAT(TakeSeedRows(script),
              ElementsAre("INSERT INTO T (A, B) VALUES ('x), (--;  y', ABS(1))",
                          "INSERT INTO T (A, B) VALUES ('''', 2)", "INSERT INTO U SELECT 2"));
  EXPECT_EQ(script.text, "\n\n\nCREATE TRIGGER R ON T AFTER INSERT AS\nINSERT INTO U VALUES (1)\nGO\n");
}

}  // namespace
