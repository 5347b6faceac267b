/*
 * Runs stock count processing against a test company's database and checks the rows that it
 * writes, refuses to write or takes back. The fixture books stock and enters count lines. A test
 * then adds a processing row, loads it through the engine and passes that record to the run. The
 * run compares the counted total of a group with its book balance and books the difference as a
 * receipt (G) or an issue (C), tied to the processing by link rows. The cancellation takes the
 * processing's key and date, not the record, so a record has to be loaded again before a second
 * run. The cell tests add a second warehouse, whose cells are emptied and then filled with what
 * was counted.
 */
#include "core/baselib/messages.h"
#include "core/modules/module_object.h"
#include "platform/base/date_time.h"
#include "stock/counts/processing/processing_engine.h"
#include "tests/support/company_test.h"
#include "tests/support/counts.h"
#include "tests/support/movements.h"
#include "tests/support/recording_provider.h"
#include "tests/support/stock_cards.h"

namespace {

using testing::ElementsAre;

// The count that the fixture's lines belong to. Tests that must not see those lines enter their
// own under 000000000000002 and process that code instead.
const QString kCount = "000000000000001";
constexpr int kProcessed = 3235;

// Warehouse 1 holds 42 of KLM-100 (50 in, 8 out) and 15 of DFT-200 on 30.12.2026. Counter 101 counts 30 and
// then 18, counter 102 another 10 of KLM-100.
class CountProcessing : public CompanyTest {
 protected:
  // The order matters: the warehouse and the cards come before the movements on them, and the
  // counters before the count lines, which need the ids that AddCounter returns.
  CountProcessing() {
    company.Set("TBLPARAM", {{"LOCAL_DEPO", "E"}}).Set("TBLSTOKPARAM", {{"DETAYLI_SAYIM_SISTEMI", "E"}});
    AddWarehouse(company, 1);
    AddStock(company, "KLM-100", {{"ALIS_FIAT1", 2.5}, {"MUH_DETAYKODU", 1}});
    AddStock(company, "DFT-200", {{"ALIS_FIAT1", 4.0}, {"MUH_DETAYKODU", 1}});
    const Cells day = {{"STHAR_TARIH", "2026-12-30"}};
    AddReceipt(company, "KLM-100", 1, 50, day);
    AddIssue(company, "KLM-100", 1, 8, day);
    AddReceipt(company, "DFT-200", 1, 15, day);
    const int first = AddCounter(company, "101");
    const int second = AddCounter(company, "102");
    AddCountLine(company, kCount, "KLM-100", 1, 30, {{"PERSONEL_ID", first}});
    AddCountLine(company, kCount, "KLM-100", 1, 10, {{"PERSONEL_ID", second}});
    AddCountLine(company, kCount, "DFT-200", 1, 18, {{"PERSONEL_ID", first}});
    Session().SetEnt_Kayit_Tar(EncodeDate(2026, 12, 31));
  }

  // The processing as the screen loads it.
  TSayimIsleme Loaded(int key) {
    // The list is read anew each time, so the copy returned shows the row as the database has it
    // now, also after a run or a cancellation.
    engine.RefreshSayimIslemeList();
    for (const TSayimIsleme& record : engine.SayimIslemeList())
      if (record.Inckeyno == key) return record;
    // ADD_FAILURE does not end the test: the caller goes on with a default record, and later
    // failures may only follow from this one.
    ADD_FAILURE() << "no processing " << key;
    return {};
  }

  // In TBLSTHAR the type 'A' marks the differences; the fixture's receipts and issues do not carry
  // it. The order of INCKEYNO is the order of writing, so the expected lists also fix which item
  // is booked first. A row such as KLM-100|C|2|2.5|2.5|2.5|A|0 is an issue of 2 at 2.5; STHAR_IAF
  // has a price on issues and 0 on receipts.
  QStringList Differences() {
    return company.Rows(
        "SELECT STOK_KODU, STHAR_GCKOD, STHAR_GCMIK, STHAR_NF, STHAR_BF, STHAR_IAF, STHAR_HTUR, CEVRIM FROM "
        "TBLSTHAR "
        "WHERE STHAR_HTUR = 'A' ORDER BY INCKEYNO");
  }

