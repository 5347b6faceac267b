/*
 * Runs the driver contract over ODBC against a local PostgreSQL server, and then tests what is
 * particular to this driver. Those tests change the public profile before they connect, so that
 * the same server answers as another kind would. They cover error texts, transactions that end
 * early, bulk inserts inside and outside a transaction, and connection settings. The last tests
 * connect to a port where nothing listens, or with a wrong password, to see what the reported
 * errors reveal.
 */
#include <gmock/gmock.h>

#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QTcpServer>
#include <QThread>

#include "platform/odbc/odbc_driver.h"
#include "tests/platform/database/driver_contract.h"
#include "tests/support/postgres_server.h"

// PostgreSQL stands in for a server here. That proves the ODBC plumbing, and nothing about our SQL.

namespace {

using testing::HasSubstr;
using testing::Not;

// The system picks the port, and the probe stops listening on return, so a connection to that port
// is refused.
QString FreePort() {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost);
  return QString::number(probe.serverPort());
}

class PostgresDatabase : public ContractDatabase {
 public:
  PostgresDatabase() {
    date_time_type = "TIMESTAMP";
    blob_type = "BYTEA";
    duplicate_key_state = "23505";
    // The port is copied into the function, which keeps no reference to this object.
    profile.connection_string = [port = server_.Port()](const DbSettings&) {
      return OdbcConnectionString({{"DRIVER", "PostgreSQL Unicode"},
                                   {"SERVER", "127.0.0.1"},
                                   {"PORT", port},
                                   {"DATABASE", "postgres"},
                                   {"UID", "kavrel"},
                                   {"ByteaAsLongVarBinary", "1"}});
    };
  }

  std::unique_ptr<DbConnection> Connect() override {
    // The server may still be starting, so a failed connection is tried again every 50
    // milliseconds. After a minute the last error is passed on, which means that a wrong profile
    // also takes that long to show.
    for (const QDeadlineTimer deadline(60'000);; QThread::msleep(50)) {
      try {
        return MakeOdbcDriver(profile)->Connect({});
      } catch (const EDriverError&) {
        if (deadline.hasExpired()) throw;
      }
    }
  }

  OdbcProfile profile;

 private:
  PostgresServer server_;
};

std::unique_ptr<ContractDatabase> MakePostgresDatabase() { return std::make_unique<PostgresDatabase>(); }

INSTANTIATE_TEST_SUITE_P(Odbc, DriverContract, testing::Values(&MakePostgresDatabase));

// Gives "no error" when nothing is thrown, so that a failed expectation reads clearly. Exceptions
// of other types pass through.
QString ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const EDriverError& error) {
    return error.Message();
  }
  return "no error";
}

TEST(Odbc, NoticesATransactionThatTheServerEnded) {
  PostgresDatabase server;
  server.profile.sql_server_signature = true;
  // The depth query answers 0 whatever has happened, like a server that has ended the transaction
  // by itself. After the failed statement the connection must believe it, and refuse the commit.
  server.profile.transaction = {
      .begin = "BEGIN", .commit = "COMMIT", .rollback = "ROLLBACK", .depth = "SELECT 0"};
  const auto db = server.Connect();

  db->Begin();
  EXPECT_THAT(ErrorOf([&] { db->Execute("SELECT * FROM NOWHERE"); }).toStdString(),
              testing::StartsWith("MS-42P01,"));
  EXPECT_FALSE(db->InTransaction());
  EXPECT_THROW(db->Commit(), EDriverError);
}

// As Oracle's, whose texts begin with their "ORA-" number once the driver's names are taken off.
TEST(Odbc, AnErrorWithoutTheSqlServerSignatureIsTheServersOwnText) {
  PostgresDatabase server;
  const QString error = ErrorOf([&] { server.Connect()->Execute("SELECT * FROM NOWHERE"); });
  EXPECT_THAT(error.toStdString(), testing::StartsWith("ERROR: relation \"nowhere\" does not exist"));
}

