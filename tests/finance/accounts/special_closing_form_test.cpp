/*
 * Drives TCOzelFormEx as a clerk would: the first page takes the account and its filters, btnIleri
 * loads the open debits and credits, ToggleRow chooses among them and KaydetBtn writes the matches
 * to OZELHESAP. Results are read back through Matches and Closed, which query the database and not
 * the form. While the form works on an account, a row in OZHESAP_TEMP holds that account, and
 * closing the form removes it. Other tests call WriteMatch, ClosedCounterparts or
 * CariOzelHesapKapatmaAc directly, or reach the form through a link.
 */
#include "finance/accounts/special_closing_form.h"

#include <QAbstractItemView>

#include "controls/edits/combo_box.h"
#include "core/baselib/messages.h"
#include "core/modules/module_object.h"
#include "core/session/session.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "finance/accounts/account_movement.h"
#include "finance/accounts/account_support.h"
#include "finance/accounts/source_documents.h"
#include "finance/accounts/special_closing_grid.h"
#include "finance/accounts/special_closing_matches.h"
#include "finance/accounts/special_closing_rows.h"
#include "forms/links/link_factory.h"
#include "platform/ui/form.h"
#include "tests/support/company_test.h"
#include "tests/support/screen_driver.h"

namespace {

using testing::ElementsAre;

// Used for the form's module, for its texts and for looking up the messages expected from it.
constexpr int kAccounts = 5;

class SpecialClosing : public CompanyTest {
 protected:
  // C002 has the K that the form asks for. C003 is left without it, to serve as an existing
  // account that is refused.
  SpecialClosing() { company.Account("C002", {{"HESAPTUTMASEKLI", "K"}}).Account("C003"); }

  // Posts one movement and returns its key. Tarih is the same for all of them, so the due date is
  // what sets movements apart in time. It is given as text in the order year, month, day.
  int Movement(double debit, double credit, const char* due, const QString& account = "C002") {
    TCaharKayit record;
    record.CariKod = account;
    record.Tarih = EncodeDate(2026, 3, 1);
    record.VadeTarihi = StrToDate(due);
    record.BelgeNo = QString("B%1-%2").arg(debit).arg(credit);
    record.SubeKodu = 1;
    record.Borc = debit;
    record.Alacak = credit;
    // The closed list shows this letter by its name, which one of the tests below compares with
    // HareketTuruAdi.
    record.HareketTuru = u'D';
    record.Islem = kCaharInsert;
    QString error;
    int key = 0;
    EXPECT_TRUE(CaharKayitYaz(record, error, key));
    return key;
  }

  QStringList Matches() const {
    // Sorted by the credit's key, so the expected rows can be listed in the order in which the
    // credits were posted.
    return company.Rows("SELECT BORCNO, ALACAKNO, TUTAR, TUTAR_ALACAK FROM OZELHESAP ORDER BY ALACAKNO");
  }
  QStringList Closed() const {
    return company.Rows("SELECT KAPATILMIS_TUTAR FROM TBLCAHAR ORDER BY INC_KEY_NUMBER");
  }

