/*
 * Checks how user defined columns are added to a finished report book and how the wizard defines
 * them. For each row WriteUserColumns takes a key from the book's cells, runs the definition's
 * SELECT for it and puts the result fields after the row's last cell. The captions object outlives
 * a single call, so the captions are written once even when several books follow. The wizard hands
 * its ColumnDefinition to OnSaveItem, and the tests serialize it there and read it back.
 */
#include <QCheckBox>
#include <QLabel>

#include "controls/grids/grid.h"
#include "controls/grids/list_grid.h"
#include "core/baselib/warning.h"
#include "core/session/session.h"
#include "reporting/book/report_book.h"
#include "reporting/columns/column_writer.h"
#include "reporting/columns/columns_wizard.h"
#include "tests/support/book_rows.h"
#include "tests/support/company_test.h"
#include "tests/support/screen_driver.h"
#include "tests/support/sql_log.h"

namespace {

using testing::ElementsAre;

constexpr int kAnyProgram = 18;
// #Anahtar1 stands for the column with the row's first key. With the outer join, a key that has no
// account gives empty fields and not an error.
constexpr char kNames[] =
    "select B.CARI_ISIM, B.CARI_KOD FROM TBLANAHTARSAHALAR A\n"
    "LEFT OUTER JOIN TBLCASABIT B ON (B.CARI_KOD=A.#Anahtar1)";

class UserColumns : public CompanyTest {
 protected:
  // The quote in C'2 would end an SQL text if the key were pasted into the query as it is.
  UserColumns() { company.Account("C1", {{"CARI_ISIM", "Işık"}}).Account("C'2", {{"CARI_ISIM", "Şahin"}}); }

  // The lists count from 0 and the book's cells from 1. Short rows leave their remaining cells
  // unset, which matters because values go after a row's last cell.
  static std::unique_ptr<IRaporBook> Book(const std::vector<QStringList>& rows) {
    auto book = CreateRaporBook(nullptr, false);
    for (int row = 0; row < std::ssize(rows); ++row)
      for (int col = 0; col < rows[row].size(); ++col) book->SetTextRC(row + 1, col + 1, rows[row][col]);
    return book;
  }
};

}  // namespace

TEST_F(UserColumns, GoBesideEveryRowUnderTheirCaptions) {
  const auto book = Book({{"Cari", "Tutar"}, {"C1", "5"}, {"C9", "6"}, {"C'2", "7"}});
  // The key comes from column 1. The colour 0000FF is written as red, green, blue, while the book
  // keeps red in the lowest byte, so the same blue reads 0xFF0000 there.
  const ColumnDefinition columns{kNames, {{1}}, {{"CARI_ISIM", "İsim", "0000FF"}, {"CARI_KOD", "Kod"}}};
  UserColumnCaptions captions;
  WriteUserColumns(*book, columns, captions);

  // C9 has no account, so its row gets nothing. The row that holds the captions finds no account
  // either and takes the captions instead.
  EXPECT_THAT(BookRows(*book), ElementsAre("Cari|Tutar|İsim|Kod", "C1|5|Işık|C1", "C9|6", "C'2|7|Şahin|C'2"));
  EXPECT_EQ(book->FontRC(2, 3).color, 0xFF0000);
  // The keys pass through this table while the query runs, and none may stay behind.
  EXPECT_EQ(company.Count("TBLANAHTARSAHALAR"), 0);

  // The captions are written once for the definition; a value goes after the row's last cell.
  const auto again = Book({{"Cari", "Tutar", "X", "Y"}, {"C1", "5"}});
  // Since the captions were written to the first book, row 1 stays as it is here. C1's row ends at
  // column 2, so its name goes to column 3 although the caption row is wider.
  WriteUserColumns(*again, columns, captions);
  EXPECT_THAT(BookRows(*again), ElementsAre("Cari|Tutar|X|Y", "C1|5|Işık|C1"));
}

