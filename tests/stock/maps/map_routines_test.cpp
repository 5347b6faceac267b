/*
 * Checks how the map screens turn lists of NAME=value options into numeric codes, and that a
 * missing map library raises EKavrelWarning.
 */
#include <gmock/gmock.h>

#include "core/baselib/warning.h"
#include "stock/maps/map_routines.h"
#include "tests/support/company_test.h"

namespace {

using MapRoutines = CompanyTest;

// The codes are not the option digits: location 0 gives 3 while 1 and 2 keep their number, and
// analysis type 0 gives 1 and 1 gives 2. An unlisted digit gives 0, but an absent option throws.
TEST_F(MapRoutines, MapTheAnalysisOptionsToTheirCaptions) {
  const auto location = [](const char* value) {
    return AnalizKonumTipiVer({QString("ANALIZKONUMTIPI=") + value});
  };
  EXPECT_EQ(location("0"), 3);
  EXPECT_EQ(location("1"), 1);
  EXPECT_EQ(location("2"), 2);
  EXPECT_EQ(location("5"), 0);
  EXPECT_EQ(AnalizTipiVer({"SELSAHA=X", "ANALIZTIPI=1"}), 2);
  EXPECT_EQ(AnalizTipiVer({"ANALIZTIPI=0"}), 1);
  EXPECT_EQ(AnalizTipiVer({"ANALIZTIPI=7"}), 0);
  EXPECT_ANY_THROW(AnalizTipiVer({}));
}

TEST_F(MapRoutines, ReadAnOptionByItsName) {
  const QStringList options{"SELSAHA=IL", "ANALIZTIPI=1"};
  EXPECT_EQ(ParametreDegeriVer(&options, "SELSAHA"), "IL");
  // The name must match in full: SEL is a mere prefix of SELSAHA and finds nothing.
  EXPECT_EQ(ParametreDegeriVer(&options, "SEL"), "");
  EXPECT_EQ(ParametreDegeriVer(nullptr, "SELSAHA"), "");
}

TEST_F(MapRoutines, WarnWhenTheMapLibraryIsMissing) {
  messages.AllowErrors();
  EXPECT_THROW(GeoDllYukle(), EKavrelWarning);
}

}  // namespace
