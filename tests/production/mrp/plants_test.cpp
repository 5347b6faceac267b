/*
 * Checks how a company with several plants keeps their planning runs apart, and how the MRP
 * parameters are read. Rows of TBLURMSUBEDEPO decide whether plants are in use; from that follow
 * the SQL filters, the lists of branches and warehouses, and the rows a run replaces. The
 * parameter test goes through the session's version and the cached production parameters, so its
 * steps depend on their order.
 */
#include "production/utilities/plants.h"

#include "core/baselib/warning.h"
#include "core/session/session.h"
#include "database/cache/parameter_cache.h"
#include "production/mrp/mrp_parameters.h"
#include "production/mrp/mrp_run.h"
#include "tests/support/company_test.h"
#include "tests/support/mrp.h"

namespace {

class PlantRuns : public CompanyTest {};

TEST_F(PlantRuns, WithoutPlantsOfTheirOwnNothingIsFiltered) {
  // A row under plant code 00000 does not turn plants on. The filter is then a single space, which
  // can be appended to a statement without changing it.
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
  // With false as its last argument the filter continues an existing condition, so it begins with
  // AND instead of WHERE, and the alias P qualifies the column.
  EXPECT_EQ(PlantFilterSQL("F1", "P", {}, false), " AND P.FABRIKA_KODU = 'F1' ");
  EXPECT_EQ(TMRPCacheData::FindIt({}, "F1").DepoListSQL("DEPO_KODU"), "DEPO_KODU IN ( 1 ) ");
  // F2 has no row in TBLURMSUBEDEPO, and its list comes back as an empty text rather than as an IN
  // with nothing between the brackets.
  EXPECT_EQ(TMRPCacheData::FindIt({}, "F2").SubeListSQL("SUBE_KODU"), "");

  // The plan has to belong to F1 for the run of F1 to take it. The old F2 result is there
  // beforehand to show that the run clears no rows but its own plant's.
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

// An older company keeps the codes as texts: they go into SQL only as numbers.
TEST_F(PlantRuns, APlantsCodeThatIsNoNumberIsRefused) {
  AddTablePlant(company);
  company.Execute("DROP TABLE TBLURMSUBEDEPO")
      .Execute(
          "CREATE TABLE TBLURMSUBEDEPO (FABRIKA_KODU VARCHAR(15), SUBEDEPO SMALLINT, SDKOD VARCHAR(20))");
  // Put into the list unchecked, this text would close the bracket and add a condition that is
  // true for every row.
  company.Insert("TBLURMSUBEDEPO", {{"FABRIKA_KODU", "F1"}, {"SUBEDEPO", 1}, {"SDKOD", "1) OR (1=1"}});
  EXPECT_THROW(TMRPCacheData::FindIt({}, "F1").DepoListSQL("DEPO_KODU"), EKavrelWarning);
}

TEST_F(PlantRuns, TheMrpParametersFollowTheVersionAndRenewTheProductionOnes) {
  company.Insert("TBLMRP2PARAM", {{"SAT_SIP_DENGELE", "E"}, {"ISEMRI_DENGELE", "E"}});
  TMrpPar read = LoadMrpPar(true);
  EXPECT_TRUE(read.SaticiSiparisiDengelemeUygulamasiKullanilsin);
  // The stored switches are still E, yet under 5.0.1 both read as off, even though this call does
  // not ask for a renewal.
  Session().OnayliVer = {5, 0, 1};
  read = LoadMrpPar();
  EXPECT_FALSE(read.SaticiSiparisiDengelemeUygulamasiKullanilsin ||
               read.IsemriDengelemeUygulamasiKullanilsin);

  // Renewing reads the production parameters again too, which the MRP's request rule comes from.
  GetCachedQuery(PRM_URETIM);
  company.Insert("URMPAR", {{"SUBE_KODU", 1}, {"MRPTALEPOLUS", "E"}});
  EXPECT_TRUE(LoadMrpPar(true).MrpIcinSaticiSiparisiYerineSatinAlmaTalebiOlusturulsun);
}

}  // namespace
