/*
 * Drives the form that matches a collection with the protested cheque or note it pays. Each run
 * opens the form on a collection, enters a paper and an amount, and stores a row in
 * TBLCEKSENETTAHESLES. Later runs read those rows back, so what is left of the collection and of
 * the paper shrinks from run to run. The tests check these limits in local money and across
 * currencies, and the cases in which nothing may be stored.
 */
#include "finance/papers/dishonoured_payment_form.h"

#include "core/modules/module_object.h"
#include "core/session/session.h"
#include "platform/base/date_time.h"
#include "tests/support/company_test.h"
#include "tests/support/lookup_answers.h"
#include "tests/support/screen_driver.h"

namespace {

using testing::ElementsAre;

constexpr int kOwnTexts = 255;
constexpr int kStored = 1644;
constexpr int kNoRate = 93402;

class DishonouredPayment : public CompanyTest {
 protected:
  DishonouredPayment() {
    GV().Doviz_Cevrim = 1;
    // Only DOV_ALIS rates are stored, and for the collection's date: 30 for Yen and 40 for Frank,
    // each for one unit. The converted amounts in the tests all follow from these two.
    company.Insert("KAVREL..KUR", {{"SIRA", 20}, {"ISIM", "Yen"}, {"BIRIM", 1}})
        .Insert("KAVREL..KUR", {{"SIRA", 21}, {"ISIM", "Frank"}, {"BIRIM", 1}})
        .Insert("KAVREL..YTLDOVIZ", {{"SIRA", 20}, {"TARIH", "2027-01-05"}, {"DOV_ALIS", 30}})
        .Insert("KAVREL..YTLDOVIZ", {{"SIRA", 21}, {"TARIH", "2027-01-05"}, {"DOV_ALIS", 40}})
        .Insert("MCEKNO", {{"SERI", "A"}})
        .Insert("MSENNO", {{"SERI", "S"}})
        .Insert("TBLMCEK", {{"SUBE_KODU", 1},
                            {"SC_NO", "A00000000000041"},
                            {"TUTAR", 1000},
                            {"VADETRH", "2026-12-01"},
                            {"SC_SONDUR", "P"}})
        .Insert("TBLMCEK", {{"SUBE_KODU", 1},
                            {"SC_NO", "A00000000000042"},
                            {"TUTAR", 3000},
                            {"DOVTIP", 20},
                            {"DOVTUT", 100},
                            {"SC_SONDUR", "P"}})
        .Insert("TBLMCEK",
                {{"SUBE_KODU", 1}, {"SC_NO", "A00000000000043"}, {"TUTAR", 500}, {"SC_SONDUR", "B"}})
        .Insert("TBLMSEN",
                {{"SUBE_KODU", 1}, {"SC_NO", "S00000000000003"}, {"TUTAR", 800}, {"SC_SONDUR", "P"}});
  }

  // Kind, number and sequence are the same in each call, so a further run in a test continues the
  // same collection. Currency 0 means local money.
  static DishonouredCollection Collection(double amount, int currency = 0, double currency_amount = 0) {
    return {.kind = 4,
            .number = "SAT000000000077",
            .sequence = 7,
            .amount = amount,
            .date = EncodeDate(2027, 1, 5),
            .currency = currency,
            .currency_amount = currency_amount};
  }

  void Run(const DishonouredCollection& collection, std::function<void(ScreenDriver&)> script) {
    // The script must be in place before ShowModal, which does not return until the script has
    // closed the form.
    ExpectDialog(std::move(script));
    TFrmKarsiliksizOdeme form(collection);
    form.ShowModal();
  }

