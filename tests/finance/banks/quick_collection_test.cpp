/*
 * Drives the quick collection, which splits a document's amount into payment lines, and checks
 * what lands in TBLTAHSILAT and what the caller gets back. HizliTahsilatAc returns once its window
 * has closed, so a test hands its steps to ExpectDialog before the call. In the window a line is
 * stored when the focus moves on to golge_text, and OK closes it once the lines add up to
 * input.TopTutar. The lines are tied to their document by input.Entegrefkey. Other tests open the
 * collection as a screen of its own with Open(6, 15), or ask CollectionKinds directly which kinds
 * of payment are offered.
 */
#include "finance/banks/quick/quick_collection.h"

#include "controls/grids/sql_grid.h"
#include "finance/banks/quick/collection_rules.h"
#include "finance/cards/collection_support.h"
#include "platform/base/date_time.h"
#include "tests/support/company_test.h"
#include "tests/support/lookup_answers.h"
#include "tests/support/screen_driver.h"

namespace {

using testing::ElementsAre;

constexpr int kBankTexts = 37;
constexpr int kTotalDiffers = 2061;
constexpr int kLinesStored = 2054;
// The key is 011 followed by the document number that the fixture puts in BelgeNo; the stored
// lines carry it as ENTEGREFKEY.
constexpr char kKey[] = "011SAT000000000077";

class QuickCollection : public CompanyTest {
 protected:
  // The POS contract runs through 2027, so it holds on KsTarihi, 5 January 2027. Its one plan
  // covers 1 to 3 instalments: 2 and 3 pass in the tests below and 6 does not. With both
  // parameters at E, cheques, notes and transfers are offered beside cash and card.
  QuickCollection() {
    company.Account("120.001", {{"CARI_ISIM", "Güneş Market"}})
        .Insert("TBLKASAMAS", {{"SUBE_KODU", 1}, {"KSMAS_KOD", "01"}, {"KSMAS_ISIM", "Merkez kasa"}})
        .Insert("TBLBNKHESSABIT", {{"KAVHESKODU", "AKB-TL"}, {"KAVMUHKODU", "102.01"}})
        .Insert("TBLKRTSOZMAS", {{"SOZKODU", "POS"},
                                 {"ACIKLAMA", "Sanal POS"},
                                 {"BASTAR", "2027-01-01"},
                                 {"BITTAR", "2027-12-31"},
                                 {"BANKAKAVHESKODU", "AKB-TL"}})
        .Insert("TBLKRTSOZTRA",
                {{"KRTSOZMASINCKEYNO", 1}, {"TAKSITSAY", 3}, {"TAKSITBAS", 1}, {"TAKSITBIT", 3}})
        .Set("TBLSFATUPRM", {{"KAPALIFATURACARI", "E"}, {"HIZTAHODETIPKULLAN", "E"}});
    input.CariKod = "120.001";
    input.TopTutar = 3000;
    input.Entegrefkey = kKey;
    input.BelgeNo = "SAT000000000077";
    input.KsKodu = "01";
    input.KsTarihi = EncodeDate(2027, 1, 5);
  }

  // A customer's cheque of 3,000 in the portfolio, waiting.
  void WaitingCheque(const QString& number, const QString& giver) {
    company.Insert("TBLMCEK", {{"SUBE_KODU", 1},
                               {"SC_NO", number},
                               {"SC_VERENK", giver},
                               {"TUTAR", 3000},
                               {"VADETRH", "2027-01-31"},
                               {"SC_YERI", "P"},
                               {"SC_SONDUR", "B"}});
  }

  // A line of the given kind: its code, if it has one, and its amount; the row is stored from the last field.
  static void Line(ScreenDriver& window, const QString& kind, const QString& code, double amount,
                   const QString& instalments = {}, const QString& card = {}) {
    // The kind goes first, since the code is judged by it. The amount comes after the code, since
    // a cheque or a transfer brings its own amount along.
    window.Fill("RGTahTip", kind);
    if (!code.isEmpty()) window.Fill("TahsilatTipi", code);
    if (!instalments.isEmpty()) window.Fill("TaksitSayisi", instalments);
    if (!card.isEmpty()) window.Fill("KartNo", card);
    window.Fill("Tutar", amount);
    window.Focus("golge_text");
  }

