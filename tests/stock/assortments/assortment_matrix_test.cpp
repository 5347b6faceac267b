/*
 * Tests entry of an assortment in two shapes, a colour-by-size matrix and a grid of whole sets per
 * colour, both as plain objects and through the combination form and the movement screen. The
 * fixtures write one stock, its features and assortment A01 to the test company; the tests then
 * load from those rows or open a form on them. Quantities run from the pack, through a number of
 * sets, into cells, and come out as combination lines or stored balances. A dialog's handler goes
 * to ExpectDialog before the call that opens the dialog, because it must be waiting when the form
 * appears.
 */
#include "stock/assortments/assortment_matrix.h"

#include <QScopedValueRollback>

#include "combination_entry/assortment_sets.h"
#include "combination_entry/combination_form.h"
#include "controls/dialogs/error_list.h"
#include "controls/grids/list_grid.h"
#include "core/session/session.h"
#include "tests/support/company_test.h"
#include "tests/support/movements.h"
#include "tests/support/screen_driver.h"
#include "tests/support/stock_cards.h"
#include "tests/support/variants.h"
#include "trade/documents/stored_document_operations.h"
#include "trade/engine/document.h"

namespace {

using testing::ElementsAre;

// A black pack holds S 2, M 3 and L 1 of the sizes, each cell with its shared code; white has no pack.
class AssortmentEntry : public CompanyTest {
 protected:
  // The rows are tied together by codes alone: TBLASORTIMAS names RENK in BOZKOD and BEDEN in
  // AOZKOD, and the cells name the same two features, so a code changed in one place has to change
  // in the others. BEDEN is passed to AddProfile a second time as the stock's column feature,
  // whose values run across the matrix.
  AssortmentEntry() {
    TurnOnVariants(company);
    AddFeature(company, "RENK", {"SIYAH", "BEYAZ"});
    AddFeature(company, "BEDEN", {"S", "M", "L"});
    AddStock(company, "AYK-01");
    AddProfile(company, "AYK-01", {"RENK", "BEDEN"}, "BEDEN");
    company.Insert("TBLASORTIMAS",
                   {{"ASORTIKOD", "A01"}, {"ASORTIACIK", "Paket"}, {"BOZKOD", "RENK"}, {"AOZKOD", "BEDEN"}});
    const std::vector<std::pair<const char*, double>> cells{{"S", 2}, {"M", 3}, {"L", 1}};
    // MIKTAR is the quantity in one set, so a set of black is 2 + 3 + 1 = 6 pieces, the figure
    // behind the row totals below. The cell codes come out as KS, KM and KL.
    for (const auto& [size, quantity] : cells)
      company.Insert("TBLASORTITRA", {{"AKOD", "A01"},
                                      {"ANAOZKOD", "RENK"},
                                      {"ANADEGERKOD", "SIYAH"},
                                      {"ASORTIOZKOD", "BEDEN"},
                                      {"ASORTIDEGERKOD", size},
                                      {"MIKTAR", quantity},
                                      {"YAPKOD", QString("K") + size}});
  }

  // Callback for Load and Lines that answers 0 whatever it is asked, so the quantities checked
  // come from the stored pack and the test's own calls.
  static double NoInput(int, const QString&) { return 0; }

  // Uses EXPECT_TRUE because the fatal ASSERT macros need a function returning void. After a
  // failed load the matrix is still returned, and the test goes on with the failure recorded.
  AssortmentMatrix Loaded() {
    AssortmentMatrix matrix;
    EXPECT_TRUE(matrix.Load("AYK-01", "A01", true, "1", false, NoInput));
    return matrix;
  }

