/*
 * Checks how sales conditions are read from the tables and applied to a document, then the
 * neighbouring rules for line relations, agreements and account amounts. The ConditionReaders
 * fixture starts with stock A in group G, customer C1 in group CG and condition master K, and
 * Document gives a header that fits them. Hazirla loads a condition for that header, after which
 * its general values and extra conditions can be read and DetayVer asked for a line's detail.
 * After a change to master, general or extra rows the tests run Hazirla again.
 */
#include "controls/dialogs/error_list.h"
#include "core/baselib/messages.h"
#include "core/baselib/warning.h"
#include "core/modules/module_object.h"
#include "database/dataset/xquery.h"
#include "sales_conditions/account_functions.h"
#include "sales_conditions/condition_engine.h"
#include "tests/support/company_test.h"
#include "tests/support/movements.h"
#include "tests/support/stock_cards.h"
#include "trade/agreements/agreement_checks.h"
#include "trade/engine/document.h"
#include "trade/posting/document_rules.h"

namespace {

using testing::ElementsAre;

TEST(ConditionCombination, JoinsAnExtraValueWithTheMainOneByItsMode) {
  struct Case {
    TIlaveSekli mode;
    double extra, main, result;
  };
  // With isEksiSifirla a negative extra value gives 0 instead of lowering the main one, whereas
  // isNormalTopla simply adds: -5 and 10 make 5. Of the last two modes, isAnaKosulBaskin returns
  // the first argument and isEkKosulBaskin the second.
  for (const Case& c : std::vector<Case>{{isSifirDahil, 5, 10, 10},
                                         {isSifirHaric, 5, 10, 10},
                                         {isSifirHaric, 0, 10, 0},
                                         {isEksiSifirla, 5, 10, 15},
                                         {isEksiSifirla, -5, 10, 0},
                                         {isNormalTopla, -5, 10, 5},
                                         {isAnaKosulBaskin, 5, 10, 5},
                                         {isEkKosulBaskin, 5, 10, 10}})
    EXPECT_EQ(IlaveDegerBirlestir(c.extra, c.main, c.mode), c.result) << c.mode;
  // The second rate applies to what the first one leaves: 100 falls to 90 and then to 85.5, a
  // discount of 14.5 and not 15.
  EXPECT_DOUBLE_EQ(TKDetay::IskKademele(10, 5), 14.5);
}

TEST(ConditionRanges, AStepIsReachedFromItsThresholdOn) {
  // The step is the position of the threshold counted from 1, and 0 means that none is reached.
  // The 50 is therefore step 3 although the second place is empty.
  const TRangeIskonto range{.Varmi = true, .MiktarmiTutarmi = u'M', .Degerler = {10, 0, 50}};
  EXPECT_EQ(RangeStep(range, 9.9), 0);
  EXPECT_EQ(RangeStep(range, 10), 1);
  EXPECT_EQ(RangeStep(range, 49), 1);  // a threshold of 0 is never reached
  EXPECT_EQ(RangeStep(range, 50), 3);
}

TEST(ConditionRelations, RunOnlyWhenTheyAreOneExpression) {
  EXPECT_TRUE(IsSinglePredicate("KOD1 = 'BAKLIYAT' AND (KOD2 IN ('A', 'B'))"));
  // A semicolon inside quotes is plain text and does not end the expression.
  EXPECT_TRUE(IsSinglePredicate("KOD1 = 'a;b'"));
  // The last text has as many closing as opening parentheses, but it closes one before opening it,
  // so comparing the two counts would not be enough to refuse it.
  for (const char* hostile :
       {"1=1; DELETE FROM TBLSTSABIT", "1=1 -- x", "1=1 /* x */", "KOD1 = 'x", "(1=1", "1=1) OR (1=1"})
    EXPECT_FALSE(IsSinglePredicate(hostile)) << hostile;
}

class ConditionReaders : public CompanyTest {
 protected:
  ConditionReaders() {
    ForgetConditionScripts();
    AddStock(company, "A", {{"GRUP_KODU", "G"}});
    company.Account("C1", {{"GRUP_KODU", "CG"}});
    Master("K", {});
  }

