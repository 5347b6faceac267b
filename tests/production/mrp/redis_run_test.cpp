/*
 * Runs the planning with its work stores on a Redis server and checks who owns that server. Where
 * nothing listens yet, the run starts a server and ends it; a server already there is used if the
 * password in the settings fits, and is left running. The configuration file is written before the
 * run is made. Checks on what is left behind come after the run object is gone, since its end is
 * what clears up.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "core/session/session.h"
#include "platform/base/exception.h"
#include "platform/system/paths.h"
#include "production/mrp/mrp_run.h"
#include "production/mrp/redis_client.h"
#include "tests/support/company_test.h"
#include "tests/support/mrp.h"
#include "tests/support/redis_server.h"

namespace {

using testing::IsEmpty;

// A run whose work stores live on the Redis server that the configuration under the root folder names.
class MrpRunOnRedis : public CompanyTest {
 protected:
  MrpRunOnRedis() {
    AddTablePlant(company);
    company.ProgramParameter("MRP", "REDIS_SERVER_ENABLED", "E");
    Session().RootProgDir = root_.path() + '\\';
    ForceDirectories(root_.filePath("Servis"));
  }
  // The connection is shared beyond one test; without this the next test could go on with the
  // server of the last one.
  ~MrpRunOnRedis() override { TKavrelRedisClient::ReleaseSharedConnection(); }

  void Configure(quint16 port, const QString& password = {}) {
    RedisServer::WriteConfiguration(root_.filePath("Servis/redis-serverForKavrel.conf"), port, password);
  }

  // The run is local, so its server and stores are already gone when the caller looks at the
  // result.
  bool Run() {
    TMRPProcessOptions options;
    SetTablePlantOptions(options);
    TMRP1Process run(options);
    return run.Calistir();
  }

  QTemporaryDir root_;
};

TEST_F(MrpRunOnRedis, StartsItsOwnServerAndEndsIt) {
  // A port on which nothing listens, so the run has to start the server itself.
  const quint16 port = RedisServer::FreePort();
  Configure(port);
  ASSERT_TRUE(Run());
  EXPECT_EQ(company.Count("MRP"), 4);
  EXPECT_FALSE(RedisServer::Answers(port)) << "the run ends the server it started";
}

TEST_F(MrpRunOnRedis, UsesAServerThatIsAlreadyThereWithThePasswordOfTheSettingsAndLeavesItRunning) {
  RedisServer server("sifre-7");
  Configure(server.Port(), "sifre-7");
  ASSERT_TRUE(Run());
  EXPECT_EQ(company.Count("MRPSIP"), 4);
  EXPECT_TRUE(RedisServer::Answers(server.Port(), "sifre-7"));
  EXPECT_THAT(server.Keys(), IsEmpty()) << "the run's stores went with it";
  // A client made after the run, without a password. If the run's password were still remembered,
  // DBSIZE would be answered instead of refused.
  TKavrelRedisClient after("127.0.0.1", server.Port());
  EXPECT_THROW(after.ExecCommandInt64(TKavrelRedisClient::Command("DBSIZE")), Exception)
      << "the password went with the run";
}

TEST_F(MrpRunOnRedis, TrustsNoServerThatIsAlreadyThereWithoutAPasswordOrWithAnother) {
  for (const QString password : {"", "another"}) {
    RedisServer server(password);
    // The settings name no password, while the server has either none or another one. Both runs
    // must stop before a result or a key is written.
    Configure(server.Port());
    EXPECT_THROW(Run(), Exception) << password.toStdString();
    EXPECT_EQ(company.Count("MRP"), 0);
    EXPECT_THAT(server.Keys(), IsEmpty());
  }
}

// The ports on which something listens on this machine's addresses other than the loopback's.
QStringList OpenListeners(quint16 port) {
  QStringList found;
  for (const char* table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
    QFile file(table);
    file.open(QIODevice::ReadOnly);
    for (const QByteArray& line : file.readAll().split('\n')) {
      // The cells used are the local address, as hexadecimal address:port, and the state. Port
      // 6379 on the loopback reads 0100007F:18EB, as the kernel prints the four address bytes in
      // reverse on a little-endian machine.
      const QList<QByteArray> cells = line.simplified().split(' ');
      if (cells.size() < 4 || cells[3] != "0A") continue;  // listening
      const QList<QByteArray> address = cells[1].split(':');
      if (address.value(1).toUInt(nullptr, 16) != port) continue;
      // An IPv6 address is longer than this text, so any IPv6 listener on the port is reported,
      // even one on ::1.
      if (address[0] != "0100007F") found << QString(table) + " " + cells[1];
    }
  }
  return found;
}

// Without settings of its own, the run's server listens on the loopback only, asks for a password of the
// run's own, keeps nothing on disk, and goes with the run.
TEST_F(MrpRunOnRedis, StartsAServerThatOnlyTheRunCanReachWithoutSettings) {
  TMRPProcessOptions options;
  SetTablePlantOptions(options);
  // Kept outside the block so that the port can still be tried once the run is gone.
  quint16 port = 0;
  {
    TMRP1Process run(options);
    // An empty host and port 0 lead to the server of the run. It has to be up already, before
    // Calistir is called.
    TKavrelRedisClient client({}, 0);
    ASSERT_TRUE(client.Connected());
    const auto setting = [&](const QString& name) {
      // CONFIG GET answers with the name followed by the value, hence the second element.
      return client.ExecCommandArray(TKavrelRedisClient::Command("CONFIG", {"GET", name})).value().value(1);
    };
    port = quint16(setting("port").toUInt());
    // 6379 is the usual port of Redis, where another server may well be listening.
    EXPECT_NE(port, 6379);
    EXPECT_EQ(setting("bind"), "127.0.0.1");
    EXPECT_EQ(setting("save"), "");
    EXPECT_EQ(setting("appendonly"), "no");
    EXPECT_EQ(setting("requirepass").size(), 64);
    EXPECT_EQ(QFileInfo(setting("dir")).permissions() & (QFile::ReadOther | QFile::ReadGroup), 0);
    EXPECT_THAT(OpenListeners(port), IsEmpty());
    // Asked without the password, the server counts as not answering although it is running.
    EXPECT_FALSE(RedisServer::Answers(port)) << "it asks for its password";
    ASSERT_TRUE(run.Calistir());
  }
  EXPECT_EQ(company.Count("MRP"), 4);
  EXPECT_FALSE(RedisServer::Answers(port));
  EXPECT_THAT(QDir(root_.path()).entryList(QDir::Files), IsEmpty());
}

}  // namespace