  // Finds a row by its first value, the colour, so that the tests don't depend on the order in
  // which Load lays the rows. A colour without a row gives -1, which must not be used as an index.
  static int RowOf(const AssortmentMatrix& matrix, const QString& value) {
    for (int row = 0; row < int(matrix.Rows().size()); ++row)
      if (matrix.Rows()[row].values.front() == value) return row;
    return -1;
  }
};

// A row total is accepted when it makes whole sets of 6: 18 gives 3 sets, while 16 is 2 short of
// 18 and is refused with the row left at 18. Setting the set count directly to 2 multiplies the
// pack's 2, 3 and 1 into 4, 6 and 2.
TEST_F(AssortmentEntry, KeepsThePacksProportionsWhenItsTotalChanges) {
  AssortmentMatrix matrix = Loaded();
  ASSERT_EQ(matrix.Columns().size(), 3u);
  const int black = RowOf(matrix, "SIYAH");
  ASSERT_GE(black, 0);
  EXPECT_EQ(matrix.RowTotal(black), 6);

  QString refusal;
  EXPECT_TRUE(matrix.ApplyRowTotal(black, 18, refusal));
  EXPECT_EQ(matrix.Rows()[black].sets, 3);
  EXPECT_EQ(matrix.GrandTotal(), 18);
  EXPECT_FALSE(matrix.ApplyRowTotal(black, 16, refusal));
  EXPECT_EQ(refusal, "2 tane eksik miktar girdiniz.");
  EXPECT_EQ(matrix.RowTotal(black), 18);

  matrix.ApplyRowSetCount(black, 2);
  std::vector<double> cells = matrix.Rows()[black].cells;
  // Sorted because the order of the columns is no part of what is checked here.
  std::ranges::sort(cells);
  EXPECT_THAT(cells, ElementsAre(2, 4, 6));

  // A row whose pack holds nothing takes no total.
  const int white = RowOf(matrix, "BEYAZ");
  // The same string still holds the message about 16, so the empty check below also proves that
  // ApplyRowTotal clears it. White has no set to divide by, and its refusal comes without a text.
  EXPECT_FALSE(matrix.ApplyRowTotal(white, 12, refusal));
  EXPECT_TRUE(refusal.isEmpty());
  EXPECT_EQ(matrix.RowTotal(white), 0);
}

TEST_F(AssortmentEntry, ReturnsTheCellsOfTheIncludedRows) {
  AssortmentMatrix matrix = Loaded();
  const int black = RowOf(matrix, "SIYAH");
  matrix.ApplyRowSetCount(black, 2);
  // Two sets of black give three lines, and white, which holds nothing, adds none. Sorting by code
  // puts KL first, with 1 x 2 = 2 pieces.
  std::vector<TKombinasyonKalemRec> lines = matrix.Lines(NoInput);
  ASSERT_EQ(lines.size(), 3u);
  std::ranges::sort(lines, {}, &TKombinasyonKalemRec::HazirYapKod);
  EXPECT_EQ(lines[0].HazirYapKod, "KL");
  EXPECT_EQ(lines[0].Miktar, 2);
  ASSERT_EQ(lines[0].Yapilandirmalar.size(), 2u);
  // The row's feature comes first in a line's configuration and the column's second; the sets
  // entry further down puts the size first instead.
  EXPECT_EQ(lines[0].Yapilandirmalar[0].DegerKod, "SIYAH");
  EXPECT_EQ(lines[0].Yapilandirmalar[1].OzKod, "BEDEN");
  EXPECT_EQ(lines[0].Yapilandirmalar[1].DegerKod, "L");

  // Excluding the row takes its quantities out of both the total and the lines, although its set
  // count was 2 just before.
  matrix.ToggleInclude(black);
  EXPECT_EQ(matrix.RowTotal(black), 0);
  EXPECT_TRUE(matrix.Lines(NoInput).empty());
}

}  // namespace

