#include "stock/pricing/lists/price_list_editor.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>

#include "controls/edits/custom_edit.h"
#include "controls/edits/date_calendar.h"
#include "controls/edits/list_box.h"
#include "controls/grids/list_grid.h"
#include "core/baselib/messages.h"
#include "core/baselib/warning.h"
#include "core/modules/module_object.h"
#include "module/entry_points.h"
#include "platform/ui/form.h"
#include "platform/ui/popup_menu.h"
#include "stock/pricing/lists/price_list_form.h"
#include "stock/pricing/price_lookup.h"
#include "tests/support/book_rows.h"
#include "tests/support/company_test.h"
#include "tests/support/screen_driver.h"
#include "tests/support/workbooks.h"

namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

// A new detailed sales list made at the head office from the demo's GENEL list, ten percent dearer.
class PriceListEditorTest : public DemoTest {
 protected:
  static TDateTime ThisYear(int month, int day) { return EncodeDate(ToQDate(Today()).year(), month, day); }

  // On the list screen: a new sales list KAMP that takes the general list's prices, for every branch and
  // every stock, up to its grid of prices.
  static void FillANewListFromTheGeneral(ScreenDriver& screen) {
    screen.Fill("neFiyatListeKod", "KAMP");
    screen.Focus("dbFiyatListeAcik");
    ASSERT_TRUE(screen.Fill({{"cmbFiyatTipi", "1"},
                             {"chkFiyatKaynakListedenGetir", true},
                             {"cmbKaynakFiyatTipi", "1"},
                             {"neKaynakFiyatListeKod", "GENEL0000000001"}}));
    screen.Click("btnIleri");
    screen.Click("tbSubeTumunuSec");
    screen.Click("btnIleri");
    screen.Click("tbStokTumunuSec");
    screen.Click("btnIleri");
  }

  void Prepare(PriceListEditor& editor) {
    ASSERT_TRUE(editor.LoadByCode("KAMP"));
    EXPECT_EQ(editor.Options().FiyatListeKodu, "KAMP00000000001");
    EXPECT_FALSE(editor.LoadByCode(editor.Options().FiyatListeKodu));
    EXPECT_EQ(editor.Status(), lftDurumInsert);
    PriceListOptions& o = editor.Options();
    o.FiyatTipi = lftSatis;
    o.BasTar = ThisYear(3, 1);
    o.KaynakListedenGetir = true;
    o.KaynakFiyatTipi = lftSatis;
    o.KaynakFiyatListeKodu = "GENEL0000000001";
    o.FiyatlarDegistirilsin = true;
    o.HesaplamaTipi = fhtYuzdeArttir;
    o.HesaplamaDeger = 10;
    ASSERT_EQ(editor.CheckOptions(), MissingOption::kNone);
    editor.BuildFiyatMas();
    editor.LoadSubeler();
    for (auto& branch : editor.SubeRows()) branch->Secim = true;
    ASSERT_TRUE(editor.CollectSubeSecim());
    editor.LoadStoklar({});
    for (auto& stock : editor.StokRows())
      stock->Secim = stock->StokKodu == "BAK-001" || stock->StokKodu == "BAK-005";
    ASSERT_TRUE(editor.CollectStokSecim());
    editor.LoadFiyatlar();
  }

  QStringList Stored(const QString& code) {
    return company.Rows(
        "SELECT STOKKODU, SUBE_KODU, ISLETME_KODU, FIYAT1, ONAYTIPI FROM TBLSTOKFIAT WHERE "
        "FIYATLISTEKODU = '" +
        code + "' ORDER BY STOKKODU");
  }
};

