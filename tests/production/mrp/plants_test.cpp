#include "production/utilities/plants.h"

#include "production/mrp/mrp_run.h"
#include "tests/support/company_test.h"
#include "tests/support/mrp.h"

namespace {

class PlantRuns : public CompanyTest {};

TEST_F(PlantRuns, WithoutPlantsOfTheirOwnNothingIsFiltered) {
  company.Insert("TBLURMSUBEDEPO", {{"FABRIKA_KODU", "00000"}, {"SDKOD", 1}});
  EXPECT_FALSE(TMRPCacheData::IsMultiPlantMRPActive());
  EXPECT_EQ(PlantFilterSQL("F1"), " ");
  EXPECT_EQ(MrpSessionName("F1"), "MGP");
}

TEST_F(PlantRuns, APlantsRunKeepsToItsOwnRows) {
  AddTablePlant(company);
  company.Insert("TBLURMSUBEDEPO", {{"FABRIKA_KODU", "F1"}, {"SUBEDEPO", 1}, {"SDKOD", 1}});
  ASSERT_TRUE(TMRPCacheData::IsMultiPlantMRPActive());
  EXPECT_EQ(PlantFilterSQL("F1"), " WHERE FABRIKA_KODU = 'F1' ");
  EXPECT_EQ(PlantFilterSQL("F1", "P", {}, false), " AND P.FABRIKA_KODU = 'F1' ");
  EXPECT_EQ(TMRPCacheData::FindIt({}, "F1").DepoListSQL("DEPO_KODU"), "DEPO_KODU IN ( 1 ) ");
  EXPECT_EQ(TMRPCacheData::FindIt({}, "F2").SubeListSQL("SUBE_KODU"), "");

  company.Execute("UPDATE TBLMRPPLAN SET FABRIKA_KODU = 'F1'");
  company.Insert("TBLMRP", {{"STOK_KODU", "ESKI"}, {"TARIH", "2027-03-01"}, {"FABRIKA_KODU", "F2"}});
  TMRPProcessOptions options;
  SetTablePlantOptions(options);
  options.PlantCode = "F1";
  ASSERT_TRUE(TMRP1Process(options).Calistir());
  EXPECT_EQ(company.Count("MRP", "FABRIKA_KODU = 'F1'"), 4);
  EXPECT_EQ(company.Count("MRPSIP", "FABRIKA_KODU = 'F1'"), 4);
  EXPECT_EQ(company.Count("MRP", "FABRIKA_KODU = 'F2'"), 1) << "another plant's results stay";
  EXPECT_EQ(company.Text("SELECT FABRIKA_KODU FROM MGPMAS"), "F1");
}

}  // namespace
