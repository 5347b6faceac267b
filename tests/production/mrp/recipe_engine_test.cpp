/*
 * Checks how recipe lines are read and prepared for planning, on SQL Server against a test company
 * and on Oracle against a scripted server. The first tests look at results: a change row that
 * replaces a component, and the operation number given to a configuration's extra part. The later
 * ones look at the SQL sent, since the procedure called, the columns read and the lock timeout
 * depend on the database, its version and the session. Engines are built after the session is set
 * up, as the statements follow from it.
 */
#include "production/mrp/recipe_engine.h"

#include "core/baselib/texts.h"
#include "tests/database/driver/scripted_server.h"
#include "tests/support/company_test.h"
#include "tests/support/mrp.h"

namespace {

class RecipeEngine : public CompanyTest {
 protected:
  // What a line of 3 H1 for M, changed by set S1 since 1 March, gives for 10 of M on 10 March.
  QStringList Changed(const QVariant& new_state) {
    // Each call leaves exactly one change row, so the outcome depends on its new state alone.
    company.Execute("DELETE FROM TBLBILDEG");
    company.Insert("TBLBILDEG", {{"REVNO", "R1"},
                                 {"MAMUL_KODU", "M"},
                                 {"ESKIBIL", "H1"},
                                 {"YENIBIL", "H2"},
                                 {"YENIMIKTAR", 2},
                                 {"YENIDURUM", new_state}});
    THamMadde line;
    line.Kod = "H1";
    line.MamKod = "M";
    line.Miktar = 3;
    line.SabitFire = 1;
    // The line names set S1, TBLREVYANSNO leads from S1 to revision R1, and R1's row in TBLBILDEG
    // for M and H1 holds the change. If one of these does not match, H1 stays in the recipe.
    line.GecSonSetNo = "S1";
    line.GecSonDurum = u'E';
    // The change holds from 1 March and the parts are needed on 10 March, so it is already in
    // force.
    line.GecTar = int(EncodeDate(2027, 3, 1));
    QStringList components;
    for (const auto& r : engine.GetPreparedReceteItems(line, "", 10, EncodeDate(2027, 3, 10), "M", "", false,
                                                       nullptr, nullptr))
      components << r->Kod + " " + QString::number(r->Miktar) + " " + QString::number(r->SarfMiktari);
    return components;
  }

  // Has to stand before the engine, whose initializer uses it; members are initialized in the
  // order of their declaration.
  TStringRecordEngine strings;
  TStokUrmEngine engine{
      nullptr, false, strings, EncodeDate(2027, 3, 1), EncodeDate(2027, 3, 31), "", false, false, false,
      true,    false, false};
};

// A change row replaces the component in every case, and its quantities only where its new state says so.
TEST_F(RecipeEngine, AChangeRowTakesItsQuantitiesOnlyUnderTheNewState) {
  company.Insert("TBLREVYANSNO", {{"REVNO", "R1"}, {"YANSITMANO", "S1"}});
  // Under Y the new quantity multiplies the old one, 3 x 2 = 6, and the line's fixed scrap of 1 no
  // longer counts: 6 x 10 = 60.
  EXPECT_EQ(Changed("Y"), QStringList({"H2 6 60"}));
  // Without a new state the component still becomes H2 but keeps the old figures: 3 each, and 3 x
  // 10 + 1 fixed scrap = 31.
  EXPECT_EQ(Changed(QVariant()), QStringList({"H2 3 31"}));
}

// Under a configuration the extra parts follow the line operations as numbers; an operation that is not a
// number counts as none, so they are numbered from the start rather than stopping the run.
TEST_F(RecipeEngine, AConfigurationsExtraPartsFollowTheNumberedOperations) {
  AddTablePlant(company);
  company.NoProgramParameter("MRP", "RECETE_ESKI");
  AddPlannedConfiguration(company, "MASA-01", "MS1");
  company.Insert("TBLCONFIGTRA", {{"CONFIGMAS_ID", 1},
                                  {"TIP", "EKP"},
                                  {"MAMUL_KODU", "MASA-01"},
                                  {"YENI_HAM_KODU", "KILIT"},
                                  {"YENI_MIKTAR", 1}});
  // Sets the operation numbers of the two ordinary lines and returns the one given to the extra
  // part. The engine is built anew in each call, so no recipe read under earlier numbers can
  // answer. The two texts beginning with "no" tell a missing recipe from a missing part when a
  // check fails.
  const auto extra_part = [this](const char* ayak, const char* tabla) {
    company.Execute(QString("UPDATE TBLSTOKURM SET OPNO = '%1' WHERE HAM_KODU = 'AYAK'").arg(ayak));
    company.Execute(QString("UPDATE TBLSTOKURM SET OPNO = '%1' WHERE HAM_KODU = 'TABLA'").arg(tabla));
    TStokUrmEngine configured(nullptr, false, strings, EncodeDate(2027, 3, 1), EncodeDate(2027, 3, 31), "",
                              false, false, false, false, false, false);
    if (!configured.FindIt("MASA-01", "", 0, "", "", 1, 0)) return QString("no recipe");
    for (const auto& line : *configured.CurrentReceteList())
      if (line->Kod == "KILIT") return line->OpNo;
    return QString("no extra part");
  };
  // The highest operation is 20, so the extra part gets 21, filled up to four digits.
  EXPECT_EQ(extra_part("0010", "0020"), "0021");
  // OP1 counts as 0 and 20 remains the highest; with two such texts the highest is 0 and the part
  // gets 0001.
  EXPECT_EQ(extra_part("OP1", "0020"), "0021");
  EXPECT_EQ(extra_part("OP1", "OP2"), "0001");
}

}  // namespace

