/*
 * Tests the objects through which a pricing script reads and changes a condition's result.
 * TKDetaylarCOM hands out a writable SonucDetay over the caller's result and read-only Detay
 * objects over the extras; TKDetayCOM can also be built directly. KosulScriptGet and
 * KosulScriptSet reach the properties by name and report a bad index or a refused write in ok and
 * error, while Object throws for a missing detail.
 */
#include "controls/dialogs/error_list.h"
#include "sales_conditions/condition_engine.h"
#include "sales_conditions/condition_script_objects.h"
#include "tests/support/company_test.h"
#include "trade/engine/document.h"

namespace {

class ConditionScriptObjects : public CompanyTest {
 protected:
  ConditionScriptObjects() : fat(&errors, PARAM{}, afSFat), kosul(&fat) {
    fat.Ust.Cari.Kod = "C1";
    fat.Ust.FatIrs_No = "F0001";
    line.STra_KOD = "A";
    line.STra_GCMIK = 3;
    result.KalemMFBrutFiyat = 4.25;
    extras.push_back(TKosulDetay{.Vade = 30});
  }

  // fat is built with the address of errors and kosul with that of fat, so the order of
  // declaration must stay.
  THataForm errors{true};
  TGnlFat fat;
  TKosul kosul;
  TGnlKalem line;
  TKosulDetay result;
  std::vector<TKosulDetay> extras;
};

TEST_F(ConditionScriptObjects, TheResultIsWrittenInPlaceAndTheExtraDetailsAreReadOnly) {
  TKDetaylarCOM details(&line, kosul, result, extras);
  EXPECT_EQ(details.Get("DetaySayisi", 0).toInt(), 1);
  const auto sonuc = details.Object("SonucDetay", 0);
  ASSERT_TRUE(KosulScriptSet(*sonuc, "KalemBrutFiyat", 12.5).ok);
  EXPECT_EQ(result.KalemBrutFiyat, 12.5);
  EXPECT_EQ(KosulScriptGet(*sonuc, "KalemMBrutFiyat").value.toDouble(), 4.25);
  EXPECT_EQ(KosulScriptGet(*sonuc, "BelgeCariKodu").value.toString(), "C1");
  EXPECT_EQ(KosulScriptGet(*sonuc, "BelgeNumarasi").value.toString(), "F0001");
  EXPECT_EQ(KosulScriptGet(*sonuc, "KalemMiktar").value.toDouble(), 3);
  // The code is cut to eight characters, so UZUNKOSULKODU is stored as UZUNKOSU and the write
  // still succeeds.
  ASSERT_TRUE(KosulScriptSet(*sonuc, "Kod", "UZUNKOSULKODU").ok);
  EXPECT_EQ(result.Kod, "UZUNKOSU");

  const auto first = details.Object("Detay", 0);
  EXPECT_EQ(KosulScriptGet(*first, "Vade").value.toInt(), 30);
  const TKosulScriptResult refused = KosulScriptSet(*first, "Vade", 10);
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(refused.error, "Ek koşul detay bilgisine sahip nesnede bilgiler düzeltilemez");
  EXPECT_EQ(extras[0].Vade, 30);
  EXPECT_THROW(details.Object("Detay", 1), KosulException);
}

TEST_F(ConditionScriptObjects, IndexesAreCheckedAndRangesTakeTheirMeasureLetter) {
  TKDetayCOM sonuc(&line, kosul, result, false);
  const TKosulScriptResult outside = KosulScriptGet(sonuc, "IskOranlari", 7);
  EXPECT_FALSE(outside.ok);
  EXPECT_EQ(outside.error, "İstenen Index değeri 1 6 arasında olmalı");
  // Script indexes run from 1 to 6, so index 2 lands in element 1 of the array.
  ASSERT_TRUE(KosulScriptSet(sonuc, "IskOranlari", 5.0, 2).ok);
  EXPECT_EQ(result.IskOranlari[1], 5);

  const auto range = sonuc.Object("DetayRangeIskonto", 0);
  // The text is stored as one letter, and an empty text falls to T.
  ASSERT_TRUE(KosulScriptSet(*range, "MiktarMiTutarMi", "").ok);
  EXPECT_EQ(result.DetayRangeIskonto.MiktarmiTutarmi, u'T');
  ASSERT_TRUE(KosulScriptSet(*range, "MiktarMiTutarMi", "Miktar").ok);
  EXPECT_EQ(result.DetayRangeIskonto.MiktarmiTutarmi, u'M');
  EXPECT_FALSE(KosulScriptGet(*range, "Degerler", 4).ok);
  EXPECT_FALSE(KosulScriptSet(sonuc, "FireHangiIsk", 1).ok);  // read-only
}

}  // namespace
