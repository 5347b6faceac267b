#include "trade/totals/document_guards.h"

#include "database/dataset/xquery.h"
#include "platform/system/library.h"
#include "tests/support/company_test.h"

namespace {

using Guards = CompanyTest;

TEST_F(Guards, HandTheReducedVatEntryToItsLibrary) {
  QByteArray record;
  EXPECT_TRUE(IndKDVFatGirisCagir("INV00001", u'1', "C1", record));
  EXPECT_EQ(record.size(), kIndKdvRecordSize);

  RegisterLibrary(kIndKdvLibrary).Add(kIndKDVFatGiris, [](auto&, auto, auto, auto, QByteArray&) {
    return false;
  });
  EXPECT_FALSE(IndKDVFatGirisCagir("INV00001", u'1', "C1", record));

  UnregisterLibrary(kIndKdvLibrary);
  RegisterLibrary(kIndKdvLibrary);
  EXPECT_FALSE(IndKDVFatGirisCagir("INV00001", u'1', "C1", record));
  EXPECT_THAT(messages, Showed(11, 1361));

  UnregisterLibrary(kIndKdvLibrary);
  EXPECT_FALSE(IndKDVFatGirisCagir("INV00001", u'1', "C1", record));
  EXPECT_THAT(messages, Showed(11, 1362));
}

TEST_F(Guards, FindTheReducedVatParametersOfAKind) {
  company.Insert("TBLINDKDVPRM",
                 {{"MODULTIPI", "F"}, {"INDTIP", "A"}, {"C_YEDEK1", "E"}, {"IHRKAYITLIGETIR", "H"}});
  EXPECT_TRUE(IndKDVParamOku(0, true, false));
  EXPECT_FALSE(IndKDVParamOku(0, true, true)) << "exports need their own switch";
  EXPECT_FALSE(IndKDVParamOku(0, false, false));
  EXPECT_FALSE(IndKDVParamOku(1, true, false));
}

TEST_F(Guards, FindAnAccountByItsSubCode) {
  company.Account("C1").Insert("TBLCARIALTKOD", {{"CARI_KOD", "C1"}, {"CALTKOD", "ALT-1"}, {"TIP", 3}});
  company.Insert("TBLCARIALTKOD", {{"CARI_KOD", "C1"}, {"CALTKOD", "ALT-2"}, {"TIP", 2}});
  TXQuery query;
  ASSERT_TRUE(CariAltKoddanCariBul(query, "ALT-1"));
  EXPECT_EQ(query["CARI_KOD"].AsString(), "C1");
  EXPECT_FALSE(CariAltKoddanCariBul(query, "ALT-2"));
  EXPECT_FALSE(CariAltKoddanCariBul(query, "x' OR '1'='1"));
}

TEST_F(Guards, KeepTheAccountOfReturnsOnlyForTheListedDatabases) {
  EXPECT_FALSE(IadeOzelKod1HesapDegismesin());
  company.ProgramParameter("FATURA", "IADE_ISE_OZEL_KOD1_OLDUGUNDA_HESAP_DEGISMESIN", "BASKA;DIGER");
  EXPECT_FALSE(IadeOzelKod1HesapDegismesin());
  company.ProgramParameter("FATURA", "IADE_ISE_OZEL_KOD1_OLDUGUNDA_HESAP_DEGISMESIN", "BASKA;0");
  EXPECT_TRUE(IadeOzelKod1HesapDegismesin());
}

}  // namespace