TEST_F(PriceListEditorTest, ANewListFromASourceIsSavedOnceForEveryBranch) {
  PriceListEditor editor;
  Prepare(editor);
  auto& rows = editor.Rows().StokFiyatList();
  ASSERT_EQ(rows.size(), 2u);
  std::map<QString, double> prices;
  for (const auto& row : rows) {
    prices[row->StokKodu] = row->Satis.Fiyat[0];
    EXPECT_EQ(row->DegistiSt, u'1') << row->StokKodu;
  }
  EXPECT_NEAR(prices["BAK-001"], 92.07, 1e-9);
  EXPECT_NEAR(prices["BAK-005"], 60.885, 1e-9);

  PriceListEditor late;
  late.LoadByCode("KAMP00000000001");
  ASSERT_TRUE(editor.SaveFiyatlar(fksDegisen));
  EXPECT_EQ(editor.CurrentState(), doInsert);
  EXPECT_THAT(Stored("KAMP00000000001"), ElementsAre("BAK-001|-1|1|92.07|A", "BAK-005|-1|1|60.885|A"));
  // The new list starts after the yearly and the branch's lists, so it prices the branch's invoices.
  const std::optional<TFiyatObje> price = DetayliFiyatGetir({.side = PriceSide::kSale,
                                                             .stock = "BAK-001",
                                                             .account = "120-001",
                                                             .date = ThisYear(3, 15),
                                                             .price_number = 1,
                                                             .group_first = true,
                                                             .branch = 2});
  ASSERT_TRUE(price);
  EXPECT_NEAR(price->Fiyat, 92.07, 1e-9);

  // Somebody else's list of that code is not written into.
  late.Options().FiyatTipi = lftSatis;
  late.BuildFiyatMas();
  EXPECT_THROW(late.SaveFiyatlar(fksHepsi), EKavrelWarning);
}

TEST_F(PriceListEditorTest, AFailingBlockLeavesNoRow) {
  PriceListEditor editor;
  Prepare(editor);
  company.FailSql("INSERT INTO TBLSTOKFIAT");
  EXPECT_FALSE(editor.SaveFiyatlar(fksHepsi));
  EXPECT_FALSE(editor.LastError().isEmpty());
  EXPECT_THAT(Stored("KAMP00000000001"), ElementsAre());
}

TEST_F(PriceListEditorTest, TheGridColumnsFollowTheSideAndPricesMarkTheirRow) {
  PriceListEditor editor;
  editor.Options().FiyatTipi = lftSatis;
  const std::vector<int> codes = editor.PriceGridCodes();
  EXPECT_EQ(std::ranges::count_if(codes, [](int code) { return code >= 10 && code <= 20; }), 0);
  EXPECT_TRUE(std::ranges::find(codes, 32) != codes.end());
  editor.Options().FiyatTipi = lftAlisSatis;
  EXPECT_EQ(editor.PriceGridCodes().size(), codes.size() + 11);

  TStokData row;
  row.Satis.Fiyat = {100, 90, 0, 0};
  SetPriceCell(row, 23, 100);
  EXPECT_EQ(row.DegistiSt, u'0') << "the same price changes nothing";
  SetPriceCell(row, 24, 10);  // the ratio of sale price 2
  EXPECT_DOUBLE_EQ(row.Satis.Fiyat[1], 10);
  EXPECT_EQ(row.DegistiSt, u'1');
  SetPriceCell(row, 23, QVariant());
  EXPECT_DOUBLE_EQ(PriceCell(row, 23).toDouble(), 0);
}

TEST_F(PriceListEditorTest, UnderApprovalTheRowsWaitAndTheApproversDecisionApprovesThem) {
  company.Set("TBLPARAM", {{"WORKPLACEVARMI", "E"}});
  Session().WorkPlaceVarMi = true;
  {
    PriceListEditor editor;
    Prepare(editor);
    ASSERT_TRUE(editor.SaveFiyatlar(fksHepsi));
  }
  const QStringList waiting = company.Rows(
      "SELECT ONAYTIPI, ONAYNUM FROM TBLSTOKFIAT WHERE FIYATLISTEKODU = 'KAMP00000000001' ORDER BY STOKKODU");
  ASSERT_EQ(waiting.size(), 2);
  for (const QString& row : waiting) EXPECT_TRUE(row.startsWith("I|") && !row.endsWith("|0")) << row;
  EXPECT_EQ(company.Count("TBLWORKFLOWTRA", "DURUMU = 'B'"), 2);

  // The one who saved stands first on the path, the storekeeper after him.
  const auto decide = [](const std::function<QString(const TStokData&)>& decision) {
    PriceListEditor approver(PriceListEditor::Workflow{"S", "KAMP00000000001", ThisYear(3, 1)});
    approver.LoadFiyatlar();
    auto& rows = approver.Rows().StokFiyatList();
    EXPECT_EQ(rows.size(), 2u);
    for (auto& row : rows) SetPriceCell(*row, 33, decision(*row));
    approver.SaveWorkflowDecisions(fksHepsi);
  };
  decide([](const TStokData&) { return "O"; });
  EXPECT_EQ(company.Count("TBLWORKFLOWTRA", "KULLANICINO = 2 AND DURUMU = 'B'"), 2);
  company.SignIn("DEPO", 1);
  decide([](const TStokData& row) { return row.StokKodu == "BAK-001" ? "O" : "B"; });
  EXPECT_THAT(company.Rows("SELECT STOKKODU, ONAYTIPI FROM TBLSTOKFIAT WHERE FIYATLISTEKODU = "
                           "'KAMP00000000001' ORDER BY STOKKODU"),
              ElementsAre("BAK-001|A", "BAK-005|I"));
}