  // As a member it is constructed before the body of the fixture's constructor, so the parameters
  // and cards set there, or later by a test, do not exist yet at that time.
  TSayimIslemeEngine engine;
};

// KLM-100 is counted at 30 + 10 = 40 against a book of 42, which gives an issue of 2; DFT-200 at
// 18 against 15, a receipt of 3.
TEST_F(CountProcessing, TwoCountersOfOneItemMakeOneDifference) {
  const int run = AddProcessing(company, kCount);
  TSayimIsleme record = Loaded(run);

  // The preview works out the same differences as the run but writes nothing, which the count of 0
  // movements below confirms.
  const SayimPreviewList preview = engine.PrepareSayimIslemePreviewList(record);
  ASSERT_EQ(preview.size(), 2);
  EXPECT_EQ(preview[0].StokKodu, "DFT-200");
  EXPECT_EQ(preview[0].StokAdi, "Stok DFT-200");
  EXPECT_EQ(preview[0].SayimMiktari, 18);
  EXPECT_EQ(preview[0].HareketTuru, u'G');
  EXPECT_EQ(preview[1].SayimMiktari, 40);
  EXPECT_EQ(preview[1].MevcutBakiye, 42);
  EXPECT_EQ(preview[1].HareketMiktari, 2);
  EXPECT_EQ(company.Count("TBLSTHAR", "STHAR_HTUR = 'A'"), 0);

  ASSERT_TRUE(engine.SayimiIsle(record).Ok());

  EXPECT_THAT(Differences(), ElementsAre("DFT-200|G|3|4|4|0|A|0", "KLM-100|C|2|2.5|2.5|2.5|A|0"));
  // Links of REF_TIP 0 belong to stock movements, one for each difference. The three count lines
  // are all marked with the run, although two of them share one movement.
  EXPECT_EQ(company.Count("TBLSAYIMISLEMHAREKETBAG", QString("REF_TIP = 0 AND SAYIMISLEM_ID = %1").arg(run)),
            2);
  EXPECT_EQ(company.Count("TBLSAYIM", QString("SON_ISLENME_ISLEM_ID = %1").arg(run)), 3);
  EXPECT_EQ(company.Text(QString("SELECT ISLEYEN_KULLANICI FROM TBLSAYIMISLEM WHERE INCKEYNO = %1").arg(run)),
            "ADMIN");
  EXPECT_EQ(Balance(company, "KLM-100", 1), 40);
  EXPECT_EQ(Balance(company, "DFT-200", 1), 18);
  // The run also updates the record it was given, so the caller sees it as processed without
  // loading it again.
  EXPECT_TRUE(record.SayimIslendi());
}

// A line of a stock without a card is passed over, and one that spells its card in other letters is taken.
TEST_F(CountProcessing, OnlyTheLinesOfCardsAreProcessed) {
  // The difference keeps the spelling of the count line, dft-200, while price and balance still
  // come from the card DFT-200. YOK-100 has no card and leaves no row.
  company.Execute("UPDATE TBLSAYIM SET STOK_KODU = 'dft-200' WHERE STOK_KODU = 'DFT-200'");
  AddCountLine(company, kCount, "YOK-100", 1, 5);
  TSayimIsleme record = Loaded(AddProcessing(company, kCount));
  ASSERT_TRUE(engine.SayimiIsle(record).Ok());
  EXPECT_THAT(Differences(), ElementsAre("dft-200|G|3|4|4|0|A|0", "KLM-100|C|2|2.5|2.5|2.5|A|0"));
}

// A line spelt otherwise than its card is read on its own: without the card's extension row too, it keeps the
// card's book balance.
TEST_F(CountProcessing, ALineReadOnItsOwnKeepsItsBalanceWithoutTheCardsExtension) {
  company.Execute("UPDATE TBLSAYIM SET STOK_KODU = 'dft-200' WHERE STOK_KODU = 'DFT-200'");
  // The receipt must stay at 18 - 15 = 3. If the balance were lost together with the extension
  // row, the whole 18 would be booked.
  company.Execute("DELETE FROM TBLSTSABITEK WHERE STOK_KODU = 'DFT-200'");
  TSayimIsleme record = Loaded(AddProcessing(company, kCount));
  ASSERT_TRUE(engine.SayimiIsle(record).Ok());
  EXPECT_THAT(Differences(), ElementsAre("dft-200|G|3|4|4|0|A|0", "KLM-100|C|2|2.5|2.5|2.5|A|0"));
}

// A line's variant and project find the movements that the database takes for theirs, in other letters or
// with blanks at the end: 'red' of project 'p1' is the 10 booked as RED of P1, 'BLUE ' the 10 of BLUE. Lines
// spelt both ways are one group, counted once against that balance.
TEST_F(CountProcessing, AVariantOrProjectSpeltOtherwiseFindsItsBookBalance) {
  GV().EsnekYapVarMi = true;
  Session().Proje_Uygulamasi = true;
  const QString code = "000000000000002";
  AddStock(company, "VAR-1", {{"ALIS_FIAT1", 1.0}});
  AddReceipt(company, "VAR-1", 1, 10,
             {{"STHAR_TARIH", "2026-12-30"}, {"YAPKOD", "RED"}, {"PROJE_KODU", "P1"}});
  AddReceipt(company, "VAR-1", 1, 10, {{"STHAR_TARIH", "2026-12-30"}, {"YAPKOD", "BLUE"}});
  // These two lines add up to 6 + 4 = 10, exactly the book of RED in P1, so they leave no
  // difference. Taken as two groups, each would be set against the 10 and give an issue. BLUE is
  // counted at 8 against 10, the one issue of 2 expected.
  AddCountLine(company, code, "VAR-1", 1, 6, {{"YAPKOD", "red"}, {"S_YEDEK1", "p1"}});
  AddCountLine(company, code, "VAR-1", 1, 4, {{"YAPKOD", "RED"}, {"S_YEDEK1", "P1"}});
  AddCountLine(company, code, "VAR-1", 1, 8, {{"YAPKOD", "BLUE "}});
  TSayimIsleme record = Loaded(AddProcessing(company, code, {{"NEGATIF_STOK", "E"}}));
  ASSERT_TRUE(engine.SayimiIsle(record).Ok());
  EXPECT_THAT(Differences(), ElementsAre("VAR-1|C|2|1|1|1|A|0"));
}

// In the company's currency the difference of a card with a currency price carries it, one without does not.
TEST_F(CountProcessing, OnlyADifferenceWithACurrencyPriceCarriesTheCompanysCurrency) {
  company.Set("TBLPARAM", {{"FIRMA_DOV_TIPI", 1}});
  // The two rates differ so that the result tells which one was used: 0.5 x 20 = 10 is the buying
  // rate, while the selling rate would give 12.5. DFT-200 has no currency price, so under this
  // cost type its price is 0 as well.
  company.Insert("YTLDOVIZ", {{"SIRA", 1}, {"TARIH", "2026-12-31"}, {"DOV_ALIS", 20}, {"DOV_SATIS", 25}});
  company.Update("TBLSTSABIT", {{"DOV_ALIS_FIAT", 0.5}}, "STOK_KODU = 'KLM-100'");
  TSayimIsleme record = Loaded(AddProcessing(company, kCount, {{"MALIYET_TIPI", 16}}));
  ASSERT_TRUE(engine.SayimiIsle(record).Ok());
  EXPECT_THAT(
      company.Rows("SELECT STOK_KODU, STHAR_GCKOD, STHAR_NF, STHAR_IAF, STHAR_DOVTIP, STHAR_DOVFIAT, "
                   "FIRMA_DOVTIP, FIRMA_DOVTUT FROM TBLSTHAR WHERE STHAR_HTUR = 'A' ORDER BY INCKEYNO"),
      ElementsAre("DFT-200|G|0|0|0|0|0|0", "KLM-100|C|10|10|1|0.5|1|0.5"));
}

TEST_F(CountProcessing, ADifferenceCarriesItsWarehousesReferenceOnlyWhereReferencesAreUsed) {
  company.Update("TBLSTOKDP", {{"S_YEDEK1", "REF-1"}}, "DEPO_KODU = 1");
  const QString references =
      "SELECT STHAR_GCKOD, S_YEDEK1 FROM TBLSTHAR WHERE STHAR_HTUR = 'A' ORDER BY INCKEYNO";
  // The first run has the reference on the warehouse's stock rows but not the REF parameter, and
  // both differences stay without one. Having the data is not enough.
  TSayimIsleme record = Loaded(AddProcessing(company, kCount));
  ASSERT_TRUE(engine.SayimiIsle(record).Ok());
  EXPECT_THAT(company.Rows(references), ElementsAre("G|NULL", "C|NULL"));

  company.Set("TBLMUHAPRM", {{"REF", "E"}});
  ASSERT_TRUE(engine.SayimIptali(record.Inckeyno, record.EntegrasyonTarihi).Ok());
  // The cancellation got only the key and the date, so the old record still says it is processed.
  // It has to be loaded again for the second run.
  record = Loaded(record.Inckeyno);
  ASSERT_TRUE(engine.SayimiIsle(record).Ok());
  EXPECT_THAT(company.Rows(references), ElementsAre("G|REF-1", "C|REF-1"));
}

// The surplus is 3 x 4 = 12 and the shortage 2 x 2.5 = 5. Each is posted as a pair of lines,
// positive on the BMUH account and negative on the AMUH account, so each pair sums to zero.
TEST_F(CountProcessing, TheOffsetPostsSurplusAndShortageOnTheirAccounts) {
  company.Insert("TBLSTMUHDETAY", {{"SUBE_KODU", 1}, {"MUH_DETAYKOD", 1}, {"ALIS_HESABI", "153"}});
  const int run = AddProcessing(company, kCount,
                                {{"MAHSUP", "E"},
                                 {"MAH_FAZ_BMUH", "153.01"},
                                 {"MAH_FAZ_AMUH", "649.01"},
                                 {"MAH_EKS_BMUH", "659.01"},
                                 {"MAH_EKS_AMUH", "153.02"},
                                 {"MAH_FAZ_BDET", "1"},
                                 {"MAH_FAZ_ADET", "1"},
                                 {"MAH_EKS_BDET", "1"},
                                 {"MAH_EKS_ADET", "1"}});
  TSayimIsleme record = Loaded(run);
  RecordingProviders accounting;

  ASSERT_TRUE(engine.SayimiIsle(record).Ok());

  // Both sizes are asserted, not just expected, because the code below indexes into the lists and
  // would read past the end of a shorter one.
  ASSERT_EQ(accounting.postings.size(), 1);
  const auto& lines = accounting.postings[0].lines;
  ASSERT_EQ(lines.size(), 4);
  // All four lines carry one key, so surplus and shortage belong to the same entry.
  const QString key = "042026123100001SAY.FARK.SAT.HAR.";
  const struct {
    QString account;
    double amount, quantity;
  } expected[] = {{"153.01", 12, 3}, {"649.01", -12, 3}, {"659.01", 5, 2}, {"153.02", -5, 2}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(lines[i].Kod, expected[i].account) << i;
    EXPECT_EQ(lines[i].Tutar, expected[i].amount) << i;
    EXPECT_EQ(lines[i].Miktar, expected[i].quantity) << i;
    EXPECT_EQ(lines[i].EntegrefKey, key) << i;
  }
}

// A processing that made no offset has none to take back: its cancellation posts no reversing line.
TEST_F(CountProcessing, ACancellationPostsNoReversalOfAnOffsetNeverMade) {
  company.Insert("TBLSTMUHDETAY", {{"SUBE_KODU", 1}, {"MUH_DETAYKOD", 1}, {"ALIS_HESABI", "153"}});
  // The accounts of the shortage are filled in although MAHSUP is off, so only that flag can keep
  // the run and its cancellation from posting.
  const int run = AddProcessing(company, kCount,
                                {{"MAHSUP", "H"}, {"MAH_EKS_BMUH", "659.01"}, {"MAH_EKS_AMUH", "153.02"}});
  TSayimIsleme record = Loaded(run);
  RecordingProviders accounting;
  ASSERT_TRUE(engine.SayimiIsle(record).Ok());
  ASSERT_TRUE(engine.SayimIptali(run, record.EntegrasyonTarihi).Ok());
  EXPECT_TRUE(accounting.postings.empty());
  EXPECT_TRUE(Differences().isEmpty());
}

// A processing is cancelled only by a user whose date lock lets him delete on its movement date.
TEST_F(CountProcessing, TheCancellationHoldsToTheUsersDateLock) {
  const int run = AddProcessing(company, kCount);
  TSayimIsleme record = Loaded(run);
  ASSERT_TRUE(engine.SayimiIsle(record).Ok());
  // The run is made before this user signs in. Her dates span 2025 only, while the fixture's stock
  // and entry date lie at the end of 2026, so the cancellation is refused with a reason code and
  // both differences stay.
  company.User("AYSE", 2, {{"TRH_KILIT_BAS", "2025-01-01"}, {"TRH_KILIT_BIT", "2025-12-31"}}).Grant(2, 361);
  company.SignIn("AYSE");
  const TSayimIslemeKayitResult refused = engine.SayimIptali(run, record.EntegrasyonTarihi);
  EXPECT_EQ(refused.MessageReasonType, sirmrtEksikKayitYetkisi);
  EXPECT_EQ(Differences().size(), 2);
}

// Each project of a stock in a warehouse is one group, wherever its lines stand: P1 is counted at 10 and ends
// there.
TEST_F(CountProcessing, EachProjectOfAStockInAWarehouseIsOneGroup) {
  // P1 is counted at 8 + 2 = 10 against its book of 5, a receipt of 5. P2 has no book, so its 5
  // are received in full. The 15 that the fixture booked without a project count for neither.
  Session().Proje_Uygulamasi = true;
  const QString code = "000000000000002";
  AddReceipt(company, "DFT-200", 1, 5, {{"STHAR_TARIH", "2026-12-30"}, {"PROJE_KODU", "P1"}});
  int promotion = 0;
  // The line of P2 stands between the two of P1, so grouping only neighbouring lines would split
  // P1. The running promotion code makes each line differ from the others in one more column.
  for (const auto& [project, quantity] : {std::pair{"P1", 8}, std::pair{"P2", 5}, std::pair{"P1", 2}})
    AddCountLine(company, code, "DFT-200", 1, quantity,
                 {{"S_YEDEK1", project}, {"PROMOSYON_KODU", ++promotion}});
  TSayimIsleme record = Loaded(AddProcessing(company, code, {{"NEGATIF_STOK", "E"}}));
  ASSERT_TRUE(engine.SayimiIsle(record).Ok());
  EXPECT_THAT(company.Rows("SELECT PROJE_KODU, STHAR_GCKOD, STHAR_GCMIK FROM TBLSTHAR WHERE STHAR_HTUR = 'A' "
                           "ORDER BY PROJE_KODU"),
              ElementsAre("P1|G|5", "P2|G|5"));
}

TEST_F(CountProcessing, ASecondRunIsRefusedAndTheCancellationUndoesTheFirst) {
  const int run = AddProcessing(company, kCount);
  TSayimIsleme record = Loaded(run);
  // This copy is taken before the run and never learns of it. Its refusal must therefore come from
  // the state in the database, as when two users have loaded the same processing.
  TSayimIsleme stale = record;
  ASSERT_TRUE(engine.SayimiIsle(record).Ok());

  const TSayimIslemeKayitResult again = engine.SayimiIsle(stale);
  EXPECT_EQ(again.MessageReasonType, sirmrtIslenmisKayit);
  EXPECT_EQ(again.MessageString, GetMessageText(kProcessed));
  EXPECT_EQ(Differences().size(), 2);
  EXPECT_EQ(company.Count("TBLSAYIMISLEMHAREKETBAG"), 2);

  ASSERT_TRUE(engine.SayimIptali(run, record.EntegrasyonTarihi).Ok());
  EXPECT_TRUE(Differences().isEmpty());
  EXPECT_EQ(company.Count("TBLSAYIMISLEMHAREKETBAG"), 0);
  EXPECT_EQ(company.Count("TBLSAYIM", "SON_ISLENME_ISLEM_ID IS NOT NULL"), 0);
  // The cancellation keeps the processing's row and only clears its date and user, which is why
  // the same run can be loaded and processed again below.
  EXPECT_EQ(company.Count("TBLSAYIMISLEM", "ISLEME_TARIHI IS NULL AND ISLEYEN_KULLANICI IS NULL"), 1);
  EXPECT_EQ(Balance(company, "KLM-100", 1), 42);
  EXPECT_EQ(Balance(company, "DFT-200", 1), 15);

  TSayimIsleme reloaded = Loaded(run);
  ASSERT_TRUE(engine.SayimiIsle(reloaded).Ok());
  EXPECT_THAT(Differences(), ElementsAre("DFT-200|G|3|4|4|0|A|0", "KLM-100|C|2|2.5|2.5|2.5|A|0"));
}

// A processed run stays until it is cancelled; then deleting it removes its row and its line on the screen.
TEST_F(CountProcessing, AProcessedRunIsDeletedOnlyOnceCancelled) {
  const int run = AddProcessing(company, kCount);
  TSayimIsleme record = Loaded(run);
  ASSERT_TRUE(engine.SayimiIsle(record).Ok());
  EXPECT_EQ(engine.SayimIslemeSil(Loaded(run)).MessageReasonType, sirmrtIslenmisKayit);
  EXPECT_EQ(company.Count("TBLSAYIMISLEM"), 1);

  ASSERT_TRUE(engine.SayimIptali(run, record.EntegrasyonTarihi).Ok());
  EXPECT_TRUE(engine.SayimIslemeSil(Loaded(run)).Ok());
  EXPECT_EQ(company.Count("TBLSAYIMISLEM"), 0);
  // Loaded had just put the run into the engine's list and nothing refreshed it since, so the
  // deletion itself takes the line out.
  EXPECT_TRUE(engine.SayimIslemeList().empty());
}

TEST_F(CountProcessing, AFailureWritesNothing) {
  const int run = AddProcessing(company, kCount);
  TSayimIsleme record = Loaded(run);
  // The failure is set on the link rows, one of several tables that a run writes. Movements, marks
  // on the count lines and the processing's own stamp must all be missing afterwards, and the
  // record in memory must not claim to be processed.
  company.FailSql("INSERT INTO TBLSAYIMISLEMHAREKETBAG");

  EXPECT_FALSE(engine.SayimiIsle(record).Ok());

  EXPECT_TRUE(Differences().isEmpty());
  EXPECT_EQ(company.Count("TBLSAYIMISLEMHAREKETBAG"), 0);
  EXPECT_EQ(company.Count("TBLSAYIM", "SON_ISLENME_ISLEM_ID IS NOT NULL"), 0);
  EXPECT_EQ(company.Count("TBLSAYIMISLEM", "ISLEME_TARIHI IS NULL"), 1);
  EXPECT_FALSE(record.SayimIslendi());
}

// A sales price in a unit whose ratio has no denominator cannot be brought to the main unit, and says so.
TEST_F(CountProcessing, APriceInAUnitOfNoRatioStopsTheProcessingAndSaysWhy) {
  // Cost type 9 takes SATIS_FIAT2 in the unit that FIAT_BIRIMI names, here unit 2 with the ratio
  // 1/0. Only KLM-100 is affected, but DFT-200 gets no difference either: one bad price stops the
  // whole run.
  company.Update("TBLSTSABIT", {{"FIAT_BIRIMI", "2"}, {"PAY_1", 1}, {"PAYDA_1", 0}}, "STOK_KODU = 'KLM-100'");
  TSayimIsleme record = Loaded(AddProcessing(company, kCount, {{"MALIYET_TIPI", 9}}));
  const TSayimIslemeKayitResult failed = engine.SayimiIsle(record);
  EXPECT_FALSE(failed.Ok());
  EXPECT_TRUE(failed.MessageString.contains(GetMessageText(-92907, "KLM-100"))) << failed.MessageString;
  EXPECT_TRUE(Differences().isEmpty());
}

TEST_F(CountProcessing, LinesOfTwoDaysAndTwoUnitsFormOneGroup) {
  // With the fixture's lines gone DFT-200 is not counted at all, and it gets no difference: an
  // item without a count line is not brought to zero.
  company.Execute("DELETE FROM TBLSAYIM");
  company.Update("TBLSTSABIT", {{"OLCU_BR2", "AD"}, {"PAY_1", 12}, {"PAYDA_1", 1}}, "STOK_KODU = 'KLM-100'");
  AddCountLine(company, kCount, "KLM-100", 1, 30, {{"TARIH", "2026-12-30"}});
  // The 10 counted with CEVRIM 1 enters the total as 10, not as 10 x 12 = 120, so the group is 30
  // + 10 = 40 against 42. The difference itself is written with CEVRIM 0.
  AddCountLine(company, kCount, "KLM-100", 1, 10, {{"CEVRIM", 1}});
  TSayimIsleme record = Loaded(AddProcessing(company, kCount));

  ASSERT_TRUE(engine.SayimiIsle(record).Ok());

  EXPECT_THAT(Differences(), ElementsAre("KLM-100|C|2|2.5|2.5|2.5|A|0"));
  EXPECT_EQ(Balance(company, "KLM-100", 1), 40);
}

// The price of KLM-100's shortage of 2 under each cost type that the card answers: its purchase price and
// its sales prices in the unit of FIAT_BIRIMI, without and with VAT; a card without its extension row as
// well.
TEST_F(CountProcessing, TheCardPricesTheDifferenceByTheCostType) {
  company.Update("TBLSTSABIT",
                 {{"SATIS_FIAT1", 3.0},
                  {"SATIS_FIAT2", 24.0},
                  {"SATIS_FIAT3", 48.0},
                  {"SATIS_FIAT4", 5.0},
                  {"FIAT_BIRIMI", 2},
                  {"PAY_1", 1},
                  {"PAYDA_1", 12},
                  {"PAY2", 1},
                  {"PAYDA2", 4},
                  {"KDV_ORANI", 20}},
                 "STOK_KODU = 'KLM-100'");
  // Unit 1 leaves a price as it is, unit 2 multiplies it by 1/12 and unit 3 by 1/4. Type 9 gives
  // 24 / 12 = 2, type 10 gives 48 / 4 = 12, type 12 adds 20 percent VAT to 3 for 3.6, and type 13
  // gives 24 / 12 x 1.2 = 2.4. Type 7 is the purchase price, 2.5, and ignores the unit.
  const struct {
    int cost_type;
    QString price_unit;
    bool extension;
    double price;
  } cases[] = {{7, "2", true, 2.5}, {8, "1", true, 3},    {9, "2", true, 2},    {10, "3", true, 12},
               {11, "1", true, 5},  {12, "1", true, 3.6}, {13, "2", true, 2.4}, {7, "2", false, 2.5}};
  int number = 0;
  for (const auto& each : cases) {
    SCOPED_TRACE(QString("cost type %1, unit %2").arg(each.cost_type).arg(each.price_unit).toStdString());
    company.Update("TBLSTSABIT", {{"FIAT_BIRIMI", each.price_unit}}, "STOK_KODU = 'KLM-100'");
    // The row is not put back, so a case without the extension has to stay last in the table.
    if (!each.extension) company.Execute("DELETE FROM TBLSTSABITEK WHERE STOK_KODU = 'KLM-100'");
    // The cancelled processings of earlier cases stay in the table, so each case takes a number of
    // its own.
    const int run = AddProcessing(
        company, kCount, {{"ISLEM_NO", QString::number(++number)}, {"MALIYET_TIPI", each.cost_type}});
    TSayimIsleme record = Loaded(run);
    ASSERT_TRUE(engine.SayimiIsle(record).Ok());
    EXPECT_EQ(
        company.Number("SELECT STHAR_NF FROM TBLSTHAR WHERE STHAR_HTUR = 'A' AND STOK_KODU = 'KLM-100'"),
        each.price);
    // Taking the run back returns the book to 42 and removes its difference. Without it the next
    // case would find no shortage, and the query above could meet rows of an earlier price.
    ASSERT_TRUE(engine.SayimIptali(run, record.EntegrasyonTarihi).Ok());
  }
}

// Warehouse 2 keeps cells: KLM-100 has 10 in A1 and 5 in A2, and only A1 is counted, at 8.
class CellCountProcessing : public CountProcessing {
 protected:
  // The base constructor has already run, so its cards and movements exist; only its count lines
  // are removed, which leaves the one for cell A1.
  CellCountProcessing() {
    company.Execute("DELETE FROM TBLSAYIM");
    AddWarehouse(company, 2, {{"C_YEDEK1", "E"}});
    AddCell(company, "A1", 2);
    AddCell(company, "A2", 2);
    AddReceipt(company, "KLM-100", 2, 15, {{"STHAR_TARIH", "2026-12-30"}});
    // The stock movement above fills only the book of the warehouse, so the cells get their rows
    // here. 10 + 5 must equal the 15 received, or book and cells would disagree before the run.
    for (const auto& [cell, quantity] : {std::pair{"A1", 10}, std::pair{"A2", 5}})
      company.Insert("TBLDEPHAR", {{"STOKKODU", "KLM-100"},
                                   {"HUCREKODU", cell},
                                   {"GC", "G"},
                                   {"TARIH", "2026-12-30"},
                                   {"HTUR", "A"},
                                   {"NETMIKTAR", quantity}});
    AddCellCountLine(company, kCount, "KLM-100", "A1", 8);
  }