// An empty value still takes its column, so that the values after it stay under their own captions.
TEST_F(UserColumns, KeepTheirColumnsPastAnEmptyValue) {
  company.Account("C3", {{"CARI_ISIM", ""}});
  const auto book = Book({{"Cari", "Tutar"}, {"C1", "5"}, {"C3", "6"}});
  UserColumnCaptions captions;
  WriteUserColumns(*book, {kNames, {{1}}, {{"CARI_ISIM", "İsim"}, {"CARI_KOD", "Kod"}}}, captions);

  EXPECT_THAT(BookRows(*book), ElementsAre("Cari|Tutar|İsim|Kod", "C1|5|Işık|C1", "C3|6||C3"));
}

TEST_F(UserColumns, FollowTheirRulesWithAKeyFromARowAbove) {
  const auto book =
      Book({{"CARİ:", "C1"}, {"Tarih"}, {"1.1"}, {"Cari:", "C'2"}, {"Tarih"}, {"2.2"}, {"Toplam"}});
  UserColumnCaptions captions;
  // The key rule searches column 1 upwards for "cari:" and returns column 2 of the row it finds,
  // so 1.1 gets C1 and 2.2 gets the nearer C'2. The match ignores case in the Turkish way, as
  // "CARİ:" shows. The caption goes to rows whose first cell equals "tarih" and values to rows
  // whose first cell contains a dot, so "Toplam" gets neither.
  WriteUserColumns(*book,
                   {kNames,
                    {{1, vUpForward, rEqual, "cari:", 2}},
                    {{.FieldName = "CARI_ISIM",
                      .Caption = "İsim",
                      .Rule = true,
                      .Bold = true,
                      .CaptionRule = {1, rEqual, "tarih"},
                      .DataRule = {1, rLike, "."}}}},
                   captions);

  EXPECT_THAT(BookRows(*book), ElementsAre("CARİ:|C1", "Tarih|İsim", "1.1|Işık", "Cari:|C'2", "Tarih|İsim",
                                           "2.2|Şahin", "Toplam"));
  EXPECT_TRUE(book->FontRC(3, 2).bold);
}

// Anything but one SELECT is refused; a query that the database cannot open writes nothing and says nothing.
TEST_F(UserColumns, RunOnlyOneSelectAndWriteNothingWhenItFails) {
  // It names what the company lacks on purpose.
  const ToySchema toy;
  const auto book = Book({{"Cari"}, {"C1"}});
  UserColumnCaptions captions;
  // In turn: no SELECT at all, a second statement after the SELECT, a SELECT that creates a table,
  // and one that does not return the field X.
  for (const char* query :
       {"DELETE FROM TBLCASABIT", "SELECT 1 X FROM TBLANAHTARSAHALAR A DELETE FROM TBLCASABIT",
        "SELECT 1 X INTO T FROM TBLANAHTARSAHALAR A", "SELECT 1 Y FROM TBLANAHTARSAHALAR A"})
    EXPECT_THROW(WriteUserColumns(*book, {query, {{1}}, {{"X", "X"}}}, captions), Exception) << query;
  EXPECT_NO_THROW(
      WriteUserColumns(*book, {"SELECT X FROM TBLANAHTARSAHALAR A", {{1}}, {{"X", "X"}}}, captions));

  EXPECT_THAT(BookRows(*book), ElementsAre("Cari", "C1"));
  // Both of the fixture's accounts are still there, so neither DELETE ran.
  EXPECT_EQ(company.Count("TBLCASABIT"), 2);
  EXPECT_EQ(company.Count("TBLANAHTARSAHALAR"), 0);
}