TEST_F(PriceListEditorTest, TheApproverGivesEveryRowTheChosenStatus) {
  company.Set("TBLPARAM", {{"WORKPLACEVARMI", "E"}});
  Session().WorkPlaceVarMi = true;
  {
    PriceListEditor editor;
    Prepare(editor);
    ASSERT_TRUE(editor.SaveFiyatlar(fksHepsi));
  }
  TFrmStokFiyatYonetim form({.modul = 4, .program = 354}, "S", "KAMP00000000001", ThisYear(3, 1));
  ScreenDriver screen(form);
  EXPECT_EQ(screen.Text("tbKaydet"), GetMessageText(2475));
  EXPECT_FALSE(screen.IsVisible("tbSatirlaraYansit"));
  // The approver changes only the status; the status and its comment stand wide.
  const auto& prices = screen.Get<TKavrelCxGrid>("cxFiyatGiris");
  int checked = 0;
  for (int column = 0; column < prices.ColumnCount(); ++column) {
    const GridColumn& shown = prices.ColumnAt(column);
    EXPECT_EQ(shown.EnableEditing, shown.Name == "Col_33") << shown.Name;
    if (shown.Name == "Col_33" || shown.Name == "Col_34") {
      EXPECT_EQ(shown.Width, 250) << shown.Name;
      ++checked;
    }
  }
  EXPECT_EQ(checked, 2);
  messages.Yes();
  screen.Click("tbDurumR");
  const auto& rows = form.Editor().Rows().StokFiyatList();
  ASSERT_EQ(rows.size(), 2u);
  for (const auto& row : rows) EXPECT_EQ(row->WFDurum, "R");
  // Recording the decisions ends the approver's work: the window says so and closes.
  messages.Yes();
  screen.Click("tbHepsiniKaydet");
  EXPECT_THAT(messages, Showed(kStock, 2474));
  EXPECT_FALSE(form.isVisible());
}

// The approver's window stands in the middle of the screen, whatever window is in front, and can be sized.
TEST_F(PriceListEditorTest, TheApprovalOpensSizeableInTheMiddleOfTheScreen) {
  ScreenDriver front = Open(354);
  const DialogPlace place = PlaceOfNextDialog(
      front.Form(), [this] { ShowStokFiyat(company.Host(), "S", "GENEL0000000001", ThisYear(3, 1)); },
      [](ScreenDriver& screen) {
        SettleEvents();
        screen.Screenshot("price-list-approval-window");
        screen.Close();
      });
  // The window is wider than the screen, but not as high.
  EXPECT_LE(std::abs(place.off_centre.y()), 8);
  EXPECT_TRUE(place.sizeable);
}

TEST_F(PriceListEditorTest, TheListsPageShowsTheListsOfTheSideAndOfNoBranch) {
  PriceListEditor editor;
  const QString sales = company.Rows(editor.ListsSql(lftSatis)).join(' ');
  EXPECT_TRUE(sales.contains("GENEL") && sales.contains("OTEL")) << sales;
  EXPECT_FALSE(company.Rows(editor.ListsSql(lftAlis)).join(' ').contains("GENEL"));
  EXPECT_FALSE(company.Rows(editor.ListRowsSql(lftAlisSatis)).isEmpty());
}