  // Gives one text per line, its columns joined by a bar, in the order in which the lines were
  // stored. TAHTIP is 0 for cash, 1 for a card, 2 for a cheque and 4 for a transfer.
  QStringList Lines() const {
    return company.Rows(
        "SELECT ENTEGREFKEY, TAHTIP, SOZKODU, TUTAR, TAKSITSAY FROM TBLTAHSILAT ORDER BY INCKEYNO");
  }

  TTahsilatFormInput input;
};

TEST_F(QuickCollection, SplitsTheDocumentsAmountIntoStoredLinesAndHandsThemBack) {
  ExpectDialog([&](ScreenDriver& window) {
    EXPECT_FALSE(window.IsEnabled("BelgeNo"));
    Line(window, "Nakit", {}, 1000);
    Line(window, "Kredi Kartı", "POS", 2000, "3", "4111111111111111");
    // Cash and card are totalled apart, and sbInfo3 is their sum: 1,000 + 2,000 = 3,000. That
    // equals TopTutar, so OK can close the window.
    EXPECT_EQ(window.Number("sbInfo1"), 1000);
    EXPECT_EQ(window.Number("sbInfo2"), 2000);
    EXPECT_EQ(window.Number("sbInfo3"), 3000);
    window.Screenshot("quick_collection");
    window.Click("btnTamam");
  });
  const auto lines = HizliTahsilatAc(input, true);

  ASSERT_TRUE(lines);
  ASSERT_EQ(lines->size(), 2u);
  EXPECT_EQ((*lines)[0].TahTipi, kTahNakit);
  EXPECT_EQ((*lines)[1].KrtSozTraIncKeyNo, 1);
  // A cash line has no code typed, yet it is stored with NAKİT as its SOZKODU and 0 instalments.
  EXPECT_THAT(Lines(), ElementsAre(QString(kKey) + "|0|NAKİT|1000|0", QString(kKey) + "|1|POS|2000|3"));
  // The card number is kept scrambled, and is readable again by whoever posts the line.
  const QString stored = company.Text("SELECT KARTNO FROM TBLTAHSILAT WHERE TAHTIP = 1");
  EXPECT_NE(stored, "4111111111111111");
  EXPECT_EQ(KartNoCevir(stored, false), "4111111111111111");
  // MaskedCardNumber takes the number as it is stored, not the plain one, and leaves the last four
  // digits readable.
  EXPECT_EQ(MaskedCardNumber(stored), "************1111");
  EXPECT_TRUE(input.YeniBelgeMi);
  EXPECT_THAT(messages, ShowedNothing());
}

TEST_F(QuickCollection, KeepsTheWindowOpenUntilTheLinesAddUpToTheDocument) {
  ExpectDialog([&](ScreenDriver& window) {
    // One short of the document's 3,000, so both buttons are refused, each with its own message.
    // The cash line of 1 below closes the gap: 2,999 + 1 = 3,000.
    Line(window, "Nakit", {}, 2999);
    // Once a line is stored the collection cannot be given up.
    window.Click("btnIptal");
    EXPECT_TRUE(window.IsOpen());
    EXPECT_THAT(messages, Showed(kBankTexts, kLinesStored));
    window.Click("btnTamam");
    EXPECT_TRUE(window.IsOpen());
    EXPECT_THAT(messages, Showed(kBankTexts, kTotalDiffers));
    Line(window, "Nakit", {}, 1);
    window.Click("btnTamam");
  });
  const auto lines = HizliTahsilatAc(input, true);
  ASSERT_TRUE(lines);
  EXPECT_EQ(lines->size(), 2u);
}

TEST_F(QuickCollection, GivingUpBeforeAnyLineHandsNothingBack) {
  ExpectDialog([&](ScreenDriver& window) { window.Click("btnIptal"); });
  // With no line stored, btnIptal does close the window, and the caller gets an empty result
  // rather than a list without lines.
  EXPECT_FALSE(HizliTahsilatAc(input, true));
  EXPECT_EQ(company.Count("TBLTAHSILAT"), 0);
}

TEST_F(QuickCollection, RefusesLinesThatCannotBePosted) {
  ExpectDialog([&](ScreenDriver& window) {
    // No line is for nothing; a card takes a count that one of its contract's plans covers, and a sound
    // number.
    // A card line without its contract is told so.
    window.Fill("RGTahTip", "Kredi Kartı");
    window.Fill({{"Tutar", 100}, {"KartNo", "4111111111111111"}});
    window.Focus("golge_text");
    EXPECT_EQ(window.Focused(), "KartNo");
    EXPECT_THAT(messages, Showed(kCommon, 94317));
    window.Fill("KartNo", "");
    Line(window, "Nakit", {}, 0);
    EXPECT_EQ(window.Focused(), "Tutar");
    EXPECT_THAT(messages, Showed(kCommon, 94320));
    messages.Clear();
    window.Fill("RGTahTip", "Kredi Kartı");
    // A field that keeps the focus says why.
    EXPECT_FALSE(window.Fill("TahsilatTipi", "YOK"));
    EXPECT_THAT(messages, Showed(kCommon, 94305));
    EXPECT_TRUE(window.Fill("TahsilatTipi", "POS"));
    // The contract's plan ends at 3 instalments, so 6 is refused. 2 passes although TAKSITSAY is
    // 3, because it lies in the range from TAKSITBAS to TAKSITBIT.
    EXPECT_FALSE(window.Fill("TaksitSayisi", "6"));
    EXPECT_THAT(messages, Showed(kCommon, 94308));
    EXPECT_TRUE(window.Fill("TaksitSayisi", "2"));
    // The last digit differs from the number accepted below. The Luhn sum of that one is 30, a
    // multiple of 10, and of this one 31.
    EXPECT_FALSE(window.Fill("KartNo", "4111111111111112"));
    EXPECT_THAT(messages, Showed(kCommon, 94309));
    EXPECT_TRUE(window.Fill("KartNo", "4111111111111111"));
    window.Fill("Tutar", 500);
    window.Focus("golge_text");
    // This is the first row in the table, so none of the refused attempts above stored anything.
    // The 500 by card and the 2,500 in cash then make up the 3,000.
    EXPECT_EQ(company.Count("TBLTAHSILAT"), 1);
    Line(window, "Nakit", {}, 2500);
    window.Click("btnTamam");
  });
  ASSERT_TRUE(HizliTahsilatAc(input, true));
  EXPECT_THAT(Lines(), ElementsAre(QString(kKey) + "|1|POS|500|2", QString(kKey) + "|0|NAKİT|2500|0"));
}

TEST_F(QuickCollection, AnAccountThatKeepsTheFocusSaysWhy) {
  auto window = Open(6, 15);
  window.Fill("BelgeNo", "KS0000000000041");
  // The field keeps the focus for an empty account and for an unknown one, but with different
  // messages, so each is checked after the messages have been cleared.
  EXPECT_FALSE(window.Fill("CariKodu", ""));
  EXPECT_THAT(messages, Showed(kCommon, 97367));
  messages.Clear();
  EXPECT_FALSE(window.Fill("CariKodu", "999"));
  EXPECT_THAT(messages, Showed(kCommon, 98923));
  messages.Clear();
  EXPECT_TRUE(window.Fill("CariKodu", "120.001"));
  EXPECT_THAT(messages, ShowedNothing());
}

// Entered without a document, the collection is keyed by its day, receipt number and account.
TEST_F(QuickCollection, ADeletedLineTakesItsBankRowsAlong) {
  const QString key = CollectionKey({}, EncodeDate(2027, 1, 5), "KS0000000000041", "120.001");
  // The bank rows point at the line by its number, 1, in YEDEK6 and TAHSILATINCKEYNO. The movement
  // under the key "other" carries the same 1 and has to stay, so a delete that went by the line
  // number alone would fail here.
  company.Insert("TBLTAHSILAT", {{"ENTEGREFKEY", key}, {"TAHTIP", 1}, {"SOZKODU", "POS"}, {"TUTAR", 500}})
      .Insert("TBLBNKHESTRA", {{"KAVHESKODU", "AKB-TL"}, {"ENTEGREFKEY", key}, {"YEDEK6", 1}, {"TUTAR", 500}})
      .Insert("TBLBNKHESTRA",
              {{"KAVHESKODU", "AKB-TL"}, {"ENTEGREFKEY", "other"}, {"YEDEK6", 1}, {"TUTAR", 9}})
      .Insert("TBLBNKHESKSTDETAY", {{"ENTEGREFKEY", key}, {"TAHSILATINCKEYNO", 1}, {"TUTAR", 10}});
  auto window = Open(6, 15);
  // Receipt number, account and day are what the key above was made from. Once they are filled and
  // the focus moves on, the lines stored under that key are shown and the receipt number is
  // locked.
  window.Fill({{"BelgeNo", "KS0000000000041"}, {"CariKodu", "120.001"}, {"IsTarih", "05.01.2027"}});
  window.Focus("Tutar");
  EXPECT_FALSE(window.IsEnabled("BelgeNo"));
  EXPECT_EQ(window.Number("sbInfo2"), 500);

  window.Focus("xgTahsilat");
  SettleEvents();
  window.Get<TKavrelGrid2>("xgTahsilat").FocusRow(0);
  window.Press(Qt::Key_Space);
  // The answer is set before Delete, because the question comes up while that call is running.
  messages.Yes();
  window.Delete();
  SettleEvents();
  EXPECT_EQ(company.Count("TBLTAHSILAT"), 0);
  EXPECT_THAT(company.Rows("SELECT ENTEGREFKEY FROM TBLBNKHESTRA"), ElementsAre("other"));
  EXPECT_EQ(company.Count("TBLBNKHESKSTDETAY"), 0);
  EXPECT_EQ(window.Number("sbInfo2"), 0);
}

TEST_F(QuickCollection, ASettledCollectionRefusesChanges) {
  // The E in YEDEK1 of a bank movement under the same key marks the collection as settled; the
  // line itself carries no mark. The line already adds up to 3,000, so it is not a difference in
  // the totals that disables OK.
  company.Insert("TBLTAHSILAT", {{"ENTEGREFKEY", kKey}, {"TAHTIP", 0}, {"SOZKODU", "NAKİT"}, {"TUTAR", 3000}})
      .Insert("TBLBNKHESTRA",
              {{"KAVHESKODU", "AKB-TL"}, {"ENTEGREFKEY", kKey}, {"YEDEK1", "E"}, {"TUTAR", 3000}});
  // Said in the user's language.
  company.SetLanguage(Language::kEnglish);
  ExpectDialog([&](ScreenDriver& window) {
    // The message is there before the first step in the window, so it comes with the opening and
    // not with an attempt to change something.
    EXPECT_THAT(messages, ShowedText("settled: it cannot be changed"));
    EXPECT_FALSE(window.IsEnabled("Tutar"));
    EXPECT_FALSE(window.IsEnabled("btnTamam"));
    window.Close();
  });
  // The stored line is not handed back: the caller gets an empty result, although the collection
  // has a line and keeps it.
  EXPECT_FALSE(HizliTahsilatAc(input, true));
  EXPECT_EQ(company.Count("TBLTAHSILAT"), 1);
}

TEST_F(QuickCollection, AChequeLineIsLookedUpAmongTheCustomersWaitingCheques) {
  WaitingCheque("A00000000000041", "120.001");
  ExpectDialog([&](ScreenDriver& window) {
    window.Fill("RGTahTip", "Çek");
    // Both the filter and the choice are prepared before ClickLookup, which opens the filter first
    // and, after its OK, the list of cheques.
    ExpectDialog([](ScreenDriver& filter) {
      EXPECT_EQ(filter.Text("verenk"), "120.001");
      EXPECT_EQ(filter.Value("durum_kodu"), "Beklemede");
      filter.Click("tamam");
    });
    ChooseInLookup("A00000000000041");
    window.ClickLookup("TahsilatTipi");
    EXPECT_EQ(window.Text("TahsilatTipi").trimmed(), "A00000000000041");
    // Cancelling the filter leaves the code as it was.
    ExpectDialog([](ScreenDriver& filter) { filter.Click("iptal"); });
    window.ClickLookup("TahsilatTipi");
    EXPECT_EQ(window.Text("TahsilatTipi").trimmed(), "A00000000000041");
    window.Focus("Tutar");
    // Nothing was typed here: the 3,000 is the cheque's own amount, taken over through its number.
    // Moving on to golge_text then stores the line as it stands.
    EXPECT_EQ(window.Number("Tutar"), 3000);
    window.Focus("golge_text");
    window.Click("btnTamam");
  });
  ASSERT_TRUE(HizliTahsilatAc(input, true));
  EXPECT_THAT(Lines(), ElementsAre(QString(kKey) + "|2|A00000000000041|3000|0"));
}

// A collection takes only the papers its own customer gave, however their number was found.
TEST_F(QuickCollection, AnotherCustomersChequeIsNotTakenByItsNumber) {
  WaitingCheque("A00000000000042", "120.002");
  ExpectDialog([&](ScreenDriver& window) {
    window.Fill("RGTahTip", "Çek");
    EXPECT_FALSE(window.Fill("TahsilatTipi", "A00000000000042"));
    EXPECT_THAT(messages, Showed(kCommon, -94306));
    // The refused number is emptied and the kind set back to cash, so that the field lets go of
    // the focus. No line was stored, so btnIptal can give the collection up.
    window.Fill("TahsilatTipi", "");
    window.Fill("RGTahTip", "Nakit");
    window.Click("btnIptal");
  });
  EXPECT_FALSE(HizliTahsilatAc(input, true));
  EXPECT_EQ(company.Count("TBLTAHSILAT"), 0);
}

// After OK the window closes only on agreeing totals, and says so however the clerk tries to leave it.
TEST_F(QuickCollection, OkWithTheTotalsApartSaysSoWhereverTheFocusIs) {
  ExpectDialog([&](ScreenDriver& window) {
    // No line is stored yet, so the totals are 0 against 3,000. After this OK, closing the window
    // from another field is refused with the same message, until a line of 3,000 makes the totals
    // agree.
    window.Click("btnTamam");
    EXPECT_THAT(messages, Showed(kBankTexts, kTotalDiffers));
    messages.Clear();
    window.Focus("Tutar");
    window.Close();
    EXPECT_TRUE(window.IsOpen());
    EXPECT_THAT(messages, Showed(kBankTexts, kTotalDiffers));
    Line(window, "Nakit", {}, 3000);
    window.Click("btnTamam");
  });
  EXPECT_TRUE(HizliTahsilatAc(input, true));
}

TEST_F(QuickCollection, OffersCashAndCardOnlyWhereTheDocumentIsNotOnAccount) {
  // The rows show the rule. Kinds beyond cash and card need an amount other than 0 and either an
  // open invoice or closed_on_account at E; cheques and notes also need other_payments at E. So
  // 3,000 on an open invoice with both parameters at H adds the transfer alone. With kNoAccount
  // all five kinds are listed, but only cash is enabled. An empty enabled list means that the
  // flags are not compared.
  struct Case {
    double total;
    bool open_invoice;
    const char* closed_on_account;
    const char* other_payments;
    const char* account;
    std::vector<TahsilatTipi> kinds;
    std::vector<bool> enabled;
  } cases[] = {
      {3000, false, "E", "H", "120.001", {kTahNakit, kTahKrediKarti, kTahHavale}, {true, true, true}},
      {3000, false, "E", "E", "120.001", {kTahNakit, kTahKrediKarti, kTahCek, kTahSenet, kTahHavale}, {}},
      {3000, true, "H", "H", "120.001", {kTahNakit, kTahKrediKarti, kTahHavale}, {}},
      {3000, false, "H", "E", "120.001", {kTahNakit, kTahKrediKarti}, {}},
      {0, true, "E", "E", "120.001", {kTahNakit, kTahKrediKarti}, {}},
      {3000,
       false,
       "E",
       "E",
       kNoAccount,
       {kTahNakit, kTahKrediKarti, kTahCek, kTahSenet, kTahHavale},
       {true, false, false, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.total);
    company.Set("TBLSFATUPRM",
                {{"KAPALIFATURACARI", c.closed_on_account}, {"HIZTAHODETIPKULLAN", c.other_payments}});
    bool papers = false;
    const auto kinds = CollectionKinds({c.total, c.open_invoice, c.account}, papers);
    std::vector<TahsilatTipi> offered;
    std::vector<bool> enabled;
    for (const CollectionKind& kind : kinds) {
      offered.push_back(kind.kind);
      enabled.push_back(kind.enabled);
    }
    EXPECT_EQ(offered, c.kinds);
    // The flag is also set where the transfer is the one kind added, as in the first row, so it
    // does not mean that cheques or notes are offered.
    EXPECT_EQ(papers, c.kinds.size() > 2);
    if (!c.enabled.empty()) EXPECT_EQ(enabled, c.enabled);
  }
}

}  // namespace

namespace {

// The customer pays 1,000.00 in cash and 2,000.00 by a transfer that is entered from the window.
class QuickCollectionByTransfer : public QuickCollection {
 protected:
  // The counterparty's IBAN used below carries the bank code 00046, which is 0046 in the bank
  // list. BNK01 is the company's own account, into which the transfer is entered.
  QuickCollectionByTransfer() {
    company.Insert("TBLTCMBANASABIT", {{"BANKAKODU", "0046"}, {"BANKAADI", "Akbank"}})
        .Insert("TBLTCMBSUBESABIT",
                {{"BANKAKODU", "0046"}, {"SUBEKODU", "0123"}, {"BANKAADI", "Akbank"}, {"SUBEADI", "Kadıköy"}})
        .Insert("TBLBNKHESSABIT", {{"KAVHESKODU", "BNK01"},
                                   {"KAVMUHKODU", "102.01"},
                                   {"HESAPTIPI", 0},
                                   {"TCMBBANKAKODU", "0046"},
                                   {"TCMBSUBEKODU", "0123"},
                                   {"ACIKLAMA", "Akbank TL"}})
        .Insert("TBLBNKPARAMSUBE", {{"SUBE_KODU", 1}});
  }