namespace {

// An assortment line is headed by its assortment, not by the stock.
TEST_F(AssortmentEntry, AnAssortmentLineIsHeadedByItsAssortment) {
  company.ProgramParameter("ESNEKYAP", "ASORTI", "E");
  // The handler closes the form with btnIpt, so nothing is taken and the lines stay unread.
  ExpectDialog([](ScreenDriver& entry) {
    EXPECT_EQ(entry.Text("lbUrunKod"), "A01");
    EXPECT_EQ(entry.Text("lbUrunAdi"), "Paket");
    entry.Screenshot("assortment_line_header");
    entry.Click("btnIpt");
  });
  std::vector<TKombinasyonKalemRec> lines;
  ShowCombinationForm({.StokKodu = "AYK-01", .DepoKodu = "1", .IsAsorti = true, .AsortiKodu = "A01"}, lines);
}

// An assortment lays its own feature's values across, though the stock's profile has no column feature.
TEST_F(AssortmentEntry, AnAssortmentLaysItsOwnValuesAcrossWithoutAColumnFeature) {
  company.ProgramParameter("ESNEKYAP", "ASORTI", "E");
  // With no condition this changes the profile rows of the whole company, which here belong to the
  // one stock of the fixture.
  company.Update("TBLESNYAPPROF", {{"C_YEDEK1", "H"}});
  ExpectDialog([](ScreenDriver& entry) {
    EXPECT_EQ(entry.Form().windowTitle(), "Asortili Ürün Girişi");
    auto& grid = entry.Get<TKavrelCxGrid>("ncGiris");
    QStringList titles;
    // A column title can run over more than one line; the part before the first line break is
    // compared. The superset match leaves room for the grid's other columns.
    for (int column = 0; column < grid.ColumnCount(); ++column)
      titles << grid.ColumnAt(column).Title.section('\n', 0, 0);
    EXPECT_THAT(titles, testing::IsSupersetOf({"S", "M", "L"}));
    entry.Click("btnIpt");
  });
  std::vector<TKombinasyonKalemRec> lines;
  ShowCombinationForm({.StokKodu = "AYK-01", .DepoKodu = "1", .IsAsorti = true, .AsortiKodu = "A01"}, lines);
}

// An assortment without a feature of its own lays each value across once, though another feature's value
// bears the same code.
TEST_F(AssortmentEntry, AValueCodeOfTwoFeaturesIsOneColumn) {
  // KALIP's S shares its code with BEDEN's S but gets another description. A lookup of values by
  // code alone would meet both and lay S across twice; the expected result is a single S.
  AddFeature(company, "KALIP", {"S"});
  company.Update("TBLESNOZTRA", {{"DEGERACIK", "Dar kalıp"}}, "OZKOD = 'KALIP'");
  company.Insert("TBLASORTIMAS", {{"ASORTIKOD", "A02"}, {"ASORTIACIK", "Karma"}, {"BOZKOD", "RENK"}});
  company.Insert(
      "TBLSTOKASORTITRA",
      {{"STOK_KODU", "AYK-01"}, {"ASORTIKOD", "A02"}, {"ASORTIOZKOD", "BEDEN"}, {"ASORTIOZDEGER", "S"}});
  AssortmentMatrix matrix;
  matrix.Load("AYK-01", "A02", true, "1", false, NoInput);
  QStringList codes;
  for (const auto& column : matrix.Columns()) codes << column.code;
  EXPECT_THAT(codes, ElementsAre("S"));
}

// With the matrix switched on, the combination entry of a movement lays the sizes out as columns; a cell
// without a stored code takes nothing.
TEST_F(AssortmentEntry, LaysTheColumnFeatureAcrossInTheEntryOfAMovement) {
  company.ProgramParameter("ESNEKYAP", "ASORTI", "E");
  AddWarehouse(company, 1);
  // Two of the possible pairs get a code, black S and white L. M appears in no code and so gets no
  // column, and the other two pairs become closed cells.
  AddVariantCode(company, "V1", "AYK-01", {{"RENK", "SIYAH"}, {"BEDEN", "S"}});
  AddVariantCode(company, "V2", "AYK-01", {{"RENK", "BEYAZ"}, {"BEDEN", "L"}});
  auto screen = Open(18);
  screen.Fill("STOK_KODU", "AYK-01");
  screen.Fill({{"STHAR_GCKOD", "G"}, {"DEPO_KODU", 1}, {"sthar_gcmik", 1}});
  ExpectDialog([](ScreenDriver& entry) {
    auto& grid = entry.Get<TKavrelCxGrid>("ncGiris");
    ASSERT_EQ(grid.RecordCount(), 3);  // two colours and the totals
    ASSERT_EQ(grid.ColumnCount(), 5);  // the colour, S and L, the price and the total
    // Neither the row nor the column order is assumed: black is row 0 or 1 and S is column 1 or 2.
    // The other one of each is then 1 - black and 3 - small.
    const int black = grid.Value(0, 0).toString().startsWith("SIYAH") ? 0 : 1;
    const int small = grid.ColumnAt(1).Title.startsWith("S") ? 1 : 2;
    EXPECT_FALSE(grid.CanEdit(black, 3 - small));
    grid.EnterValue(black, small, 4.0);
    grid.EnterValue(1 - black, 3 - small, 3.0);
    // Row 2 holds the totals and column 4 is the total column, so this cell is 4 + 3 = 7.
    EXPECT_EQ(grid.Value(2, 4).toDouble(), 7);
    entry.Screenshot("assortment_matrix");
    entry.Click("btnOK");
  });
  screen.Click("sbCombination");
  screen.Save();
  EXPECT_EQ(Balance(company, "AYK-01", 1, "V1"), 4);
  EXPECT_EQ(Balance(company, "AYK-01", 1, "V2"), 3);
}

// A coded cell left at 0 makes no movement, and the cells typed are stored each once.
TEST_F(AssortmentEntry, ACellLeftEmptyMakesNoMovement) {
  company.ProgramParameter("ESNEKYAP", "ASORTI", "E");
  AddWarehouse(company, 1);
  AddVariantCode(company, "V1", "AYK-01", {{"RENK", "SIYAH"}, {"BEDEN", "S"}});
  AddVariantCode(company, "V2", "AYK-01", {{"RENK", "BEYAZ"}, {"BEDEN", "L"}});
  // V3 opens the black L cell, which lets both quantities go into the black row. White L has a
  // code as well but is left untyped, so three coded cells must yield two movements.
  AddVariantCode(company, "V3", "AYK-01", {{"RENK", "SIYAH"}, {"BEDEN", "L"}});
  auto screen = Open(18);
  screen.Fill("STOK_KODU", "AYK-01");
  screen.Fill({{"STHAR_GCKOD", "G"}, {"DEPO_KODU", 1}, {"sthar_gcmik", 1}});
  ExpectDialog([](ScreenDriver& entry) {
    auto& grid = entry.Get<TKavrelCxGrid>("ncGiris");
    const int black = grid.Value(0, 0).toString().startsWith("SIYAH") ? 0 : 1;
    const int small = grid.ColumnAt(1).Title.startsWith("S") ? 1 : 2;
    grid.EnterValue(black, small, 4.0);
    grid.EnterValue(black, 3 - small, 2.0);
    entry.Click("btnOK");
  });
  screen.Click("sbCombination");
  screen.Save();
  EXPECT_TRUE(messages.Empty()) << messages.Texts().join('\n').toStdString();
  EXPECT_EQ(Balance(company, "AYK-01", 1, "V1"), 4);
  EXPECT_EQ(Balance(company, "AYK-01", 1, "V3"), 2);
  EXPECT_EQ(company.Count("TBLSTHAR"), 2);
}

}  // namespace