TEST_F(PriceListEditorTest, TheListsPageShowsTheRowsOfTheListItStandsOn) {
  PriceListEditor editor;
  // Each price row once, although the stock view has a row for every branch and warehouse of a card.
  EXPECT_EQ(company.Rows(editor.ListRowsSql(lftSatis)).size(),
            company.Count("TBLSTOKFIAT", "A_S = 'S' AND (KAYIT_SUBE_KODU IS NULL OR KAYIT_SUBE_KODU = 1)"));
  ScreenDriver screen = Open(354);
  auto& form = screen.Form<TFrmStokFiyatYonetim>();
  screen.Click("mnListelerimSatis");
  auto& lists = screen.Get<TKavrelCxGrid>("cxFiyatListeTableViewMas");
  auto& rows = screen.Get<TKavrelCxGrid>("cxFiyatListeTableViewTra");
  for (int record = 0; record < lists.RecordCount(); ++record) {
    if (lists.Value(record, "FIYATLISTEKODU") != "OTEL00000000001") continue;
    lists.FocusRecord(record);
    EXPECT_EQ(lists.CellText(record, 1), GetMessageText(-195));
    EXPECT_EQ(lists.CellText(record, lists.ColumnIndex("KAYIT_SUBE_KODU")), "") << "recorded by no branch";
  }
  SettleEvents();
  ASSERT_GT(rows.RecordCount(), 0);
  // The rows do not repeat the list's code, which the list above shows.
  EXPECT_THAT(rows.VisibleColumns(), testing::Not(testing::Contains(rows.ColumnIndex("FIYATLISTEKODU"))));
  EXPECT_EQ(rows.RecordCount(), company.Count("TBLSTOKFIAT", "FIYATLISTEKODU = 'OTEL00000000001'"));
  for (int record = 0; record < rows.RecordCount(); ++record)
    EXPECT_EQ(rows.Value(record, "FIYATLISTEKODU"), "OTEL00000000001");
  screen.Screenshot("price-list-lists");

  // Its column customization hides a column of the grid it was asked from.
  ExpectDialog([](ScreenDriver& window) {
    auto& columns = window.Get<TDBCheckListBox>("lbColumns");
    ASSERT_GT(columns.count(), 1);
    columns.SetChecked(0, false);
    window.Screenshot("price-list-column-customization");
    window.Click("CloseBtn");
  });
  const int shown = static_cast<int>(rows.VisibleColumns().size());
  QAction* customize = rows.PopupMenu().findChild<QAction*>("actCustomization");
  ASSERT_NE(customize, nullptr);
  customize->trigger();
  EXPECT_EQ(rows.VisibleColumns().size(), shown - 1);
  (void)form;
  screen.Close();
}

TEST_F(PriceListEditorTest, AnOlderListIsNamedByItsSideDatesAndGroup) {
  GV().Detay_Fiyat_Listesi = false;
  PriceListEditor editor;
  PriceListEditor::ListKey purchases{.AlisSatis = "A", .BasTar = ThisYear(1, 1)};
  const qsizetype cards = company.Rows("SELECT STOK_KODU FROM STSABIT").size();
  ASSERT_GT(cards, 0);
  EXPECT_EQ(company.Rows(editor.ListRowsSql(lftAlis, purchases)).size(), cards);
  purchases.FiyatGrup = "OTEL";
  EXPECT_TRUE(company.Rows(editor.ListRowsSql(lftAlis, purchases)).isEmpty());
  purchases.FiyatGrup.clear();
  purchases.BitTar = ThisYear(12, 31);
  EXPECT_TRUE(company.Rows(editor.ListRowsSql(lftAlisSatis, purchases)).isEmpty());
}

// The demo's older purchase list of this year, the branch's own, opened for a change with its rice row.
class OlderPriceListEditor : public PriceListEditorTest {
 protected:
  OlderPriceListEditor() {
    company.Set("TBLPARAM", {{"DETAYLI_FIAT_LISTESI", "H"}});
    GV().Detay_Fiyat_Listesi = false;
    company.Execute(
        "UPDATE TBLSTOKFIAT SET SUBE_KODU = 1, ISLETME_KODU = 1 WHERE A_S = 'A' AND FIYATGRUBU IS NULL");
  }
  static void Open(PriceListEditor& editor) {
    editor.Options().FiyatTipi = lftAlis;
    editor.Options().BasTar = ThisYear(1, 1);
    editor.LoadByHeader();
    EXPECT_EQ(editor.Status(), lftDurumEdit);
    editor.LoadStoklar({});
    for (auto& stock : editor.StokRows()) stock->Secim = stock->StokKodu == "BAK-001";
    ASSERT_TRUE(editor.CollectStokSecim());
    editor.LoadFiyatlar();
    ASSERT_EQ(editor.Rows().StokFiyatList().size(), 1u);
  }
  QStringList Rice() const {
    return company.Rows(
        "SELECT FIYAT1, FIYAT2, ISLETME_KODU, SUBE_KODU FROM TBLSTOKFIAT WHERE STOKKODU = 'BAK-001' AND A_S "
        "= "
        "'A' AND FIYATGRUBU IS NULL AND FIYATLISTEKODU IS NULL");
  }
};