  // The transfer screen in its quick mode, as the "Yeni Kayıt" button opens it.
  void ExpectTransfer(double amount) {
    // The amount is captured by value, because the steps run only after ExpectTransfer has
    // returned, when the window opens the transfer screen.
    ExpectDialog([this, amount](ScreenDriver& screen) {
      screen.Fill("KavHesKodu", "BNK01");
      screen.Click("BtnDigerSayfa");
      EXPECT_EQ(screen.Text("KarsiHesKod"), "120.001");
      // The two answers are for the questions that come when the IBAN is left; the one further
      // down is for the save. They must be in place before the step that asks.
      messages.Yes().Yes();
      screen.Fill({{"IBANNo", "TR960004600301888000015566"}, {"Tutar", amount}});
      messages.Yes();
      screen.Save();
      // The screen closes by itself after the save, and the steps end only then, so that the
      // collection window goes on with the reference of the saved transfer.
      screen.WaitUntil([&] { return !screen.IsOpen(); });
    });
  }
};

TEST_F(QuickCollectionByTransfer, TakesTheReferenceOfTheTransferItEnteredAndNoOtherLineMayNameIt) {
  // The bank module is held open for the whole test, as the transfer screen is opened from the
  // collection while the module runs.
  auto module = Open(37, 13);
  ExpectDialog([&](ScreenDriver& window) {
    Line(window, "Nakit", {}, 1000);
    window.Fill("RGTahTip", "Havale/Eft");
    ExpectTransfer(2000);
    window.Click("btnCekSen");
    // Neither code nor amount is typed: the saved transfer gives both, and leaving the row stores
    // it. The cash total stays at 1,000, and the transfer's 2,000 is shown in sbCekSenet3.
    window.Focus("golge_text");
    EXPECT_EQ(window.Number("sbInfo1"), 1000);
    EXPECT_EQ(window.Number("sbCekSenet3"), 2000);
    EXPECT_EQ(window.Number("sbInfo3"), 3000);
    const QString reference = company.Text("SELECT REFERANSNO FROM TBLBNKLOGTRA");
    // The same transfer again is not collectable.
    window.Fill("RGTahTip", "Havale/Eft");
    EXPECT_FALSE(window.Fill("TahsilatTipi", reference));
    // The window is left with a refused reference in a row that was never stored. After F6 that
    // row no longer holds OK back, and the two stored lines add up to 3,000.
    window.Press(Qt::Key_F6);
    window.Screenshot("quick_collection_transfer");
    window.Click("btnTamam");
  });
  const auto lines = HizliTahsilatAc(input, true);

  ASSERT_TRUE(lines);
  EXPECT_EQ(lines->size(), 2u);
  const QString reference = company.Text("SELECT REFERANSNO FROM TBLBNKLOGTRA");
  EXPECT_THAT(Lines(),
              ElementsAre(QString(kKey) + "|0|NAKİT|1000|0", QString(kKey) + "|4|" + reference + "|2000|0"));
  EXPECT_THAT(messages, testing::Not(Showed(kBankTexts, kTotalDiffers)));
}

// A transfer line names a transfer of this customer that is still free, also when it is stored.
TEST_F(QuickCollectionByTransfer, ATransferLineMustNameAFreeTransferOfTheCustomer) {
  // Just R1 can be collected: R2 belongs to the account 320.001, and R3 is marked in TERSKAYIT as
  // a reversal, though its account and amount would fit.
  company
      .Insert("TBLBNKLOGTRA",
              {{"REFERANSNO", "R1"}, {"ISLEMTIPI", 0}, {"KARSIHESKOD", "120.001"}, {"TUTAR", 3000}})
      .Insert("TBLBNKLOGTRA",
              {{"REFERANSNO", "R2"}, {"ISLEMTIPI", 0}, {"KARSIHESKOD", "320.001"}, {"TUTAR", 3000}})
      .Insert("TBLBNKLOGTRA", {{"REFERANSNO", "R3"},
                               {"ISLEMTIPI", 0},
                               {"KARSIHESKOD", "120.001"},
                               {"TERSKAYIT", "E"},
                               {"TUTAR", 3000}});
  ExpectDialog([&](ScreenDriver& window) {
    window.Fill("RGTahTip", "Havale/Eft");
    EXPECT_FALSE(window.Fill("TahsilatTipi", "R2"));
    EXPECT_FALSE(window.Fill("TahsilatTipi", "R3"));
    // An empty reference is no cash line.
    window.Fill("TahsilatTipi", "");
    window.Fill("Tutar", 3000);
    window.Focus("golge_text");
    EXPECT_EQ(company.Count("TBLTAHSILAT"), 0);
    EXPECT_EQ(window.Focused(), "TahsilatTipi");
    ASSERT_TRUE(window.Fill("TahsilatTipi", "R1"));
    EXPECT_EQ(window.Number("Tutar"), 3000);
    // Meanwhile another window takes R1.
    company.Insert("TBLTAHSILAT",
                   {{"ENTEGREFKEY", "elsewhere"}, {"TAHTIP", 4}, {"SOZKODU", "R1"}, {"TUTAR", 3000}});
    // The reference is checked again when the row is stored, not only when it is typed. The one
    // row counted here is the other window's, so this window has added none.
    window.Focus("golge_text");
    EXPECT_EQ(company.Count("TBLTAHSILAT"), 1);
    window.Press(Qt::Key_F6);
    // The stored row has another key, so this collection still has no line of its own and can be
    // given up.
    window.Click("btnIptal");
  });
  EXPECT_FALSE(HizliTahsilatAc(input, true));
}

}  // namespace

namespace {

using QuickCollectionDemo = DemoTest;

// Güneş Market's collection of the first day of the year, looked up by its receipt.
TEST_F(QuickCollectionDemo, ShowsTheLinesOfAReceipt) {
  auto window = Open(6, 15);
  // The day of the receipt moves with the running year, so it is worked out from today's date and
  // not written down.
  const TDateTime year_start = EncodeDate(ToQDate(Today()).year(), 1, 1);
  window.Fill("BelgeNo", "KS0000000000090");
  // The account has sales agreements, of which the collection takes none.
  ExpectDialog([](ScreenDriver& agreements) { agreements.Close(); });
  window.Fill({{"CariKodu", "120-001"}, {"IsTarih", DateToStr(year_start)}});
  window.Focus("Tutar");
  EXPECT_EQ(window.Text("CariKoduAck"), "Güneş Market Gıda Ltd. Şti.");
  // Cash of 1,500 and cards of 2,000 give the 3,500 below; the lines are found by receipt number,
  // account and day together.
  EXPECT_EQ(window.Number("sbInfo1"), 1500);
  EXPECT_EQ(window.Number("sbInfo2"), 2000);
  EXPECT_EQ(window.Number("sbInfo3"), 3500);
  window.Screenshot("quick_collection_demo");
}

}  // namespace
