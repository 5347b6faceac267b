#include "trade/totals/document_guards.h"

#include "core/modules/module_object.h"
#include "tests/database/driver/scripted_server.h"
#include "trade/engine/document.h"

namespace {

using testing::HasSubstr;
using testing::Not;

// Oracle has no OBJECT_ID: whether a purchase invoice's price differences have their table is asked of its
// catalogue, which answers with a count.
class OraclePriceDifferences : public ScriptedServerTest {
 protected:
  OraclePriceDifferences() {
    // The module's session stands in for the server's.
    module.DataBaseName = module.DB_UserName = "ACME";
    module.FormatDate = session.FormatDate;
    module.SirketYili = session.SirketYili;
    module.Kavrel_Modul = session.Kavrel_Modul;
    module.DataBaseType = session.DataBaseType = dtOracle;
    columns = {{"N", SqlType::Int}};
    RegisterLibrary(kLookupLibrary).Add(kGetKDSVal, [](auto&&...) { return false; });
  }

  TG_VClass module;
};

TEST_F(OraclePriceDifferences, AreFoundInTheCatalogue) {
  rows = {};  // the engine finds none of its settings
  const TGnlFat invoice(nullptr, PARAM(), afAFat);
  for (const auto& [count, found] : {std::pair{1, true}, {0, false}}) {
    rows = {{count}};
    sent.clear();
    EXPECT_EQ(FiyatFarkiVar(invoice, true), found) << count;
    EXPECT_THAT(sent.join('\n').toStdString(),
                HasSubstr("SELECT COUNT(*) FROM USER_OBJECTS WHERE OBJECT_NAME = 'FIYFARKMAS'"));
    EXPECT_THAT(sent.join('\n').toStdString(), Not(HasSubstr("OBJECT_ID")));
  }
}

}  // namespace
