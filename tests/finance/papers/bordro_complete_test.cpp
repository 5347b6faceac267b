#include "finance/papers/bordro_complete.h"

#include <QApplication>
#include "core/baselib/sibling_exports.h"

#include <algorithm>

#include "core/baselib/messages.h"
#include "core/modules/module_object.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"
#include "finance/accounting/provider.h"
#include "finance/accounting/provider_factory.h"
#include "finance/banks/quick/quick_collection.h"
#include "finance/papers/bordro_complete_form.h"
#include "finance/papers/bordro_posting.h"
#include "finance/papers/bordro_split_print.h"
#include "finance/papers/paper_kinds.h"
#include "finance/papers/part_rows.h"
#include "platform/base/date_time.h"
#include "services/mail/mail_libraries.h"
#include "services/mail/recipient_lists.h"
#include "suite/siblings/paper_designs.h"
#include "tests/support/company_test.h"
#include "tests/support/recording_provider.h"
#include "tests/support/screen_driver.h"

namespace {

using testing::ElementsAre;

constexpr int kCheques = 9;
constexpr int kEntry = 3;

class BordroCompletion : public CompanyTest {
 protected:
  BordroCompletion() {
    company.Account("120.001", {{"CARI_ISIM", "Güneş Market"}, {"M_KOD", "120.01.001"}})
        .Account("120.002", {{"CARI_ISIM", "Ay Gıda"}, {"M_KOD", "120.01.002"}})
        .Account("120.003", {{"CARI_ISIM", "Yıldız Ltd"}, {"M_KOD", "120.01.003"}})
        .Set("TBLPARAM", {{"MH_HES_ENT", "E"}})
        .Insert("MCEKNO", {{"SERI", "A"}, {"SIRA_NO", "A00000000000041"}, {"ALB_NO", "A00000000000007"}});
    Session().SetEnt_Kayit_Tar(EncodeDate(2027, 1, 1));
  }

  void Detailed(bool detailed) { company.Update("TBLMCEKPAR", {{"SC_CARIDETAY", detailed ? "E" : "H"}}); }

  // A bordro posted a movement a paper asks for each paper's movement description on its due date.
  void KeepDescription() const {
    if (company.Text("SELECT SC_CARIDETAY FROM TBLMCEKPAR") == "E")
      ExpectDialog([](ScreenDriver& dialog) { dialog.Focus("Edit1"); });
  }

  // The two cheques of 120.001 taken in on the first of January, on the entry screen.
  ScreenDriver EnterTwoCheques() {
    auto screen = Open(kCheques, kEntry);
    KeepDescription();
    screen.Fill({{"sc_verenk", "120.001"}, {"vadetrh", "31.01.2027"}, {"tutar", 1000.0}});
    screen.Save();
    KeepDescription();
    screen.Fill({{"vadetrh", "20.02.2027"}, {"tutar", 3000.0}});
    screen.Save();
    return screen;
  }

  // Finishes the bordro from its button and confirms the completion form.
  static void Complete(ScreenDriver& screen, const std::function<void(ScreenDriver&)>& on_form = {}) {
    ExpectDialog([on_form](ScreenDriver& form) {
      if (on_form) on_form(form);
      form.Click("tamam");
    });
    screen.Click("BordroTamamla");
  }

  double Credits(const QString& account) const {
    return company.Number("SELECT CM_ALACT FROM TBLCASABIT WHERE CARI_KOD = '" + account + "'");
  }
};

TEST_F(BordroCompletion, DetailedPostingCreditsTheGiverOnceAPaper) {
  auto screen = EnterTwoCheques();
  messages.Yes();
  Complete(screen, [](ScreenDriver& form) {
    EXPECT_EQ(form.Text("adatt"), DateToStr(EncodeDate(2027, 1, 1)));
    EXPECT_TRUE(form.Checked("carimuh"));
    form.Screenshot("bordro_completion");
  });

  EXPECT_THAT(messages, Showed(kCheques, 878));
  EXPECT_THAT(
      company.Rows("SELECT CARI_KOD, ALACAK, BORC, HAREKET_TURU, KOD2, ODEME_GUNU, BELGE_NO, ENT_REF_KEY "
                   "FROM TBLCAHAR ORDER BY INC_KEY_NUMBER"),
      ElementsAre("120.001|1000|0|G|0|30|A00000000000041|09AA00000000000007120.001",
                  "120.001|3000|0|G|0|50|A00000000000042|09AA00000000000007120.001"));
  EXPECT_EQ(Credits("120.001"), 4000);
  EXPECT_THAT(company.Rows("SELECT DISTINCT GIRIS_BORDRO FROM TBLMCEK"), ElementsAre("E"));
  EXPECT_THAT(company.Rows("SELECT BORDROTIP, MODULNO, BORDROTAMAMLANDI FROM TBLBORDROMAS"),
              ElementsAre("2|9|E"));
  // The screen went on to the next bordro.
  EXPECT_EQ(screen.Text("sc_alb_no"), "A00000000000008");
}

TEST_F(BordroCompletion, ATotalPostingCompletedTwiceLeavesOneMovement) {
  Detailed(false);
  auto screen = EnterTwoCheques();
  messages.Yes();
  Complete(screen);
  screen.Fill("sc_alb_no", "A00000000000007");
  messages.Yes();
  Complete(screen);

  EXPECT_THAT(company.Rows("SELECT ALACAK, BELGE_NO, KOD2, ODEME_GUNU, VADE_TARIHI FROM TBLCAHAR"),
              ElementsAre("4000|A00000000000007|6|45|2027-02-15"));
  EXPECT_EQ(Credits("120.001"), 4000);
}

}  // namespace

