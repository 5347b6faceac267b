/*
 * Drives price lists against a company database: the codes and keys that identify them, the
 * comparison that lays several lists side by side, the dialog on top of it, and the list object
 * that loads and saves rows. The comparison cases share one path: offers are ticked, Refresh turns
 * the ticks into list columns, cells are edited, imported or copied, SaveAll writes, and a query
 * on TBLSTOKFIAT shows what reached the table. Edits live in the comparison until that save.
 * Dialog cases register their ExpectDialog handler before the call or click that opens the window.
 */
#include <QTemporaryDir>

#include "controls/grids/list_grid.h"
#include "controls/lookups/lookup.h"
#include "core/baselib/messages.h"
#include "core/baselib/warning.h"
#include "core/session/session.h"
#include "stock/pricing/lists/price_compare_form.h"
#include "stock/pricing/lists/price_list_comparison.h"
#include "stock/pricing/lists/price_list_library.h"
#include "stock/pricing/lists/price_list_objects.h"
#include "tests/support/company_test.h"
#include "tests/support/lookup_answers.h"
#include "tests/support/screen_driver.h"
#include "tests/support/stock_cards.h"
#include "tests/support/workbooks.h"

namespace {

using testing::ElementsAre;

using PriceListCodes = CompanyTest;

// A code is the series letters padded with zeros to fifteen characters. The largest stored number
// of the same letters decides the next one: 99 gives 100 for FL, and the 500 stored under XY plays
// no part.
TEST_F(PriceListCodes, TheNextCodeOfASeriesFollowsTheLargestStoredOne) {
  AddStock(company, "A");
  QString series;
  EXPECT_EQ(YeniFiyatListeKoduVer("FL", series), "FL0000000000001");
  const auto stored = [this](const QString& code) {
    // The row names no A_S, yet the checks at the end find its code on the sales side and not on
    // the purchase side.
    company.Insert("TBLSTOKFIAT", {{"STOKKODU", "A"}, {"BASTAR", "2026-01-01"}, {"FIYATLISTEKODU", code}});
  };
  stored("FL0000000000099");
  stored("XY0000000000500");
  // Digits typed after the letters do not steer the number: FL2024 still continues FL at 100,
  // while series hands back the text as it was given.
  EXPECT_EQ(YeniFiyatListeKoduVer("FL2024", series), "FL0000000000100");
  EXPECT_EQ(series, "FL2024");
  // Two letters and fourteen digits make sixteen characters, one more than a code holds.
  EXPECT_THROW(YeniFiyatListeKoduVer("FL00000000000001", series), Exception);

  // Thirteen nines are the largest number that fits behind two letters, so the next would need a
  // sixteenth character.
  stored("FL9999999999999");
  EXPECT_THROW(YeniFiyatListeKoduVer("FL", series), EKavrelWarning);  // the series is full

  // A blank code passes as existing. A filled one must be stored on the side asked for, and
  // lftAlisSatis accepts a match on either side.
  EXPECT_TRUE(FiyatListeKoduVarMi("  ", lftSatis));
  EXPECT_TRUE(FiyatListeKoduVarMi("FL0000000000099", lftSatis));
  EXPECT_FALSE(FiyatListeKoduVarMi("FL0000000000099", lftAlis));
  EXPECT_TRUE(FiyatListeKoduVarMi("FL0000000000099", lftAlisSatis));
}

TEST_F(PriceListCodes, TheLookupOffersTheListsOfTheSide) {
  AddStock(company, "A");
  // One list per side is stored, so each lookup below has a list of the other side that its
  // restriction has to tell apart.
  for (const auto& [code, side] : {std::pair{"FLA", "A"}, {"FLS", "S"}})
    company.Insert("TBLSTOKFIAT",
                   {{"STOKKODU", "A"}, {"A_S", side}, {"BASTAR", "2026-01-01"}, {"FIYATLISTEKODU", code}});
  // The answer is queued before the call, since the lookup takes it while it is open.
  ChooseInLookup("FLS");
  FiyatListeKoduRehberiAc(TListeFiyatTypeHelper::GetFiyatTipiSQLRehberRestriction(lftSatis), false);
  EXPECT_EQ(LastLookupValue(), "FLS");
  ChooseInLookup("FLA");
  FiyatListeKoduRehberiAc(TListeFiyatTypeHelper::GetFiyatTipiSQLRehberRestriction(lftAlis), false);
  EXPECT_EQ(LastLookupValue(), "FLA");
}

// Each state of a list has its caption; the state of a list being edited says so in its own words.
using PriceListStates = CompanyTest;

TEST_F(PriceListStates, EachHasItsCaption) {
  EXPECT_EQ(GetListeFiyatDurumAciklama(lftDurumInactive), GetModulMessageText(699, 16));
  EXPECT_EQ(GetListeFiyatDurumAciklama(lftDurumInsert), "Yeni Kayıt");
  EXPECT_EQ(GetListeFiyatDurumAciklama(lftDurumBrowse), "Kayıtlı");
  EXPECT_EQ(GetListeFiyatDurumAciklama(lftDurumEdit), "Düzeltiliyor");
}

using PriceListKeys = CompanyTest;

TEST_F(PriceListKeys, JoinTheirPartsNormalisedAsTheDatabaseCompares) {
  // Parts are trimmed and upper-cased before they are joined, so keys built from differently typed
  // codes still meet.
  EXPECT_EQ(StokAnahtari(" ab ", "x"), "AB|&|X");
  // An empty part keeps its place, which leaves two separators next to each other; dropping it
  // would shift the parts behind it.
  EXPECT_EQ(StokSiraAnahtari("a", "", 3, 1), "A|&||&|3|&|1");
  QString left, right;
  // The split is made at the first separator only, so the rest of a longer key stays joined and
  // can be split again.
  AnahtarAyir("A|&|B|&|C", left, right);
  EXPECT_EQ(left, "A");
  EXPECT_EQ(right, "B|&|C");
  EXPECT_EQ(TListeFiyatTypeHelper::GetFiyatTipiChr(lftAlisSatis, true, true), "'A','S'");
  // With the last flag off, the result is an empty quoted literal, which can still stand in an SQL
  // list.
  EXPECT_EQ(TListeFiyatTypeHelper::GetFiyatTipiChr(lftAlisSatis, true, false), "''");
  EXPECT_EQ(TListeFiyatTypeHelper::GetFiyatTipi('S'), lftSatis);
  EXPECT_EQ(TListeFiyatTypeHelper::GetFiyatTipi('X'), kNoPriceType);
  // The number is read from behind the underscore, and text that is no number there raises a
  // conversion error instead of giving column 0.
  EXPECT_EQ(KolonNumarasi("cxGridCol_12"), 12);
  EXPECT_THROW(KolonNumarasi("cxGridCol_x"), EConvertError);
  // Red sits in the lowest byte: 1 + 512 + 196608 = 197121.
  EXPECT_EQ(RGBRenk(1, 2, 3), 1 + 2 * 256 + 3 * 65536);
}

// The demo company's lists in the older mode, where a list is its group and its start date.
class PriceListCompare : public DemoTest {
 protected:
  // Fills the stock filter from every card before a test builds its comparison, and limits the
  // start dates to the current year. Rows that a test adds must start within that year to be
  // offered.
  PriceListCompare() {
    FillPriceListFilter("SELECT STOK_KODU FROM STSABIT");
    const int year = ToQDate(Today()).year();
    restriction_ = "1=1 and (BASTAR >= '" + QString::number(year) + "/01/01') and (BASTAR <= '" +
                   QString::number(year) + "/12/31')";
  }