  // In TBLDEPHAR the rows that a processing writes have the type 'E'; 'A' is used here for the
  // opening rows, unlike in TBLSTHAR, where 'A' marks the differences.
  QStringList CellRows() {
    return company.Rows("SELECT HUCREKODU, GC, NETMIKTAR FROM TBLDEPHAR WHERE HTUR = 'E' ORDER BY INCKEY");
  }
  // This sums a cell over every item in it, so it gives the balance of KLM-100 only while no other
  // item is there. The test that puts DFT-200 into A1 uses a query of its own.
  double Cell(const QString& cell) {
    return company.Number(
        "SELECT SUM(CASE GC WHEN 'G' THEN NETMIKTAR ELSE -NETMIKTAR END) FROM TBLDEPHAR "
        "WHERE HUCREKODU = '" +
        cell + "'");
  }
};

// The preview of a cell below zero shows its balance as it stands, and the receipt that brings it to zero.
TEST_F(CellCountProcessing, ThePreviewShowsACellBelowZeroAsItStands) {
  // A2 goes from 5 to 5 - 8 = -3, and zeroing it takes a receipt of 3 where a positive cell would
  // need an issue.
  company.Insert("TBLDEPHAR", {{"STOKKODU", "KLM-100"},
                               {"HUCREKODU", "A2"},
                               {"GC", "C"},
                               {"TARIH", "2026-12-30"},
                               {"HTUR", "A"},
                               {"NETMIKTAR", 8}});
  TSayimIsleme record = Loaded(AddProcessing(company, kCount));
  const SayimPreviewList preview = engine.PrepareSayimIslemePreviewList(record);
  const auto a2 = std::ranges::find_if(preview, [](const TSayimIslemePreview& line) {
    return line.HucreKodu == "A2" && line.SayimMiktari == 0;
  });
  ASSERT_NE(a2, preview.end());
  EXPECT_EQ(a2->MevcutBakiye, -3);
  EXPECT_EQ(a2->HareketTuru, u'G');
  EXPECT_EQ(a2->HareketMiktari, 3);
}

// A cell whose net balance is 0 is left as it is, even with a gross balance: A3 keeps its gross 0.4.
TEST_F(CellCountProcessing, ACellWithoutANetBalanceIsNotZeroed) {
  AddCell(company, "A3", 2);
  // The net quantities cancel out, 5 - 5 = 0, while the gross leaves 5.4 - 5.0 = 0.4. No row for
  // A3 may appear among those written.
  for (const auto& [direction, gross] : {std::pair{"G", 5.4}, std::pair{"C", 5.0}})
    company.Insert("TBLDEPHAR", {{"STOKKODU", "KLM-100"},
                                 {"HUCREKODU", "A3"},
                                 {"GC", direction},
                                 {"TARIH", "2026-12-30"},
                                 {"HTUR", "A"},
                                 {"NETMIKTAR", 5},
                                 {"BRUTMIKTAR", gross}});
  TSayimIsleme record = Loaded(AddProcessing(company, kCount));
  ASSERT_TRUE(engine.SayimiIsle(record).Ok());
  EXPECT_THAT(CellRows(), ElementsAre("A1|C|10", "A2|C|5", "A1|G|8"));
}

// The cancellation takes back every cell row of the processing, also a zeroing row that no stock movement
// carries (DFT-200 has no book in warehouse 2, but 5 in its cell A1).
TEST_F(CellCountProcessing, TheCancellationTakesBackTheCellRowsOfABookOfZero) {
  company.Insert("TBLDEPHAR", {{"STOKKODU", "DFT-200"},
                               {"HUCREKODU", "A1"},
                               {"GC", "G"},
                               {"TARIH", "2026-12-30"},
                               {"HTUR", "A"},
                               {"NETMIKTAR", 5}});
  AddCellCountLine(company, kCount, "DFT-200", "A2", 3);
  const QString a1 =
      "SELECT SUM(CASE GC WHEN 'G' THEN NETMIKTAR ELSE -NETMIKTAR END) FROM TBLDEPHAR WHERE HUCREKODU = 'A1' "
      "AND STOKKODU = 'DFT-200'";
  const int run = AddProcessing(company, kCount);
  TSayimIsleme record = Loaded(run);
  ASSERT_TRUE(engine.SayimiIsle(record).Ok());
  // The cell must be seen empty first; otherwise the 5 found after the cancellation would not show
  // that anything was taken back.
  ASSERT_EQ(company.Number(a1), 0);
  ASSERT_TRUE(engine.SayimIptali(run, record.EntegrasyonTarihi).Ok());
  EXPECT_EQ(company.Number(a1), 5);
  EXPECT_EQ(company.Count("TBLDEPHAR", "HTUR = 'E'"), 0);
}

// Once processed, the preview lists every cell row that the processing wrote, once each: also the zeroing of
// A2, which nobody counted.
TEST_F(CellCountProcessing, TheProcessedPreviewListsEachCellRowOnce) {
  const int run = AddProcessing(company, kCount);
  TSayimIsleme record = Loaded(run);
  ASSERT_TRUE(engine.SayimiIsle(record).Ok());
  QStringList cells;
  // Lines without a cell are left out. A1 appears twice, once emptied by 10 and once filled with
  // 8, and both lines show its count of 8; A2 shows a count of 0.
  for (const TSayimIslemePreview& line : engine.PrepareSayimIslemePreviewList(Loaded(run)))
    if (!line.HucreKodu.isEmpty())
      cells << line.HucreKodu + "|" + line.HareketTuru + "|" + QString::number(line.HareketMiktari) + "|" +
                   QString::number(line.SayimMiktari);
  EXPECT_THAT(cells, testing::UnorderedElementsAre("A1|C|10|8", "A2|C|5|0", "A1|G|8|8"));
}

TEST_F(CellCountProcessing, TheCountedCellsEndAtTheirCountWhateverTheMovementDate) {
  // The second date lies after the fixture's entry date and in the next year; the rows and
  // balances must be the same for both.
  for (const char* movement_day : {"2026-12-31", "2027-01-02"}) {
    SCOPED_TRACE(movement_day);
    // The processing of the previous pass is cancelled but still in the table, and this pass adds
    // one with the same values except the movement date.
    company.Execute("DELETE FROM TBLSAYIMISLEM");
    const int run = AddProcessing(company, kCount, {{"HAREKET_TARIHI", movement_day}});
    TSayimIsleme record = Loaded(run);

    ASSERT_TRUE(engine.SayimiIsle(record).Ok());

    // The cells are first emptied, counted or not, and then the count is received. The stock
    // movements follow the same pattern: one issue of 10 + 5 = 15 and one receipt of 8.
    EXPECT_THAT(CellRows(), ElementsAre("A1|C|10", "A2|C|5", "A1|G|8"));
    EXPECT_THAT(company.Rows(
                    "SELECT STHAR_GCKOD, STHAR_GCMIK FROM TBLSTHAR WHERE STHAR_HTUR = 'A' ORDER BY INCKEYNO"),
                ElementsAre("C|15", "G|8"));
    EXPECT_EQ(company.Count("TBLSAYIMISLEMHAREKETBAG", "REF_TIP = 1"), 3);
    EXPECT_EQ(company.Count("TBLSAYIMISLEMHAREKETBAG", "REF_TIP = 0"), 2);
    // The lowest key is the movement written first, the issue of 15. Both emptying cell rows must
    // point to it through STHARINC.
    const int reversal = company.Int("SELECT MIN(INCKEYNO) FROM TBLSTHAR WHERE STHAR_HTUR = 'A'");
    EXPECT_EQ(company.Count("TBLDEPHAR", QString("HTUR = 'E' AND GC = 'C' AND STHARINC = %1").arg(reversal)),
              2);
    EXPECT_EQ(Balance(company, "KLM-100", 2), 8);
    EXPECT_EQ(Cell("A1"), 8);
    EXPECT_EQ(Cell("A2"), 0);

    // Besides checking the way back to 15, 10 and 5, this restores the stock that the next pass
    // starts from.
    ASSERT_TRUE(engine.SayimIptali(run, record.EntegrasyonTarihi).Ok());
    EXPECT_EQ(Balance(company, "KLM-100", 2), 15);
    EXPECT_EQ(Cell("A1"), 10);
    EXPECT_EQ(Cell("A2"), 5);
    EXPECT_EQ(company.Count("TBLSAYIMISLEMHAREKETBAG"), 0);
  }
}

}  // namespace