  void Master(const QString& code, const Cells& cells) {
    company.Insert("TBLKOSULMAS", {{"KOSUL_KOD", code}}, cells);
  }
  // The row starts on 1 January and has no end date, so it is in force on the document's day, 15
  // March.
  void Detail(const QString& code, const Cells& cells) {
    company.Insert("TBLKOSDETAY", {{"KOSUL_KOD", code}, {"BASLANGICTARIHI", "2026-01-01"}}, cells);
  }
  // The tests use kind 1 with a customer code, kind 2 with a customer group and kind 7 with a
  // relation, which needs no code.
  void Extra(const QString& code, int kind, const QString& value, const Cells& cells = {}) {
    company.Insert("TBLKOSULEK",
                   {{"KOSUL_KOD", code}, {"KODTURU", kind}, {"KOD", value}, {"BASLANGICTAR", "2026-01-01"}},
                   cells);
  }

  std::unique_ptr<TGnlFat> Document() {
    auto fat = std::make_unique<TGnlFat>(&errors, PARAM{}, afSFat);
    // All three dates are the same day, so a row's validity does not depend on which of them a
    // reader uses.
    fat->Ust.Tarih = fat->Ust.KosulTarihi = fat->Ust.FiyatTarihi = EncodeDate(2026, 3, 15);
    fat->Ust.Cari.Kod = "C1";
    fat->Ust.Cari.Grup_Kodu = "CG";
    return fat;
  }

