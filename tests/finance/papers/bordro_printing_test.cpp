/*
 * Runs the bordro listing and the print form of a just completed bordro, and checks the finished
 * report. The fixture holds two entry bordros: A00000000000007 with cheques of 1,000 and 3,000,
 * and A00000000000008 with one of 2,000. A test changes parameters or papers first, then opens the
 * form, fills it, and compares the report's rows as cell texts joined by a bar. Other tests follow
 * the special print to the design library, check the spelling of amounts, and list the demo
 * company's bordros.
 */
#include "finance/papers/bordro_printing.h"

#include <QApplication>
#include <QElapsedTimer>

#include "controls/shared/amount_words.h"
#include "core/baselib/messages.h"
#include "core/modules/module_object.h"
#include "core/session/session.h"
#include "finance/papers/bordro_print_form.h"
#include "reporting/book/cell_store.h"
#include "reporting/output/report_form.h"
#include "suite/siblings/paper_designs.h"
#include "tests/support/book_rows.h"
#include "tests/support/company_test.h"
#include "tests/support/reports.h"
#include "tests/support/screen_driver.h"

namespace {

using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// The module number selects the papers as well as the wording: the listing reads TBLMCEK under 9
// and TBLMSEN under 7.
constexpr int kCheques = 9;
constexpr int kNotes = 7;
constexpr int kListing = 35;

class BordroPrinting : public CompanyTest {
 protected:
  BordroPrinting() {
    company
        .Account("120.001", {{"CARI_ISIM", "Güneş Market"},
                             {"CARI_ADRES", "Moda Cad. 5"},
                             {"CARI_IL", "İstanbul"},
                             {"CARI_ILCE", "Kadıköy"},
                             {"VERGI_DAIRESI", "Kadıköy"},
                             {"VERGI_NUMARASI", "1234567890"}})
        .Account("120.002", {{"CARI_ISIM", "Deniz Toptan"}})
        .Set("TBLMCEKPAR", {{"SC_ALBOR_GCIK", "E"}});
    // The due dates lie 30 and 50 days after the common entry date of 2027-01-01, which gives the
    // average term checked below round numbers.
    Paper("A00000000000001", "A00000000000007", "120.001", "2027-01-31", 1000);
    Paper("A00000000000002", "A00000000000007", "120.001", "2027-02-20", 3000);
    // The rate difference of 50 counts only when the form asks for it: the amount is then 2,050,
    // otherwise 2,000.
    Paper("A00000000000003", "A00000000000008", "120.002", "2027-03-02", 2000, {{"KURFARKI", 50}});
  }

  // Enters one received cheque. Cells in more are appended to the common ones, for columns these
  // don't set.
  void Paper(const QString& number, const QString& bordro, const QString& account, const QString& due,
             double amount, const Cells& more = {}) {
    Cells cells{{"SUBE_KODU", 1},
                {"SC_NO", number},
                {"SC_ALB_NO", bordro},
                {"SC_VERENK", account},
                {"SC_GIRTRH", "2027-01-01"},
                {"VADETRH", due},
                {"SC_ABORCLU", "Ayşe Yılmaz"},
                {"YERI", "Akbank"},
                {"C_NUMARA", "0123"},
                {"CEKSERI", "AK1"},
                {"TUTAR", amount},
                {"YEDEK10", "01.01.2027"}};
    cells.insert(cells.end(), more.begin(), more.end());
    company.Insert("TBLMCEK", cells);
  }

  static QString T(int number) { return GetModulMessageText(number, kCheques); }

