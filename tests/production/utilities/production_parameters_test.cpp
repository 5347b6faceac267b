/*
 * Checks that production parameters are kept after the first read until a renewal is asked for,
 * and that joined keys are normalized according to the database.
 */
#include "production/utilities/production_parameters.h"

#include "core/modules/module_object.h"
#include "tests/support/company_test.h"

namespace {

class ProductionParameters : public CompanyTest {};

TEST_F(ProductionParameters, AreReadAgainWhenAskedTo) {
  EXPECT_FALSE(UrmParHazirla().MaliyetSifirOldugundaAlisFiyat1eGoreMaliyetHesapla);
  company.Insert("URMPAR", {{"SUBE_KODU", 1}, {"MALIYET_ALISFIYAT1", "E"}, {"MALIYETYUZDEKULLAN", "E"}});
  // The row is there by now, but the values of the first read still answer.
  EXPECT_FALSE(UrmParHazirla().MaliyetSifirOldugundaAlisFiyat1eGoreMaliyetHesapla);
  const TUrmPar renewed = UrmParHazirla(true);
  EXPECT_TRUE(renewed.MaliyetSifirOldugundaAlisFiyat1eGoreMaliyetHesapla);
  EXPECT_TRUE(renewed.MALIYETYUZDEKULLAN);
}

TEST_F(ProductionParameters, KeysAreTrimmedAndInCapitalsExceptOnOracle) {
  // Capitals follow Turkish rules, so the dotless ı becomes I; the blanks around a part are
  // dropped.
  EXPECT_EQ(AnahtarBirlestir(" kapı ", "ırmak"), "KAPI|#|IRMAK");
  GV().DataBaseType = dtOracle;
  EXPECT_EQ(AnahtarBirlestir(" kapı ", ""), "kapı|#|");
  // The database type is shared state and is put back for whatever runs next.
  GV().DataBaseType = dtMsSQL;
}

}  // namespace
