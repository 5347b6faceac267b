/*
 * Covers the older price lists from the inside out: rounding, grid columns, the text of the list
 * query, the listing that grows the grid, then the screen logic without a window, and last the
 * window with its approvals. The stories share one path: options are set, a listing fills the
 * cells, edits change cells, and a save writes them to TBLSTOKFIAT. Column positions depend on the
 * sides and the mode, so tests read them from the built columns and do not fix them. Price rows
 * that need approval also have tasks in TBLWORKFLOWTRA, which decide who sees them.
 */
#include "stock/pricing/older/older_price_screen.h"

#include <QAbstractButton>
#include <QScopedValueRollback>

#include "controls/edits/combo_box.h"
#include "controls/grids/composite_grid.h"
#include "controls/restrictions/view_kisit.h"
#include "core/baselib/messages.h"
#include "core/baselib/numbers.h"
#include "core/modules/module_object.h"
#include "core/session/session.h"
#include "module/entry_points.h"
#include "platform/ui/messages.h"
#include "stock/pricing/older/older_price_form.h"
#include "stock/pricing/older/older_price_listing.h"
#include "tests/support/company_test.h"
#include "tests/support/screen_driver.h"

namespace {

using testing::ElementsAre;

// The grid as a table of texts, with the title row.
class Cells : public PriceCells {
 public:
  // A cell that was never written reads as an empty text, since value() tolerates positions
  // outside the lists.
  QString Cell(int col, int row) const override { return rows_.value(row).value(col); }
  // Makes room for the cell as needed but leaves the row count alone; that changes only through
  // SetRowCount(), as the growth of the grid is itself under test.
  void SetCell(int col, int row, const QString& text) override {
    if (row >= rows_.size()) rows_.resize(row + 1);
    if (col >= rows_[row].size()) rows_[row].resize(col + 1);
    rows_[row][col] = text;
  }
  int RowCount() const override { return count_; }
  void SetRowCount(int count) override {
    count_ = count;
    grown << count;
  }
  // Every row count that was set, in order, so that a test can see the steps and not only the
  // final size.
  QList<int> grown;