// A price 2 given as a ratio of price 1 is stored as minus the ratio, as the loading reads it back, and a
// list that is being changed is saved as a change.
TEST_F(OlderPriceListEditor, ARatioIsStoredAsARatioAndTheListIsSavedAsAChange) {
  {
    PriceListEditor editor;
    Open(editor);
    TStokData& row = *editor.Rows().StokFiyatList().front();
    SetPriceCell(row, 11, 200);
    SetPriceCell(row, 12, 10);
    EXPECT_DOUBLE_EQ(row.Alis.Fiyat[1], 20);
    ASSERT_TRUE(editor.SaveFiyatlar(fksHepsi));
    EXPECT_EQ(editor.CurrentState(), doEdit);
  }
  EXPECT_THAT(Rice(), ElementsAre("200|-10|1|1"));
  PriceListEditor again;
  Open(again);
  EXPECT_DOUBLE_EQ(again.Rows().StokFiyatList().front()->Alis.Fiyat[1], 20);
}

// Under workplace separation a stock new to the list, where no branch was chosen, is written under the list's
// own business unit and branch rather than left out of a save that says it is done.
TEST_F(OlderPriceListEditor, UnderWorkplacesANewRowTakesTheListsOwnBranch) {
  company.Set("TBLPARAM", {{"WORKPLACEVARMI", "E"}});
  Session().WorkPlaceVarMi = true;
  PriceListEditor editor;
  Open(editor);
  company.Execute("DELETE FROM TBLSTOKFIAT WHERE STOKKODU = 'BAK-001' AND A_S = 'A' AND FIYATGRUBU IS NULL");
  SetPriceCell(*editor.Rows().StokFiyatList().front(), 11, 64);
  ASSERT_TRUE(editor.Rows().IsletmeSubeKodList().isEmpty());
  ASSERT_TRUE(editor.SaveFiyatlar(fksHepsi));
  EXPECT_THAT(Rice(), ElementsAre("64|0|1|1"));
  // A row that was never sent for approval keeps its type when it is changed without a path.
  company.Execute("UPDATE TBLSTOKFIAT SET ONAYTIPI = '' WHERE STOKKODU = 'BAK-001' AND A_S = 'A'");
  company.Execute("DELETE FROM TBLWORKPATHPROGRAM WHERE PROGRAMNO = 336");
  SetPriceCell(*editor.Rows().StokFiyatList().front(), 11, 65);
  ASSERT_TRUE(editor.SaveFiyatlar(fksHepsi));
  EXPECT_THAT(company.Rows(
                  "SELECT FIYAT1, RTRIM(ONAYTIPI) FROM TBLSTOKFIAT WHERE STOKKODU = 'BAK-001' AND A_S = 'A'"),
              ElementsAre("65|"));
}

// An older list opened at a branch shows the branch's own price where it has one, else the price common to
// every branch, never another branch's; saved again, it leaves every row as it was. (The menu offers the
// screen with detailed lists only; a company that keeps older lists opens it as a program of its own.)
TEST_F(OlderPriceListEditor, AtABranchTheListShowsAndKeepsTheBranchsOwnPrice) {
  company.Execute("DELETE FROM TBLSTOKFIAT WHERE STOKKODU = 'BAK-001' AND A_S = 'A' AND FIYATGRUBU IS NULL");
  const QString start = ToQDate(ThisYear(1, 1)).toString("yyyy-MM-dd");
  for (const auto& [branch, price] : {std::pair{2, 300}, {-1, 62}, {1, 200}})
    company.Insert("TBLSTOKFIAT", {{"STOKKODU", "BAK-001"},
                                   {"A_S", "A"},
                                   {"BASTAR", start},
                                   {"FIYAT1", price},
                                   {"ISLETME_KODU", branch},
                                   {"SUBE_KODU", branch},
                                   {"KAYIT_SUBE_KODU", branch == -1 ? QVariant() : QVariant(branch)}});
  // The purchase list of the year up to its grid of prices, and the rice's price 1 there.
  const auto shown = [](ScreenDriver& screen) {
    screen.Fill("cmbFiyatTipi", "0");
    screen.Fill("dtBasTar", ToQDate(ThisYear(1, 1)).toString("dd.MM.yyyy"));
    screen.Focus("cxBitTar");
    EXPECT_EQ(screen.Form<TFrmStokFiyatYonetim>().Editor().Status(), lftDurumEdit);
    screen.Click("btnIleri");
    // The box of the stocks with prices finds those of a list code, which an older list has not.
    screen.Fill("chkFiyatBilgisiOlanStoklar", false);
    screen.Click("tbKayitlariGetir");
    screen.Click("tbStokTumunuSec");
    screen.Click("btnIleri");
    auto& grid = screen.Get<TKavrelCxGrid>("cxFiyatGiris");
    const auto column = [&grid](const QString& name) {
      int found = 0;
      while (found < grid.ColumnCount() && grid.ColumnAt(found).Name != name) ++found;
      return found;
    };
    const int code = column("Col_1"), price = column("Col_11");
    for (int rice = 0; rice < grid.RecordCount(); ++rice)
      if (grid.Value(rice, code).toString() == "BAK-001") return grid.Value(rice, price).toDouble();
    return -1.0;
  };
  const QString rows =
      "SELECT SUBE_KODU, FIYAT1 FROM TBLSTOKFIAT WHERE STOKKODU = 'BAK-001' AND A_S = 'A' ORDER BY SUBE_KODU";
  {
    TFrmStokFiyatYonetim form({.modul = 4, .program = 354});
    ScreenDriver screen(form);
    EXPECT_DOUBLE_EQ(shown(screen), 200);
    screen.Screenshot("older-price-list-at-a-branch");
    screen.Click("tbHepsiniKaydet");
    screen.WaitUntil([&] { return !messages.Empty(); });
    EXPECT_THAT(messages, Showed(kStock, 2132));
  }
  EXPECT_THAT(company.Rows(rows), ElementsAre("-1|62", "1|200", "2|300"));
  company.Execute("DELETE FROM TBLSTOKFIAT WHERE STOKKODU = 'BAK-001' AND SUBE_KODU = 1");
  TFrmStokFiyatYonetim form({.modul = 4, .program = 354});
  ScreenDriver screen(form);
  EXPECT_DOUBLE_EQ(shown(screen), 62) << "the common price, not the other branch's";
}