  // Needs three parts separated by dashes, since they are read by position without a check.
  static TDateTime StrToDate(const char* text) {
    const QStringList parts = QString(text).split('-');
    return EncodeDate(parts[0].toInt(), parts[1].toInt(), parts[2].toInt());
  }
};

TEST_F(SpecialClosing, ClosesADebitWithCreditsInTheirOrder) {
  const int debit = Movement(150, 0, "2026-03-10");
  const int credit80 = Movement(0, 80, "2026-03-11");
  const int credit90 = Movement(0, 90, "2026-03-12");

  TCOzelFormEx form({.modul = kAccounts, .program = 14, .text_modul = kAccounts});
  ScreenDriver screen(form);
  ASSERT_TRUE(screen.Fill({{"CariKod_Edit1", "C002"}, {"CokKapat", true}}));
  // 150 of debit less 80 and 90 of credit.
  EXPECT_EQ(screen.Number("BakiyeEdit"), -20);
  screen.Click("btnIleri");
  ASSERT_EQ(form.DebitRows().size(), 1u);
  ASSERT_EQ(form.CreditRows().size(), 2u);
  // Loading the lists takes hold of the account with a single row, however many movements are
  // listed.
  EXPECT_EQ(company.Count("OZHESAP_TEMP", "CARI_KOD = 'C002'"), 1);

  // The first argument of ToggleRow names the side, true for debits and false for credits, and the
  // second is the row's position in that grid.
  form.ToggleRow(true, 0);
  form.ToggleRow(false, 0);
  form.ToggleRow(false, 1);
  EXPECT_EQ(screen.Number("BorcBakiye"), 150);
  EXPECT_EQ(screen.Number("AlacakBakiye"), 170);
  screen.Click("KaydetBtn");

  // The debit is used up in the order of the credits: 80 closes the first in full, and the
  // remaining 70 goes to the second, which keeps 90 - 70 = 20 open.
  EXPECT_THAT(Matches(), ElementsAre(QString("%1|%2|80|80").arg(debit).arg(credit80),
                                     QString("%1|%2|70|70").arg(debit).arg(credit90)));
  EXPECT_THAT(Closed(), ElementsAre("150", "80", "70"));
  EXPECT_EQ(form.CreditRows().at(1).Bakiye, 20);

  // The second credit's matches go with the button of its side.
  form.ToggleRow(false, 1);
  // Removing the match of 70 gives it back on both sides: the debit falls from 150 to 80 and the
  // second credit to 0, while the first credit keeps its 80.
  screen.Click("SilBtnAlacak");
  EXPECT_THAT(Closed(), ElementsAre("80", "80", "0"));

  screen.Close();
  EXPECT_EQ(company.Count("OZHESAP_TEMP"), 0);
}

TEST_F(SpecialClosing, TheSpaceBarSelectsTheFocusedMovement) {
  Movement(150, 0, "2026-03-10");
  Movement(0, 80, "2026-03-11");
  TCOzelFormEx form({.modul = kAccounts, .program = 14, .text_modul = kAccounts});
  ScreenDriver screen(form);
  ASSERT_TRUE(screen.Fill("CariKod_Edit1", "C002"));
  screen.Click("btnIleri");
  // Each grid holds one row, so the amount in the balance field tells that the key reached that
  // grid's row. The balance belongs to the same side as the grid.
  for (const auto& [grid, balance, amount] :
       {std::tuple("cx_Borc_Grid", "BorcBakiye", 150), std::tuple("cx_Alacak_Grid", "AlacakBakiye", 80)}) {
    ASSERT_TRUE(screen.Focus(grid));
    screen.Press(Qt::Key_Space);
    EXPECT_EQ(screen.Number(balance), amount) << grid;
  }
  ASSERT_EQ(form.DebitRows().size(), 1u);
  EXPECT_TRUE(form.DebitRows().at(0).Secim);
}

TEST_F(SpecialClosing, ASaveWithoutAPairOrWithTooMuchSaysWhy) {
  Movement(150, 0, "2026-03-10");
  Movement(0, 80, "2026-03-11");
  TCOzelFormEx form({.modul = kAccounts, .program = 14, .text_modul = kAccounts});
  ScreenDriver screen(form);
  ASSERT_TRUE(screen.Fill("CariKod_Edit1", "C002"));
  screen.Click("btnIleri");
  // Three saves fail for different reasons: nothing chosen, a debit without a credit, and an
  // amount beyond the movement. Each step adds just enough to get past the refusal before it.
  screen.Click("KaydetBtn");
  EXPECT_THAT(messages, Showed(kCommon, 97954));
  form.ToggleRow(true, 0);
  screen.Click("KaydetBtn");
  EXPECT_THAT(messages, Showed(kCommon, 97955));
  form.ToggleRow(false, 0);
  // 200 is more than the debit's 150. The refused amount keeps the focus so that it can be
  // corrected at once.
  screen.Fill("BorcBakiye", 200);
  screen.Click("KaydetBtn");
  EXPECT_THAT(messages, Showed(kCommon, 97957));
  EXPECT_EQ(screen.Focused(), "BorcBakiye");
  EXPECT_TRUE(Matches().isEmpty());
}

// Closing several at once with nothing chosen says so before anything is written.
TEST_F(SpecialClosing, ASaveOfSeveralWithNothingChosenSaysWhich) {
  Movement(150, 0, "2026-03-10");
  Movement(0, 80, "2026-03-11");
  TCOzelFormEx form({.modul = kAccounts, .program = 14, .text_modul = kAccounts});
  ScreenDriver screen(form);
  ASSERT_TRUE(screen.Fill("CariKod_Edit1", "C002"));
  // Closing several is switched on while the first page is still showing, before the lists are
  // loaded.
  screen.Click("CokKapat");
  screen.Click("btnIleri");
  screen.Click("KaydetBtn");
  EXPECT_THAT(messages, Showed(kCommon, 97954));
  EXPECT_TRUE(Matches().isEmpty());
}

TEST_F(SpecialClosing, SpeaksEnglishOnBothPages) {
  Movement(150, 0, "2026-03-10");
  Movement(0, 80, "2026-03-11");
  // The language has to be set before the form is constructed, as its captions are checked
  // straight afterwards.
  company.SetLanguage(Language::kEnglish);
  TCOzelFormEx form({.modul = kAccounts, .program = 14, .text_modul = kAccounts});
  ScreenDriver screen(form);
  EXPECT_EQ(screen.Text("CariTSheet"), "Account");
  ASSERT_TRUE(screen.Fill("CariKod_Edit1", "C002"));
  screen.Click("btnIleri");
  QStringList headings;
  // Headings are gathered from whatever views the form contains, and a view without a model is
  // passed over. Finding BelgeTipi among them would mean that a field name shows where a
  // translated heading belongs.
  for (const QAbstractItemView* view : form.findChildren<QAbstractItemView*>())
    for (int column = 0; view->model() && column < view->model()->columnCount(); ++column)
      headings << view->model()->headerData(column, Qt::Horizontal).toString();
  EXPECT_THAT(headings, testing::Contains("Remaining Amount"));
  EXPECT_THAT(headings, testing::Contains("Document Type"));
  EXPECT_THAT(headings, testing::Not(testing::Contains("BelgeTipi")));
}

TEST_F(SpecialClosing, RefusesAnAccountThatIsNotKeptByClosingOrUnknown) {
  // C003 exists but is not kept by closing, and C999 was never created. Both get the same message.
  for (const char* account : {"C003", "C999"}) {
    TCOzelFormEx form({.modul = kAccounts, .program = 14, .text_modul = kAccounts});
    ScreenDriver screen(form);
    EXPECT_FALSE(screen.Fill("CariKod_Edit1", account)) << account;
    EXPECT_THAT(messages, Showed(kAccounts, 687)) << account;
    // Without this the second account could pass on the message left by the first.
    messages.Clear();
  }
}

// An empty account, the first account again as the second, and a filter value that is not found keep the
// focus and say why.
TEST_F(SpecialClosing, ARefusedAccountOrFilterSaysWhy) {
  // These settings are made before the form is built, because the cases below fill in the
  // currency, salesperson and project filters.
  GV().Doviz_Takibi = true;
  GV().Plasiyer_Var = true;
  Session().Proje_Uygulamasi = true;
  TCOzelFormEx form({.modul = kAccounts, .program = 14, .text_modul = kAccounts});
  ScreenDriver screen(form);
  const struct {
    const char* field;
    const char* value;
    // The order matters. Once refused, CariKod_Edit1 is filled with C002, and only then is C002 in
    // Carikod_2 the same account a second time.
    QString message;
  } refusals[] = {
      {"CariKod_Edit1", "", GetMessageText(-97367)},     {"Carikod_2", "C002", GetMessageText(-97395)},
      {"edtDov", "99", GetMessageText(-97396, "99")},    {"edtProje", "YOK", GetMessageText(-96175, "YOK")},
      {"edtPlas", "YOK", GetMessageText(-94310, "YOK")},
  };
  for (const auto& refusal : refusals) {
    SCOPED_TRACE(refusal.field);
    messages.Clear();
    EXPECT_FALSE(screen.Fill(refusal.field, refusal.value));
    EXPECT_EQ(screen.Focused(), refusal.field);
    // Exactly one message is allowed, so a refusal that is reported twice fails as well.
    EXPECT_THAT(messages.Texts(), ElementsAre(refusal.message));
    // A valid value, or an empty filter, lets the focus leave the field, so that the next case
    // starts from a form without a pending refusal.
    EXPECT_TRUE(screen.Fill(refusal.field, QString(refusal.field) == "CariKod_Edit1" ? "C002" : ""));
  }
}

TEST_F(SpecialClosing, KeepsASecondUserOffTheAccount) {
  Movement(150, 0, "2026-03-10");
  Movement(0, 80, "2026-03-11");
  // A hold on the account by user 77, who is not the one signing in below.
  company.Insert("TBLOZHESAP_TEMP", {{"CARI_KOD", "C002"}, {"KARSILIK_HAREKET", -1}, {"SSOUSERID", 77}});
  company.User("AYSE", 2);
  company.SignIn("AYSE");
  TCOzelFormEx form({.modul = kAccounts, .program = 14, .text_modul = kAccounts});
  ScreenDriver screen(form);
  ASSERT_TRUE(screen.Fill("CariKod_Edit1", "C002"));
  screen.Click("btnIleri");
  EXPECT_THAT(messages, Showed(kAccounts, 642));
  EXPECT_TRUE(form.DebitRows().empty());
  screen.Close();
  // Closing the form may remove only its own hold. The row of user 77 must still be there after
  // this user was turned away.
  EXPECT_EQ(company.Int("SELECT SSOUSERID FROM OZHESAP_TEMP"), 77);
}

TEST_F(SpecialClosing, TakesNothingOfASaveThatWouldCloseBeyondAMovement) {
  const int debit = Movement(150, 0, "2026-03-10");
  const int credit = Movement(0, 200, "2026-03-11");
  const int other = Movement(0, 50, "2026-03-12");
  // This closes the debit completely, so anything further matched against it goes beyond its 150.
  WriteMatch(debit, credit, 150, 150);
  EXPECT_THROW(
      {
        Transaction transaction;
        WriteMatch(debit, other, 0.001, 0.001);
        WriteMatch(debit, other, 50, 50);
        transaction.Commit();
      },
      Exception);
  EXPECT_THAT(Closed(), ElementsAre("150", "150", "0"));
}

TEST_F(SpecialClosing, OpensModallyForTheMovementsOfADocument) {
  const int debit = Movement(50, 0, "2026-03-10");
  const int credit = Movement(0, 60, "2026-03-11");
  Movement(0, 70, "2026-03-12");
  // The dialog's steps are registered before the call that opens it, because a modal call returns
  // only after the dialog has closed.
  ExpectDialog([&](ScreenDriver& screen) {
    auto& form = screen.Form<TCOzelFormEx>();
    // Of the two credits only the one of 60 is in the key list, so the one of 70 must not appear.
    ASSERT_EQ(form.CreditRows().size(), 1u);
    ASSERT_EQ(form.DebitRows().size(), 1u);
    // Only the debit is toggled. The credit named in the key list comes already chosen, otherwise
    // this save would have no pair.
    form.ToggleRow(true, 0);
    screen.Click("KaydetBtn");
    // Nothing is left to close it against, so leaving asks nothing.
    screen.Close();
  });
  const QStringList keys{QString::number(credit)};
  // The second argument tells the side of the given movements, false for credits here and true for
  // a debit in the next test. They are passed either as a list of keys with -1 for the single key,
  // or as one key with a null list.
  EXPECT_TRUE(CariOzelHesapKapatmaAc("C002", false, -1, &keys));
  // The smaller side sets the amount: the debit of 50 is closed and the credit of 60 keeps 10
  // open.
  EXPECT_THAT(Matches(), ElementsAre(QString("%1|%2|50|50").arg(debit).arg(credit)));
  EXPECT_EQ(company.Count("OZHESAP_TEMP"), 0);

  // With no open debit left nothing opens, and an empty list says so.
  EXPECT_FALSE(CariOzelHesapKapatmaAc("C002", false, -1, &keys));
  const QStringList none;
  EXPECT_FALSE(CariOzelHesapKapatmaAc("C002", false, -1, &none));
  EXPECT_THAT(messages, Showed(11, 1360));
}

TEST_F(SpecialClosing, OpensTheSameFormThroughTheClosingLibrary) {
  const int debit = Movement(50, 0, "2026-03-10");
  const int credit = Movement(0, 50, "2026-03-11");
  // With this parameter set, the call must still open TCOzelFormEx, which the driver asks for by
  // type.
  company.ProgramParameter("OZELHES", "KLASIKFORM", "E");
  ExpectDialog([&](ScreenDriver& screen) {
    auto& form = screen.Form<TCOzelFormEx>();
    // The debit was handed over by its key and is already chosen, so only the credit is missing
    // from the pair.
    form.ToggleRow(false, 0);
    screen.Click("KaydetBtn");  // everything is closed, and the form closes itself
    screen.WaitUntil([&] { return !screen.IsOpen(); });
  });
  EXPECT_TRUE(CariOzelHesapKapatmaAc("C002", true, debit, nullptr));
  EXPECT_THAT(Matches(), ElementsAre(QString("%1|%2|50|50").arg(debit).arg(credit)));
}

TEST_F(SpecialClosing, OpensFromALinkOnItsAccount) {
  Movement(150, 0, "2026-03-10");
  TKavFormlinkFactory::GetKavLink(ActOzelHesapKap, {"C002"}).LinkExecute();
  // The link creates the form itself, so the driver attaches to whichever form is active after the
  // link has run.
  ScreenDriver screen(*ActiveForm());
  EXPECT_EQ(screen.Text("CariKod_Edit1"), "C002");
  EXPECT_EQ(screen.Number("CM_BORCT"), 150);
  screen.Close();
}

TEST_F(SpecialClosing, RemovesTheMatchesChosenInTheClosedList) {
  const int debit = Movement(150, 0, "2026-03-10");
  const int credit80 = Movement(0, 80, "2026-03-11");
  const int credit90 = Movement(0, 90, "2026-03-12");
  WriteMatch(debit, credit80, 80, 80);
  WriteMatch(debit, credit90, 70, 70);
  TCOzelFormEx form({.modul = kAccounts, .program = 14, .text_modul = kAccounts});
  ScreenDriver screen(form);
  ASSERT_TRUE(screen.Fill("CariKod_Edit1", "C002"));
  screen.Click("btnIleri");
  // Both the steps in the list and the Yes to the question that follows must be in place before
  // ShowClosed, which opens the list.
  ExpectDialog([](ScreenDriver& box) {
    box.Press(Qt::Key_Space);  // the first counterpart, credit 80
    box.Click("btnTamam");
  });
  messages.Yes();
  form.ShowClosed(true, 0);
  EXPECT_THAT(Matches(), ElementsAre(QString("%1|%2|70|70").arg(debit).arg(credit90)));
  // Only the match of 80 is gone: the debit keeps 150 - 80 = 70, the first credit falls to 0 and
  // the second stays at 70.
  EXPECT_THAT(Closed(), ElementsAre("70", "0", "70"));
  screen.Close();
}

TEST_F(SpecialClosing, TheClosedListNamesTheKindAndTheCurrencyOfEachCounterpart) {
  company.Update("TBLCASABIT", {{"DOVIZLIMI", "E"}}, "CARI_KOD = 'C002'");
  const int debit = Movement(150, 0, "2026-03-10");
  const int credit = Movement(0, 80, "2026-03-11");
  // Movement does not set a currency, so it is added to the stored record afterwards.
  company.Update("TBLCAHAR", {{"DOVIZ_TURU", 1}, {"DOVIZ_TUTAR", 80}},
                 QString("INC_KEY_NUMBER = %1").arg(credit));
  // The two amounts differ on purpose: 80 is written for the debit's side and 50 for the credit's,
  // so a mix-up of the sides would show in the columns checked below.
  WriteMatch(debit, credit, 80, 50);
  // The lookup gets no more than the movement's key and its side.
  TGridKayit row;
  row.IncKeyNo = debit;
  row.BA = "B";
  CurrencyNames currencies;
  currencies.Load();

  const std::vector<QStringList> rows = ClosedCounterparts(row, true, currencies);

  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].at(2), HareketTuruAdi(u'D'));
  EXPECT_EQ(rows[0].at(3), "80");
  EXPECT_EQ(rows[0].at(4), "50");
  EXPECT_EQ(rows[0].at(5), QString::number(credit));
  // What is still open on the counterpart: 80 less the 50 closed on its own side.
  EXPECT_EQ(rows[0].at(7), "30");
  EXPECT_EQ(rows[0].at(9), currencies.Show(1));
  // If Show returned the bare code, the comparison above could pass without a name ever being
  // shown.
  EXPECT_NE(currencies.Show(1), "1");
}