  // Documents keep to a pointer to this list, so it belongs to the fixture and outlives the
  // documents made inside a test.
  THataForm errors{true};
};

TEST_F(ConditionReaders, TheLatestGeneralRowDecidesEvenWhenItIsClosed) {
  company.Insert("TBLKOSGENEL", {{"KOSUL_KOD", "K"}, {"BASLANGICTAR", "2026-01-01"}, {"ISKORANI", 3}});
  auto fat = Document();
  TKosul kosul(fat.get());
  kosul.Hazirla("K", *fat);
  EXPECT_EQ(kosul.KosulGenel().IskOran[0], 3);

  company.Insert("TBLKOSGENEL", {{"KOSUL_KOD", "K"}, {"BASLANGICTAR", "2026-02-01"}, {"KAPATILMIS", "E"}});
  kosul.Hazirla("K", *fat);
  // The February row is the latest and is closed. The rate falls to 0 and does not go back to the
  // 3 of January.
  EXPECT_EQ(kosul.KosulGenel().IskOran[0], 0);
  EXPECT_EQ(kosul.KosulGenel().ListeFiyat, 1);
}

TEST_F(ConditionReaders, CollectsEachExtraConditionOnceForEachPart) {
  // This touches K alone, as X and Y are added afterwards.
  company.Update("TBLKOSULMAS", {{"EKKOSULTOPLA", "E"}});
  Master("X", {});
  Master("Y", {});
  Extra("X", 1, "C1", {{"HANGIBILGILER", 3}});
  Extra("X", 2, "CG", {{"HANGIBILGILER", 3}});
  Extra("Y", 1, "C1", {{"ILAVESEKLI", 1}});  // overwrites, which this master does not take
  auto fat = Document();
  TKosul kosul(fat.get());
  ASSERT_TRUE(kosul.Hazirla("K", *fat));
  // X matches twice, by customer and by group, and both rows cover the general and the detail
  // part. It is still listed once for each part, which makes two entries and not four.
  ASSERT_EQ(kosul.IlaveCount(), 2);
  EXPECT_EQ(kosul.GetIlave(0)->HangiBilgiler, hbGenel);
  EXPECT_EQ(kosul.GetIlave(1)->HangiBilgiler, hbDetay);

  company.Update("TBLKOSULMAS", {{"CIRODAKULLAN", "E"}}, "KOSUL_KOD = 'K'");
  // For a turnover master Hazirla returns false and drops the two extras collected by the call
  // before.
  EXPECT_FALSE(kosul.Hazirla("K", *fat));
  EXPECT_EQ(kosul.IlaveCount(), 0);
}

TEST_F(ConditionReaders, ARelationOfTheCustomersIsTestedAndAHostileOneSkipped) {
  company.Update("TBLKOSULMAS", {{"EKKOSULTOPLA", "E"}});
  Master("X", {});
  Master("Y", {});
  Extra("X", 7, "", {{"HANGIBILGILER", 2}});
  Extra("Y", 7, "", {{"CARIILISKI", "1=1; DELETE FROM TBLCASABIT"}});
  // The relation of Y is reported as an error message, which would otherwise fail the test.
  messages.AllowErrors();
  auto fat = Document();
  TKosul kosul(fat.get());
  kosul.Hazirla("K", *fat);
  EXPECT_EQ(kosul.IlaveCount(), 0);  // the customer has no row to be tested

  company.Insert("TBLCASABITKOSILISKI", {{"CARI_KOD", "C1"}, {"KOD1", "ANKARA"}});
  kosul.Hazirla("K", *fat);
  ASSERT_EQ(kosul.IlaveCount(), 1);
  EXPECT_EQ(kosul.GetIlave(0)->KosulKodu, "X");
  EXPECT_THAT(messages, Showed(255, 92801));
  // C1 still has its row, so the statement behind the semicolon was not run.
  EXPECT_EQ(company.Count("TBLCASABIT"), 1);
}

TEST_F(ConditionReaders, AStockWithoutADetailUnderARestrictingMasterIsRefused) {
  company.Update("TBLKOSULMAS", {{"URUNKISITLA", "E"}});
  auto fat = Document();
  TKosul kosul(fat.get());
  kosul.Hazirla("K", *fat);
  TGnlKalem line;
  line.STra_KOD = "A";
  line.STOK_GRKOD = "G";
  const DetailRequest request{.Kalem = &line, .KosulTarihi = fat->Ust.Tarih, .FiyatTarihi = fat->Ust.Tarih};
  // A restricting master sells only what it has a detail for, and at this point K has none.
  EXPECT_THROW(kosul.DetayVer(request), EKavrelWarning);

  // The row matches through the line's group. It also carries a range, a second rate and a free
  // stock, to show that only the 7 reaches the line. DetayVer finds it without another Hazirla.
  Detail("K", {{"RAPORKODU", "G"},
               {"DEGERI", 7},
               {"ISLEMTIPI", "G"},
               {"RANGEISK", "E"},
               {"HANGIISK", 2},
               {"ISKORAN2", 4},
               {"MALFSTOKKODU", "A"}});
  const TKosulDetay detay = kosul.DetayVer(request);
  EXPECT_THAT(detay.IskOranlari, ElementsAre(7, 0, 0, 0, 0, 0));  // a group row gives a line no range
  EXPECT_FALSE(detay.DetayRangeIskonto.Varmi);
  EXPECT_TRUE(detay.MalFazlasi.StokKod.isEmpty());
}

TEST_F(ConditionReaders, TheTurnoverDiscountStaysWithinWhatIsLeftOfTheTarget) {
  company.Update("TBLKOSULMAS", {{"CIRODAKULLAN", "E"}, {"CIROMAXISKORAN", 10}});
  company.Insert("TBLKOSGENEL", {{"KOSUL_KOD", "K"}, {"BASLANGICTAR", "2026-01-01"}, {"DEGER2", 30}});
  Detail("K", {{"STOKKODU", "A"}, {"CIROISKDAHIL", "E"}});
  PARAM parameters{};
  parameters.MAL_FAZLASI_ISKONTOSU = u'E';
  TGnlFat fat(&errors, parameters, afSFat);
  fat.Ust.Tarih = EncodeDate(2026, 3, 15);
  fat.Ust.Cari.Kod = "C1";
  fat.KDSVal.fill(2);
  TKosul kosul(&fat);
  kosul.Hazirla("K", fat);
  TGnlKalem line;
  line.STra_KOD = "A";
  line.STra_GCMIK = 10;
  line.STra_BF = 20;
  kosul.DetayVer({.Kalem = &line, .KosulTarihi = fat.Ust.Tarih, .FiyatTarihi = fat.Ust.Tarih});
  EXPECT_EQ(kosul.GetCiroTopIsk(line, fat), 0);
  // The line is worth 10 x 20 = 200; 10 percent of that is 20, or 1 unit at a price of 20. The
  // discount is given in units here, so the amount above is 0.
  EXPECT_DOUBLE_EQ(kosul.GetCiroMalFIsk(line, fat), 1);

  company.Execute("UPDATE TBLKOSULMAS SET CIROMAXISKORAN = 100");
  kosul.Hazirla("K", fat);
  kosul.DetayVer({.Kalem = &line, .KosulTarihi = fat.Ust.Tarih, .FiyatTarihi = fat.Ust.Tarih});
  // At 100 percent the discount would be 200, but the 30 left caps it: 30 / 20 = 1.5 units.
  EXPECT_DOUBLE_EQ(kosul.GetCiroMalFIsk(line, fat), 1.5);  // 30 left of the target, at 20 a unit
}

TEST_F(ConditionReaders, ChecksWhetherAConditionIsOpenOnADay) {
  company.Insert("TBLKOSGENEL",
                 {{"KOSUL_KOD", "K"}, {"BASLANGICTAR", "2026-01-01"}, {"BITISTAR", "2026-01-31"}});
  Detail("K", {{"STOKKODU", "A"}});
  auto fat = Document();
  // GenelKontrol looks the condition up by itself, so no Hazirla comes before it.
  const TKosul kosul(fat.get());
  EXPECT_TRUE(kosul.GenelKontrol(true, "K", EncodeDate(2026, 1, 10)));
  EXPECT_FALSE(kosul.GenelKontrol(true, "K", EncodeDate(2026, 2, 10)));
  // The first argument chooses the rows: true reads the general ones, which end on 31 January, and
  // false the details, which have no end. That is why the same February day gives opposite
  // answers.
  EXPECT_TRUE(kosul.GenelKontrol(false, "K", EncodeDate(2026, 2, 10)));
  EXPECT_FALSE(kosul.GenelKontrol(false, "K", EncodeDate(2025, 12, 31)));
}

using DocumentGroups = CompanyTest;

TEST_F(DocumentGroups, NameTheLinePlaceAndTheKindsThatTakeGroupConditions) {
  const auto place = [](TAltFat kind) {
    // KalemYeriKodu leaves the code untouched for a kind without a line place, so the dash
    // survives for afDepo.
    QString code = "-";
    KalemYeriKodu(kind, code);
    return code;
  };
  EXPECT_EQ(place(afSSip), "1");
  EXPECT_EQ(place(afAIrs), "2");
  EXPECT_EQ(place(afSFat), "3");
  EXPECT_EQ(place(afSatTeklif), "4");
  EXPECT_EQ(place(afDepo), "-");
  PARAM parameters{};
  // The setting is compared with the place of the kind: 2 admits both delivery notes, while the
  // sales invoice, at place 3, is left out.
  parameters.KOSGRUPUYGULAMAYERI = u'2';
  EXPECT_TRUE(KosulGrupUygulanirMi(afSIrs, parameters));
  EXPECT_TRUE(KosulGrupUygulanirMi(afAIrs, parameters));
  EXPECT_FALSE(KosulGrupUygulanirMi(afSFat, parameters));
  EXPECT_FALSE(KosulGrupUygulanirMi(afDepo, parameters));
}

TEST_F(DocumentGroups, ALineRelationThatCannotBeCountedIsReported) {
  THataForm errors{true};
  TGnlFat fat(&errors, PARAM{}, afSFat);
  fat.Ust.FtIrSip = afSFat;
  fat.Ust.FatIrs_No = "F1";
  fat.Ust.Cari.Kod = "C1";
  // The function answers whether relations are absent, so true means that none was found.
  EXPECT_TRUE(FatKalemIliskisiYokMu(fat, false));
  // The key joins the document number, the letter of its kind and the customer code; 3 is the line
  // place of a sales invoice.
  company.Insert("TBLFATKALEMILISKI",
                 {{"ANAHTAR", "F1" + QString(KindLetter(afSFat)) + "C1"}, {"KALEMYERI", "3"}});
  EXPECT_FALSE(FatKalemIliskisiYokMu(fat, false));
  EXPECT_TRUE(FatKalemIliskisiYokMu(fat, true));
  company.FailSql("FATKALEMILISKI");
  // A failed count has to throw, since either answer would pass for a real result.
  EXPECT_THROW(FatKalemIliskisiYokMu(fat, false), Exception);
}

TEST_F(DocumentGroups, AnAgreementPastItsAmountOrThatCannotBeCheckedStopsTheDocument) {
  company.Account("C1").Insert("TBLBAGLANTI", {{"BAGLANTINO", 1}, {"CARI_KOD", "C1"}, {"TUTAR", 1000}});
  THataForm errors{true};
  TGnlFat fat(&errors, PARAM{}, afSFat);
  fat.Ust.FtIrSip = afSFat;
  fat.Ust.Cari.Kod = "C1";
  fat.Ust.BaglantiNo = 1;
  EXPECT_NO_THROW(BaglantiKontrol(fat));
  AddStock(company, "A");
  AddWarehouse(company, 1);
  // The issue comes to 10 x 150.04 = 1500.40 without tax, which is 500.40 over the agreed 1000.
  // The message gives the excess without decimals, as 500.
  AddIssue(company, "A", 1, 10,
           {{"STHAR_NF", 150.04}, {"STHAR_KDV", 0}, {"STHAR_HTUR", "I"}, {"BAGLANTI_NO", 1}});
  try {
    BaglantiKontrol(fat);
    ADD_FAILURE() << "an overrun passed";
  } catch (const EKavrelWarning& warning) {
    EXPECT_TRUE(warning.Message().startsWith(GetModulMessageText(1997, 1) + "\r\n"));
    EXPECT_TRUE(warning.Message().endsWith("500")) << warning.Message();
  }
  company.FailSql("BAGLANTI");
  // A check that cannot be made stops the document with the same exception type as an overrun.
  EXPECT_THROW(BaglantiKontrol(fat), EKavrelWarning);
}

using AccountFunctions = CompanyTest;

TEST_F(AccountFunctions, GiveTheBalanceAsAPositiveAmount) {
  company.Account("C1");
  company.Insert("TBLCAHAR",
                 {{"SUBE_KODU", 1}, {"CARI_KOD", "C1"}, {"TARIH", "2026-03-01"}, {"ALACAK", 250}});
  company.Insert("TBLCAHAR", {{"SUBE_KODU", 1}, {"CARI_KOD", "C1"}, {"TARIH", "2026-03-02"}, {"BORC", 100}});
  TXQuery query;
  const TDateTime date = EncodeDate(2026, 3, 31);
  // Receivable 250 less debt 100 gives 150, with no minus sign although the customer is the one in
  // credit.
  EXPECT_EQ(CariUkrFonksiyonuVer(AccountFunction::kBalance, query, "C1", "", "", date), 150);
  EXPECT_EQ(CariUkrFonksiyonuVer(AccountFunction::kReceivable, query, "C1", "", "", date), 250);
  // The date is an upper limit: the debt of 2 March does not count yet on 1 March.
  EXPECT_EQ(CariUkrFonksiyonuVer(AccountFunction::kDebt, query, "C1", "", "", EncodeDate(2026, 3, 1)), 0);
}

TEST_F(AccountFunctions, ADiscountOfAReturnTakesTheOtherSidesAccount) {
  // The codes differ from each other, so a result shows which list and which slot it was taken
  // from.
  GV().Ent_F.verisk_hes_kod[4] = "611.01";
  GV().Ent_F.verisk_hes_kod[5] = "611.02";
  GV().Ent_F.alis_hes_kod[4] = "149.01";
  EXPECT_EQ(IskontoHesapKoduVer(false, false, u'C'), "611.01");
  // The second flag moves the choice from slot 4 to slot 5.
  EXPECT_EQ(IskontoHesapKoduVer(false, true, u'C'), "611.02");
  EXPECT_EQ(IskontoHesapKoduVer(true, false, u'C'), "149.01");
  // With the first flag set, the letter decides the list: C takes alis_hes_kod and G goes back to
  // verisk_hes_kod.
  EXPECT_EQ(IskontoHesapKoduVer(true, false, u'G'), "611.01");
}

}  // namespace
