/*
 * Runs numbering, payment plan and inspection functions against the demo company's data, so the
 * expected values depend on the records and settings that DemoTest provides.
 */
#include "core/baselib/number_kinds.h"
#include "database/dataset/xquery.h"
#include "tests/support/company_test.h"
#include "trade/engine/document_header.h"
#include "trade/engine/document_line.h"
#include "trade/library/document_numbers.h"
#include "trade/library/payment_plans.h"
#include "trade/library/warehouse_checks.h"
#include "trade/totals/document_parameters.h"

namespace {

using DemoLibrary = DemoTest;

TEST_F(DemoLibrary, TheDemoDocumentsNumberOnAndTheirPlansAndInspectionsHold) {
  TXQuery query;
  EXPECT_EQ(SonFaturaNoOku(query, 'S', true, afSFat, true), "SAT2026000203");
  // With a blank series letter the number consists of digits alone.
  EXPECT_EQ(SonFaturaNoOku(query, ' ', false, afAmbarC, true), "000000000000005");

  TUstBilgiler hotel;
  hotel.Tarih = EncodeDate(2026, 3, 10);
  hotel.Cari.Kod = "120-005";
  hotel.OdeKod = "UCTAKSIT";
  hotel.GenelToplam = 300;
  // The braces zero the other decimal settings; amounts are set to two places.
  TKDSVal decimals{};
  decimals[kdstTutar] = 2;
  QStringList instalments;
  for (const TOdemePlaniVade& instalment : OdemePlaniVadeListesi(hotel, PARAM(), decimals))
    instalments << instalment.VadeTarihi;
  // A document of 10 March gets its first instalment on the 15th of that month; equal dates stay
  // separate entries in the list.
  EXPECT_THAT(instalments, testing::ElementsAre("15.03.2026", "15.06.2026", "15.06.2026"));

  TGnlKalem received;
  received.DEPO_KODU = 1;
  received.STra_ACIK = "320-001";
  received.STra_KOD = "BAK-001";
  received.Irsaliyeno = "IRS-2026-0077";
  EXPECT_TRUE(KaliteKontrolOnayKontrol(received, ftKapali, false));
  received.STra_KOD = "BAK-002";
  EXPECT_TRUE(KaliteKontrolOnayKontrol(received, ftKapali, false));
}

}  // namespace