namespace {

// The two-feature entry: black packs hold S 1, M 2 and L 1, in sets that are counted per colour.
class AssortmentSetsEntry : public AssortmentEntry {
 protected:
  // The base constructor has already written A01 and the stock. This table holds RENK in AOZKOD
  // and BEDEN in BOZKOD, the reverse of TBLASORTIMAS above. ASORTIGRID2 selects the entry by sets,
  // where one set is 1 + 2 + 1 = 4 pieces rather than the 6 of the matrix tests.
  AssortmentSetsEntry() {
    company.ProgramParameter("ESNEKYAP", "ASORTI", "E");
    company.ProgramParameter("FATURA", "ASORTIGRID2", "E");
    AddWarehouse(company, 1, {{"I_YEDEK1", 1}});
    for (const auto& [size, quantity] : {std::pair{"S", 1.0}, std::pair{"M", 2.0}, std::pair{"L", 1.0}})
      company.Insert("TBLSTOKASORTIYAPKOD", {{"STOK_KODU", "AYK-01"},
                                             {"ASORTIKOD", "A01"},
                                             {"AOZKOD", "RENK"},
                                             {"AOZDEGERKOD", "SIYAH"},
                                             {"BOZKOD", "BEDEN"},
                                             {"BOZDEGERKOD", size},
                                             {"ASORTI_MIKTAR", quantity},
                                             {"YAPKOD", QString("K") + size}});
  }
};

TEST_F(AssortmentSetsEntry, AreHeadedByTheAssortment) {
  ExpectDialog([](ScreenDriver& entry) {
    EXPECT_EQ(entry.Text("lbUrunKod"), "A01");
    EXPECT_EQ(entry.Text("lbUrunAdi"), "Paket");
    entry.Click("btnIpt");
  });
  std::vector<TKombinasyonKalemRec> lines;
  ShowCombinationForm({.StokKodu = "AYK-01", .DepoKodu = "1", .IsAsorti = true, .AsortiKodu = "A01"}, lines);
}

TEST_F(AssortmentSetsEntry, TakeTheSetsOfEachColour) {
  ExpectDialog([](ScreenDriver& entry) {
    auto& grid = entry.Get<TKavrelCxGrid>("ncGiris");
    ASSERT_EQ(grid.RecordCount(), 1);
    ASSERT_EQ(grid.ColumnCount(), 8);  // the colour, total, price, sets, balance and three sizes
    EXPECT_TRUE(grid.Value(0, 0).toString().startsWith("SIYAH [ "));
    // The sizes follow from the number of sets and are closed to typing; column 3 takes the sets.
    // Typing 2 there gives a total of 2 x 4 = 8 and 2 x 2 = 4 in column 6, which is M.
    EXPECT_FALSE(grid.CanEdit(0, 5));
    grid.EnterValue(0, 3, 2);
    EXPECT_EQ(grid.Value(0, 1).toDouble(), 8);
    EXPECT_EQ(grid.Value(0, 6).toDouble(), 4);
    entry.Fill("neAsorti2DepoKodu", "1");
    entry.Screenshot("assortment_sets");
    entry.Click("btnOK");
  });
  std::vector<TKombinasyonKalemRec> lines;
  ASSERT_TRUE(ShowCombinationForm(
      {.StokKodu = "AYK-01", .DepoKodu = "1", .IsAsorti = true, .AsortiKodu = "A01"}, lines));
  ASSERT_EQ(lines.size(), 3u);
  std::vector<std::string> made;
  // Each line is flattened to code, quantity, colour, assortment and first configured value, so
  // one matcher covers them in any order. The colour travels in DegerRenkKod, and the
  // configuration starts with the size.
  for (const TKombinasyonKalemRec& line : lines)
    made.push_back(QString("%1 %2 %3 %4 %5")
                       .arg(line.HazirYapKod, QString::number(line.Miktar), line.DegerRenkKod, line.AsortiKod,
                            line.Yapilandirmalar.at(0).DegerKod)
                       .toStdString());
  EXPECT_THAT(made,
              testing::UnorderedElementsAre("KS 2 SIYAH A01 S", "KM 4 SIYAH A01 M", "KL 2 SIYAH A01 L"));
}

// The entries of the modules that trade documents and production open it from take the assortment too.
TEST_F(AssortmentSetsEntry, OpenInTheModulesOfDocumentsAndProduction) {
  for (const int module : {1, 16}) {
    // Puts the session's module back at the end of each pass, even when a check fails, so that
    // later tests don't run under 1 or 16.
    const QScopedValueRollback current(Session().Kavrel_Modul, module);
    ExpectDialog([](ScreenDriver& entry) {
      EXPECT_EQ(entry.Get<TKavrelCxGrid>("ncGiris").ColumnCount(), 8) << "the two-feature assortment";
      entry.Click("btnIpt");
    });
    std::vector<TKombinasyonKalemRec> lines;
    EXPECT_FALSE(ShowCombinationForm({.StokKodu = "AYK-01", .DepoKodu = "1", .AsortiKodu = "A01"}, lines));
  }
}

}  // namespace