TEST(Odbc, AFailedBulkInsertLeavesTheTransactionAsItWas) {
  PostgresDatabase server;
  const auto db = server.Connect();
  db->Execute("CREATE TABLE NOTES (ID INT PRIMARY KEY, BODY TEXT)");
  const QString long_text = QString("şĞ").repeated(20'000);

  db->Begin();
  db->Execute("INSERT INTO NOTES VALUES (1, :body)", {{"body", long_text}});
  // Supplies 3, 2 and 1, and the 1 meets the row inserted just before. In PostgreSQL an error
  // spoils the whole transaction unless it is rolled back to a savepoint, so the commit that keeps
  // row 1 shows that only the bulk insert was undone.
  int next = 3;
  const auto down_to_a_duplicate = [&](std::vector<QVariant>& row) {
    row = {next};
    return next-- > 0;
  };
  EXPECT_THROW(db->BulkInsert("NOTES", {"ID"}, down_to_a_duplicate), EDriverError);
  db->Commit();

  EXPECT_EQ(db->Scalar("SELECT COUNT(*) FROM NOTES"), 1);
  // The text of 40,000 characters must come back whole.
  EXPECT_TRUE(db->Scalar("SELECT BODY FROM NOTES") == long_text);
}

// A duplicate that a deferred key finds only at the commit: the bulk insert's own transaction is rolled
// back, and none is left open for the next statements to join.
TEST(Odbc, ABulkInsertWhoseCommitIsRefusedLeavesNoTransactionOpen) {
  PostgresDatabase server;
  const auto db = server.Connect();
  db->Execute("CREATE TABLE NOTES (ID INT, CONSTRAINT ONE_NOTE UNIQUE (ID) DEFERRABLE INITIALLY DEFERRED)");
  int next = 2;
  // Gives the id 1 twice and then ends, so both rows are accepted until the commit checks the key.
  const auto twice_one = [&](std::vector<QVariant>& row) {
    row = {1};
    return next-- > 0;
  };
  EXPECT_THROW(db->BulkInsert("NOTES", {"ID"}, twice_one), EDriverError);
  EXPECT_FALSE(db->InTransaction());
  EXPECT_EQ(db->Scalar("SELECT COUNT(*) FROM NOTES"), 0);
}

TEST(Odbc, ANewConnectionCarriesOutTheOptionsOfItsSettings) {
  // Each option begins with the name of its provider, and a profile must take up its own and pass
  // over the other's.
  const DbSettings settings{
      .options = {"Oracle.DateFormat=YYYY-MM-DD HH24:MI:SS", "SQL Server.LockTimeout=-1"}};
  EXPECT_EQ(OracleProfile("Oracle 21").session_setup(settings),
            QStringList{"ALTER SESSION SET NLS_DATE_FORMAT = 'YYYY-MM-DD HH24:MI:SS'"});
  EXPECT_EQ(SqlServerProfile("FreeTDS").session_setup(settings), QStringList{"SET LOCK_TIMEOUT -1"});
  EXPECT_EQ(OracleProfile("Oracle 21").session_setup({}), QStringList());

  PostgresDatabase server;
  // Reading the setting back on the new connection shows that the statement was carried out there.
  server.profile.session_setup = [](const DbSettings&) { return QStringList{"SET datestyle = 'ISO, DMY'"}; };
  EXPECT_EQ(server.Connect()->Scalar("SELECT current_setting('datestyle')"), "ISO, DMY");
}

TEST(Odbc, ASettingCannotAddAnAttribute) {
  // The password is put in braces and its own closing brace is doubled, so ";UID=sys" stays part
  // of the password and does not become a second user.
  EXPECT_EQ(OracleProfile("Oracle 21")
                .connection_string({.server = "db/firm", .user = "a", .password = "x};UID=sys"}),
            "DRIVER=Oracle 21;DBQ=db/firm;UID=a;PWD={x}};UID=sys};NUM=US;");
}

TEST(Odbc, AnUnreachableSqlServerIsReportedWithItsSignatureAndWithoutThePassword) {
  const DbSettings settings{.server = "127.0.0.1," + FreePort(), .user = "sa", .password = "çok gizli"};
  const std::string error =
      ErrorOf([&] { MakeOdbcDriver(SqlServerProfile("FreeTDS"))->Connect(settings); }).toStdString();
  // SQLSTATE class 08 stands for connection failures.
  EXPECT_THAT(error, testing::StartsWith("MS-08"));
  EXPECT_THAT(error, Not(HasSubstr("gizli")));
}

TEST(Odbc, AShortPasswordIsHiddenWithoutManglingTheReason) {
  const DbSettings settings{.server = "127.0.0.1," + FreePort(), .user = "sa", .password = "x"};
  const QString error = ErrorOf([&] { MakeOdbcDriver(SqlServerProfile("FreeTDS"))->Connect(settings); });
  // The password is the letter x, which also occurs in "exist". Replacing every x would spoil the
  // message, so only an x standing alone must be gone.
  EXPECT_THAT(error.toStdString(), HasSubstr("exist")) << "the reason is readable";
  EXPECT_FALSE(error.contains(QRegularExpression("(?<!\\w)x(?!\\w)"))) << error.toStdString();
}

TEST(Odbc, AFailureThatTheDriverRepeatsIsReportedOnce) {
  // Without a port the driver tries more than one way, and complains of each.
  const DbSettings settings{.server = "127.0.0.1", .user = "sa", .password = "wrong-password"};
  const QString error = ErrorOf([&] { MakeOdbcDriver(SqlServerProfile("FreeTDS"))->Connect(settings); });
  // Drops what precedes the first ": " and compares the remaining lines. There must be more than
  // one, or the check for repeats would prove nothing.
  QStringList lines = error.section(": ", 1).split('\n');
  EXPECT_GT(lines.size(), 1) << error.toStdString();
  lines.removeDuplicates();
  EXPECT_EQ(lines.join('\n'), error.section(": ", 1)) << error.toStdString();
}

}  // namespace