  // Opens a new form on every call, so a test can change the tables between two listings and see
  // the effect in the second.
  std::vector<std::string> List(const std::vector<ScreenDriver::Entry>& entries = {}) {
    std::vector<ScreenDriver::Entry> all{{"EkranYazici", 0}};
    all.insert(all.end(), entries.begin(), entries.end());
    return ReportRows(Open(kCheques, kListing), all);
  }
};

TEST_F(BordroPrinting, AListingPrintsABlockForEachBordroWithItsOwnTotals) {
  company.Execute("DELETE FROM TBLCASABITEK WHERE CARI_KOD = '120.001'");  // the giver still names itself
  TRaporForm& report = FinishedReport(Open(kCheques, kListing), {{"EkranYazici", 0}, {"cbKurFDahil", true}});
  const std::vector<std::string> rows = BookRows(*report.RaporBook);
  int breaks = 0;
  // Looks one row past the last, so a needless break after the final block would be counted too.
  // Two bordros need exactly one break between them.
  for (int row = 1; row <= report.RaporBook->LastRow() + 1; ++row)
    breaks += report.RaporBook->IsRowPageBreak(row);
  EXPECT_EQ(breaks, 1);
  const auto row = [](const QString& text) { return text.toStdString(); };
  EXPECT_THAT(rows, Contains(row(T(783) + " : 120.001")));
  EXPECT_THAT(rows, Contains(row(T(784) + " : Güneş Market")));
  EXPECT_THAT(rows, Contains(row("İl/" + GetModulMessageText(1366, 255) + " : İstanbul/Kadıköy")));
  EXPECT_THAT(rows, Contains(row(T(786) + " : Kadıköy 1234567890 ")));
  EXPECT_THAT(rows, Contains(row(T(787) + " : A00000000000007")));
  EXPECT_THAT(rows,
              Contains("A00000000000001|31.01.2027|Güneş Market|Ayşe Yılmaz|Akbank|0123|AK1|1000|0|0|0"));
  // Contains compares whole rows, so this is the total line alone: seven empty cells, then 1,000 +
  // 3,000 in the amount column.
  EXPECT_THAT(rows, Contains("|||||||4000|||0"));
  EXPECT_THAT(rows, Contains(row(T(792).trimmed() + T(793) + " 2" + T(796))));
  // 1,000 for 30 days and 3,000 for 50.
  EXPECT_THAT(rows, Contains(row(T(692) + "  45")));
  // The average term is weighted by amount: (1,000 x 30 + 3,000 x 50) / 4,000 = 45 days, and 45
  // days after 1 January is 15 February.
  EXPECT_THAT(rows, Contains(row(T(693) + "  15.02.2027")));
  EXPECT_THAT(rows, Contains(row(T(797) + " " + YaziIleParaBirimli(4000))));
  // The second bordro, with the rate difference in its amount.
  EXPECT_THAT(rows, Contains(row(T(784) + " : Deniz Toptan")));
  // 2,000 + 50, with nothing carried over from the first bordro's 4,000; the paper count below
  // likewise starts again at 1.
  EXPECT_THAT(rows, Contains("|||||||2050|||0"));
  EXPECT_THAT(rows, Contains(row(T(792).trimmed() + T(793) + " 1" + T(796))));
}

TEST_F(BordroPrinting, LocalMoneyOnlyAndTheRangeLeaveTheirColumnsAndBordrosOut) {
  // SADECE_TL drops the columns after the amount, and BORD_SAT lets the description lines print.
  company.Set("TBLMCEKPAR", {{"SADECE_TL", "E"}, {"BORD_SAT", "E"}});
  const std::vector<std::string> rows = List({{"bordrono__1", "A00000000000008"}, {"aciklama2", "İkinci"}});
  // Eight cells instead of eleven: the row ends at the amount, which is 2,000 because the rate
  // difference was not asked for.
  EXPECT_THAT(rows, Contains("A00000000000003|02.03.2027|Deniz Toptan|Ayşe Yılmaz|Akbank|0123|AK1|2000"));
  EXPECT_THAT(rows, Not(Contains(HasSubstr("A00000000000001"))));
  EXPECT_THAT(rows, Contains("İkinci"));
  EXPECT_THAT(rows, Contains(HasSubstr("Evrak No|Vade Tarihi")));
  EXPECT_THAT(rows, Not(Contains(HasSubstr(T(561).toStdString()))));
}

TEST_F(BordroPrinting, AnExitBordroToABankNamesItsLedgerOrBankAccount) {
  // The update has no condition, so all three cheques leave in one exit bordro although they came
  // in by two. That is why the block below counts 3 papers.
  company.Insert("TBLMUPLAN", {{"HESAP_KODU", "101.02"}, {"HS_ADI", "Tahsile Verilen Çekler"}, {"AGM", "M"}})
      .Update("TBLMCEK", {{"SC_VERB_NO", "A00000000000002"},
                          {"SC_VERILENK", "101.02"},
                          {"SC_YERI", "T"},
                          {"SC_CIKTRH", "2027-01-10"}});
  std::vector<std::string> rows = List({{"BordrotipCB", 3}});
  EXPECT_THAT(rows, Contains((T(784) + " : Tahsile Verilen Çekler").toStdString()));
  EXPECT_THAT(rows, Contains((T(811) + " : 10.01.2027").toStdString()));
  EXPECT_THAT(rows, Contains(HasSubstr(T(794).toStdString() + " 3")));

  // Given on by the current account's side, the receiver is a current account.
  company.Set("TBLMCEKPAR", {{"SC_TAHTEMC_CARIDEN", "E"}}).Update("TBLMCEK", {{"SC_VERILENK", "120.002"}});
  rows = List({{"BordrotipCB", 3}});
  EXPECT_THAT(rows, Contains((T(784) + " : Deniz Toptan").toStdString()));

  // With bank integration a paper at the bank names the bank account, one of this branch or of all.
  company.Update("TBLPARAM", {{"YEDEK20", "E"}})
      .Insert("TBLBNKHESSABIT", {{"KAVHESKODU", "TAHSIL-2"}, {"ACIKLAMA", "Öbür Şube"}, {"SUBE_KODU", 2}})
      .Insert("TBLBNKHESSABIT", {{"KAVHESKODU", "TAHSIL"}, {"ACIKLAMA", "Akbank Tahsil"}, {"SUBE_KODU", -1}})
      .Update("TBLMCEK", {{"SC_VERILENK", "TAHSIL-2"}});
  // The parameter row was changed after the company was set up, so the session's parameters are
  // filled again before the listing relies on them.
  GV().ParamDoldur();
  rows = List({{"BordrotipCB", 3}});
  // A whole-row match: the label stands with no name after it, because TAHSIL-2 belongs to branch
  // 2 and the papers to branch 1.
  EXPECT_THAT(rows, Contains((T(784) + " : ").toStdString()));
  // TAHSIL is entered under branch -1, which stands for all branches, so its name is found from
  // branch 1.
  company.Update("TBLMCEK", {{"SC_VERILENK", "TAHSIL"}});
  rows = List({{"BordrotipCB", 3}});
  EXPECT_THAT(rows, Contains((T(784) + " : Akbank Tahsil").toStdString()));
}

TEST_F(BordroPrinting, InLandscapeAnEndorsedChequeNamesItsDrawer) {
  company.Update("TBLMCEK", {{"SC_VERB_NO", "A00000000000002"},
                             {"SC_VERILENK", "120.002"},
                             {"SC_YERI", "C"},
                             {"AS_C", "C"},
                             {"SC_CIKTRH", "2027-01-10"}});
  const std::vector<std::string> rows = List({{"BordrotipCB", 3}, {"LandScape", 1}});
  EXPECT_THAT(rows, Contains(HasSubstr((T(561) + "|" + T(1055)).toStdString())));
  // Landscape adds a twelfth cell to the row, here holding the name of the account the cheque was
  // received from.
  EXPECT_THAT(rows, Contains("A00000000000001|31.01.2027|Güneş Market|Ayşe Yılmaz|Akbank|0123|AK1|1000|0|0|0|"
                             "Güneş Market"));
}

TEST_F(BordroPrinting, AFractionIsSpelledAfterItsOwnWord) {
  // The whole part and the two decimals are spelled separately, 1250 and 50, with the separating
  // word between them and a space at the end. A whole amount gets neither the word nor the
  // trailing space.
  EXPECT_EQ(TutarYaziyla(1250.50, 2), YaziIleTurkce(false, 0, 1250) + GetModulMessageText(4451, 255) +
                                          YaziIleTurkce(false, 0, 50) + " ");
  EXPECT_EQ(TutarYaziyla(1250, 2), YaziIleTurkce(false, 0, 1250));
}

TEST_F(BordroPrinting, TheSpecialPrintOfAListingGoesToTheDesignLibrary) {
  PaperDesignCalls().clear();
  auto listing = Open(kCheques, kListing);
  EXPECT_EQ(listing.Text("BordrotipCB"), "Alındı Bordrosu");
  EXPECT_EQ(listing.Text("Baslik"), T(782));
  // The title follows the chosen direction at once, 782 for an entry and 810 for an exit. The
  // choice then goes back to 2, as the print below expects an entry.
  listing.Fill("BordrotipCB", 3);
  EXPECT_EQ(listing.Text("Baslik"), T(810));
  listing.Fill("BordrotipCB", 2);
  listing.Fill({{"OzelBasimCB", true},
                {"bordrono__1", "A00000000000007"},
                {"bordrono__2", "A00000000000008"},
                {"tarih__1", "01.01.2027"}});
  EXPECT_FALSE(listing.IsEnabled("aciklama1"));
  listing.Click("RaporBtn1");
  // The whole range goes over in a single call, not one per bordro, with the same 16 and 1 that
  // stand for an entry in a single print. The open end of the date range is recorded as a dash.
  EXPECT_THAT(PaperDesignCalls(),
              ElementsAre("TopluBordroBasim 16 MCEK 1 A00000000000007 A00000000000008 01.01.2027 -"));
}

TEST_F(BordroPrinting, TheListingTakesDescriptionsOnlyWhenTheKindPrintsThem) {
  // The parameters are read when a form opens, so the form is opened again after the row is
  // deleted.
  company.Set("TBLMCEKPAR", {{"BORD_SAT", "E"}});
  EXPECT_TRUE(Open(kCheques, kListing).IsEnabled("aciklama1"));
  company.Execute("DELETE FROM TBLMCEKPAR");
  EXPECT_FALSE(Open(kCheques, kListing).IsEnabled("aciklama1")) << "a kind without parameters prints none";
}

TEST_F(BordroPrinting, AJustCompletedBordroPrintsAtOnce) {
  // Must come before the form is opened: the call below names the table and the direction but not
  // the module.
  Session().SetKavrel_Modul(kCheques);
  // The form deletes itself once the report takes over. The guarded pointer turns null at that
  // moment, which is what the wait after the click looks for.
  const QPointer<Tbordro_form> form = &BordroBasimFormuAc("A00000000000008", "MCEK", 2, kPrintWithTexts);
  ScreenDriver screen(*form);
  // The bordro is already known, so the range fields are hidden; the descriptions stay open, the
  // first one prefilled with text 719.
  EXPECT_FALSE(screen.IsVisible("bordrono__1"));
  EXPECT_TRUE(screen.IsEnabled("aciklama1"));
  EXPECT_EQ(screen.Text("aciklama1"), T(719));
  EXPECT_EQ(screen.Text("Baslik"), T(782));
  screen.Fill({{"EkranYazici", 0}, {"aciklama2", "İkinci"}});
  screen.Click("RaporBtn1");
  // The print form has made way for the report.
  screen.WaitUntil([&] { return !form; });
  // Nothing hands the report back to the caller, so it is looked up among the application's open
  // windows.
  TRaporForm* report = nullptr;
  for (QWidget* window : QApplication::topLevelWidgets())
    if (auto* found = dynamic_cast<TRaporForm*>(window)) report = found;
  ASSERT_TRUE(report);
  const QPointer<TRaporForm> watched(report);
  // Being marked finished is not enough: the report's thread must be gone too, since the book it
  // fills is read next.
  screen.WaitUntil([&] { return !watched || (watched->Bitti && !RaporThreadBul(watched)); });
  EXPECT_THAT(BookRows(*report->RaporBook), Contains(HasSubstr("A00000000000003")));
  EXPECT_THAT(BookRows(*report->RaporBook), Not(Contains(HasSubstr("A00000000000001"))));
  // Printing also stores the typed description under the bordro's number.
  EXPECT_EQ(company.Value("SELECT ACIKLAMA2 FROM TBLBORDROMAS WHERE BORDRONO = 'A00000000000008'"), "İkinci");
  // The run is restricted to the bordro, for whatever reads its restrictions.
  ASSERT_EQ(report->Data.quick_restrictions.size(), 1);
  const RestrictionEntry& bordro = report->Data.quick_restrictions.front();
  // Only the end of the name is compared, as the column may carry a table prefix.
  EXPECT_TRUE(report->Data.Field(bordro.field).column.endsWith("SC_ALB_NO", Qt::CaseInsensitive));
  EXPECT_EQ(bordro.kind, RestrictionKind::kEqual);
  // The value is kept as a quoted SQL literal, quotes included.
  EXPECT_EQ(bordro.value, "'A00000000000008'");
}

TEST_F(BordroPrinting, NotesHaveTheirOwnTable) {
  company.Insert("TBLMSEN", {{"SUBE_KODU", 1},
                             {"SC_NO", "S00000000000001"},
                             {"SC_ALB_NO", "S00000000000004"},
                             {"SC_VERENK", "120.002"},
                             {"SC_GIRTRH", "2027-01-01"},
                             {"VADETRH", "2027-01-31"},
                             {"SC_ABORCLU", "Ali Kaya"},
                             {"YERI", "Ankara"},
                             {"TUTAR", 500}});
  TRaporForm& report = FinishedReport(Open(kNotes, kListing), {{"EkranYazici", 0}});
  const std::vector<std::string> rows = BookRows(*report.RaporBook);
  // Nine cells against a cheque's eleven: notes have no cheque number or series, so the amount
  // moves up to the sixth cell.
  EXPECT_THAT(rows, Contains("S00000000000001|31.01.2027|Deniz Toptan|Ali Kaya|Ankara|500|0|0|0"));
  EXPECT_THAT(rows, Contains(HasSubstr(GetModulMessageText(797, kNotes).toStdString())));
  // Notes too get columns as wide as their texts, with two characters to spare.
  IRaporBook& book = *report.RaporBook;
  // Zero means not found, as columns count from 1. Both loops stop at the first cell holding the
  // name, and column 1 is left out of the search.
  int drawer = 0;
  for (int row = 1; row <= book.LastRow() && drawer == 0; ++row)
    for (int col = 2; col <= book.LastCol() && drawer == 0; ++col)
      if (book.FormattedTextRC(row, col).contains("Deniz Toptan")) drawer = col;
  ASSERT_GT(drawer, 0);
  // "Deniz Toptan" has 12 characters, so the column must be at least 14 characters wide.
  EXPECT_GE(book.ColWidth(drawer), (QString("Deniz Toptan").size() + 2) * BookColumn::kUnitsPerCharacter);
}

}  // namespace