TEST_F(SpecialClosing, CutsTheLargerSideOfAPairAcrossCurrencies) {
  company.Update("TBLCASABIT", {{"DOVIZLIMI", "E"}}, "CARI_KOD = 'C002'")
      .Execute(
          "INSERT INTO KAVREL..YTLDOVIZ (SIRA, TARIH, DOV_ALIS, DOV_SATIS, EFF_ALIS, EFF_SATIS) VALUES "
          "(1, '2026-03-01', 30, 30, 30, 30)");
  const int debit = Movement(750, 0, "2026-03-10");
  company.Update("TBLCAHAR", {{"DOVIZ_TURU", 1}, {"DOVIZ_TUTAR", 25}},
                 QString("INC_KEY_NUMBER = %1").arg(debit));
  const int credit = Movement(0, 600, "2026-03-11");
  TCOzelFormEx form({.modul = kAccounts, .program = 14, .text_modul = kAccounts});
  ScreenDriver screen(form);
  ASSERT_TRUE(screen.Fill("CariKod_Edit1", "C002"));
  screen.Click("btnIleri");
  form.ToggleRow(true, 0);
  form.ToggleRow(false, 0);
  // The credit of 600 is worth 600 / 30 = 20 in the debit's currency, less than the debit's 25. So
  // the debit is cut to 20 and the credit is used in full.
  EXPECT_EQ(screen.Number("BorcBakiye"), 20);
  EXPECT_EQ(screen.Number("AlacakBakiye"), 600);
  screen.Click("KaydetBtn");
  // Each side is stored in its own currency with its own rate, and the two agree: 20 x 30 = 600 x
  // 1.
  EXPECT_THAT(company.Rows("SELECT BORCNO, ALACAKNO, TUTAR, TUTAR_ALACAK, KURBORC, KURALACAK FROM OZELHESAP"),
              ElementsAre(QString("%1|%2|20|600|30|1").arg(debit).arg(credit)));
  screen.Close();
}

