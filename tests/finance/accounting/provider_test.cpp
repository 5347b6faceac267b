/*
 * Follows one document through an accounting provider: lines gather with AddToAccList,
 * ProcessNewRecord posts them, and the list is empty afterwards, whether the posting succeeds or
 * throws. RecordingProviders keeps each posting, so the tests can read the old key and lines that
 * were sent.
 */
#include "finance/accounting/provider_factory.h"

#include "finance/accounting/legacy_provider.h"

#include "core/modules/module_object.h"
#include "tests/support/company_test.h"
#include "tests/support/recording_provider.h"

namespace {

using Providers = CompanyTest;

TEST_F(Providers, WithoutIntegrationTheLinesAreStaged) {
  const auto provider = TTicariProviderFactory::createARProvider(true, true, true, false);
  EXPECT_NE(dynamic_cast<TLegacyProvider*>(provider.get()), nullptr);
  EXPECT_TRUE(provider->InTransaction());
}

TEST_F(Providers, AProviderTakesOneDocumentAtATimeWithTheSessionsSettings) {
  GV().Ent_C.must_hes_kod = "120";
  GV().Ent_F.yuvarlamakodu = "659";
  RecordingProviders accounting;
  const auto provider = TTicariProviderFactory::createARProvider(true, true, true, false);
  EXPECT_EQ(QString(provider->AccountData().cariheskod), "120");
  EXPECT_EQ(QString(provider->AccountData().yuvheskod), "659");
  EXPECT_EQ(provider->GetLastAccountRecord(), nullptr);

  provider->ProcessOldRecord("01S1INV1C1");
  Enteg_rec line;
  line.Kod = "120.01";
  line.Tutar = 100;
  provider->AddToAccList(line);
  provider->AddToAccList(line);
  // The pointer leads to the stored line itself, so the change reaches the posting. Both lines
  // began as copies of 100, and the second is posted as -100.
  provider->GetLastAccountRecord()->Tutar = -100;
  provider->ProcessNewRecord("1");
  EXPECT_EQ(provider->GetAccCount(), 0);
  // With no lines added since the last call, this still makes a posting, an empty one.
  provider->ProcessNewRecord("1");

  ASSERT_EQ(accounting.postings.size(), 2u);
  EXPECT_EQ(accounting.postings[0].old_key, "01S1INV1C1");
  EXPECT_EQ(accounting.postings[0].lines.size(), 2u);
  EXPECT_EQ(accounting.postings[0].lines[1].Tutar, -100);
  EXPECT_TRUE(accounting.postings[1].lines.empty());

  accounting.fail_with = "voucher refused";
  provider->AddToAccList(line);
  EXPECT_THROW(provider->ProcessNewRecord("1"), std::exception);
  EXPECT_EQ(provider->GetLastError(), "voucher refused");
  // A refused posting drops its line too, so it cannot slip into the next document.
  EXPECT_EQ(provider->GetAccCount(), 0);
}

}  // namespace