 private:
  QList<QStringList> rows_;
  // The title row and one empty row, the size a grid keeps when nothing is listed.
  int count_ = 2;
};

// The step is the unit that a price is rounded to. With a step of 10, 1234 goes down to 1230 and
// 1235, exactly half way, up to 1240; with 0.01, 94.1625 becomes 94.16.
TEST(OlderPriceRounding, GoesToTheNearestStepHalvesAwayFromZero) {
  EXPECT_DOUBLE_EQ(RoundOlderPrice(12.346, 0.01), 12.35);
  EXPECT_DOUBLE_EQ(RoundOlderPrice(1234, 10), 1230);
  EXPECT_DOUBLE_EQ(RoundOlderPrice(1235, 10), 1240);
  EXPECT_DOUBLE_EQ(RoundOlderPrice(94.1625, 0.01), 94.16);
  // A ratio is stored negative, and keeps its size.
  EXPECT_DOUBLE_EQ(RoundOlderPrice(-15, 0.01), -15);
  // Rounds by size and keeps the sign, the mirror of 12.346 to 12.35.
  EXPECT_DOUBLE_EQ(RoundOlderPrice(-12.346, 0.01), -12.35);
  // A step of 0 means no rounding and must not lead to a division by it.
  EXPECT_DOUBLE_EQ(RoundOlderPrice(7.5, 0), 7.5);
}

TEST(OlderPriceColumns, EachSideHasItsBlockAndTheApprovalItsStatus) {
  OlderPriceColumns at;
  const auto both = BuildOlderPriceColumns(ftAlisSatis, false, at);
  // Two leading columns, 14 for each of the two sides and one at the end, which is hidden: 31 in
  // all.
  EXPECT_EQ(both.size(), 2u + 2 * 14 + 1);
  // Positions count from one, so the purchase block begins right after the two leading columns.
  EXPECT_EQ(at.A.BitTar, 3);
  EXPECT_EQ(at.S.Fiyat[0], at.S.EFiyat[0] + 1);
  EXPECT_TRUE(at.IsTick(at.S.TO[3]) && at.IsPrice(at.A.Fiyat[2]) && at.IsDate(at.S.BitTar));
  EXPECT_FALSE(both.back().visible);
  // Builds again into the same object, so positions of the purchase side left from the call before
  // have to be reset to kNoColumn.
  const auto approval = BuildOlderPriceColumns(ftSatis, true, at);
  EXPECT_EQ(at.A.BitTar, OlderPriceColumns::kNoColumn);
  EXPECT_NE(at.SFiyatGrubu, OlderPriceColumns::kNoColumn);
  EXPECT_EQ(at.Fiktif, OlderPriceColumns::kNoColumn);
  // The list counts from zero and the positions from one, hence i + 1. An approver can edit the
  // status and the explanation and nothing else.
  for (int i = 0; i < int(approval.size()); ++i)
    EXPECT_EQ(approval[i].editor != OlderPriceEditor::kNone, i + 1 == at.Durumu || i + 1 == at.Aciklama) << i;
}

using OlderPriceListText = CompanyTest;

TEST_F(OlderPriceListText, TakesTheRateAndTheDialectAsAsked) {
  OlderPriceListRequest request{
      .type = ftAlisSatis, .start = EncodeDate(2026, 1, 1), .rate = 12.5, .compute = true};
  const std::string both = OlderPriceListSql(request).toStdString();
  // The purchase side takes the whole part of the rate, 12 of 12.5, and the sales side all of it.
  // The window test arrives at its prices by the same rule.
  EXPECT_THAT(both, testing::HasSubstr("(ASTOKFIATEKR.FIYAT1+(ASTOKFIATEKR.FIYAT1*12.0/100)) AFIYAT1"));
  EXPECT_THAT(both, testing::HasSubstr("(SSTOKFIATEKR.FIYAT1+(SSTOKFIATEKR.FIYAT1*12.5/100)) SFIYAT1"));
  // Without a group the query asks for the rows that have none, not for those of every group.
  EXPECT_THAT(both, testing::HasSubstr("FIYATGRUBU IS NULL"));
  EXPECT_THAT(both, testing::Not(testing::HasSubstr("CARISTOK")));
  request.vendor = "320-001'";
  request.group = "O'TEL";
  // A quote inside a value is doubled, so that it stays part of the SQL text: O'TEL becomes
  // 'O''TEL'.
  const std::string quoted = OlderPriceListSql(request).toStdString();
  EXPECT_THAT(quoted, testing::HasSubstr("'O''TEL'"));
  EXPECT_THAT(quoted, testing::HasSubstr("'320-001'''"));

  // The database type belongs to the session, so it is put back when the test ends.
  const QScopedValueRollback oracle(Session().DataBaseType, dtOracle);
  request = {
      .type = ftSatis, .workflow = true, .workflow_table = "SSTOKFIATEKR", .workplaces = true, .user = 2};
  // An approval of sales prices alone: Oracle's NVL, no NOLOCK hint, the tasks of user 2, and no
  // mention of the purchase side.
  const std::string approval = OlderPriceListSql(request).toStdString();
  EXPECT_THAT(approval, testing::HasSubstr("NVL("));
  EXPECT_THAT(approval, testing::Not(testing::HasSubstr("NOLOCK")));
  EXPECT_THAT(approval, testing::HasSubstr("KULLANICINO = 2"));
  EXPECT_THAT(approval, testing::Not(testing::HasSubstr("ASTOKFIATEKR")));
}

// A list of so many rows, and what the listing asked of it.
class CountedRows : public OlderPriceListingSteps {
 public:
  // By default the listing is never stopped: the counter starts at -1 and only moves further from
  // 0.
  explicit CountedRows(int rows, int stop_after_growths = -1)
      : rows_(rows), stop_after_(stop_after_growths) {}
  bool BeginListing() override {
    steps << "begin";
    return rows_ > 0;
  }
  // Fills from the given row up to but not including the limit, moves row along for the caller,
  // and tells whether any rows are left.
  bool FillListingRows(int& row, int limit) override {
    for (; filled < rows_ && row < limit; ++row) ++filled;
    return filled < rows_;
  }
  // Notes the size asked for and, at the chosen growth, asks the listing to stop from inside its
  // own step.
  void GrowListing(int row_count) override {
    steps << QString::number(row_count);
    if (--stop_after_ == 0) listing->Terminate();
  }
  void EndListing() override { steps << "end"; }