namespace {

class SplitCompletion : public BordroCompletion {
 protected:
  SplitCompletion() {
    company.Set("TBLPARAM", {{"MCEK_ENT", "E"}, {"MCEK_HES_KOD", "101.01.001"}, {"MUH_MUSTD", "E"}})
        .Insert("TBLMCEK", {{"SUBE_KODU", 1},
                            {"SC_NO", "A00000000000040"},
                            {"SC_ALB_NO", "A00000000000007"},
                            {"SC_VERENK", "120.001"},
                            {"SC_GIRTRH", "2027-01-01"},
                            {"VADETRH", "2027-02-20"},
                            {"TUTAR", 10000},
                            {"GIRILDIGIYER", 2}})
        .Insert("TBLBORDROMAS", {{"SUBE_KODU", 1},
                                 {"BORDROTIP", 2},
                                 {"BORDRONO", "A00000000000007"},
                                 {"MODULNO", 9},
                                 {"BORDROTAMAMLANDI", "H"}});
  }

  // Completes the bordro split into 6,000.00 for 120.002 and the rest for 120.003.
  void CompleteSplit(double second = 4000, bool print = false) {
    auto screen = Open(kCheques, kEntry);
    screen.Fill("sc_alb_no", "A00000000000007");
    messages.Yes();
    Complete(screen, [second, print](ScreenDriver& form) {
      form.Fill("ParcalaCB", true);
      ExpectDialog([second, print](ScreenDriver& split) {
        for (const auto& [account, amount] :
             {std::pair<QString, double>{"120.002", 6000}, {"120.003", second}}) {
          split.Fill({{"CariKodu", account}, {"Tutar", amount}});
          split.Click("KaydetBtn");
        }
        split.Fill("ParBasCB", print);
        split.Click("OkBtn");
        if (split.IsOpen()) split.Click("CancelBtn");
      });
    });
  }
};

TEST_F(SplitCompletion, ThePartsCarryTheMovementsAndTheVoucher) {
  CompleteSplit(4000, true);

  // Parts that name no paper are due when the bordro's paper is.
  EXPECT_THAT(
      company.Rows(
          "SELECT CARI_KOD, ALACAK, BELGE_NO, VADE_TARIHI, ODEME_GUNU FROM TBLCAHAR ORDER BY CARI_KOD"),
      ElementsAre("120.002|6000|A00000000000040|2027-02-20|50",
                  "120.003|4000|A00000000000040|2027-02-20|50"));
  EXPECT_THAT(company.Rows("SELECT CARI_KODU, TUTAR, A_V FROM TBLMCEKPARCA ORDER BY CARI_KODU"),
              ElementsAre("120.002|6000|A", "120.003|4000|A"));
  EXPECT_THAT(company.Rows("SELECT RAPOR_KODU, RAP_KOD FROM TBLMCEK"), ElementsAre("P|PARCA"));
  // A part typed without a description of its own is described on its counter line as its paper is.
  EXPECT_THAT(company.Rows("SELECT KOD, TUTAR, ACIKLAMA FROM TBLMUHAGEC ORDER BY TUTAR DESC"),
              ElementsAre("101.01.001|10000|Güneş Marke ÇEK A.N:A00000000000007",
                          "120.01.003|-4000|Yıldız Ltd ÇEK NO:A00000000000040",
                          "120.01.002|-6000|Ay Gıda ÇEK NO:A00000000000040"));
  EXPECT_EQ(company.Text("SELECT BORDROTAMAMLANDI FROM TBLBORDROMAS"), "E");
  // The parts' print is left open for the user.
  const QWidgetList widgets = QApplication::allWidgets();
  EXPECT_TRUE(std::ranges::any_of(widgets, [](QWidget* w) { return dynamic_cast<Tparcabas_form*>(w); }));
}

// A part that names a paper of the bordro stands for it: its movement carries that paper's number and due
// date, whether the number was typed or chosen.
TEST_F(SplitCompletion, APartNamingAPaperOfTheBordroIsDueWhenThatPaperIs) {
  company.Insert("TBLMCEK", {{"SUBE_KODU", 1},
                             {"SC_NO", "A00000000000041"},
                             {"SC_ALB_NO", "A00000000000007"},
                             {"SC_VERENK", "120.001"},
                             {"SC_GIRTRH", "2027-01-01"},
                             {"VADETRH", "2027-03-22"},
                             {"TUTAR", 4000},
                             {"GIRILDIGIYER", 2}});
  auto screen = Open(kCheques, kEntry);
  screen.Fill("sc_alb_no", "A00000000000007");
  messages.Yes();
  Complete(screen, [](ScreenDriver& form) {
    form.Fill("ParcalaCB", true);
    ExpectDialog([](ScreenDriver& split) {
      split.Fill({{"CariKodu", "120.002"}, {"Tutar", 10000}});
      split.Click("KaydetBtn");
      split.Fill({{"CariKodu", "120.003"}, {"Tutar", 4000}, {"CekSenNo", "A00000000000041"}});
      split.Click("KaydetBtn");
      split.Click("OkBtn");
      if (split.IsOpen()) split.Click("CancelBtn");
    });
  });
  EXPECT_THAT(
      company.Rows(
          "SELECT CARI_KOD, ALACAK, BELGE_NO, VADE_TARIHI, ODEME_GUNU FROM TBLCAHAR ORDER BY CARI_KOD"),
      ElementsAre("120.002|10000|A00000000000040|2027-02-20|50",
                  "120.003|4000|A00000000000041|2027-03-22|80"));
}

// Customers kept on the control account: each part's counter line goes to its accounting code, the control
// account, so that the voucher balances.
TEST_F(SplitCompletion, EachPartHasItsCounterLineAlsoWhereCustomersAreKeptOnTheControlAccount) {
  company.Set("TBLPARAM", {{"MUH_MUSTD", "H"}, {"MUST_HES_KOD", "120.01"}});
  CompleteSplit();
  EXPECT_THAT(company.Rows("SELECT KOD, TUTAR FROM TBLMUHAGEC ORDER BY TUTAR DESC"),
              ElementsAre("101.01.001|10000", "120.01|-4000", "120.01|-6000"));
}

// The descriptions and the completion mark are written without a project: the bordro keeps its own.
TEST_F(SplitCompletion, WritingTheMarkOrTheDescriptionsKeepsTheProject) {
  company.Update("TBLBORDROMAS", {{"PROJE_KODU", "PRJ-1"}});
  CompleteSplit();
  BordroMasYaz({.BordroTip = 2,
                .BordroNo = "A00000000000007",
                .Aciklama1 = "Kasa",
                .ModulNo = kCheques,
                .AciklamaYaz = true});
  EXPECT_THAT(company.Rows("SELECT BORDROTAMAMLANDI, ACIKLAMA1, PROJE_KODU FROM TBLBORDROMAS"),
              ElementsAre("E|Kasa|PRJ-1"));
}

// A voucher that cannot be posted fails the completion also when its provider keeps no error text: the bordro
// is not left completed without its voucher.
TEST_F(SplitCompletion, AVoucherThatFailsWithoutAProviderErrorFailsTheCompletion) {
  messages.AllowErrors();
  RecordingProviders accounting;
  accounting.raise_without_error = "Bağlantı koptu";
  auto screen = Open(kCheques, kEntry);
  screen.Fill("sc_alb_no", "A00000000000007");
  messages.Yes();
  Complete(screen);
  EXPECT_THAT(messages, ShowedText(GetModulMessageText(462, 100) + "Bağlantı koptu"));
  EXPECT_EQ(company.Count("TBLCAHAR"), 0);
  EXPECT_EQ(company.Text("SELECT BORDROTAMAMLANDI FROM TBLBORDROMAS"), "H");
}

TEST_F(SplitCompletion, AnUnevenSplitIsRefused) {
  CompleteSplit(3999.99);
  EXPECT_THAT(messages, Showed(kCheques, 1241));
  EXPECT_EQ(company.Count("TBLMCEKPARCA"), 0);
  EXPECT_THAT(company.Rows("SELECT CARI_KOD, ALACAK FROM TBLCAHAR"), ElementsAre("120.001|10000"));
}

// A completion that failed and whose form the user then closes is not reported as done.
TEST_F(SplitCompletion, AFailedCompletionClosedByTheUserLeavesTheBordroOpen) {
  messages.AllowErrors();
  auto screen = Open(kCheques, kEntry);
  screen.Fill("sc_alb_no", "A00000000000007");
  messages.Yes();
  company.FailSql("SELECT DISTINCT SC_VERENK");
  ExpectDialog([](ScreenDriver& form) {
    form.Click("tamam");
    ASSERT_TRUE(form.IsOpen());
    form.Close();
  });
  screen.Click("BordroTamamla");

  EXPECT_THAT(messages, ShowedText("The test made this statement fail."));
  EXPECT_THAT(messages, testing::Not(Showed(kCheques, 878)));
  EXPECT_EQ(company.Text("SELECT BORDROTAMAMLANDI FROM TBLBORDROMAS"), "H");
}

TEST_F(SplitCompletion, ALockedPartAccountRollsEverythingBack) {
  // The parts of an earlier split, which the form shows again.
  for (const auto& [account, amount] : {std::pair<QString, double>{"120.002", 6000}, {"120.003", 4000}})
    company.Insert("TBLMCEKPARCA", {{"SUBE_KODU", 1},
                                    {"A_V", "A"},
                                    {"BORDRO_NO", "A00000000000007"},
                                    {"CARI_KODU", account},
                                    {"TUTAR", amount}});
  const QStringList parts = company.Rows("SELECT INCKEYNO, CARI_KODU FROM TBLMCEKPARCA ORDER BY INCKEYNO");
  company.Update("TBLCASABIT", {{"C_YEDEK1", "C"}}, "CARI_KOD = '120.003'");
  messages.AllowErrors();
  auto screen = Open(kCheques, kEntry);
  screen.Fill("sc_alb_no", "A00000000000007");
  messages.Yes();
  Complete(screen, [](ScreenDriver& form) {
    EXPECT_TRUE(form.Checked("ParcalaCB"));
    ExpectDialog([](ScreenDriver& split) { split.Click("OkBtn"); });
  });

  EXPECT_THAT(messages, ShowedText("120.003 kodlu cari hesap kilitli."));
  EXPECT_EQ(company.Count("TBLCAHAR"), 0);
  EXPECT_EQ(company.Rows("SELECT INCKEYNO, CARI_KODU FROM TBLMCEKPARCA ORDER BY INCKEYNO"), parts);
  EXPECT_EQ(company.Count("TBLMUHAGEC"), 0);
  EXPECT_EQ(company.Text("SELECT BORDROTAMAMLANDI FROM TBLBORDROMAS"), "H");
  EXPECT_THAT(company.Rows("SELECT DISTINCT GIRIS_BORDRO FROM TBLMCEK"), ElementsAre("H"));
}

}  // namespace

