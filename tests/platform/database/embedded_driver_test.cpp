/*
 * Runs the driver contract against the embedded engine, which keeps its database in a temporary
 * folder and is registered under a provider name.
 */
#include <QTemporaryDir>

#include "suite/tsql/engine.h"
#include "tests/platform/database/driver_contract.h"

namespace {

class EmbeddedDatabase : public ContractDatabase {
 public:
  EmbeddedDatabase() {
    const auto engine = std::make_shared<tsql::Engine>(folder_.path());
    engine->CreateDatabase("FIRM");
    RegisterDbDriver("SQL Server", engine);
  }
  // Takes the engine out of the registry before the folder is removed.
  ~EmbeddedDatabase() override { RegisterDbDriver("SQL Server", nullptr); }

  std::unique_ptr<DbConnection> Connect() override {
    // The database was created as "FIRM", so its name is found in any case.
    return ConnectDatabase({.provider = "SQL Server", .database = "firm"});
  }

 private:
  QTemporaryDir folder_;
};

std::unique_ptr<ContractDatabase> MakeEmbeddedDatabase() { return std::make_unique<EmbeddedDatabase>(); }

INSTANTIATE_TEST_SUITE_P(Embedded, DriverContract, testing::Values(&MakeEmbeddedDatabase));

}  // namespace