namespace {

using OracleRecipes = ScriptedServerTest;
using testing::HasSubstr;
using testing::Not;

// The engine, with the recipe of a work order within reach.
struct WorkOrderRecipes : TStokUrmEngine {
  using TStokUrmBaseEngine::OpenWorkOrderRecipe;
  using TStokUrmEngine::TStokUrmEngine;
};

// On Oracle the procedure leaves the recipe in its work table, read with the stocks' and variants' data; a
// database before 5.0.2 has no policy, ids or alternative of a line there, and its lines read without them.
TEST_F(OracleRecipes, TheWorkTableIsReadWithTheColumnsOfTheDatabasesVersion) {
  // Must be set before an engine is made, so that it builds Oracle's statements.
  session.DataBaseType = dtOracle;
  // The result that the scripted server hands back. It has neither ALTERNATIF_POLITIKASI_MRP nor
  // OPR_BIL among its columns, so reading a line must cope without them.
  columns = {{"MAMUL_KODU", SqlType::VarChar, 35},
             {"MAMYAPKOD", SqlType::VarChar, 15},
             {"HAM_KODU", SqlType::VarChar, 35},
             {"H_OLCU_BR1", SqlType::VarChar, 3},
             {"HAMYAPKOD", SqlType::VarChar, 15},
             {"OPNO", SqlType::VarChar, 8},
             {"GEC_SON_SETNO", SqlType::VarChar, 15},
             {"GECERLILIK_TARIHI", SqlType::DateTime},
             {"MIKTAR", SqlType::Float},
             {"MIKTARSABITLE", SqlType::VarChar, 1},
             {"GEC_SON_DURUM", SqlType::VarChar, 1},
             {"SABITFIREMIK", SqlType::Float},
             {"PLANLAMA_ORANI", SqlType::Float},
             {"ONCELIK", SqlType::Int}};
  // The values stand in the order of the columns above; the validity date is null.
  rows = {{"MASA-01", "", "AYAK", "AD", "", "0010", "", QVariant(), 4, "H", "", 0, 100, 1}};
  TStringRecordEngine strings;
  // Reads the recipe under the given version and sums up its first line. The recorded statements
  // are cleared first, so that afterwards they belong to this version alone.
  const auto read = [&](TOnayliVer version) {
    session.OnayliVer = version;
    sent.clear();
    TStokUrmEngine engine(nullptr, false, strings, 0, 0, "", false, false, false, true, false, false);
    if (!engine.FindIt("MASA-01", "", 0, "", "", 0, 0)) return QString("no recipe");
    const THamMadde& line = *engine.CurrentReceteList()->front();
    return line.Kod + " " + QString::number(line.Miktar) + " " + line.MrpAltPol + line.OprBil;
  };
  // The H and B at the end have no column in the scripted row, so they are what the engine puts in
  // when the policy and the operation field are absent.
  EXPECT_EQ(read({5, 0, 1}), "AYAK 4 HB");
  EXPECT_THAT(sent.join('\n').toStdString(), Not(HasSubstr("ALTERNATIF_POLITIKASI_MRP")));
  EXPECT_EQ(read({5, 0, 2}), "AYAK 4 HB");
  // Copied into a text of its own because the record is cleared again before the work order is
  // read.
  const std::string recipe = sent.join('\n').toStdString();
  EXPECT_THAT(recipe, HasSubstr("BEGIN CALLRECETEGETIR ('MASA-01',"));
  EXPECT_THAT(recipe, HasSubstr("PLANLAMA_ORANI, ONCELIK, B.FIKTIF_MAM AS FIKTIFMI"));
  EXPECT_THAT(recipe, HasSubstr("KSF_YAPACIK(AYAP.YAPKOD,STOKPARAM.C_YEDEK8,AYAP.YAPACIK) AS H_YAPKOD_ADI"));
  // A product's recipe has no stored ids to offer, so constants of 0 fill the three id columns and
  // the readers find the same names as in a work order's recipe.
  EXPECT_THAT(recipe, HasSubstr("AE.SERI_GIR_OT,\nALTERNATIF_POLITIKASI_MRP, TMP.C_YEDEK2, 0 RECETE_ID, "
                                "0 UST_RECETE_ID, 0 INCKEYNO, TMP.OPR_BIL, TMP.ISEMRIREC, "
                                "TMP.BILESEN_ALTERNATIF_KODU\nFROM STOKURMTMP TMP"));
  EXPECT_THAT(recipe, HasSubstr("LEFT OUTER JOIN ESNYAPMAS BYAP ON (BYAP.YAPKOD = TMP.MAMYAPKOD) CROSS JOIN "
                                "STOKPARAM ORDER BY MAMUL_KODU, HAM_KODU"));
  // The warehouses from CARISTOK are joined for a work order's recipe and not for a product's, as
  // the checks further down show.
  EXPECT_THAT(recipe, Not(HasSubstr("CARISTOK")));

  sent.clear();
  WorkOrderRecipes engine(nullptr, false, strings, 0, 0, "", false, false, false, true, false, false);
  // Goes through another procedure, which takes the work order's number ahead of the product code.
  EXPECT_TRUE(engine.OpenWorkOrderRecipe("MASA-01", "", "IE1"));
  const std::string work_order = sent.join('\n').toStdString();
  EXPECT_THAT(work_order, HasSubstr("BEGIN KSP_CALLISEMRIRECETEGETIR ('IE1','MASA-01',"));
  EXPECT_THAT(work_order, HasSubstr("); END;"));
  EXPECT_THAT(work_order, HasSubstr("PLANLAMA_ORANI, TMP.ONCELIK, "));
  // Here the ids come from the work table itself, along with the warehouse and serial number of
  // each line.
  EXPECT_THAT(work_order,
              HasSubstr("AE.SERI_GIR_OT, CS.URET_CIKIS_DEPO, CS.URET_GIRIS_DEPO,\n"
                        "ALTERNATIF_POLITIKASI_MRP, TMP.C_YEDEK2, TMP.RECETE_ID, TMP.UST_RECETE_ID, "
                        "TMP.INCKEYNO, TMP.OPR_BIL, TMP.ISEMRIREC, TMP.ISEMRIREC_DEPO_KODU, "
                        "TMP.SERINO, TMP.BILESEN_ALTERNATIF_KODU"));
  // The IS NULL is part of the join condition: it picks the stock's row without an account code,
  // and being an outer join it keeps lines that have no such row.
  EXPECT_THAT(work_order, HasSubstr("LEFT OUTER JOIN CARISTOK CS ON (CS.STOK_KODU = HAM_KODU AND CS.CARI_KOD "
                                    "IS NULL) LEFT OUTER JOIN ESNSTMAS BE"));
}

}  // namespace