namespace {

TEST_F(BordroCompletion, ANewGiverTakesTheBordroWithItsPostings) {
  auto screen = EnterTwoCheques();
  messages.Yes();
  Complete(screen);
  screen.Fill("sc_alb_no", "A00000000000007");
  screen.Press(Qt::Key_F6);
  ASSERT_EQ(screen.Text("sc_no"), "A00000000000042");
  ExpectDialog([](ScreenDriver& dialog) {
    dialog.Fill("YeniKod", "120.002");
    dialog.Click("Tamam");
  });
  ExpectDialog([](ScreenDriver& form) { form.Click("tamam"); });
  screen.Click("VerenKoduDeiiklii1");

  EXPECT_THAT(company.Rows("SELECT DISTINCT CARI_KOD, ENT_REF_KEY FROM TBLCAHAR"),
              ElementsAre("120.002|09AA00000000000007120.002"));
  EXPECT_EQ(Credits("120.001"), 0);
  EXPECT_EQ(Credits("120.002"), 4000);
  EXPECT_THAT(company.Rows("SELECT DISTINCT SC_VERENK, SC_ABORCLU FROM TBLMCEK"),
              ElementsAre("120.002|Ay Gıda"));
  EXPECT_EQ(company.Text("SELECT BORDROTAMAMLANDI FROM TBLBORDROMAS"), "E");
}

}  // namespace

