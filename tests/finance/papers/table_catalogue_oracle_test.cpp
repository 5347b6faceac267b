#include "core/baselib/warning.h"
#include "core/modules/server_queries.h"
#include "finance/papers/bordro_summary.h"
#include "tests/database/driver/scripted_server.h"

namespace {

// Oracle has no OBJECT_ID and refuses a statement that calls it; whether a table is there is asked of its
// catalogue, which answers with a count.
class OracleCatalogue : public ScriptedServerTest {
 protected:
  OracleCatalogue() {
    session.DataBaseType = dtOracle;
    columns = {{"N", SqlType::Int}};
    on_statement = [](const QString& sql) {
      if (sql.contains("OBJECT_ID"))
        throw EDriverError("ORA-00904: \"OBJECT_ID\": invalid identifier", "", 904);
    };
  }
};

TEST_F(OracleCatalogue, AnswersWhetherATableIsThere) {
  rows = {{1}};
  EXPECT_TRUE(TabloVarMi("KEFILTRA"));
  EXPECT_TRUE(HasFatuIrsDovInfo());
  EXPECT_EQ(sent.last(), "SELECT COUNT(*) FROM USER_OBJECTS WHERE OBJECT_NAME = 'FATUIRSDOVINFO'");

  rows = {{0}};
  EXPECT_THAT([] { TabloVarMi("KEFILTRA"); },
              testing::ThrowsMessage<EKavrelWarning>(testing::HasSubstr("4454")));
  EXPECT_FALSE(HasFatuIrsDovInfo());
}

}  // namespace