// The cell of a stock's row in the price grid, by the column's name.
QVariant PriceGridCell(ScreenDriver& screen, const QString& stock, const QString& name) {
  auto& grid = screen.Get<TKavrelCxGrid>("cxFiyatGiris");
  const auto column = [&grid](const QString& wanted) {
    int found = 0;
    while (found < grid.ColumnCount() && grid.ColumnAt(found).Name != wanted) ++found;
    return found;
  };
  const int code = column("Col_1"), at = column(name);
  for (int row = 0; row < grid.RecordCount(); ++row)
    if (grid.Value(row, code).toString() == stock) return grid.Value(row, at);
  return {};
}

// A new list made at a branch starts from the branch's own previous prices, or those common to every branch,
// never from another branch's: the Ankara branch's list of February is not the old price of a list of March
// made at the first branch, and reflecting the old prices onto the rows starts from the yearly list.
TEST_F(PriceListEditorTest, ANewListAtABranchStartsFromItsOwnPreviousPrices) {
  const double yearly = company
                            .Rows(
                                "SELECT FIYAT1 FROM TBLSTOKFIAT WHERE STOKKODU = 'BAK-001' AND "
                                "FIYATLISTEKODU = 'GENEL0000000001'")
                            .value(0)
                            .toDouble();
  ASSERT_GT(yearly, 0);
  ASSERT_EQ(company.Count("TBLSTOKFIAT", "STOKKODU = 'BAK-001' AND FIYATLISTEKODU = 'ANKARA000000001'"), 1);
  // The branch's own row of the yearly date in another currency does not hide the common row in this one.
  company.Insert("TBLSTOKFIAT", {{"STOKKODU", "BAK-001"},
                                 {"A_S", "S"},
                                 {"BASTAR", ToQDate(ThisYear(1, 1)).toString("yyyy-MM-dd")},
                                 {"FIYAT1", 3},
                                 {"FIYATDOVIZTIPI", 1},
                                 {"ISLETME_KODU", 1},
                                 {"SUBE_KODU", 1},
                                 {"KAYIT_SUBE_KODU", 1},
                                 {"FIYATLISTEKODU", "DOVIZ0000000001"}});
  TFrmStokFiyatYonetim form({.modul = 4, .program = 354});
  ScreenDriver screen(form);
  screen.Fill("neFiyatListeKod", "KAMP");
  screen.Focus("dbFiyatListeAcik");
  ASSERT_TRUE(
      screen.Fill({{"cmbFiyatTipi", "1"}, {"dtBasTar", ToQDate(ThisYear(3, 1)).toString("dd.MM.yyyy")}}));
  screen.Focus("cxBitTar");
  screen.Click("btnIleri");
  screen.Click("tbSubeTumunuSec");
  screen.Click("btnIleri");
  screen.Click("tbKayitlariGetir");
  screen.Click("tbStokTumunuSec");
  screen.Click("btnIleri");
  EXPECT_DOUBLE_EQ(PriceGridCell(screen, "BAK-001", "Col_22").toDouble(), yearly);
  screen.Click("tbFiyatTumunuSec");
  ExpectDialog([](ScreenDriver& dialog) {
    dialog.Fill("cbYansitSFiyat1", true);
    dialog.Fill({{"cmbHesapTipSFiyat1", "3"}, {"cmbHesapDegerSFiyat1", "5"}});
    dialog.Click("btnUygula");
  });
  screen.Click("tbFiyatYansit");
  EXPECT_DOUBLE_EQ(PriceGridCell(screen, "BAK-001", "Col_23").toDouble(), yearly + 5);
  screen.Screenshot("new-price-list-previous-prices-at-a-branch");
}

