/*
 * Checks the component changes and added parts that an engine hands out for sold configurations.
 * The fixture stores one change row and two part rows for configuration 1; a change is looked up
 * by product, component and configuration, the parts by product and configuration. An engine for a
 * period in which no plan row uses the configuration gives no parts, and a rule can hold a change
 * back.
 */
#include "production/capacity/config_recipes.h"

#include "core/baselib/texts.h"
#include "tests/support/company_test.h"
#include "tests/support/mrp.h"

namespace {

// Configuration 1 of MASA-01, sold on an order line that the plan has: its legs are of oak, and it has a
// drawer and a lock too.
class ConfigRecipes : public CompanyTest {
 protected:
  ConfigRecipes() {
    AddPlannedConfiguration(company, "MASA-01", "MS1");
    company.Insert("TBLCONFIGTRA", {{"CONFIGMAS_ID", 1},
                                    {"MAMUL_KODU", "MASA-01"},
                                    {"HAM_KODU", "AYAK"},
                                    {"YENI_HAM_KODU", "AYAK-MESE"}});
    // The quantity 1.6 comes back as 1 in the test: the fraction is dropped, not rounded.
    for (const char* part : {"CEKMECE", "KILIT"})
      company.Insert("TBLCONFIGTRA", {{"CONFIGMAS_ID", 1},
                                      {"TIP", "EKP"},
                                      {"MAMUL_KODU", "MASA-01"},
                                      {"YENI_HAM_KODU", part},
                                      {"YENI_MIKTAR", 1.6}});
  }

  TStringRecordEngine strings;
};

TEST_F(ConfigRecipes, ReplaceComponentsAndAddPartsOfThePlannedConfigurations) {
  TConfigReceteGetirEngine engine(strings, EncodeDate(2027, 3, 1), EncodeDate(2027, 3, 31), "");
  const TConfigReceteRecord* change = engine.getChangeRecord("MASA-01", "", "AYAK", "", 1);
  ASSERT_NE(change, nullptr) << "a change without an old component changes its own";
  EXPECT_EQ(change->YEN_HAM, "AYAK-MESE");
  // TABLA has no change row, so callers must expect null here.
  EXPECT_EQ(engine.getChangeRecord("MASA-01", "", "TABLA", "", 1), nullptr);
  QStringList parts;
  for (const TConfigReceteRecord* part : engine.getEkParcaList("MASA-01", "", 1))
    parts << part->YEN_HAM + " " + QString::number(part->YeniMiktar);
  EXPECT_EQ(parts, QStringList({"CEKMECE 1", "KILIT 1"}));
  EXPECT_TRUE(engine.getEkParcaList("MASA-01", "", 2).empty());

  company.Insert("TBLCONFIGKURAL", {{"HAM_KODU", "AYAK"}, {"GECERLI", "H"}});
  // A new engine is made after the rule is stored, so the result does not hang on when an engine
  // reads its rows.
  TConfigReceteGetirEngine ruled(strings, 0, 0, "");
  EXPECT_EQ(ruled.getChangeRecord("MASA-01", "", "AYAK", "", 1), nullptr) << "a rule keeps the change";

  TConfigReceteGetirEngine later(strings, EncodeDate(2027, 4, 1), 0, "");
  EXPECT_TRUE(later.getEkParcaList("MASA-01", "", 1).empty()) << "no plan row in the period uses it";
}

}  // namespace