namespace {

class CollectionPapers : public BordroCompletion {
 protected:
  CollectionPapers() {
    company.Insert("TBLKASAMAS", {{"SUBE_KODU", 1}, {"KSMAS_KOD", "01"}, {"KSMAS_ISIM", "Merkez kasa"}})
        .Set("TBLSFATUPRM", {{"KAPALIFATURACARI", "E"}, {"HIZTAHODETIPKULLAN", "E"}});
    input.CariKod = "120.001";
    input.TopTutar = 1000;
    input.Entegrefkey = "011SAT000000000077";
    input.BelgeNo = "SAT000000000077";
    input.KsKodu = "01";
    input.KsTarihi = EncodeDate(2027, 1, 1);
  }

  TTahsilatFormInput input;
};

TEST_F(CollectionPapers, ACollectedChequeIsTakenInOnABordroCompletedAtOnce) {
  ExpectDialog([](ScreenDriver& window) {
    window.Fill("RGTahTip", "Çek");
    ExpectDialog([](ScreenDriver& entry) {
      EXPECT_FALSE(entry.IsEnabled("sc_verenk"));
      EXPECT_EQ(entry.Text("sc_verenk"), "120.001");
      ExpectDialog([](ScreenDriver& description) { description.Focus("Edit1"); });
      ExpectDialog([](ScreenDriver& form) { form.Click("tamam"); });
      entry.Fill({{"vadetrh", "31.01.2027"}, {"tutar", 1000.0}});
      entry.Screenshot("collection_entry");
      // Leaving the last field saves the paper, and the completion closes the form.
      entry.Focus("golge");
      entry.WaitUntil([&] { return !entry.IsOpen(); });
    });
    window.Click("btnCekSen");
    EXPECT_EQ(window.Text("TahsilatTipi"), "A00000000000041");
    window.Focus("golge_text");
    window.Click("btnTamam");
  });
  const auto lines = HizliTahsilatAc(input, true);

  ASSERT_TRUE(lines);
  EXPECT_THAT(company.Rows("SELECT SC_NO, SC_VERENK, TUTAR, GIRIS_BORDRO FROM TBLMCEK"),
              ElementsAre("A00000000000041|120.001|1000|E"));
  EXPECT_THAT(company.Rows("SELECT CARI_KOD, ALACAK FROM TBLCAHAR WHERE HAREKET_TURU = 'G'"),
              ElementsAre("120.001|1000"));
  EXPECT_THAT(company.Rows("SELECT TAHTIP, SOZKODU, TUTAR FROM TBLTAHSILAT"),
              ElementsAre("2|A00000000000041|1000"));
}

}  // namespace

