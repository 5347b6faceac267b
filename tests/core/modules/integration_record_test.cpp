#include "core/modules/integration_record.h"

#include "core/modules/module_object.h"
#include "core/session/session_lists.h"
#include "tests/support/company_test.h"

namespace {

using IntegrationRecord = CompanyTest;

TEST_F(IntegrationRecord, StartsInTheBranchsFirstRegisterAndCutsLongTexts) {
  EXPECT_EQ(InitApiRecord().Ks_Kod, "00");
  company.Execute("INSERT INTO TBLKASAMAS (SUBE_KODU, KSMAS_KOD) VALUES (2, '01'), (1, '03'), (1, '02')");
  Enteg_rec record = InitApiRecord();
  EXPECT_EQ(record.Ks_Kod, "02");

  EXPECT_FALSE(SetApiHesapKodu(record, 'A', 'S', false, {}, {.common_code = "121"}));
  EXPECT_TRUE(SetApiHesapKodu(record, 'B', 'S', true, {}, {.common_code = QString(40, '1')}));
  EXPECT_EQ(record.MGecDK + ' ' + record.Kod, "SB " + QString(35, '1'));
  EXPECT_FALSE(SetApiHesapKodu(record, 'A', 'C', true, {}, {.common_code = "121"}));
}

TEST_F(IntegrationRecord, RulesReplaceAccountsByPattern) {
  GV().IslTipBazHesKodDegisim = true;
  GV().FillIslemHesKodlari();
  GV().IslemHesapKodlari->Items = {{"B", "120.??", "999"}, {"A", "120.??", "320.??"}};
  EXPECT_EQ(ApplyIslTipBazHesKod("120.05", "A"), "320.05");
  EXPECT_EQ(ApplyIslTipBazHesKod("120.5", "A"), "320.5");
  EXPECT_EQ(ApplyIslTipBazHesKod("121.05", "A"), "121.05");
}

TEST_F(IntegrationRecord, AnAccountsOwnInflationAccountWinsOverItsMainAccounts) {
  company.Execute(
      "INSERT INTO TBLMUPLAN (HESAP_KODU, AGM, CALIS_BAG, ENF_FARK_HESKOD) VALUES ('150', 'A', NULL, '698'),"
      " ('150.01', 'M', NULL, '699'), ('698', 'M', 'F', NULL), ('699', 'M', 'F', NULL)");
  EXPECT_EQ(GetEnfFarkHesKod("150.01"), "699");
  EXPECT_EQ(GetEnfFarkHesKod("150.02"), "698");
  EXPECT_EQ(GetEnfFarkHesKod("151"), "151");

  company.Execute(
      "INSERT INTO TBLBFORMMAS (ALISFATDOVKUR, SATISFATDOVKUR, DIGERDOVKUR) VALUES ('A', 'S', 'D')");
  GV().Doviz_Takibi = true;
  EXPECT_EQ(GetBFormDovKur(kBFormSale), "S");
}

TEST_F(IntegrationRecord, DocumentNumbersLoseTheirPadding) {
  EXPECT_EQ(NormalizeBelgeNo("0000123"), "0000123");
  company.ProgramParameter("GENEL", "BELGENODUZENLE");
  const std::pair<QString, QString> cases[] = {
      {"ABC0000123", "ABC123"}, {"0000123", "123"}, {"AB2000012", "AB2000012"},
      {"A00B007", "AB7"},       {"000", ""},        {"ABC0000000000123", "ABC0000000000123"}};
  for (const auto& [number, normal] : cases) EXPECT_EQ(NormalizeBelgeNo(number), normal);
}

}  // namespace