  QStringList steps;
  int filled = 0;
  // Has to be set before the listing starts, because GrowListing() uses it to stop the run.
  TStokFiyatDok* listing = nullptr;

 private:
  int rows_;
  int stop_after_;
};

using OlderPriceListing = CompanyTest;

TEST_F(OlderPriceListing, GrowsTheGridAtRowTenAndEveryHundredthAndEndsInEveryCase) {
  const auto run = [](CountedRows& rows) {
    TStokFiyatDok listing(rows);
    rows.listing = &listing;
    listing.start();
    // Both objects are local and the steps are read right after, so the run must be over before
    // this returns.
    listing.WaitFor();
  };
  CountedRows many(250);
  run(many);
  // 250 rows and the title row make 251. The growths before it come when the next row to fill is
  // 10, 100 and 200.
  EXPECT_THAT(many.steps, ElementsAre("begin", "10", "100", "200", "251", "end"));
  CountedRows none(0);
  run(none);
  EXPECT_THAT(none.steps, ElementsAre("begin", "end"));
  CountedRows stopped(1000, 2);
  run(stopped);
  // Stopped at the second growth, the listing skips the final size but still ends.
  EXPECT_THAT(stopped.steps, ElementsAre("begin", "10", "100", "end"));
  // Row 0 holds the titles, so rows 1 to 99 were filled when the growth at 100 stopped it.
  EXPECT_EQ(stopped.filled, 99);
}

// The screen of both sides on the demo's lists of 1 January without a group.
class OlderPriceStories : public DemoTest {
 protected:
  static TDateTime ThisYear(int month, int day) { return EncodeDate(ToQDate(Today()).year(), month, day); }

  // Does in one go what the listing does in steps, with the same growth at row 10 and at every
  // hundredth. The list is closed on both ways out.
  void List(OlderPriceScreen& screen) {
    screen.BuildGridColumns();
    // Also forgets the earlier growths and goes back to two rows, so that a second List() starts
    // as the first did.
    cells = {};
    if (!screen.OpenList()) return screen.CloseList();
    int row = 1;
    // FillRow() fills the row and tells whether another follows, so after the loop row is the last
    // one filled.
    while (screen.FillRow(row)) {
      ++row;
      if (row == 10 || row % 100 == 0) screen.Grow(cells, row);
    }
    // One more than the last row, for the title row: a list of n stocks ends at n + 1.
    screen.Grow(cells, row + 1);
    screen.CloseList();
  }

  // The rows of 1 January without a group, purchase before sales, with the prices and the branch
  // columns that a save writes.
  QStringList Stored(const char* stock) {
    return company.Rows(QString("SELECT A_S, FIYAT1, FIYAT3, SUBE_KODU, ISLETME_KODU FROM TBLSTOKFIAT WHERE "
                                "STOKKODU = '%1' AND BASTAR = '%2-01-01' AND FIYATGRUBU IS NULL "
                                "ORDER BY A_S")
                            .arg(stock)
                            .arg(ToQDate(Today()).year()));
  }

