#include "core/baselib/texts.h"
#include "production/capacity/capacity_options.h"
#include "production/capacity/recipe_fetch.h"
#include "tests/database/driver/scripted_server.h"

namespace {

using OracleRecipeFetch = ScriptedServerTest;
using testing::HasSubstr;

// The comparison report's products go into the key table with an empty parent line key, which Oracle takes
// as no value in its number column.
TEST_F(OracleRecipeFetch, TheComparisonListFillsTheOracleKeyTableWithAnEmptyParentKey) {
  session.DataBaseType = dtOracle;
  rows.clear();
  TCapacityOptions options;
  TStringRecordEngine strings;
  TCapacityReceteGetirEngine engine(options, nullptr, strings);
  try {
    engine.InitializeEngineForKarsilastirmaRaporu({"MASA|#|K1|#|IE7|#|2"});
  } catch (const std::exception&) {
    // The server here answers no recipe rows; what was sent is what counts.
  }
  QStringList blocks;
  for (const QString& statement : sent)
    if (statement.contains("INSERT INTO TBLTEMPTABLE")) blocks << statement.simplified();
  EXPECT_THAT(blocks.join('\n').toStdString(),
              HasSubstr("INSERT INTO TBLTEMPTABLE (STRINGVALUE, STRINGVALUE2, FLOATVALUE, STRINGVALUE3, "
                        "INTEGERVALUE ) VALUES ( 'MASA', 'K1', 2, 'IE7', '' );"));
}

}  // namespace