  // Rows come in the order they were stored, with the cells joined by "|". The paid amount appears
  // three times, in the paper's currency; DOVIZTIPI holds that currency and I_YEDEK1 the currency
  // of the collection, 0 for local.
  QStringList Matchings() const {
    return company.Rows(
        "SELECT TAHSILATBELGETIPI, TAHSILATBELGENO, TAHSILATBELGESIRANO, TAHSILATTUTAR, BELGETIPI, BELGENO, "
        "BELGETUTAR, DOVIZTIPI, DOVIZTUTARI, I_YEDEK1 FROM TBLCEKSENETTAHESLES ORDER BY INCKEYNO");
  }
};

TEST_F(DishonouredPayment, ALocalPaymentIsHeldToTheCollectionAndTheUnpaidAmount) {
  Run(Collection(1200), [](ScreenDriver& form) {
    EXPECT_EQ(form.Number("neEslesmemisCekTutar"), 1200);
    EXPECT_FALSE(form.Fill("cek_no", "A43"));  // waiting, not protested
    ASSERT_TRUE(form.Fill("cek_no", "A41"));
    // The short entry "A41" is filled out to the full number, with zeros between the series and
    // the 41.
    EXPECT_EQ(form.Text("cek_no"), "A00000000000041");
    EXPECT_EQ(form.Number("neOdenmemisCekTutar"), 1000);
    // The matched amount has a field of its own only when a currency is involved; between two
    // local amounts it would repeat the paid one.
    EXPECT_FALSE(form.IsVisible("neEslesenCekTutar"));
    // The collection would allow 1200, but only 1000 of the cheque is unpaid, so the smaller limit
    // holds.
    EXPECT_FALSE(form.Fill("neOdenenCekTutar", 1000.01));
    ASSERT_TRUE(form.Fill("neOdenenCekTutar", 600));
    form.Screenshot("dishonoured_payment");
    form.Click("Tamam");
  });
  EXPECT_THAT(messages, Showed(kOwnTexts, kStored));
  // The second matching of the same collection sees the first.
  Run(Collection(1200), [](ScreenDriver& form) {
    // After the first 600, the collection has 1200 - 600 = 600 left and the cheque 1000 - 600 =
    // 400. That is why 500 is refused below although the collection could cover it.
    EXPECT_EQ(form.Number("neEslesmemisCekTutar"), 600);
    form.Fill("cek_no", "A41");
    EXPECT_EQ(form.Number("neOdenmemisCekTutar"), 400);
    EXPECT_FALSE(form.Fill("neOdenenCekTutar", 500));
    form.Fill("neOdenenCekTutar", 400);
    // Only the page shown on OK is stored: the 400 entered on the cheque page leaves no row, and
    // the note gets 100.
    form.Click("tbSenet");
    form.Fill({{"senet_no", "S3"}, {"neOdenenSenetTutar", 100}});
    form.Click("Tamam");
  });
  EXPECT_THAT(Matchings(), ElementsAre("4|SAT000000000077|7|600|C|A00000000000041|600|0|600|0",
                                       "4|SAT000000000077|7|100|S|S00000000000003|100|0|100|0"));
}

TEST_F(DishonouredPayment, ForeignAmountsAreConvertedAtTheRatesOfTheCollectionDate) {
  // 50 Frank (2000 TL) pay Yen at 30: 66.67 Yen at most.
  Run(Collection(2000, 21, 50), [](ScreenDriver& form) {
    form.Fill("cek_no", "A42");
    EXPECT_EQ(form.Number("neOdenmemisCekTutar"), 100);
    EXPECT_EQ(form.Text("edCekDoviz1"), "Yen");
    EXPECT_EQ(form.Text("edTahCekDoviz1"), "Frank");
    EXPECT_TRUE(form.IsVisible("neEslesenCekTutar"));
    // Less than the 100 Yen unpaid, but more than the 66.67 the collection can pay.
    EXPECT_FALSE(form.Fill("neOdenenCekTutar", 70));
    ASSERT_TRUE(form.Fill("neOdenenCekTutar", 40));
    // 40 Yen x 30 = 1200 TL, and 1200 / 40 = 30 Frank taken from the collection.
    EXPECT_EQ(form.Number("neEslesenCekTutar"), 30);
    form.Click("Tamam");
  });
  EXPECT_THAT(Matchings(), ElementsAre("4|SAT000000000077|7|40|C|A00000000000042|40|20|40|21"));
  // 40 Yen took 30 of the 50 Frank; a local paper is converted too.
  Run(Collection(2000, 21, 50), [](ScreenDriver& form) {
    EXPECT_EQ(form.Number("neEslesmemisCekTutar"), 20);
    form.Click("tbSenet");
    form.Fill("senet_no", "S3");
    // The 20 Frank left are worth 20 x 40 = 800 TL, which is also the whole note, so 801 goes over
    // both limits.
    EXPECT_FALSE(form.Fill("neOdenenSenetTutar", 801));
    EXPECT_TRUE(form.Fill("neOdenenSenetTutar", 800));
    EXPECT_EQ(form.Number("neEslesenSenetTutar"), 20);
    form.Click("Tamam");
  });
  EXPECT_EQ(company.Count("TBLCEKSENETTAHESLES"), 2);
}

// A note in a currency is paid in its own currency up to what is unpaid of it, however the collection is
// made: a local collection of 3,000 pays the whole of 100 Yen at 30. Its number is read by the note series of
// the page, whichever module the form was opened from.
TEST_F(DishonouredPayment, ANoteInACurrencyIsPaidInFullFromALocalCollection) {
  company.Insert("TBLMSEN", {{"SUBE_KODU", 1},
                             {"SC_NO", "S00000000000004"},
                             {"TUTAR", 3000},
                             {"DOVTIP", 20},
                             {"DOVTUT", 100},
                             {"SC_SONDUR", "P"}});
  // A module other than that of the cheques, to show that the note number is still completed from
  // its own series.
  Session().SetKavrel_Modul(37);
  Run(Collection(3000), [](ScreenDriver& form) {
    form.Click("tbSenet");
    ASSERT_TRUE(form.Fill("senet_no", "S4"));
    EXPECT_EQ(form.Text("senet_no"), "S00000000000004");
    EXPECT_FALSE(form.Fill("neOdenenSenetTutar", 101));
    ASSERT_TRUE(form.Fill("neOdenenSenetTutar", 100));
    // The whole note takes the whole collection: 100 Yen x 30 = 3000 TL.
    EXPECT_EQ(form.Number("neEslesenSenetTutar"), 3000);
    form.Click("Tamam");
  });
  EXPECT_THAT(Matchings(), ElementsAre("4|SAT000000000077|7|100|S|S00000000000004|100|20|100|0"));
}

TEST_F(DishonouredPayment, AMissingRateOrNothingLeftRefusesTheMatching) {
  // Without a Yen rate the amount for cheque 42 cannot be converted. The entry is refused, OK
  // leaves the form open, and no row may be written.
  company.Execute("DELETE FROM KAVREL..YTLDOVIZ WHERE SIRA = 20");
  Run(Collection(500), [](ScreenDriver& form) {
    form.Fill("cek_no", "A42");
    EXPECT_FALSE(form.Fill("neOdenenCekTutar", 10));
    form.Click("Tamam");
    EXPECT_TRUE(form.IsOpen());
    form.Click("Iptal");
  });
  EXPECT_THAT(messages, Showed(kOwnTexts, kNoRate));
  EXPECT_EQ(company.Count("TBLCEKSENETTAHESLES"), 0);

  // Stored directly, as if an earlier run had used up 1000 of this collection. The form then opens
  // with 1000 - 1000 = 0 left and OK disabled from the start.
  company.Insert("TBLCEKSENETTAHESLES", {{"TAHSILATBELGETIPI", 4},
                                         {"TAHSILATBELGENO", "SAT000000000077"},
                                         {"TAHSILATBELGESIRANO", 7},
                                         {"BELGETIPI", "C"},
                                         {"BELGENO", "A00000000000041"},
                                         {"BELGETUTAR", 1000},
                                         {"DOVIZTUTARI", 1000}});
  Run(Collection(1000), [](ScreenDriver& form) {
    EXPECT_EQ(form.Number("neEslesmemisCekTutar"), 0);
    EXPECT_FALSE(form.IsEnabled("Tamam"));
    form.Click("Iptal");
  });
}

TEST_F(DishonouredPayment, ThePaperIsChosenAmongTheProtestedOnes) {
  Run(Collection(1200), [](ScreenDriver& form) {
    // Registered from inside the running script, because the filter opens over the payment form.
    // Both this and the lookup answer must be ready before the click on the button that opens
    // them.
    ExpectDialog([](ScreenDriver& filter) {
      // The filter comes up already set to protested papers; the script accepts it without
      // changing anything.
      EXPECT_EQ(filter.Value("durum_kodu"), "Protestolu");
      filter.Click("tamam");
    });
    ChooseInLookup("A00000000000041");
    form.Click("NRcek_no");
    EXPECT_EQ(form.Text("cek_no"), "A00000000000041");
    form.Click("Iptal");
  });
}

}  // namespace