TEST_F(SpecialClosing, FindsACreditThatCoversADebitByFifo) {
  const int debit = Movement(100, 0, "2026-03-10");
  // This credit comes first but cannot cover the debit of 100 alone, so FIFO has to pass over it
  // and take the one of 120.
  Movement(0, 60, "2026-03-11");
  const int covering = Movement(0, 120, "2026-03-12");
  TCOzelFormEx form({.modul = kAccounts, .program = 14, .text_modul = kAccounts});
  ScreenDriver screen(form);
  ASSERT_TRUE(screen.Fill("CariKod_Edit1", "C002"));
  screen.Click("btnIleri");
  form.ToggleRow(true, 0);
  screen.Click("btnFIFO");
  EXPECT_EQ(screen.Text("AlacakNo"), QString::number(covering));
  screen.Click("KaydetBtn");
  // Only the debit's 100 is matched, which leaves 20 of the covering credit open.
  EXPECT_THAT(Matches(), ElementsAre(QString("%1|%2|100|100").arg(debit).arg(covering)));
  screen.Close();
}

// FIFO takes the counterparts in the order the user sorted the grid into.
TEST_F(SpecialClosing, FifoFollowsTheCreditGridAsItIsSorted) {
  const int debit = Movement(100, 0, "2026-03-10");
  Movement(0, 120, "2026-03-11");
  const int later = Movement(0, 150, "2026-03-12");
  TCOzelFormEx form({.modul = kAccounts, .program = 14, .text_modul = kAccounts});
  ScreenDriver screen(form);
  ASSERT_TRUE(screen.Fill("CariKod_Edit1", "C002"));
  screen.Click("btnIleri");
  // Either credit would cover the debit of 100, so the choice depends on the sorting alone. It has
  // to be done before btnFIFO is clicked.
  screen.Get<TClosingGrid>("cx_Alacak_Grid").SortBy({{.column = 1, .descending = true}});
  form.ToggleRow(true, 0);
  screen.Click("btnFIFO");
  EXPECT_EQ(screen.Text("AlacakNo"), QString::number(later));
  screen.Click("KaydetBtn");
  EXPECT_THAT(Matches(), ElementsAre(QString("%1|%2|100|100").arg(debit).arg(later)));
  screen.Close();
}

