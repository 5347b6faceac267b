/*
 * Checks that orders, requests and offers of the sales side follow their own column of
 * TBLCONFIGPARAMS, and that other kinds answer no.
 */
#include "trade/posting/configured_products.h"

#include "database/cache/parameter_cache.h"
#include "tests/support/company_test.h"

namespace {

using ConfiguredProducts = CompanyTest;

TEST_F(ConfiguredProducts, EachSalesKindHasItsOwnSwitch) {
  EXPECT_FALSE(BelgedeKonfigurasyonVarmi(afSSip)) << "no parameters, no configured products";
  company.Insert("TBLCONFIGPARAMS", {{"SIPARIS_KONFIG", "E"}, {"TALEP_KONFIG", "H"}, {"TEKLIF_KONFIG", ""}});
  // The first question was asked before the row existed, so cached results are dropped before
  // asking again.
  ClearAllQuery();
  EXPECT_TRUE(BelgedeKonfigurasyonVarmi(afSSip));
  EXPECT_FALSE(BelgedeKonfigurasyonVarmi(afSatTalep));
  EXPECT_FALSE(BelgedeKonfigurasyonVarmi(afSatTeklif)) << "an empty switch is off";
  EXPECT_FALSE(BelgedeKonfigurasyonVarmi(afSFat));
  EXPECT_FALSE(BelgedeKonfigurasyonVarmi(afASip));
}

}  // namespace