namespace {

class CompletionNotices : public SplitCompletion {
 protected:
  CompletionNotices() {
    company.Set("TBLPARAM", {{"MCEK_ENT", "H"}})
        .Insert("TBLCARIEMAIL", {{"CARI_KOD", "120.001"},
                                 {"CEPTEL", "5551112233"},
                                 {"YETKILIKISI", "Ayla"},
                                 {"SMSISLEMTIPI", DisIslemLetter(disitCSAlVer)}})
        .Insert("TBLDIZAYNMOD", {{"MODULID", 16}, {"DIZAYNADI", "Bordro"}});
    RegisterLibrary(kSmsLibrary).Add(kSendSMS, [this](const IDataGlobal&, const Sms& sms) {
      sent.push_back(sms);
      return true;
    });
    Session().KavrelSMSAcik = true;
    Session().EPosta_Uygulamasi = true;
    PaperDesignCalls().clear();
  }

  void CompleteAndPrint() {
    auto screen = Open(kCheques, kEntry);
    screen.Fill("sc_alb_no", "A00000000000007");
    messages.Yes();
    Complete(screen, [](ScreenDriver& form) {
      form.Fill("bordrobas", true);
      EXPECT_TRUE(form.Checked("OzelBasim"));
      EXPECT_FALSE(form.IsEnabled("aciklamabas"));
    });
  }

  std::vector<Sms> sent;
};

TEST_F(CompletionNotices, OnlyACommittedCompletionIsPrintedAndAnnounced) {
  company.Update("TBLCASABIT", {{"C_YEDEK1", "C"}}, "CARI_KOD = '120.001'");
  messages.AllowErrors();
  CompleteAndPrint();
  EXPECT_THAT(messages, ShowedText("120.001 kodlu cari hesap kilitli."));
  EXPECT_EQ(messages.Texts().count("120.001 kodlu cari hesap kilitli."), 1);
  EXPECT_TRUE(sent.empty());
  EXPECT_TRUE(PaperDesignCalls().isEmpty());
  EXPECT_EQ(company.Text("SELECT BORDROTAMAMLANDI FROM TBLBORDROMAS"), "H");

  company.Update("TBLCASABIT", {{"C_YEDEK1", ""}}, "CARI_KOD = '120.001'");
  messages.Clear();
  CompleteAndPrint();
  EXPECT_THAT(PaperDesignCalls(), ElementsAre("BordroBasim 16 MCEK 1 A00000000000007"));
  ASSERT_EQ(sent.size(), 1u);
  // The sentence names the bordro by its number.
  EXPECT_TRUE(sent[0].text.startsWith("Sayın Müşterimiz,A00000000000007  nolu bordronun evrakları,"))
      << sent[0].text;
  EXPECT_EQ(company.Text("SELECT BORDROTAMAMLANDI FROM TBLBORDROMAS"), "E");
}

// Each of the counter-party's SMS contacts that has a phone hears of the bordro, under the contact's name.
TEST_F(CompletionNotices, EachContactWithAPhoneGetsTheSmsUnderItsName) {
  company.Insert(
      "TBLCARIEMAIL",
      {{"CARI_KOD", "120.001"}, {"YETKILIKISI", "Berk"}, {"SMSISLEMTIPI", DisIslemLetter(disitCSAlVer)}});
  CompleteAndPrint();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].numbers, "5551112233");
  EXPECT_EQ(sent[0].user_name, "Ayla");
}

TEST_F(CompletionNotices, WithoutPostingsThePapersAreOnlyStamped) {
  auto screen = Open(kCheques, kEntry);
  screen.Fill("sc_alb_no", "A00000000000007");
  messages.Yes();
  Complete(screen, [](ScreenDriver& form) {
    form.Fill("ParcalaCB", true);
    form.Fill("carimuh", false);
    EXPECT_FALSE(form.Checked("ParcalaCB"));
    EXPECT_FALSE(form.IsEnabled("ParcalaCB"));
  });
  EXPECT_EQ(company.Count("TBLCAHAR"), 0);
  EXPECT_THAT(company.Rows("SELECT YEDEK10, GIRIS_BORDRO FROM TBLMCEK"),
              ElementsAre(DateToStr(EncodeDate(2027, 1, 1)) + "|H"));
  EXPECT_EQ(company.Text("SELECT BORDROTAMAMLANDI FROM TBLBORDROMAS"), "H");
}

}  // namespace

