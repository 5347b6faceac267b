/*
 * Tests how a payment plan splits a document's total into dated instalments, and the neighbouring
 * lookups of due dates, VAT rates, extra customer fields and exchange rates. The plan tests write
 * rows of plan P1 with AddPlanRow, fill a header by hand and compare the list that comes back. The
 * lookups share a pattern: the closest matching row answers, and where none matches the result is
 * zero or the unchanged date. A plan whose statement fails is different, since it throws and shows
 * a message.
 */
#include "trade/library/payment_plans.h"

#include "core/baselib/messages.h"
#include "core/baselib/number_kinds.h"
#include "tests/support/company_test.h"
#include "tests/support/messages.h"
#include "trade/engine/document_header.h"
#include "trade/totals/document_parameters.h"

namespace {

using PaymentPlans = CompanyTest;

// Code, row number and kind are common to the plan rows; cells adds what the kind needs, such as
// days and percentage.
void AddPlanRow(Company& company, int row, int kind, const Cells& cells) {
  company.Insert("TBLCAODETRA", {{"ODEKOD", "P1"}, {"SIRANO", row}, {"VADETIPI", kind}}, cells);
}

TEST_F(PaymentPlans, TheLastInstalmentTakesWhatRoundingLeaves) {
  AddPlanRow(company, 1, 1, {{"GUN", 30}, {"ORAN", 33.33}});
  AddPlanRow(company, 2, 2, {{"GUN", 31}, {"ORAN", 33.33}});
  AddPlanRow(company, 3, 3, {{"I_YEDEK1", 1}, {"ORAN", 33.33}});
  TUstBilgiler header;
  header.Tarih = EncodeDate(2026, 1, 31);
  header.OdeKod = "P1";
  header.GenelToplam = 1180;
  header.KDV = 180;
  // Kod1 equals KDV_OZEL_KODU and KDV_AYRILSIN is on, so the VAT stays out of the split: 1180 -
  // 180 leaves 1000 to share.
  header.Kod1 = u'K';
  PARAM parameters;
  parameters.KDV_OZEL_KODU = u'K';
  parameters.KDV_AYRILSIN = u'E';
  TKDSVal decimals{};
  decimals[kdstTutar] = 2;

  QStringList instalments;
  for (const TOdemePlaniVade& instalment : OdemePlaniVadeListesi(header, parameters, decimals))
    instalments << instalment.VadeTarihi + " " + QString::number(instalment.Tutar, 'f', 2);
  // The rates add up to 99.99, so 33.33% of 1000 gives 333.30 twice and the last row takes the
  // remaining 333.40. 31 January plus 30 days is 2 March; the second row asks for day 31 and gets
  // 30, the end of April.
  EXPECT_THAT(instalments,
              testing::ElementsAre("02.03.2026 333.30", "30.04.2026 333.30", "30.06.2026 333.40"));

  header.OdeKod = "NONE";
  EXPECT_TRUE(OdemePlaniVadeListesi(header, parameters, decimals).empty());
}

// A plan that cannot be read stops the document, and the user is told why in a failure box.
TEST_F(PaymentPlans, APlanThatCannotBeReadStopsTheDocument) {
  Messages messages;
  messages.AllowErrors();
  TUstBilgiler header;
  header.OdeKod = "P1";
  company.FailSql("CAODETRA");
  EXPECT_ANY_THROW(OdemePlaniVadeListesi(header, PARAM(), TKDSVal{}));
  ASSERT_FALSE(messages.Empty());
  EXPECT_EQ(messages.KindOf(messages.Texts().front()), mkFailure);
}

TEST_F(PaymentPlans, DayKindsKeepToTheMonthsLength) {
  AddPlanRow(company, 1, 0, {{"ORAN", 50}});
  AddPlanRow(company, 2, 0, {{"ORAN", 30}});
  AddPlanRow(company, 3, 4, {{"GUN", 5}, {"I_YEDEK1", 0}, {"ORAN", 20}});
  AddPlanRow(company, 4, 9, {{"ORAN", 0}});
  TUstBilgiler header;
  header.Tarih = EncodeDate(2026, 3, 31);
  header.OdeKod = "P1";
  header.GenelToplam = 100;
  TKDSVal decimals{};
  QStringList dates;
  for (const TOdemePlaniVade& instalment : OdemePlaniVadeListesi(header, PARAM(), decimals))
    dates << instalment.VadeTarihi;
  // The second row falls a month after 31 March and is cut to 30 April. Kind 9 yields an empty
  // date but still keeps its place in the list.
  EXPECT_THAT(dates, testing::ElementsAre("31.03.2026", "30.04.2026", "04.06.2026", ""));
}

TEST_F(PaymentPlans, ACustomersPaymentDayMovesItsDueDates) {
  company.Insert("TBLCARIVADEKURAL", {{"CARI_KOD", "C1"}, {"ODEME_GUNU", 15}});
  // With payment day 15, the 10th moves forward to the 15th of the same month, while the 16th has
  // passed it and moves to 15 April. C2 has no rule, so its date stays.
  EXPECT_EQ(CariVadeTarihi("C1", EncodeDate(2026, 3, 10)), EncodeDate(2026, 3, 15));
  EXPECT_EQ(CariVadeTarihi("C1", EncodeDate(2026, 3, 16)), EncodeDate(2026, 4, 15));
  EXPECT_EQ(CariVadeTarihi("C2", EncodeDate(2026, 3, 16)), EncodeDate(2026, 3, 16));
}

TEST_F(PaymentPlans, AFailingPlanIsShownAndStopsTheCaller) {
  company.FailSql("CaOdeTra");
  TUstBilgiler header;
  header.OdeKod = "P1";
  // Both must happen: the caller gets the exception, and the user sees the text of the failed
  // statement.
  EXPECT_THROW(OdemePlaniVadeListesi(header, PARAM(), TKDSVal{}), std::exception);
  EXPECT_THAT(messages, ShowedText("The test made this statement fail"));
}

TEST_F(PaymentPlans, TheCustomersOwnStockRateComesFirst) {
  const auto terms = [&](const char* account, const char* stock, const char* start, double rate) {
    company.Insert("TBLCARISTOK", {{"CARI_KOD", account},
                                   {"STOK_KODU", stock},
                                   {"BASTAR", start},
                                   {"SATISKDVORANI", rate},
                                   {"ALISKDVORANI", rate / 2}});
  };
  terms("C1", "", "2026-02-01", 10);
  terms("C1", "A", "2025-01-01", 18);
  terms("", "A", "2026-02-01", 8);
  // The row for both customer and stock wins with 18, although the two broader rows start later. B
  // falls back to the customer's row and C2 to the stock's row. On 1 January that last row has not
  // started yet, so the rate is 0.
  EXPECT_EQ(CariStokKdvOraniGetir(true, "C1", "A", EncodeDate(2026, 3, 1)), 18);
  EXPECT_EQ(CariStokKdvOraniGetir(false, "C1", "A", EncodeDate(2026, 3, 1)), 9);
  EXPECT_EQ(CariStokKdvOraniGetir(true, "C1", "B", EncodeDate(2026, 3, 1)), 10);
  EXPECT_EQ(CariStokKdvOraniGetir(true, "C2", "A", EncodeDate(2026, 3, 1)), 8);
  EXPECT_EQ(CariStokKdvOraniGetir(true, "C2", "A", EncodeDate(2026, 1, 1)), 0);
}

TEST_F(PaymentPlans, ExtraFieldsAreReadOnlyFromColumnsOfTheExtraRecord) {
  company.Account("C1").Update("TBLCASABITEK", {{"KULL1N", 2.5}, {"KULL2N", 4}});
  EXPECT_EQ(CariEkSahaDegerleri("C1", "KULL1N", "KULL2N"), std::make_pair(2.5, 4.0));
  // A name that is no column of the record zeroes both results, even though KULL1N alone would
  // give 2.5.
  EXPECT_EQ(CariEkSahaDegerleri("C1", "KULL1N", "1; DROP TABLE TBLCASABIT"), std::make_pair(0.0, 0.0));
  EXPECT_EQ(CariEkSahaDegerleri("C9", "KULL1N", "KULL2N"), std::make_pair(0.0, 0.0));
}

TEST_F(PaymentPlans, TheLatestRateOnOrBeforeTheDay) {
  company.Insert("YTLDOVIZ", {{"SIRA", 1}, {"TARIH", "2026-03-01"}, {"DOV_ALIS", 30}, {"DOV_SATIS", 31}});
  company.Insert("YTLDOVIZ", {{"SIRA", 1}, {"TARIH", "2026-03-05"}, {"DOV_ALIS", 32}, {"DOV_SATIS", 33}});
  // The first argument picks the rate: 2 reads DOV_SATIS and 1 reads DOV_ALIS. 4 March lies
  // between the two rows and takes the one of 1 March; a day before the first row gives 0.
  EXPECT_EQ(CariyeGoreKurGetir(2, 1, EncodeDate(2026, 3, 4), {}, false), 31);
  EXPECT_EQ(CariyeGoreKurGetir(1, 1, EncodeDate(2026, 3, 9), {}, false), 32);
  EXPECT_EQ(CariyeGoreKurGetir(1, 1, EncodeDate(2026, 2, 9), {}, false), 0);
}

}  // namespace