  Cells cells;
};

TEST_F(OlderPriceStories, ComputedPricesRaiseTheRowsOfTheStartDate) {
  OlderPriceScreen screen(ftAlisSatis);
  OlderPriceOptions& o = screen.Options();
  o.start = ThisYear(1, 1);
  o.compute = true;
  o.rate = 12.5;
  o.from_purchase = false;
  o.rounding = true;
  o.step = 0.01;
  List(screen);
  const OlderPriceColumns& at = screen.Columns();
  // The search ignores the case of the code. It returns 0, the title row, when the stock is not
  // listed, which is why the tests insist on more than 0.
  const int row = OlderPriceScreen::FindStock(cells, "bak-001");
  ASSERT_GT(row, 0);
  const auto number = [&](int col) { return StrToFloatSafe(cells.Cell(col, row)); };
  // 62 raised by 12 percent is 69.44. On the sales side 83.7 raised by 12.5 percent is 94.1625,
  // which the step of 0.01 brings to 94.16.
  EXPECT_DOUBLE_EQ(number(at.A.Fiyat[0]), 69.44) << "the purchase side takes the rate's whole part";
  EXPECT_DOUBLE_EQ(number(at.A.EFiyat[0]), 0) << "no earlier row";
  EXPECT_DOUBLE_EQ(number(at.S.Fiyat[0]), 94.16);
  EXPECT_EQ(cells.Cell(at.S.TO[2], row), "0");
  EXPECT_EQ(cells.Cell(at.Fiktif, row), "0");

  // Price 3 as twenty percent of price 1, and the two sides written once each.
  ASSERT_TRUE(screen.StoreEdit(cells, at.S.Fiyat[2], row, "20"));
  // With the tick the 20 is a ratio and no longer an amount; it is stored as -20, the sign telling
  // the two apart.
  ASSERT_TRUE(screen.StoreEdit(cells, at.S.TO[2], row, "1"));
  // An edit marks its row as changed, and the save below clears the mark again.
  EXPECT_EQ(cells.Cell(at.Fiktif, row), "1");
  const QString before = cells.Cell(at.S.Fiyat[1], row);
  EXPECT_FALSE(screen.StoreEdit(cells, at.S.Fiyat[1], row, "on beş"));
  EXPECT_EQ(cells.Cell(at.S.Fiyat[1], row), before) << "what is no number leaves the cell";
  EXPECT_THAT(messages, ShowedText("on beş"));
  messages.Clear();
  Session().SetKavrel_Program(336);
  // Saves the changed rows only, where u'T' takes every row.
  ASSERT_TRUE(screen.SavePrices(cells, u'D'));
  EXPECT_THAT(Stored("BAK-001"), ElementsAre("A|69.44|0|-1|-1", "S|94.16|-20|-1|-1"));
  EXPECT_EQ(cells.Cell(at.Fiktif, row), "0");
}

TEST_F(OlderPriceStories, ARowThatWaitsForApprovalKeepsItsStateAndNumber) {
  // Approvals need both the stored parameter and the flag of the running session.
  company.Set("TBLPARAM", {{"WORKPLACEVARMI", "E"}});
  Session().WorkPlaceVarMi = true;
  company.Execute(
      QString("UPDATE TBLSTOKFIAT SET ONAYTIPI = 'U', ONAYNUM = 7 WHERE STOKKODU = 'BAK-001' AND A_S = 'A' "
              "AND BASTAR = '%1-01-01' AND FIYATGRUBU IS NULL")
          .arg(ToQDate(Today()).year()));
  OlderPriceScreen screen(ftAlis);
  screen.Options().start = ThisYear(1, 1);
  List(screen);
  // The price row has approval number 7, but no task with that number belongs to this user yet.
  EXPECT_EQ(OlderPriceScreen::FindStock(cells, "BAK-001"), 0) << "it waits for somebody else";
  company.Insert("TBLWORKFLOWTRA", {{"SUBE_KODU", 1},
                                    {"PATHKODU", "FIYAT"},
                                    {"ONAYNUMARASI", 7},
                                    {"MODULNO", 4},
                                    {"PROGRAMNO", 336},
                                    {"DURUMU", "B"},
                                    {"GIRISZAMANI", QString("%1-01-02").arg(ToQDate(Today()).year())},
                                    {"KULLANICINO", 1}});
  // Listed anew now that user 1 has an open task with the same number.
  List(screen);
  const int row = OlderPriceScreen::FindStock(cells, "BAK-001");
  ASSERT_GT(row, 0) << "the user's own waiting row is listed";
  ASSERT_TRUE(screen.StoreEdit(cells, screen.Columns().A.Fiyat[0], row, "65"));
  Session().SetKavrel_Program(280);
  // Counted before the save, which must find the approval that is already open and not start
  // another.
  const int tasks = company.Count("TBLWORKFLOWTRA");
  ASSERT_TRUE(screen.SavePrices(cells, u'D'));
  EXPECT_EQ(company.Count("TBLWORKFLOWTRA"), tasks) << "no second approval";
  EXPECT_THAT(
      company.Rows(QString("SELECT FIYAT1, ONAYTIPI, ONAYNUM FROM TBLSTOKFIAT WHERE STOKKODU = 'BAK-001' AND "
                           "A_S = 'A' AND BASTAR = '%1-01-01'")
                       .arg(ToQDate(Today()).year())),
      ElementsAre("65|U|7"));
}

// Saving every row of an empty listing passes over the grid's one empty row, which names no stock and no
// date, and says it is done. A row's currency is taken as it stands: one that is no currency is not made the
// local one, and the save says why it was refused.
TEST_F(OlderPriceStories, SavingEveryRowPassesOverTheEmptyRowOfAnEmptyGrid) {
  // Lists no stock at all, then every stock with one bad currency. In both cases the table must
  // read the same afterwards as before.
  OlderPriceScreen screen(ftSatis);
  screen.Options().start = ThisYear(1, 1);
  screen.Options().where = "STOKANATOPLAM.STOK_KODU = 'YOK'";
  List(screen);
  // The listing found nothing, so the grid still has its title row and the empty one.
  ASSERT_EQ(cells.RowCount(), 2);
  Session().SetKavrel_Program(336);
  const QString prices = "SELECT STOKKODU, A_S, FIYAT1, FIYATDOVIZTIPI FROM TBLSTOKFIAT ORDER BY INCKEYNO";
  const QStringList before = company.Rows(prices);
  ASSERT_TRUE(screen.SavePrices(cells, u'T'));
  EXPECT_THAT(messages, Showed(kStock, 2132));
  EXPECT_EQ(company.Rows(prices), before);

  screen.Options().where.clear();
  List(screen);
  const int row = OlderPriceScreen::FindStock(cells, "BAK-001");
  ASSERT_GT(row, 0);
  // Written directly to the cell, past the checks of StoreEdit(), so that it is the save that
  // meets it.
  cells.SetCell(screen.Columns().S.DovTip, row, "-1");
  messages.Clear();
  EXPECT_FALSE(screen.SavePrices(cells, u'T'));
  EXPECT_THAT(messages, Showed(kStock, 2133));
  // One refused row is enough to leave every price as it was, including those of the rows without
  // a fault.
  EXPECT_EQ(company.Rows(prices), before);
}

TEST_F(OlderPriceStories, AListingGrowsTheGridByStepsAndAnEmptyOneLeavesItsRow) {
  // Doubles the stock cards, so that the list is sure to pass row 10, where the first growth
  // comes.
  company.Execute(
      "INSERT INTO TBLSTSABIT (STOK_KODU, STOK_ADI) SELECT 'ZZ-' + STOK_KODU, STOK_ADI FROM "
      "TBLSTSABIT");
  OlderPriceScreen screen(ftSatis);
  screen.Options().start = ThisYear(1, 1);
  List(screen);
  const int count = company.Count("TBLSTSABIT");
  ASSERT_GT(count, 10);
  EXPECT_EQ(cells.grown.front(), 10);
  EXPECT_EQ(cells.grown.back(), count + 1);

  screen.Options().where = "STOKANATOPLAM.STOK_KODU = 'YOK'";
  List(screen);
  // List() emptied the record and returned before any growth, since no row was found.
  EXPECT_TRUE(cells.grown.isEmpty());
}

// The screens of the older price lists are offered once the company keeps no detailed lists.
class OlderPriceWindow : public OlderPriceStories {
 protected:
  // The setting is changed in the database and in the session's copy, which was read earlier.
  OlderPriceWindow() {
    company.Set("TBLPARAM", {{"DETAYLI_FIAT_LISTESI", "H"}});
    GV().Detay_Fiyat_Listesi = false;
  }