// Coming back to the form keeps the kind of date the clerk chose for the filter.
TEST_F(SpecialClosing, ComingBackToTheFormKeepsTheChosenKindOfDate) {
  TCOzelFormEx form({.modul = kAccounts, .program = 14, .text_modul = kAccounts});
  ScreenDriver screen(form);
  // The text chosen here is the item at index 1, which is what must still be selected at the end.
  ASSERT_TRUE(
      screen.Fill({{"CariKod_Edit1", "C002"}, {"VadeKayit_Tar", GetModulMessageText(353, kAccounts)}}));
  TForm other;
  other.Show();
  other.ActivateForm();
  // Another program number is put in the session while the form is in the background. Activating
  // the form must set it back to 14 without resetting the choice made on its page.
  Session().SetKavrel_Program(3);
  form.ActivateForm();
  EXPECT_EQ(Session().Kavrel_Program, 14);
  EXPECT_EQ(screen.Get<TKavComboBox>("VadeKayit_Tar").ItemIndex(), 1);
  other.Close();
  screen.Close();
}

TEST_F(SpecialClosing, AManualPairThatIsRefusedKeepsTheChosenRows) {
  Movement(100, 0, "2026-03-10");
  const int credit = Movement(0, 60, "2026-03-11");
  TCOzelFormEx form({.modul = kAccounts, .program = 14, .text_modul = kAccounts});
  ScreenDriver screen(form);
  ASSERT_TRUE(screen.Fill("CariKod_Edit1", "C002"));
  screen.Click("btnIleri");
  form.ToggleRow(true, 0);
  form.ToggleRow(false, 0);
  // The debit is cut to 50 while the credit still stands at 60, so the two sides of the pair no
  // longer agree.
  ASSERT_TRUE(screen.Fill("BorcBakiye", "50"));
  screen.Click("KaydetBtn");
  EXPECT_THAT(messages, Showed(kAccounts, 644));
  EXPECT_EQ(company.Count("OZELHESAP"), 0);
  // After the refusal the clerk can correct the amount and save again, because the chosen rows and
  // the typed 50 are kept.
  EXPECT_TRUE(form.DebitRows().at(0).Secim);
  EXPECT_EQ(screen.Text("AlacakNo"), QString::number(credit));
  EXPECT_EQ(screen.Number("BorcBakiye"), 50);
  screen.Close();
}

using SpecialClosingOnTheDemo = DemoTest;

TEST_F(SpecialClosingOnTheDemo, ListsTheOpenAndClosedMovementsOfAnAccount) {
  TCOzelFormEx form({.modul = kAccounts, .program = 14, .text_modul = kAccounts});
  ScreenDriver screen(form);
  ASSERT_TRUE(screen.Fill({{"CariKod_Edit1", "120-002"}, {"CokKapat", true}}));
  EXPECT_EQ(screen.Text("CariIsim_Edit1"), "Çınaraltı Şarküteri");
  screen.Screenshot("special_closing_account");
  screen.Click("btnIleri");
  EXPECT_EQ(form.DebitRows().size(), 3u);
  // Two payments and a return of goods.
  EXPECT_EQ(form.CreditRows().size(), 3u);
  // A debit that is already closed is listed too, with nothing remaining. The row toggled below is
  // therefore the second, which has an open amount.
  EXPECT_EQ(form.DebitRows().at(0).Bakiye, 0);
  EXPECT_EQ(form.DebitRows().at(1).Bakiye, 2439.76);
  form.ToggleRow(true, 1);
  form.ToggleRow(false, 1);
  screen.Screenshot("special_closing");
  screen.Close();
}

}  // namespace