TEST_F(UserColumns, AreDefinedInTheWizardAndStoredAsAscii) {
  Open(kAnyProgram);  // the record keys belong to the module
  TfrmRaporUserDefinedColumnsWizard wizard({});
  QString stored;
  wizard.OnSaveItem = [&](const ColumnDefinition& columns) { stored = columns.Serialize(true); };
  // Both dialog handlers must be in place before ShowModal, which returns only when the wizard
  // closes.
  ExpectDialog([&](ScreenDriver& screen) {
    EXPECT_FALSE(screen.IsEnabled("neSearchValue0"));
    for (const char* column : {"C", "AA"}) {
      screen.Fill("cbSorgudaKulKol", column);
      screen.Save();
    }
    // Takes away the key on column C and leaves the one on AA, the 27th column, which the stored
    // definition must show.
    screen.Get<TKavrelCxGrid>("cxGridAnahtar").SelectRow(0);
    screen.Screenshot("report_columns_keys");
    // The answer is set before Delete, because the question comes up while Delete runs.
    messages.Yes();
    screen.Delete();

    screen.Click("btnNext");
    screen.Click("btnBack");
    EXPECT_EQ(screen.Text("MemoSQL"), "#Anahtar1");
    screen.Fill("MemoSQL", "SELECT A.#SATIRNO NO FROM TBLANAHTARSAHALAR A");
    screen.Click("btnNext");
    // The query returns NO but no YOK, so btnNext must name the wrong field and stay on the step
    // until it is corrected.
    screen.Fill({{"edSorguSaha", "YOK"}, {"edColCaption", "Sıra"}});
    screen.Save();
    screen.Click("btnNext");
    EXPECT_THAT(messages, ShowedText("[ YOK ]"));

    screen.Focus("cxGridCol");
    screen.Screenshot("report_columns_fields");
    // Saving over the focused row changes it and adds none, so the definition ends with a single
    // result field.
    screen.Fill("edSorguSaha", "NO");
    screen.Save();
    screen.Click("btnNext");
  });
  // The key names, in a box that the user may enlarge.
  ExpectDialog([](ScreenDriver& box) {
    EXPECT_NE(box.Form<QWidget>().minimumSize(), box.Form<QWidget>().maximumSize());
    auto& keys = box.Get<TGrid>("GrdT");
    // The double click on the first key puts #Anahtar1 into MemoSQL, where the first handler looks
    // for it.
    keys.FocusRecord(0);
    keys.OnDblClick();
  });
  ASSERT_EQ(wizard.ShowModal(), mrOk);

  const ColumnDefinition columns = ColumnDefinition::Deserialize(stored, true);
  EXPECT_THAT(columns.UserDefinedKeyFieldList,
              ElementsAre(TUserDefinedKeyField{.ColumnUsedQuery = 27, .ReturnValueColumn = 0}));
  EXPECT_THAT(columns.ResultFields, ElementsAre(TResultField{"NO", "Sıra"}));
  // The stored text is Base64 over JSON, and the JSON writes ı as an escape, so no letter outside
  // ASCII is left at either level.
  EXPECT_TRUE(QByteArray::fromBase64(stored.toLatin1()).contains(R"("Caption":"S\u0131ra")"));
}

// A report of another module offers the wizard in the same words.
TEST_F(UserColumns, TheWizardSpeaksTheSameWordsInAnyModule) {
  Open(kAnyProgram);
  // Has to come before the wizard is built, so that its texts are made under the other module.
  Session().SetKavrel_Modul(5);
  TfrmRaporUserDefinedColumnsWizard wizard({});
  ExpectDialog([&](ScreenDriver& screen) {
    QStringList texts;
    for (const auto* label : screen.Form<QWidget>().findChildren<QLabel*>()) texts << label->text();
    for (const auto* check : screen.Form<QWidget>().findChildren<QCheckBox*>()) texts << check->text();
    EXPECT_THAT(texts, testing::Contains("Sorguda Kullanılcak Kolon"));
    EXPECT_THAT(texts, testing::Contains("Kalın"));
    for (const QString& text : texts) EXPECT_FALSE(text.startsWith("168")) << text.toStdString();
    screen.Fill("cbSorgudaKulKol", "C");
    screen.Save();
    screen.Click("btnNext");
    screen.Fill("MemoSQL", "SELECT A.#SATIRNO NO FROM TBLANAHTARSAHALAR A");
    screen.Click("btnNext");
    screen.Fill({{"edSorguSaha", "YOK"}, {"edColCaption", "Sıra"}});
    screen.Save();
    screen.Click("btnNext");
    EXPECT_THAT(messages, ShowedText("Tanımlanan sorgu saha adı [ YOK ]"));
    // The refused field keeps the wizard open, so the test closes it; otherwise ShowModal would
    // not return.
    screen.Close();
  });
  wizard.ShowModal();
}