  // Gives the row of a stock, or the number of rows when the stock is absent. That value is one
  // past the last row and must not be used as an index.
  int RowOf(const PriceListComparison& comparison, const QString& stock) const {
    const auto& rows = comparison.Rows();
    return int(std::ranges::find(rows, stock, &PriceListComparison::Row::stokkodu) - rows.begin());
  }

  QString restriction_;
};

TEST_F(PriceListCompare, ShowsTheListsSideBySideAndSavesOnlyWhatChanged) {
  // The second argument picks the price compared: 1 works on FIYAT1 here, and the cases that pass
  // 2 read and save FIYAT2.
  PriceListComparison comparison(restriction_, 1, "S", 0, false);
  auto& offers = comparison.Offers();
  ASSERT_GE(offers.size(), 2u);
  // The list without a group comes first and OTEL second; the other cases rely on this order when
  // they tick offers[0] or offers[1].
  EXPECT_EQ(offers[0].list->fFiyatGrup, "");
  EXPECT_EQ(offers[1].list->fFiyatGrup, "OTEL");
  offers[0].checked = offers[1].checked = true;
  // Refresh is what gives the ticked lists their columns. The first list lands in column 2 and the
  // second in column 3, behind the two leading columns.
  comparison.Refresh();
  const int rice = RowOf(comparison, "BAK-001");
  ASSERT_LT(rice, int(comparison.Rows().size()));
  EXPECT_DOUBLE_EQ(comparison.Value(rice, 2).toDouble(), 83.70);
  EXPECT_DOUBLE_EQ(comparison.Value(rice, 3).toDouble(), 77.50);

  // Ordering by INCKEYNO keeps each row at the same index before and after the save, so the two
  // snapshots can be compared line by line.
  const QString prices = "SELECT STOKKODU, FIYATGRUBU, FIYAT1 FROM TBLSTOKFIAT ORDER BY INCKEYNO";
  const QStringList before = company.Rows(prices);
  comparison.SetValue(rice, 3, 80.0);
  EXPECT_TRUE(comparison.SaveAll());
  const QStringList after = company.Rows(prices);
  // Equal sizes show that the save updated a row and inserted none; the loop below also needs them
  // to index both snapshots.
  ASSERT_EQ(after.size(), before.size());
  QStringList changed;
  for (qsizetype i = 0; i < after.size(); ++i)
    if (after[i] != before[i]) changed << after[i];
  EXPECT_THAT(changed, ElementsAre("BAK-001|OTEL|80"));
  // Nothing is pending after the first save, so the second one returns false and leaves the table
  // as it was.
  EXPECT_FALSE(comparison.SaveAll());
  EXPECT_EQ(company.Rows(prices), after);
}

TEST_F(PriceListCompare, AHiddenListDropsItsEditsAndAStockWithoutALineIsInserted) {
  // With its row gone, the stock has no line in the OTEL list. Its cell then reads 0 and a price
  // entered there has to be inserted.
  company.Execute("DELETE FROM TBLSTOKFIAT WHERE STOKKODU = 'BAK-001' AND FIYATGRUBU = 'OTEL'");
  PriceListComparison comparison(restriction_, 1, "S", 0, false);
  auto& offers = comparison.Offers();
  offers[0].checked = offers[1].checked = true;
  comparison.Refresh();
  const int rice = RowOf(comparison, "BAK-001");
  EXPECT_EQ(comparison.Value(rice, 3).toDouble(), 0);

  // This edit belongs to the list that is hidden next, and the Refresh after the tick is removed
  // throws it away.
  comparison.SetValue(rice, 2, 90.0);
  offers[0].checked = false;
  comparison.Refresh();
  EXPECT_FALSE(comparison.Visible(0));
  // OTEL is still column 3 although the first list is hidden: a hidden list keeps its column
  // number.
  comparison.SetValue(rice, 3, 70.0);
  comparison.SaveAll();
  // The query would also return any row priced 90, so the single row shows both that the dropped
  // edit was not written and that the OTEL line was inserted once.
  EXPECT_THAT(company.Rows("SELECT FIYATGRUBU, FIYAT1 FROM TBLSTOKFIAT WHERE STOKKODU = 'BAK-001' AND "
                           "(FIYATGRUBU = 'OTEL' OR FIYAT1 = 90)"),
              ElementsAre("OTEL|70"));
}

TEST_F(PriceListCompare, AnImportedColumnBecomesAListOfItsHeader) {
  PriceListComparison comparison(restriction_, 2, "S", 0, false);
  // Lists start at the fifth sheet column. A header of list code, underscore and year names its
  // list, while BOS does not and makes Import call back for one. The empty cell of BAK-002 stands
  // for no price.
  const SheetRows sheet = {{"Stok", "Ad", "", "", "OTEL00000000001_2026", "BOS"},
                           {"BAK-001", "", "", "", 71.5, 12.0},
                           {"BAK-002", "", "", "", QVariant(), 13.0}};
  int asked = 0;
  comparison.Import(sheet, [&asked] {
    ++asked;
    return TFiyUstBilgi{};  // the column without a code is dropped
  });
  // One call for two columns: the OTEL header was enough by itself, and the empty answer for BOS
  // leaves a single list.
  EXPECT_EQ(asked, 1);
  ASSERT_EQ(comparison.ListCount(), 1);
  EXPECT_EQ(comparison.ListAt(0).fFiyatGrup, "OTEL");
  comparison.SaveAll();
  // The comparison works on the second price, so 71.5 goes to FIYAT2 of the existing row and
  // FIYAT1 keeps its 77.5.
  EXPECT_THAT(
      company.Rows("SELECT FIYAT1, FIYAT2 FROM TBLSTOKFIAT WHERE STOKKODU = 'BAK-001' AND FIYATGRUBU = "
                   "'OTEL'"),
      ElementsAre("77.5|71.5"));
}

// An imported list takes the column of the shown list of its name, and the refresh after it keeps that one
// column; a copy is a column of its own beside its source, whose edits are still saved.
TEST_F(PriceListCompare, AnImportTakesTheColumnOfItsNameAndACopyAddsOne) {
  const int year = ToQDate(Today()).year();
  // The smallest INCKEYNO pins the source's own row. The copy is saved as a further row of the
  // same stock and group, which a query by group alone would also return.
  const QString stored =
      "SELECT FIYAT2 FROM TBLSTOKFIAT WHERE INCKEYNO = " +
      company.Text(
          "SELECT MIN(INCKEYNO) FROM TBLSTOKFIAT WHERE STOKKODU = 'BAK-001' AND FIYATGRUBU = 'OTEL'");
  PriceListComparison comparison(restriction_, 2, "S", 0, false);
  // OTEL is the only list ticked, so here it takes column 2, not 3: columns are given to shown
  // lists, not to offers.
  comparison.Offers()[1].checked = true;  // OTEL
  comparison.Refresh();
  ASSERT_EQ(comparison.ListCount(), 1);
  comparison.Import(
      {{"Stok", "Ad", "", "", QString("OTEL00000000001_%1").arg(year)}, {"BAK-001", "", "", "", 71.5}},
      [] { return TFiyUstBilgi{}; });
  // The header names the list already shown, so the import fills its column and adds none.
  EXPECT_EQ(comparison.ListCount(), 1);
  const int rice = RowOf(comparison, "BAK-001");
  EXPECT_DOUBLE_EQ(comparison.Value(rice, 2).toDouble(), 71.5);

  comparison.SetValue(rice, 2, 72.5);
  // The reference is read only while the argument of Copy is built, before the comparison takes in
  // another list.
  const TFiyatList& source = comparison.ListAt(0);
  comparison.Copy(0, {.FiyatListesi = source.GetListeKodu(),
                      .FiyatGrubu = "OTEL",
                      .Bastar = source.fBastar,
                      .Bittar = source.fBittar});
  ASSERT_EQ(comparison.ListCount(), 2);
  // The copy starts from the edited 72.5, not from the stored price, so unsaved edits travel with
  // it.
  EXPECT_DOUBLE_EQ(comparison.Value(rice, 3).toDouble(), 72.5);
  // OTEL is ticked again to see that Refresh neither adds its column a second time nor removes the
  // copy.
  comparison.Offers()[1].checked = true;
  comparison.Refresh();
  EXPECT_EQ(comparison.ListCount(), 2);
  EXPECT_TRUE(comparison.SaveAll());
  EXPECT_THAT(company.Rows(stored), ElementsAre("72.5"));
}

TEST_F(PriceListCompare, TheFormShowsTheTickedListsAsColumns) {
  // The handler runs while ShowPriceListCompare has the window open, so it has to be registered
  // first and must close the window itself.
  ExpectDialog([](ScreenDriver& screen) {
    auto& offers = screen.Get<TKavrelCxGrid>("lvFiyatListeleri");
    offers.EnterValue(0, 0, true);
    offers.EnterValue(1, 0, true);
    screen.Click("btnYenile");
    auto& grid = screen.Get<TKavrelCxGrid>("cxGrdFiyatList");
    // Two leading columns and one for each of the two ticked lists.
    EXPECT_EQ(grid.ColumnCount(), 4);
    // Looks for the row of BAK-001 by its code in column 0, since the position depends on the
    // order of the grid.
    int rice = 0;
    while (rice < grid.RecordCount() && grid.Value(rice, 0).toString() != "BAK-001") ++rice;
    EXPECT_DOUBLE_EQ(grid.Value(rice, 2).toDouble(), 83.70);
    EXPECT_DOUBLE_EQ(grid.Value(rice, 3).toDouble(), 77.50);
    screen.Screenshot("price-list-compare");
    screen.Close();
  });
  ShowPriceListCompare(restriction_, 1, "S", 0, false);
}

// Kopyala onto the header of a list that is there writes the copied prices into that list's rows, rather than
// saving a second set of rows beside them.
TEST_F(PriceListCompare, ACopyOntoAListsOwnHeaderChangesItsRows) {
  const QString hotels =
      "SELECT STOKKODU, FIYAT1 FROM TBLSTOKFIAT WHERE A_S = 'S' AND FIYATGRUBU = 'OTEL' ORDER BY STOKKODU";
  // The expected state is the stored list with one line exchanged. Comparing all of it at the end
  // would show a second set of rows as well as any other price that changed.
  QStringList expected = company.Rows(hotels);
  ASSERT_FALSE(expected.isEmpty());
  // The pattern includes the separator after the code, so a longer code that begins with BAK-001
  // does not match.
  const qsizetype rice = expected.indexOf(QRegularExpression("^BAK-001\\|.*"));
  ASSERT_GE(rice, 0);
  expected[rice] = "BAK-001|80";
  messages.AllowErrors();
  ExpectDialog([](ScreenDriver& screen) {
    screen.Get<TKavrelCxGrid>("lvFiyatListeleri").EnterValue(1, 0, true);  // OTEL
    screen.Click("btnYenile");
    auto& grid = screen.Get<TKavrelCxGrid>("cxGrdFiyatList");
    ASSERT_EQ(grid.ColumnCount(), 3);
    // Kopyala copies the list of the focused column, and column 2 is OTEL, the only list shown.
    grid.FocusColumn(2);
    // The header dialog opens inside the click on Kopyala, so its handler is registered within the
    // outer one.
    ExpectDialog([](ScreenDriver& header) {
      header.Fill("edtFiyatListesi", "OTEL00000000001");
      header.Fill("edtBittar",
                  "31.12." + QString::number(ToQDate(Today()).year()));  // the dialog asks for one
      header.Click("btnOk");
    });
    screen.Click("tbKopyala");
    // The copy stands beside its source as column 3 until it is saved, even though both have the
    // same header.
    ASSERT_EQ(grid.ColumnCount(), 4);
    int row = 0;
    while (row < grid.RecordCount() && grid.Value(row, 0).toString() != "BAK-001") ++row;
    // The price is entered in the copy, not in the source, so finding 80 in the OTEL rows proves
    // that the copy was written into them.
    grid.EnterValue(row, 3, 80.0);
    screen.Click("tbKaydet");
    screen.Close();
  });
  ShowPriceListCompare(restriction_, 1, "S", 0, false);
  EXPECT_THAT(messages, ShowedText(GetMessageText(-98944)));
  EXPECT_EQ(company.Rows(hotels), expected);
}

// The grid holds 256 lists side by side: a 257th is refused with a message, rather than shown without prices.
TEST_F(PriceListCompare, ATwoHundredAndFiftySeventhListIsRefused) {
  const int year = ToQDate(Today()).year();
  // Every row has its own group, G001 to G257, and so makes a list of its own. The start in
  // February keeps them inside the fixture's date restriction.
  for (int group = 1; group <= 257; ++group)
    company.Insert("TBLSTOKFIAT", {{"STOKKODU", "BAK-001"},
                                   {"A_S", "S"},
                                   {"BASTAR", QString("%1-02-01").arg(year)},
                                   {"FIYATGRUBU", QString("G%1").arg(group, 3, 10, QChar('0'))},
                                   {"FIYAT1", group},
                                   {"SUBE_KODU", -1}});
  PriceListComparison comparison(restriction_, 1, "S", 0, false);
  // Without more than 256 offers the limit would not be reached and the case would prove nothing.
  ASSERT_GT(comparison.Offers().size(), 256u);
  for (auto& offer : comparison.Offers()) offer.checked = true;
  // The exception is caught by hand because its message, which names the limit, is checked too.
  try {
    comparison.Refresh();
    ADD_FAILURE() << "the 257th list was taken";
  } catch (const EKavrelWarning& refused) {
    EXPECT_EQ(refused.Message(), GetMessageText(-92805, 256));
  }
  // The refusal comes at the 257th list, and the 256 taken before it stay.
  EXPECT_EQ(comparison.ListCount(), 256);
}

// By the import button: a cell that holds no number is refused with its text, and no price is taken.
TEST_F(PriceListCompare, AnImportedCellThatIsNoNumberIsRefusedWithItsText) {
  QTemporaryDir folder;
  const QString path = folder.filePath("fiyatlar.xlsx");
  // The bad cell comes after a good one, so the unchanged table also shows that 71.5 was not taken
  // from the row before it.
  const std::vector<QVariantList> cells = {{"Stok", "Ad", "", "", "OTEL00000000001_2026"},
                                           {"BAK-001", "", "", "", 71.5},
                                           {"BAK-002", "", "", "", "yetmiş"}};
  WriteWorkbook(path, "FIYAT_LISTESI", cells);
  const QString prices = "SELECT STOKKODU, FIYATGRUBU, FIYAT1, FIYAT2 FROM TBLSTOKFIAT ORDER BY INCKEYNO";
  const QStringList before = company.Rows(prices);
  ExpectDialog([&](ScreenDriver& screen) {
    messages.AllowErrors();
    // The file dialog opens during the click, so its answer has to be waiting.
    ExpectFileDialog(path);
    screen.Click("tbExcelOku");
    EXPECT_THAT(messages, ShowedText(GetMessageText(-93602, "yetmiş")));
    screen.Close();
  });
  ShowPriceListCompare(restriction_, 2, "S", 0, false);
  EXPECT_EQ(company.Rows(prices), before);
}

using PriceListComparePreQuery = CompanyTest;

// No side is chosen at first, and then no list is offered; a side offers its lists.
// Without a side no list would match: Rapor says so instead of opening an empty comparison.
TEST_F(PriceListComparePreQuery, AsksForTheSideBeforeOfferingTheLists) {
  AddStock(company, "A");
  const QString start = QString::number(ToQDate(Today()).year()) + "-02-01";
  company.Insert("TBLSTOKFIAT", {{"STOKKODU", "A"}, {"A_S", "S"}, {"BASTAR", start}, {"FIYAT1", 5}});
  ScreenDriver screen = Open(349);
  EXPECT_EQ(screen.Text("Tip_1"), "");
  // The first click must end in a message with the focus on the side; no dialog is expected yet,
  // the handler being registered only for the second click.
  screen.Click("RaporBtn1");
  EXPECT_THAT(messages, ShowedText(GetMessageText(-97967)));
  EXPECT_EQ(screen.Focused(), "Tip_1");
  ASSERT_TRUE(screen.Fill("Tip_1", "S- Satış Fiyatı"));
  ExpectDialog([](ScreenDriver& compare) {
    // The one stored sales row makes exactly one list on offer.
    EXPECT_EQ(compare.Get<TKavrelCxGrid>("lvFiyatListeleri").RecordCount(), 1);
    compare.Close();
  });
  screen.Click("RaporBtn1");
}

using PriceListObjects = CompanyTest;

TEST_F(PriceListObjects, ChangeAllPricesAndNeverWriteAZero) {
  AddStock(company, "A");
  TFiyatList list(false);
  list.fBastar = EncodeDate(2026, 1, 1);
  list.fA_STip = "S";
  auto line = std::make_unique<TFiyatListItem>();
  line->fStokKodu = "A";
  line->fFiyat = {100, 0, 0, 0};
  // The list takes ownership of the line. A second line for the same stock is refused with false,
  // as the copy below shows.
  list.AddStokListItem(std::move(line), false);
  EXPECT_FALSE(list.AddStokListItem(std::make_unique<TFiyatListItem>(*list.Find("A")), false));

  // Multiplying by 1 gives the same price, and a line whose price stays equal is not marked as
  // changed. With 1.1, 100 becomes 110 and the mark is set.
  list.FiyatGuncelle(1, isCarpim, 1);
  EXPECT_FALSE(list.Find("A")->fisChanged);
  list.FiyatGuncelle(1, isCarpim, 1.1);
  EXPECT_DOUBLE_EQ(list.Find("A")->GetFiyat(1), 110);
  EXPECT_TRUE(list.Find("A")->fisChanged);

  // The list carries a changed flag of its own beside those of its lines; Kaydet clears it once
  // the rows are written.
  list.fflag += flgChanged;
  list.Kaydet();
  EXPECT_FALSE(list.fflag.Has(flgChanged));
  // The end date was never set and is stored as NULL.
  EXPECT_THAT(company.Rows("SELECT STOKKODU, A_S, FIYAT1, FIYAT2, BITTAR FROM TBLSTOKFIAT"),
              ElementsAre("A|S|110|0|NULL"));

  company.FailSql("STOKFIAT");
  list.fflag += flgChanged;
  EXPECT_THROW(list.Kaydet(), Exception);
  EXPECT_TRUE(list.fflag.Has(flgChanged));  // the edits wait for a save that succeeds
}

// Two lists of feature prices with the same side, start, group and currency stay apart by their codes.
TEST_F(PriceListObjects, AFeatureListLoadsOnlyTheRowsOfItsOwnCode) {
  for (const char* code : {"A", "B"}) AddStock(company, code);
  FillPriceListFilter("SELECT STOK_KODU FROM STSABIT");
  // Both lists agree in side and start date, so only the code separates the row of A from the row
  // of B.
  for (const auto& [stock, list_code] : {std::pair{"A", "L1"}, {"B", "L2"}}) {
    company.Insert("TBLFIYATLISTINFO", {{"FLISTKOD", list_code}, {"A_S", "S"}, {"BASTAR", "2026-01-01"}});
    company.Insert("TBLESNOZFIY", {{"A_S", "S"},
                                   {"BASTAR", "2026-01-01"},
                                   {"STOK_KODU", stock},
                                   {"OZMASKOD", "RENK"},
                                   {"OZTRADEGKOD", "K"},
                                   {"FIYAT1", 10},
                                   {"FIYATLISTKOD", list_code}});
  }
  // With true the list works on feature prices, which are kept in TBLESNOZFIY rather than
  // TBLSTOKFIAT.
  TFiyatList list(true);
  list.fBastar = EncodeDate(2026, 1, 1);
  list.fA_STip = "S";
  // The code has to be set before loading, since side and start date would fit both lists.
  list.SetListeKodu("L1");
  list.StokListesiGetir();
  ASSERT_EQ(list.Lines().size(), 1u);
  EXPECT_EQ(list.Lines().begin()->second->fStokKodu, "A");
}

}  // namespace