// An older list made at a branch takes as its old prices the branch's own latest list before it, or the one
// common to every branch where the branch has none; another branch's list, even a later one, is not its base.
TEST_F(OlderPriceListEditor, ANewListAtABranchStartsFromItsOwnPreviousPrices) {
  company.Execute("DELETE FROM TBLSTOKFIAT WHERE STOKKODU = 'BAK-001' AND A_S = 'A' AND FIYATGRUBU IS NULL");
  const auto on = [](int month) { return ToQDate(ThisYear(month, 1)).toString("yyyy-MM-dd"); };
  for (const auto& [branch, month, price] : {std::tuple{2, 1, 300}, {-1, 1, 62}, {1, 1, 200}, {2, 2, 400}})
    company.Insert("TBLSTOKFIAT", {{"STOKKODU", "BAK-001"},
                                   {"A_S", "A"},
                                   {"BASTAR", on(month)},
                                   {"FIYAT1", price},
                                   {"ISLETME_KODU", branch},
                                   {"SUBE_KODU", branch},
                                   {"KAYIT_SUBE_KODU", branch == -1 ? QVariant() : QVariant(branch)}});
  // A new purchase list of March up to its grid of prices, and the rice's old price 1 there.
  const auto old_price = [] {
    TFrmStokFiyatYonetim form({.modul = 4, .program = 354});
    ScreenDriver screen(form);
    screen.Fill("cmbFiyatTipi", "0");
    screen.Fill("dtBasTar", ToQDate(ThisYear(3, 1)).toString("dd.MM.yyyy"));
    screen.Focus("cxBitTar");
    EXPECT_EQ(screen.Form<TFrmStokFiyatYonetim>().Editor().Status(), lftDurumInsert);
    screen.Click("btnIleri");
    screen.Click("tbKayitlariGetir");
    screen.Click("tbStokTumunuSec");
    screen.Click("btnIleri");
    return PriceGridCell(screen, "BAK-001", "Col_10").toDouble();
  };
  EXPECT_DOUBLE_EQ(old_price(), 200);
  company.Execute("DELETE FROM TBLSTOKFIAT WHERE STOKKODU = 'BAK-001' AND SUBE_KODU = 1");
  EXPECT_DOUBLE_EQ(old_price(), 62) << "the common price, not the other branch's";
}

// A sheet of prices without variant codes is read into the grid as the user has laid it out.
TEST_F(PriceListEditorTest, ASheetWithoutVariantsKeepsTheGridsLayout) {
  QTemporaryDir folder;
  const QString path = folder.filePath("fiyatlar.xlsx");
  const std::vector<QVariantList> rows = {{GetMessageText(-241), GetMessageText(-6212), GetMessageText(-1853),
                                           GetMessageText(-193), GetMessageText(-6208)},
                                          {"BAK-001", 1, "AD", 0, 95.5}};
  WriteWorkbook(path, "Fiyatlar", rows);
  ScreenDriver screen = Open(354);
  ASSERT_NO_FATAL_FAILURE(FillANewListFromTheGeneral(screen));
  auto& grid = screen.Form<TFrmStokFiyatYonetim>().PriceGrid();
  grid.HideColumn(grid.VisibleColumns().back());
  const std::vector<int> shown = grid.VisibleColumns();
  ExpectDialog([&path](ScreenDriver& wizard) {
    ASSERT_TRUE(wizard.Fill("txtFileName", path));
    wizard.Click("btnIleri");
    wizard.Click("btnIleri");
    wizard.Click("btnIleri");
  });
  screen.Click("tbExcelOku");
  ASSERT_EQ(grid.RecordCount(), 1);
  const TStokData& row = *screen.Form<TFrmStokFiyatYonetim>().Editor().Rows().StokFiyatList().front();
  EXPECT_EQ(row.StokKodu, "BAK-001");
  EXPECT_DOUBLE_EQ(row.Satis.Fiyat[0], 95.5);
  EXPECT_EQ(grid.VisibleColumns(), shown);
  screen.Close();
}