namespace {

// A sales waybill that shows negative balances warns of sets beyond the assortment's balance, and takes them.
TEST_F(AssortmentSetsEntry, WarnOfSetsBeyondTheBalance) {
  // The error list is declared before the waybill that points to it, and the waybill before the
  // sets, so each outlives what uses it.
  THataForm errors;
  TGnlFat waybill(&errors, ParametersFor(afSIrs), afSIrs);
  waybill.Ust.FtIrSip = afSIrs;
  waybill.Prm.EKSI_BAKIYE_GOSTERIM = u'E';
  AssortmentSets sets;
  sets.Load({.stock = "AYK-01", .assortment = "A01", .warehouse = 1, .document = &waybill}, false,
            [](int, const QString&, const QString&) { return 0.0; });
  ASSERT_EQ(sets.Rows().size(), 1u);
  // The warehouse holds nothing, so 2 sets leave -2: the balance is counted in sets, not in their
  // 8 pieces. The text is a warning and not a refusal, as the row total shows.
  EXPECT_EQ(sets.SetSets(0, 2),
            "A01 " + sets.Rows()[0].AozdegerKodAciklama + " için  yetersiz Bakiye  [ -2 ] ");
  EXPECT_EQ(sets.RowTotal(0), 8);

  // The setting is changed after Load and still counts, so SetSets has to read it from the
  // document at the time of the call. One set also exceeds the empty balance, yet brings no text.
  waybill.Prm.EKSI_BAKIYE_GOSTERIM = u'H';
  EXPECT_EQ(sets.SetSets(0, 1), "");
  EXPECT_EQ(sets.RowTotal(0), 4);
}

}  // namespace