namespace {

using BordroListing = DemoTest;

// Works on the demo company's own papers instead of the fixture above, listing entries, exits and
// notes in turn.
TEST_F(BordroListing, ListsTheDemoBordros) {
  auto listing = Open(kCheques, kListing);
  listing.Screenshot("bordro_listing_form");
  TRaporForm& report = FinishedReport(listing, {{"EkranYazici", 0}});
  QElapsedTimer shown;
  shown.start();
  // Keeps the event loop running for more than 800 milliseconds, so that the report window is
  // painted before its picture is taken.
  ScreenDriver(report).WaitUntil([&] { return shown.elapsed() > 800; });
  ScreenDriver(report).Screenshot("bordro_listing");
  EXPECT_GE(report.RaporBook->ColWidth(8), 10 * 256);  // the amounts show in full
  const std::vector<std::string> cheques = BookRows(*report.RaporBook);
  EXPECT_THAT(cheques, Contains(HasSubstr("A00000000000001|")));
  EXPECT_THAT(cheques, Contains(HasSubstr("A00000000000004|")));
  EXPECT_THAT(
      cheques,
      Contains((GetModulMessageText(784, kCheques) + " : Güneş Market Gıda Ltd. Şti.").toStdString()));
  // The same label, text 784, names the giver on an entry and the receiver on an exit, so another
  // account is expected here.
  const std::vector<std::string> given =
      ReportRows(Open(kCheques, kListing), {{"EkranYazici", 0}, {"BordrotipCB", 3}});
  EXPECT_THAT(given,
              Contains((GetModulMessageText(784, kCheques) + " : Bereket Bakliyat San. A.Ş.").toStdString()));
  EXPECT_THAT(given, Contains(HasSubstr("A00000000000002|")));
  const std::vector<std::string> notes = ReportRows(Open(kNotes, kListing), {{"EkranYazici", 0}});
  EXPECT_THAT(notes, Contains(HasSubstr("S00000000000002|")));
}

}  // namespace
