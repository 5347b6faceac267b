/*
 * Looks up an account by its sub-code in TBLCARIALTKOD; a row with TIP 3 is found and one with TIP
 * 2 is not.
 */
#include "finance/accounts/account_support.h"

#include "database/dataset/xquery.h"
#include "tests/support/company_test.h"

namespace {

using AccountSupport = CompanyTest;

TEST_F(AccountSupport, FindAnAccountByItsSubCode) {
  company.Account("C1").Insert("TBLCARIALTKOD", {{"CARI_KOD", "C1"}, {"CALTKOD", "ALT-1"}, {"TIP", 3}});
  company.Insert("TBLCARIALTKOD", {{"CARI_KOD", "C1"}, {"CALTKOD", "ALT-2"}, {"TIP", 2}});
  TXQuery query;
  ASSERT_TRUE(CariAltKoddanCariBul(query, "ALT-1"));
  EXPECT_EQ(query["CARI_KOD"].AsString(), "C1");
  EXPECT_FALSE(CariAltKoddanCariBul(query, "ALT-2"));
  // The quotes belong to the value searched for, so it matches no row.
  EXPECT_FALSE(CariAltKoddanCariBul(query, "x' OR '1'='1"));
}

}  // namespace
