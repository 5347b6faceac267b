#include <QTemporaryDir>

#include "core/session/session.h"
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
  ~MrpRunOnRedis() override { TKavrelRedisClient::ReleaseSharedConnection(); }

  void Configure(quint16 port) {
    RedisServer::WriteConfiguration(root_.filePath("Servis/redis-serverForKavrel.conf"), port);
  }

  bool Run() {
    TMRPProcessOptions options;
    SetTablePlantOptions(options);
    TMRP1Process run(options);
    return run.Calistir();
  }

  QTemporaryDir root_;
};

TEST_F(MrpRunOnRedis, StartsItsOwnServerAndEndsIt) {
  const quint16 port = RedisServer::FreePort();
  Configure(port);
  ASSERT_TRUE(Run());
  EXPECT_EQ(company.Count("MRP"), 4);
  EXPECT_FALSE(RedisServer::Answers(port)) << "the run ends the server it started";
}

TEST_F(MrpRunOnRedis, UsesAServerThatIsAlreadyThereAndLeavesItRunning) {
  RedisServer server;
  Configure(server.Port());
  ASSERT_TRUE(Run());
  EXPECT_EQ(company.Count("MRPSIP"), 4);
  EXPECT_TRUE(RedisServer::Answers(server.Port()));
  EXPECT_THAT(server.Keys(), IsEmpty()) << "the run's stores went with it";
}

}  // namespace