namespace {

// A work order's recipe is read as a workplace's statement only where the company works with workplaces.
TEST_F(RecipeEngine, AWorkOrdersRecipeWaitsForLocksOnlyWhereWorkplacesAreInUse) {
  QStringList sent;
  // The observer writes into the local list by reference, which is why it is taken off again
  // before the test ends.
  company.ObserveSql([&sent](const QString& sql) { sent << sql; });
  const auto read = [&](bool workplaces) {
    // The flag is set before the engine is made and read, so both cases start from the same point.
    Session().WorkPlaceVarMi = workplaces;
    sent.clear();
    WorkOrderRecipes work_orders(nullptr, false, strings, 0, 0, "", false, false, false, true, false, false);
    // Whether a recipe was found does not matter here; the test judges the text that was sent.
    work_orders.OpenWorkOrderRecipe("MASA-01", "", "IE1");
    // Keeps the statements that name the procedure, so a LOCK_TIMEOUT sent with anything else
    // cannot count.
    const QStringList recipe = sent.filter("KSP_ISEMRIRECETEGETIR");
    return recipe.isEmpty() ? QString("not sent") : recipe.join('\n');
  };
  const std::string plain = read(false).toStdString();
  EXPECT_THAT(plain, HasSubstr("EXEC KSP_ISEMRIRECETEGETIR 'IE1','MASA-01',"));
  EXPECT_THAT(plain, Not(HasSubstr("LOCK_TIMEOUT")));
  // SQL Server takes this figure in milliseconds, so the statement waits up to 1000 seconds for a
  // lock.
  EXPECT_THAT(read(true).toStdString(), HasSubstr("SET LOCK_TIMEOUT 1000000;"));
  // Put back because the session outlives the lambda that changed it.
  Session().WorkPlaceVarMi = false;
  company.ObserveSql({});
}

}  // namespace