  // The window lists while messages are processed, so the cells can be used only once Listing() is
  // over. After 30 seconds the wait counts as failed.
  static void WaitForListing(TfrmStokFiy& form) {
    ASSERT_TRUE(ProcessMessagesUntil([&form] { return !form.Listing(); }, 30'000));
  }

  // Types the text into the cell through its editor, as the user does.
  static void Type(TfrmStokFiy& form, int col, int row, const QString& text) {
    // The grid takes the row first and the column second, the reverse of this helper and of the
    // cells.
    form.Grid().SelectAndFocusCell(row, col);
    form.Grid().SetText(text);
  }

  // With approvals on, a sales price of 99 from March 1 typed for BAK-001 and BAK-005 and saved: both rows
  // wait for approval.
  void SaveTwoPricesForApproval() {
    company.Set("TBLPARAM", {{"WORKPLACEVARMI", "E"}});
    Session().WorkPlaceVarMi = true;
    ScreenDriver screen = Open(281);
    auto& form = screen.Form<TfrmStokFiy>();
    screen.Click("tsFiySec");
    ASSERT_TRUE(screen.Fill({{"BasTar", DateToStr(ThisYear(3, 1))}}));
    screen.Click("tsFiyatGir");
    WaitForListing(form);
    const OlderPriceColumns& at = form.Screen().Columns();
    for (const char* stock : {"BAK-001", "BAK-005"})
      Type(form, at.S.Fiyat[0], OlderPriceScreen::FindStock(form.Cells(), stock), "99");
    screen.Click("tbDegKaydet");
    messages.Clear();
    // Answers ahead of time the question that closing asks.
    messages.Yes();
    screen.Close();
  }
};

// Takes the prices of the story above through the window: options by their controls, edits by the
// grid's editor, and the save by its button. The stored rows must be the same.
TEST_F(OlderPriceWindow, ComputesFromTheSalesPricesAndStoresARatio) {
  ScreenDriver screen = Open(336);
  auto& form = screen.Form<TfrmStokFiy>();
  const auto& fields = screen.Get<TViewKisit>("vKisit").Model().Fields();
  EXPECT_TRUE(std::ranges::any_of(fields, [](const auto& field) {
    return field.name == "GRUP_KODU" && field.description == GetMessageText(521);
  })) << "the stock fields go by their captions";
  screen.Click("tsFiySec");
  ASSERT_TRUE(screen.Fill({{"BasTar", DateToStr(ThisYear(1, 1))},
                           {"FiyArtOran", 12.5},
                           {"ArtTip", GetMessageText(543)},
                           {"YuvYap", true},
                           {"gbListeTip", GetMessageText(1386)}}));
  screen.Screenshot("older-price-options");
  screen.Click("tsFiyatGir");
  WaitForListing(form);
  EXPECT_TRUE(screen.IsVisible("tbMenu"));
  PriceCells& cells = form.Cells();
  const OlderPriceColumns& at = form.Screen().Columns();
  const int row = OlderPriceScreen::FindStock(cells, "BAK-001");
  ASSERT_GT(row, 0);
  EXPECT_DOUBLE_EQ(StrToFloatSafe(cells.Cell(at.A.Fiyat[0], row)), 69.44);
  EXPECT_DOUBLE_EQ(StrToFloatSafe(cells.Cell(at.S.Fiyat[0], row)), 94.16);

  Type(form, at.S.Fiyat[2], row, "20");
  // The tick is typed as a word and kept in the cell as "1".
  Type(form, at.S.TO[2], row, "True");
  EXPECT_EQ(cells.Cell(at.S.TO[2], row), "1");
  // The changed row's stock code stands out, and the current row is written in red but for its cell.
  const TKavCompGrid& grid = form.Grid();
  // The grid's colour functions count rows from zero without the title row, so row - 1 is the
  // changed stock and row the untouched one below it.
  EXPECT_EQ(grid.OnGetRowLabelColor(row - 1), QColor(166, 202, 240));
  EXPECT_FALSE(grid.OnGetRowLabelColor(row).isValid());
  EXPECT_EQ(grid.StyleOf(grid.Row() - 1, at.S.Fiyat[0] - 1).text, QColor(Qt::red));
  // The current cell alone keeps the usual colour, so that it can be told apart from its red row.
  EXPECT_FALSE(grid.StyleOf(grid.Row() - 1, grid.Col() - 1).text.isValid());
  screen.Screenshot("older-price-screen");
  screen.Click("tbDegKaydet");
  EXPECT_THAT(messages, Showed(kStock, 2132));
  EXPECT_THAT(Stored("BAK-001"), ElementsAre("A|69.44|0|-1|-1", "S|94.16|-20|-1|-1"));
  // Still one January row for BAK-005: the computed price was shown for it, but nothing in its row
  // was edited.
  EXPECT_EQ(company.Count("TBLSTOKFIAT", QString("BASTAR = '%1-01-01' AND A_S = 'S' AND STOKKODU = 'BAK-005' "
                                                 "AND FIYATGRUBU IS NULL")
                                             .arg(ToQDate(Today()).year())),
            1)
      << "an untouched row is not written";
  EXPECT_DOUBLE_EQ(screen.Number("FiyArtOran"), 0) << "the options start again";
  messages.Clear();
  messages.Yes();
  screen.Close();
  EXPECT_FALSE(screen.IsOpen());
}

// The local currency is offered under the company's name for it.
TEST_F(OlderPriceWindow, OffersTheLocalCurrencyByItsName) {
  // The name is global, so it is restored for the tests that follow.
  const QScopedValueRollback name(GV().TamSayiParaBr, QString("YTL"));
  ScreenDriver screen = Open(281);
  EXPECT_EQ(screen.Get<TKavComboBox>("cbDovTip").Items().value(0), "YTL");
}

TEST_F(OlderPriceWindow, NamesTheRoundingInTheUsersLanguage) {
  // The language must be set before the window opens, because that is when it writes its captions.
  company.SetLanguage(Language::kEnglish);
  EXPECT_EQ(Open(281).Get<QAbstractButton>("YuvYap").text(), "Rounding");
}

// The approver's window stands in the middle of the screen, whatever window is in front, and can be sized.
TEST_F(OlderPriceWindow, TheApprovalOpensSizeableInTheMiddleOfTheScreen) {
  ScreenDriver front = Open(281);
  // The first function opens the window and the second works in it and closes it; the opening call
  // returns only after that.
  const DialogPlace place = PlaceOfNextDialog(
      front.Form(), [this] { ShowStokFiyat(company.Host(), "S", {}, ThisYear(3, 1)); },
      [this](ScreenDriver& screen) {
        WaitForListing(screen.Form<TfrmStokFiy>());
        screen.Screenshot("older-price-approval-window");
        messages.Yes();
        screen.Close();
      });
  // The window is wider than the screen, but not as high.
  EXPECT_LE(std::abs(place.off_centre.y()), 8);
  EXPECT_TRUE(place.sizeable);
}

// A price needs two decisions, one after the other. BAK-001 gets both and becomes A; BAK-005 gets
// only the first and stays I.
TEST_F(OlderPriceWindow, AnApproverDecidesOnTheRowsThatWaitForHer) {
  ASSERT_NO_FATAL_FAILURE(SaveTwoPricesForApproval());
  const auto waiting = [this] {
    return company.Rows(
        QString("SELECT STOKKODU, ONAYTIPI FROM TBLSTOKFIAT WHERE BASTAR = '%1-03-01' ORDER BY "
                "STOKKODU")
            .arg(ToQDate(Today()).year()));
  };
  EXPECT_THAT(waiting(), ElementsAre("BAK-001|I", "BAK-005|I"));
  EXPECT_EQ(company.Count("TBLWORKFLOWTRA", "DURUMU = 'B'"), 2);

  // The one who saved stands first on the path, the storekeeper after him.
  const auto decide = [this](const std::map<QString, QString>& decisions) {
    // Prepared before ShowStokFiyat(), which opens the window and does not return until it is
    // closed.
    ExpectDialog([&](ScreenDriver& screen) {
      auto& form = screen.Form<TfrmStokFiy>();
      WaitForListing(form);
      PriceCells& cells = form.Cells();
      const OlderPriceColumns& at = form.Screen().Columns();
      // The title row and the two prices that wait for the current user.
      EXPECT_EQ(cells.RowCount(), 3);
      EXPECT_EQ(screen.Text("tbDegKaydet"), GetMessageText(2475));
      EXPECT_FALSE(screen.IsVisible("tbTumKaydet"));
      screen.Screenshot("older-price-approval");
      for (const auto& [stock, letter] : decisions)
        Type(form, at.Durumu, OlderPriceScreen::FindStock(cells, stock), letter);
      messages.Yes();
      screen.Click("tbDegKaydet");
    });
    ShowStokFiyat(company.Host(), "S", {}, ThisYear(3, 1));
    EXPECT_THAT(messages, Showed(kStock, 2474));
    messages.Clear();
  };
  decide({{"BAK-001", "O"}, {"BAK-005", "O"}});
  // The first decision does not finish the approval, it opens a task for user 2 on each price.
  EXPECT_EQ(company.Count("TBLWORKFLOWTRA", "KULLANICINO = 2 AND DURUMU = 'B'"), 2);
  // The next decision has to come from the second user on the path, so the session changes hands.
  company.SignIn("DEPO", 1);
  decide({{"BAK-001", "O"}});
  EXPECT_THAT(waiting(), ElementsAre("BAK-001|A", "BAK-005|I"));
}

// A decision that cannot be saved is named, the other decisions still go, and the approval stays open on the
// list read again rather than closing with the word that the decisions were saved.
TEST_F(OlderPriceWindow, ADecisionThatFailsKeepsTheApprovalOpen) {
  ASSERT_NO_FATAL_FAILURE(SaveTwoPricesForApproval());
  ExpectDialog([this](ScreenDriver& screen) {
    auto& form = screen.Form<TfrmStokFiy>();
    WaitForListing(form);
    const OlderPriceColumns& at = form.Screen().Columns();
    for (const char* stock : {"BAK-001", "BAK-005"})
      Type(form, at.Durumu, OlderPriceScreen::FindStock(form.Cells(), stock), "O");
    messages.AllowErrors();
    // Set only after the list has been read, so that the failure falls on the saving of the
    // decisions.
    company.FailSql("UPDATE TBLWORKFLOWTRA");
    messages.Yes();
    screen.Click("tbDegKaydet");
    // The message for a failed decision, in place of 2474, which follows when all were saved.
    EXPECT_THAT(messages, Showed(kStock, 2473));
    EXPECT_TRUE(screen.IsOpen());
    // The failed save starts a new listing, which has to finish before its rows are counted.
    WaitForListing(form);
    EXPECT_EQ(form.Cells().RowCount(), 2) << "the decided row is gone, the failed one is listed again";
    messages.Yes();
    screen.Close();
  });
  ShowStokFiyat(company.Host(), "S", {}, ThisYear(3, 1));
  EXPECT_THAT(messages, testing::Not(Showed(kStock, 2474)));
  // The task of the failed decision is still open for user 1, while the other one was completed.
  EXPECT_EQ(company.Count("TBLWORKFLOWTRA", "KULLANICINO = 1 AND DURUMU = 'B'"), 1);
}

}  // namespace