namespace {

// Exit bordros are made by the other modules' screens; their completion is tried through the run.
class ExitBordro : public CompanyTest {
 protected:
  ExitBordro() {
    company.Account("120.001", {{"CARI_ISIM", "Güneş Market"}})
        .Account("320.001", {{"CARI_ISIM", "Deniz Toptan"}, {"CARI_TIP", "S"}, {"M_KOD", "320.01.001"}})
        .Set("TBLPARAM", {{"MH_HES_ENT", "E"},
                          {"MCEK_ENT", "E"},
                          {"MCEK_HES_KOD", "101.01"},
                          {"MUH_SATD", "E"},
                          {"KF_ENT_ALACKOD", "646.01"},
                          {"KF_ENT_BORCKOD", "656.01"}});
    Session().SetKavrel_Modul(kCheques);
    Session().SetKavrel_Program(4);
  }

  void Paper(const QString& number, const Cells& cells) {
    company.Insert("TBLMCEK",
                   {{"SUBE_KODU", 1},
                    {"SC_NO", number},
                    {"SC_ALB_NO", "A00000000000001"},
                    {"SC_VERB_NO", "A00000000000003"},
                    {"SC_VERENK", "120.001"},
                    {"SC_VERYCM", "E"},
                    {"SC_GIRTRH", "2027-01-01"},
                    {"SC_CIKTRH", "2027-01-10"},
                    {"VADETRH", "2027-02-09"},
                    {"GIRIS_BORDRO", "E"}},
                   cells);
  }

