#include "trade/library/posting_support.h"

#include "core/session/session.h"
#include "tests/support/company_test.h"
#include "trade/engine/document_header.h"

namespace {

using PostingSupport = CompanyTest;

TEST_F(PostingSupport, AccountsOfCustomersAndWithholdingCodes) {
  company.Account("C1", {{"M_KOD", "120.01"}});
  EXPECT_EQ(CariMuhasebeKoduGetir("C1"), "120.01");
  EXPECT_EQ(CariMuhasebeKoduGetir("C9"), "");
  Session().SetKavrel_Modul(40);
  EXPECT_EQ(CariMuhasebeKoduGetir("C1"), "120.01");

  company.Insert("TBLTEVKIFATKOD",
                 {{"OZELKOD", "T"}, {"SATIS_HESAP_KODU", "391"}, {"ALIS_HESAP_KODU", "191"}});
  EXPECT_EQ(TevkifatKodHesabi('T', 'G'), "191");
  EXPECT_EQ(TevkifatKodHesabi('T', 'C'), "391");
  EXPECT_EQ(TevkifatKodHesabi('X', 'G'), "");
}

TEST_F(PostingSupport, LimitsAndPharmacyInvoices) {
  EXPECT_TRUE(AltLimitAsildiMi(0, -5));
  EXPECT_FALSE(AltLimitAsildiMi(1000, 999.99));
  EXPECT_TRUE(AltLimitAsildiMi(1000, 1000));

  TUstBilgiler header;
  header.Cari.EczaciCari = true;
  header.FtIrSip = afSFat;
  EXPECT_TRUE(EczaciFaturasiMi(header));
  header.FtIrSip = afSIrs;
  EXPECT_FALSE(EczaciFaturasiMi(header));
  company.ProgramParameter("FATURA", "ECZAUYGULAMASI");
  EXPECT_TRUE(EczaciFaturasiMi(header));
  header.Tipi = ftIade;
  EXPECT_FALSE(EczaciFaturasiMi(header));
  header.FtIrSip = afAFat;
  header.Tipi = ftKapali;
  EXPECT_FALSE(EczaciFaturasiMi(header));
}

}  // namespace