TEST_F(PriceListEditorTest, ThePriceGridIsSentToASpreadsheetWithItsCurrencies) {
  ScreenDriver screen = Open(354);
  ASSERT_NO_FATAL_FAILURE(FillANewListFromTheGeneral(screen));
  auto& form = screen.Form<TFrmStokFiyatYonetim>();
  ASSERT_GT(form.PriceGrid().RecordCount(), 0);
  EXPECT_EQ(form.PriceGrid().FooterValue(0).toInt(), form.PriceGrid().RecordCount())
      << "the rows are counted";
  EXPECT_EQ(form.PriceGrid().CellData().FooterText(0, form.PriceGrid().FooterValue(0)),
            "Kayıt Sayısı : " + QString::number(form.PriceGrid().RecordCount()));
  screen.Screenshot("price-list-prices");

  QTemporaryDir folder;
  QTextBrowser spreadsheet;
  QUrl opened;
  QDesktopServices::setUrlHandler("file", &spreadsheet, "anchorClicked");
  QObject::connect(&spreadsheet, &QTextBrowser::anchorClicked, [&](const QUrl& url) { opened = url; });
  ExpectFileDialog(folder.filePath("fiyatlar.xlsx"));
  screen.Click("tbExcelGonder");
  QDesktopServices::unsetUrlHandler("file");
  const std::vector<std::string> rows = WorkbookRows(folder.filePath("fiyatlar.xlsx"));
  ASSERT_EQ(rows.size(), size_t(form.PriceGrid().RecordCount() + 1));
  EXPECT_THAT(rows.front(), testing::HasSubstr(GetMessageText(603).toStdString())) << "the currency number";
  EXPECT_THAT(rows.front(), testing::Not(testing::HasSubstr(GetMessageText(2856).toStdString())));
  for (int column = 0; column < form.PriceGrid().ColumnCount(); ++column)
    if (form.PriceGrid().ColumnAt(column).Name == "Col_8")
      EXPECT_FALSE(form.PriceGrid().ColumnAt(column).ColVisible) << "the grid hides it again";
  messages.Clear();

  // The row's stock card opens from the grid's menu.
  form.PriceGrid().FocusRecord(0);
  const size_t open = OpenForms().size();
  screen.Click("pmStokKarti");
  SettleEvents();
  EXPECT_EQ(OpenForms().size(), open + 1);
  OpenForms().back()->close();
  SettleEvents();
  screen.Close();
}

TEST_F(PriceListEditorTest, TheFormWalksThroughItsPages) {
  ScreenDriver screen = Open(354);
  auto& form = screen.Form<TFrmStokFiyatYonetim>();
  EXPECT_EQ(form.Editor().Options().FiyatListeKodu.left(2), "FL");
  screen.Fill("neFiyatListeKod", "KAMP");
  screen.Focus("dbFiyatListeAcik");
  EXPECT_EQ(screen.Text("neFiyatListeKod"), "KAMP00000000001");
  // The end date is chosen in its calendar, or emptied by its button.
  screen.Click("cxBitTar_Takvim");
  QWidget* calendar = OpenCalendar(screen.Get<TCustomEdit>("cxBitTar"));
  ASSERT_TRUE(calendar);
  auto* clear = calendar->findChild<QPushButton*>("btnClear");
  EXPECT_EQ(calendar->findChild<QPushButton*>("btnToday")->text(), GetMessageText(-4104));
  EXPECT_EQ(clear->text(), "Temizle");
  calendar->grab().save(QFileInfo(screen.Screenshot("price-list-form-dates")).path() +
                        "/price-list-calendar.png");
  clear->click();
  SettleEvents();
  EXPECT_TRUE(screen.Get<TCustomEdit>("cxBitTar").IsEmpty());
  screen.Fill("cmbFiyatTipi", "1");
  screen.Click("btnIleri");
  EXPECT_TRUE(screen.IsVisible("cxSubeSecim"));
  screen.Screenshot("price-list-form");
  form.RefreshListelerim(lftSatis);
  screen.Screenshot("price-list-form-lists");
  screen.Close();
}

}  // namespace