  // The run as the completion form starts it, with postings.
  QString Complete(TBordroParametreleri& par, bool split = false) {
    TXQuery bul(
        "SELECT DISTINCT SC_VERILENK, SC_VERYCM, SC_YERI, SC_VERB_NO, PLASIYER_KODU, SC_SONDUR FROM MCEK "
        "WHERE SC_VERB_NO = 'A00000000000003'");
    par.tnm = "MCEK";
    par.belgeno = "A00000000000003";
    par.mdl = kCheques;
    par.isno = 3;
    par.carid = u'E';
    par.taht = u'E';
    par.FKDSVal = {0, 2, 2, 2, 2, 2, 2, 4, 2};
    const auto provider = TTicariProviderFactory::createARProvider(true, true, true, false);
    bool print_parts = false;
    QString message;
    BordroTamamlaIsle(bul, u' ', {}, EncodeDate(2027, 1, 10), EncodeDate(2027, 1, 10), split, true,
                      print_parts, *provider, par, true, message);
    return message;
  }
};

TEST_F(ExitBordro, APaperInACurrencyBooksItsDifferenceAtTheExitRate) {
  company.Set("TBLPARAM", {{"DOVIZ_TAKIBI", "E"}, {"YEDEK15", "E"}});
  Paper("A00000000000001",
        {{"SC_VERILENK", "320.001"}, {"SC_YERI", "C"}, {"TUTAR", 30000}, {"DOVTIP", 1}, {"DOVTUT", 1000}});
  ExpectDialog([](ScreenDriver& dialog) {
    dialog.Fill({{"doviz_tipi", 1}, {"kur", 32.0}});
    dialog.Click("tamam");
  });
  TBordroParametreleri par;
  par.sade_TL = u'H';
  par.muhd = u'E';
  EXPECT_EQ(Complete(par), "");

  EXPECT_THAT(company.Rows("SELECT CARI_KOD, BORC, DOVIZ_TURU, DOVIZ_TUTAR, ENT_REF_KEY FROM TBLCAHAR"),
              ElementsAre("320.001|32000|1|1000|09VA00000000000003320.001"));
  EXPECT_EQ(company.Number("SELECT KURFARKI FROM TBLMCEK"), 2000);
  EXPECT_THAT(company.Rows("SELECT KOD, TUTAR FROM TBLMUHAGEC ORDER BY KOD, TUTAR"),
              ElementsAre("101.01|2000", "101.01|32000", "320.01.001|-32000", "646.01|-2000"));
  EXPECT_THAT(company.Rows("SELECT DISTINCT CIKIS_BORDRO FROM TBLMCEK"), ElementsAre("E"));
}

TEST_F(ExitBordro, EachPartOfASplitPaperInACurrencyBooksItsOwnDifference) {
  company.Set("TBLPARAM", {{"DOVIZ_TAKIBI", "E"}, {"YEDEK15", "E"}})
      .Account("320.002", {{"CARI_ISIM", "Kuzey Toptan"}, {"CARI_TIP", "S"}});
  Paper("A00000000000001",
        {{"SC_VERILENK", "320.001"}, {"SC_YERI", "C"}, {"TUTAR", 30000}, {"DOVTIP", 1}, {"DOVTUT", 1000}});
  TBordroParametreleri par;
  par.tnm = "MCEK";
  par.belgeno = "A00000000000003";
  par.mdl = kCheques;
  par.isno = 3;
  par.carid = u'E';
  par.sade_TL = u'H';
  par.dovtip = 1;
  par.DovKur = 32;
  par.FKDSVal = {0, 2, 2, 2, 2, 2, 2, 4, 2};
  par.ParcalamaOK = true;
  for (const auto& [account, currency_amount, amount] :
       {std::tuple<QString, double, double>{"320.001", 600, 18000}, {"320.002", 400, 12000}}) {
    TParcalama part;
    part.CariKod = account;
    part.Tip = u'D';
    part.DovTip = 1;
    part.DovTut = currency_amount;
    part.Tutar = amount;
    par.ParcalamaList.push_back(part);
  }
  TXQuery bul("SELECT * FROM MCEK WHERE SC_VERB_NO = 'A00000000000003'");

  ASSERT_TRUE(BordroCariKayitlari(bul, u' ', {}, EncodeDate(2027, 1, 10), EncodeDate(2027, 1, 10), par))
      << par.UyariNo.toStdString();
  EXPECT_THAT(company.Rows("SELECT CARI_KOD, BORC, DOVIZ_TUTAR FROM TBLCAHAR ORDER BY CARI_KOD"),
              ElementsAre("320.001|19200|600", "320.002|12800|400"));
}

// The portfolio line of a split bordro names the counter-party as a current account, also where the papers
// went to a bank: the parts are current accounts, not the bank account.
TEST_F(ExitBordro, TheSplitPortfolioLineNamesTheCounterPartyAsACurrentAccount) {
  GV().BankaEntegre = true;
  company
      .Insert("TBLBNKHESSABIT",
              {{"KAVHESKODU", "BNK01"}, {"ACIKLAMA", "Ziraat Vadesiz"}, {"KAVMUHKODU", "102.01"}})
      .Insert("TBLMUPLAN", {{"HESAP_KODU", "102.01"}, {"HS_ADI", "Bankalar"}, {"AGM", "M"}});
  Paper("A00000000000001", {{"SC_VERILENK", "BNK01"}, {"SC_YERI", "T"}, {"TUTAR", 30000}});
  TBordroParametreleri par;
  par.sade_TL = u'E';
  par.muhd = u'E';
  ExpectDialog([](ScreenDriver& split) {
    split.Fill({{"CariKodu", "320.001"}, {"Tutar", 30000}});
    split.Click("KaydetBtn");
    split.Click("OkBtn");
  });
  EXPECT_EQ(Complete(par, true), "");
  GV().BankaEntegre = false;
  EXPECT_THAT(company.Rows("SELECT KOD, TUTAR, ACIKLAMA FROM TBLMUHAGEC WHERE KOD = '101.01'"),
              ElementsAre("101.01|-30000|BNK01 NOLU CARİ  ÇEK V.N:A00000000000003"));
}

// Posted as one total a project, each project's movement carries the currency amounts of its own papers; only
// a project without a paper in a currency takes its amount at the run's rate, rounded to the run's places for
// a currency amount as the voucher's line is.
TEST_F(ExitBordro, EachProjectOfATotalCarriesTheCurrencyOfItsOwnPapers) {
  company.Set("TBLPARAM", {{"DOVIZ_TAKIBI", "E"}});
  Paper("A00000000000001", {{"SC_VERILENK", "320.001"},
                            {"SC_YERI", "C"},
                            {"TUTAR", 2900},
                            {"DOVTIP", 1},
                            {"DOVTUT", 100},
                            {"PROJE_KODU", "P1"}});
  Paper("A00000000000002",
        {{"SC_VERILENK", "320.001"}, {"SC_YERI", "C"}, {"TUTAR", 3100}, {"PROJE_KODU", "P2"}});
  TBordroParametreleri par;
  par.tnm = "MCEK";
  par.belgeno = "A00000000000003";
  par.mdl = kCheques;
  par.isno = 3;
  par.carid = u'H';
  par.sade_TL = u'H';
  par.Proje = u'E';
  par.dovtip = 1;
  par.DovKur = 30;
  par.FKDSVal = {0, 2, 2, 2, 1, 2, 2, 4, 2};
  TXQuery bul("SELECT * FROM MCEK WHERE SC_VERB_NO = 'A00000000000003'");

  ASSERT_TRUE(BordroCariKayitlari(bul, u' ', {}, EncodeDate(2027, 1, 10), EncodeDate(2027, 1, 10), par))
      << par.UyariNo.toStdString();
  EXPECT_THAT(
      company.Rows("SELECT PROJE_KODU, BORC, DOVIZ_TURU, DOVIZ_TUTAR FROM TBLCAHAR ORDER BY PROJE_KODU"),
      ElementsAre("P1|2900|1|100", "P2|3100|1|103.3"));
}

TEST_F(ExitBordro, PapersSentToTheBankGoToItsAccountInsteadOfACurrentAccount) {
  company.Set("TBLPARAM", {{"YEDEK20", "E"}})
      .Insert("TBLBNKHESSABIT",
              {{"KAVHESKODU", "AKB-TL"}, {"KAVMUHKODU", "102.01"}, {"ACIKLAMA", "Akbank TL"}})
      .Insert("TBLMUPLAN", {{"HESAP_KODU", "102.01"}, {"HS_ADI", "Bankalar"}, {"AGM", "M"}});
  Paper("A00000000000001", {{"SC_VERILENK", "AKB-TL"}, {"SC_YERI", "T"}, {"TUTAR", 1000}});
  Paper("A00000000000002", {{"SC_VERILENK", "AKB-TL"}, {"SC_YERI", "T"}, {"TUTAR", 2500}});
  TBordroParametreleri par;
  par.sade_TL = u'E';
  par.muhd = u'E';
  EXPECT_EQ(Complete(par), "");
  // Completed again, the bordro still has one movement a paper.
  TBordroParametreleri again;
  again.sade_TL = u'E';
  again.muhd = u'E';
  EXPECT_EQ(Complete(again), "");

  EXPECT_THAT(
      company.Rows("SELECT KAVHESKODU, BA, TUTAR, BELGENO, HARTURU FROM TBLBNKHESTRA ORDER BY BELGENO"),
      ElementsAre("AKB-TL|B|1000|A00000000000001|4", "AKB-TL|B|2500|A00000000000002|4"));
  EXPECT_EQ(company.Count("TBLCAHAR"), 0);
  EXPECT_THAT(
      company.Rows("SELECT KOD, SUM(TUTAR) FROM TBLMUHAGEC WHERE KAYITTIPI <> 3 GROUP BY KOD ORDER BY KOD"),
      ElementsAre("101.01|-3500", "102.01|3500"));
}

}  // namespace

namespace {

TEST_F(BordroCompletion, UnderWorkflowThePapersWaitForTheApprovalOfTheirPosting) {
  company.Set("TBLPARAM", {{"WORKPLACEVARMI", "E"}})
      .Insert("TBLWORKPATH", {{"SUBE_KODU", 1}, {"PATHKODU", "P"}, {"ACIKLAMA", "Bordro onayı"}})
      .Insert("TBLWORKPATHTRA", {{"SUBE_KODU", 1}, {"PATHKODU", "P"}, {"KULLANICINO", 1}, {"SIRA", 1}})
      .Insert("TBLWORKPATHPROGRAM",
              {{"SUBE_KODU", 1}, {"PATHKODU", "P"}, {"MODULNO", 9}, {"PROGRAMNO", 3}, {"KAYIT", "E"}});
  Session().SetEnt_Kayit_Tar(EncodeDate(2027, 1, 1));
  auto screen = EnterTwoCheques();
  messages.Yes();
  Complete(screen);

  const int approval = company.Int("SELECT MIN(ONAYNUMARASI) FROM TBLWORKFLOWTRA");
  ASSERT_GT(approval, 0);
  EXPECT_THAT(company.Rows("SELECT DISTINCT WFONTABLES, DBOPTYPE FROM TBLWORKFLOWTRA"),
              ElementsAre("TblCahar,TblMuhaGec,TblMCEK|I"));
  EXPECT_THAT(company.Rows("SELECT DISTINCT ONAYTIPI, ONAYNUM FROM TBLMCEK"),
              ElementsAre("I|" + QString::number(approval)));
  EXPECT_THAT(company.Rows("SELECT DISTINCT ONAYTIPI FROM TBLCAHAR"), ElementsAre("I"));

  // While it waits, completing again asks for no new approval.
  screen.Fill("sc_alb_no", "A00000000000007");
  messages.Yes();
  Complete(screen);
  EXPECT_EQ(company.Count("TBLWORKFLOWTRA", "DURUMU = 'B'"), 1);
  EXPECT_THAT(company.Rows("SELECT DISTINCT ONAYTIPI, ONAYNUM FROM TBLMCEK"),
              ElementsAre("I|" + QString::number(approval)));
}

}  // namespace

namespace {

class DemoBordro : public DemoTest {};

TEST_F(DemoBordro, TheOpenNotesBordroOfTheDemoIsCompleted) {
  auto screen = Open(7, kEntry);
  screen.Fill("sc_alb_no", "S00000000000001");
  messages.Yes();
  ExpectDialog([](ScreenDriver& form) {
    EXPECT_EQ(form.Number("toptut"), 6000);
    form.Screenshot("bordro_completion_demo");
    form.Click("tamam");
  });
  if (GV().Doviz_Takibi) ExpectDialog([](ScreenDriver& rate) { rate.Click("tamam"); });
  // The giver is kept by closing, and is offered the new credits.
  ExpectDialog([this](ScreenDriver& closing) {
    messages.Yes();
    closing.Close();
  });
  screen.Click("BordroTamamla");

  EXPECT_THAT(messages, Showed(7, 878));
  EXPECT_EQ(company.Count("TBLCAHAR", "ENT_REF_KEY LIKE '07AS00000000000001%' AND CARI_KOD = '120-002'"), 2);
  EXPECT_EQ(company.Text("SELECT BORDROTAMAMLANDI FROM TBLBORDROMAS WHERE BORDRONO = 'S00000000000001'"),
            "E");
}

}  // namespace
