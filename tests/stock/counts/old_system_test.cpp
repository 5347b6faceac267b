#include "controls/edits/list_box.h"
#include "controls/grids/grid.h"
#include "core/baselib/messages.h"
#include "core/modules/module_object.h"
#include "core/session/session.h"
#include "suite/company/data_folder.h"
#include "tests/support/company_test.h"
#include "tests/support/counts.h"
#include "tests/support/movements.h"
#include "tests/support/screen_driver.h"
#include "tests/support/stock_cards.h"

namespace {

constexpr int kStock = 4;

class OlderCounts : public CompanyTest {
 protected:
  OlderCounts() {
    company.Set("TBLPARAM", {{"LOCAL_DEPO", "E"}});
    AddWarehouse(company, 1);
    AddWarehouse(company, 2);
    AddStock(company, "A", {{"ALIS_FIAT1", 2.0}});
    AddStock(company, "B", {{"ALIS_FIAT1", 3.0}});
    AddReceipt(company, "A", 1, 10, {{"STHAR_TARIH", "2026-12-30"}});
    AddReceipt(company, "B", 1, 4, {{"STHAR_TARIH", "2026-12-30"}});
    AddIssue(company, "B", 2, 2, {{"STHAR_TARIH", "2026-12-30"}});
  }

  void Line(const QString& stock, int warehouse, double quantity) {
    company.Insert("TBLSAYIM", {{"SUBE_KODU", 1},
                                {"TARIH", "2026-12-31"},
                                {"STOK_KODU", stock},
                                {"DEPO_KODU", warehouse},
                                {"MIKTAR", quantity}});
  }
};

TEST_F(OlderCounts, TheDeletionTakesTheDaysLinesOfTheWarehouseRange) {
  Line("A", 1, 9);
  Line("A", 2, 1);
  messages.Yes();
  ExpectDialog([](ScreenDriver& dialog) {
    dialog.Fill({{"SAYIM_TARIH", "31.12.2026"}, {"DEPO_KODU_BAS", 2}, {"DEPO_KODU_SON", 2}});
    dialog.Click("tamambtn");
    dialog.Close();
  });
  company.RunProgram(82);
  EXPECT_THAT(messages, Showed(kStock, 1029));
  EXPECT_EQ(company.Rows("SELECT DEPO_KODU FROM TBLSAYIM"), QStringList{"1"});
}

TEST_F(OlderCounts, UncountedStocksGetALineOfZero) {
  Line("A", 1, 9);
  auto screen = Open(92);
  screen.Fill({{"SayTar", "31.12.2026"}, {"Aciklama", "Sayılmayan"}});
  screen.Click("RaporBtn1");
  EXPECT_EQ(company.Rows("SELECT STOK_KODU, DEPO_KODU, MIKTAR FROM TBLSAYIM ORDER BY STOK_KODU, DEPO_KODU"),
            (QStringList{"A|1|9", "B|1|0", "B|2|0"}));
}

// Under the detailed system the lines of the count left at -1 (listed, never counted) become zero, in the
// warehouses and in the cells, and the stocks that the count has no line of get one.
TEST_F(OlderCounts, TheDetailedCountZeroesItsUncountedLines) {
  company.Set("TBLSTOKPARAM", {{"DETAYLI_SAYIM_SISTEMI", "E"}});
  const QString code = "000000000000007";
  AddCountLine(company, code, "A", 1, 9);
  AddCountLine(company, code, "B", 1, -1);
  AddCellCountLine(company, code, "A", "H1", -1);
  auto screen = Open(92);
  screen.Fill({{"SayTar", "31.12.2026"}, {"txtSayimKodu", code}});
  screen.Click("RaporBtn1");
  EXPECT_EQ(company.Rows("SELECT STOK_KODU, DEPO_KODU, MIKTAR, SAYIM_KODU FROM TBLSAYIM ORDER BY STOK_KODU, "
                         "DEPO_KODU"),
            (QStringList{"A|1|9|" + code, "B|1|0|" + code, "B|2|0|" + code}));
  EXPECT_EQ(company.Rows("SELECT STOK_KODU, HUCREKODU, NETMIKTAR FROM TBLDEPSAYIM"), QStringList{"A|H1|0"});
}

TEST_F(OlderCounts, TheQuickRestrictionsNarrowTheUncountedStocks) {
  Line("A", 1, 9);
  auto screen = Open(92);
  screen.Fill({{"SayTar", "31.12.2026"}, {"Stok_kodu_edit", "A"}});
  screen.Screenshot("uncounted_zeroing");
  screen.Click("RaporBtn1");
  EXPECT_EQ(company.Rows("SELECT STOK_KODU, DEPO_KODU, MIKTAR FROM TBLSAYIM"), QStringList{"A|1|9"});
}

// A restriction on the warehouse narrows the stock and warehouse rows that get a zero line, not only the
// stocks: B gets its line in warehouse 2 alone.
TEST_F(OlderCounts, AWarehouseRestrictionNarrowsTheZeroLinesToItsWarehouse) {
  Line("A", 1, 9);
  AddStock(company, "C");
  AddReceipt(company, "C", 1, 7, {{"STHAR_TARIH", "2026-12-30"}});
  auto screen = Open(92);
  screen.Fill({{"SayTar", "31.12.2026"}});
  screen.Click("KisitTabSheet");
  screen.Fill({{"SahaLB", "Depo Kodu"}});
  screen.Click("IncBtn1");
  auto& entries = screen.Get<TListBox>("KisitLB");
  screen.Focus("KisitLB");
  entries.SetItemIndex(entries.count() - 1);
  screen.Press(Qt::Key_Space);
  screen.Fill({{"Value1Edit", "2"}});
  screen.Click("ButtonTamam");
  screen.Click("RaporBtn1");
  EXPECT_EQ(company.Rows("SELECT STOK_KODU, DEPO_KODU, MIKTAR FROM TBLSAYIM ORDER BY STOK_KODU, DEPO_KODU"),
            (QStringList{"A|1|9", "B|2|0"}));
}

TEST_F(OlderCounts, ZeroingWithoutACountBringsEveryBalanceToZero) {
  ExpectDialog([](ScreenDriver& dialog) {
    dialog.Fill({{"HarTar", "31.12.2026"},
                 {"SinirTar", "31.12.2026"},
                 {"StkSinTar", "31.12.2026"},
                 {"MalTur", "Alış Fiyatı"},
                 {"neAciklama", "Sıfırlama"}});
    dialog.Click("tamambtn");
  });
  company.RunProgram(88);
  EXPECT_EQ(
      company.Rows("SELECT STOK_KODU, DEPO_KODU, STHAR_GCKOD, STHAR_GCMIK, STHAR_NF FROM TBLSTHAR WHERE "
                   "STHAR_HTUR = 'A' ORDER BY STOK_KODU, DEPO_KODU"),
      (QStringList{"A|1|C|10|2", "B|1|C|4|3", "B|2|G|2|3"}));
  EXPECT_EQ(Balance(company, "B", 2), 0);
}

TEST_F(OlderCounts, NegativeBalancesAloneAreZeroedOnRequest) {
  ExpectDialog([](ScreenDriver& dialog) {
    dialog.Fill({{"HarTar", "31.12.2026"}, {"StkSinTar", "31.12.2026"}, {"CBEksiBakiye", true}});
    dialog.Click("tamambtn");
  });
  company.RunProgram(88);
  EXPECT_EQ(company.Rows("SELECT STOK_KODU, DEPO_KODU, STHAR_GCKOD FROM TBLSTHAR WHERE STHAR_HTUR = 'A'"),
            QStringList{"B|2|G"});
}

// The project range of the older programs: a lower code that exists fills the upper one, and one that
// does not exist cannot be left.
TEST_F(OlderCounts, AKnownLowerProjectFillsTheUpperOne) {
  Session().Proje_Uygulamasi = true;
  company.Insert("TBLPROJE", {{"PROJE_KODU", "P1"}, {"TUR", "M"}});
  for (const int program : {88, 272}) {
    SCOPED_TRACE(program);
    ExpectDialog([](ScreenDriver& dialog) {
      EXPECT_FALSE(dialog.Fill("ProjeBas", "YOK"));
      EXPECT_TRUE(dialog.Fill("ProjeBas", "P1"));
      EXPECT_EQ(dialog.Text("ProjeBit"), "P1");
      EXPECT_FALSE(dialog.Fill("ProjeBit", "YOK"));
      dialog.Close();
    });
    company.RunProgram(program);
  }
  Session().Proje_Uygulamasi = false;
}

// The carry-over's project range stands on one row, its lower end first, and Tab goes from the warehouse
// range to the lower project and on to the upper one.
TEST_F(OlderCounts, TheCarryOversProjectRangeStandsOnOneRow) {
  Session().Proje_Uygulamasi = true;
  ExpectDialog([](ScreenDriver& dialog) {
    const auto place = [&](const QString& name) {
      const auto& widget = dialog.Get<QWidget>(name);
      return QRect(widget.mapTo(&dialog.Form(), QPoint()), widget.size());
    };
    const QRect lower = place("ProjeBas");
    const QRect upper = place("ProjeBit");
    EXPECT_EQ(lower.top(), upper.top());
    EXPECT_LT(lower.right(), upper.left());
    EXPECT_LT(place("Depo__2").bottom(), lower.top());
    ASSERT_TRUE(dialog.Focus("Depo__2"));
    dialog.Press(Qt::Key_Tab);
    EXPECT_EQ(dialog.Focused(), "ProjeBas");
    dialog.Press(Qt::Key_Tab);
    EXPECT_EQ(dialog.Focused(), "ProjeBit");
    dialog.Screenshot("carry_over_project_range");
    dialog.Close();
  });
  company.RunProgram(272);
  Session().Proje_Uygulamasi = false;
}

TEST_F(OlderCounts, ThePersonnelScreenKeepsCounters) {
  auto screen = Open(358);
  ASSERT_TRUE(screen.Fill({{"ISYERI", "1"}, {"SICILNO", "201"}, {"ISIM", "Ali Veli"}}));
  screen.Save();
  EXPECT_EQ(company.Rows("SELECT ISYERI, SICILNO, ISIM, DURUM, KAYNAK_TIPI FROM TBLMRPISCI"),
            QStringList{"1|201|Ali Veli|A|P"});
}

TEST_F(OlderCounts, TheOlderEntryAddsACountedStockToItsRow) {
  company.ProgramParameter("STOK", "KUMULESAYIM", "E");
  auto screen = Open(80);
  screen.Fill("TARIH", "31.12.2026");
  for (const int quantity : {4, 3}) {
    screen.Fill({{"STOK_KODU", "A"}, {"DEPO_KODU", 1}, {"MIKTAR", quantity}});
    screen.Save();
  }
  EXPECT_EQ(company.Rows("SELECT STOK_KODU, DEPO_KODU, MIKTAR FROM TBLSAYIM"), QStringList{"A|1|7"});
}

// On a stored row of a cumulative count a figure below zero lowers the total, which may not go below zero.
TEST_F(OlderCounts, ACumulativeCountIsLoweredButNotBelowZero) {
  company.ProgramParameter("STOK", "KUMULESAYIM", "E");
  Line("B", 1, 4);
  auto screen = Open(80);
  screen.Fill("TARIH", "31.12.2026");
  screen.Fill({{"STOK_KODU", "B"}, {"DEPO_KODU", 1}, {"MIKTAR", -3}});
  screen.Save();
  EXPECT_THAT(messages, ShowedNothing());
  EXPECT_EQ(company.Rows("SELECT STOK_KODU, MIKTAR FROM TBLSAYIM"), QStringList{"B|1"});
  messages.AllowErrors();
  screen.Fill({{"STOK_KODU", "B"}, {"DEPO_KODU", 1}, {"MIKTAR", -2}});
  screen.Save();
  EXPECT_THAT(messages.Texts(), testing::ElementsAre(GetMessageText(-92901)));
  EXPECT_EQ(company.Rows("SELECT STOK_KODU, MIKTAR FROM TBLSAYIM"), QStringList{"B|1"});
  EXPECT_EQ(screen.Focused(), "MIKTAR");
  EXPECT_EQ(screen.Number("MIKTAR"), -2);
}

TEST_F(OlderCounts, TheOlderEntryListsTheLinesOfTheDayEntered) {
  Line("A", 1, 9);
  company.Insert("TBLSAYIM",
                 {{"SUBE_KODU", 1}, {"TARIH", "2026-12-30"}, {"STOK_KODU", "B"}, {"DEPO_KODU", 1}});
  auto screen = Open(80);
  screen.Fill({{"TARIH", "31.12.2026"}, {"STOK_KODU", ""}});
  const auto& grid = screen.Get<TGrid>("sayim_kavgrid");
  QStringList stocks;
  for (int row = 0; row < grid.ViewRowCount(); ++row)
    for (int column = 0; column < 3; ++column) stocks.append(grid.CellText(grid.RecordAt(row), column));
  EXPECT_THAT(stocks, testing::Contains("A"));
  EXPECT_THAT(stocks, testing::Not(testing::Contains("B")));
}

// A warehouse of 0 or one that does not exist keeps the focus and says why; Shift+Tab goes back to the stock.
TEST_F(OlderCounts, TheOlderEntrySaysWhyItRefusesAWarehouse) {
  auto screen = Open(80);
  screen.Fill({{"TARIH", "31.12.2026"}, {"STOK_KODU", "A"}});
  const struct {
    const char* warehouse;
    QString message;
  } refusals[] = {{"0", GetMessageText(-96171)}, {"99", GetModulMessageText(3354, kStock)}};
  for (const auto& refusal : refusals) {
    SCOPED_TRACE(refusal.warehouse);
    messages.Clear();
    EXPECT_FALSE(screen.Fill("DEPO_KODU", refusal.warehouse));
    EXPECT_EQ(screen.Focused(), "DEPO_KODU");
    EXPECT_THAT(messages.Texts(), testing::ElementsAre(refusal.message));
  }
  messages.Clear();
  screen.Focus("DEPO_KODU");
  screen.Press(Qt::Key_A, Qt::ControlModifier);
  screen.Type("0");
  screen.Press(Qt::Key_Tab, Qt::ShiftModifier);
  EXPECT_NE(screen.Focused(), "DEPO_KODU");
  EXPECT_THAT(messages, ShowedNothing());
}

// Without cumulative counting the key of a stored row moves to that row, which shows and keeps its count
// though a new row starts at 1.
TEST_F(OlderCounts, MovingToAStoredRowShowsItsQuantity) {
  Line("A", 1, 9);
  auto screen = Open(80);
  screen.Fill({{"MiktarAta", true}, {"TARIH", "31.12.2026"}});
  ASSERT_EQ(screen.Number("MIKTAR"), 1);
  ASSERT_TRUE(screen.Fill({{"STOK_KODU", "A"}, {"DEPO_KODU", 1}}));
  screen.Focus("MIKTAR");
  EXPECT_EQ(screen.Number("MIKTAR"), 9);
  screen.Save();
  EXPECT_EQ(company.Rows("SELECT STOK_KODU, DEPO_KODU, MIKTAR FROM TBLSAYIM"), QStringList{"A|1|9"});
}

// A new row takes the warehouse of the row left before it over the default one; the first row takes the
// default.
TEST_F(OlderCounts, ANewRowTakesTheLastRowsWarehouse) {
  auto screen = Open(80);
  screen.Fill({{"defaultDepo", 1}, {"TARIH", "31.12.2026"}});
  ASSERT_TRUE(screen.Fill("STOK_KODU", "A"));
  EXPECT_EQ(screen.Text("DEPO_KODU"), "1");
  ASSERT_TRUE(screen.Fill({{"DEPO_KODU", 2}, {"MIKTAR", 5}}));
  for (int press = 0; press < 4 && company.Count("TBLSAYIM") == 0; ++press) screen.Press(Qt::Key_Tab);
  ASSERT_EQ(company.Rows("SELECT STOK_KODU, DEPO_KODU, MIKTAR FROM TBLSAYIM"), QStringList{"A|2|5"});
  EXPECT_EQ(screen.Text("DEPO_KODU"), "2");
}

// The total is added up under the lock of the business unit's stock parameters; a post that fails keeps
// what was typed, so that trying again adds it once.
TEST_F(OlderCounts, ACumulativeCountAddsUpUnderALockAndOnceAfterAFailure) {
  company.ProgramParameter("STOK", "KUMULESAYIM", "E");
  auto screen = Open(80);
  screen.Fill("TARIH", "31.12.2026");
  screen.Fill({{"STOK_KODU", "A"}, {"DEPO_KODU", 1}, {"MIKTAR", 4}});
  screen.Save();
  screen.Fill({{"STOK_KODU", "A"}, {"DEPO_KODU", 1}, {"MIKTAR", 3}});
  company.FailSql("SELECT ISLETME_KODU FROM STOKPARAM WHERE ISLETME_KODU=");
  messages.AllowErrors();
  screen.Save();
  EXPECT_EQ(company.Rows("SELECT MIKTAR FROM TBLSAYIM"), QStringList{"4"});
  EXPECT_EQ(screen.Number("MIKTAR"), 3);
  screen.Save();
  EXPECT_EQ(company.Rows("SELECT MIKTAR FROM TBLSAYIM"), QStringList{"7"});
}

}  // namespace

namespace {

class DemoCarryOver : public DemoTest {};

constexpr int kCarried = 1029;

QStringList Rows(DbConnection& database, const QString& sql) {
  QStringList rows;
  auto cursor = database.Open(sql);
  while (cursor->Next()) {
    QStringList cells;
    for (int column = 0; column < std::ssize(cursor->Columns()); ++column) {
      const QVariant value = cursor->Value(column);
      const bool number = value.typeId() == QMetaType::Double || value.typeId() == QMetaType::LongLong ||
                          value.typeId() == QMetaType::Int;
      cells << (number ? QString::number(value.toDouble()) : value.toString());
    }
    rows << cells.join('|');
  }
  return rows;
}

// The shop's dated count goes into next year's company as its opening balances.
TEST_F(DemoCarryOver, TheDatedCountCarriesIntoNextYearsCompany) {
  const QString next = DemoNextYearCompany();
  company.Set("TBLSTOKPARAM", {{"DETAYLI_SAYIM_SISTEMI", "H"}});
  ExpectDialog([&](ScreenDriver& dialog) {
    dialog.Fill("DevSirket", next);
    dialog.Screenshot("carry_over_demo");
    dialog.Click("tamambtn");
  });
  company.RunProgram(272);
  EXPECT_THAT(messages.Texts(), testing::ElementsAre(GetMessageText(kCarried)));
  const auto target = company.Folder().Engine()->Open(next);
  EXPECT_THAT(Rows(*target,
                   "SELECT STOK_KODU, DEPO_KODU, STHAR_GCKOD, STHAR_GCMIK FROM TBLSTHAR "
                   "WHERE STHAR_ACIKLAMA = 'DEVIR' ORDER BY DEPO_KODU, STOK_KODU"),
              testing::ElementsAre("BAK-001|1|G|40", "BAK-002|1|G|18", "BAK-003|1|G|25", "BAK-001|2|G|6",
                                   "BAK-004|2|G|3"));
  // The opening receipts carry their price as gross too, for the costs that read the last gross price.
  EXPECT_THAT(Rows(*target,
                   "SELECT COUNT(*) FROM TBLSTHAR WHERE STHAR_ACIKLAMA = 'DEVIR' AND "
                   "(STHAR_BF IS NULL OR STHAR_BF <> STHAR_NF OR STHAR_NF <= 0)"),
              testing::ElementsAre("0"));
}

// A row whose serials cannot be copied carries no movement either; the rows after it are carried.
TEST_F(DemoCarryOver, ARowWhoseSerialsFailIsCarriedWholeOrNotAtAll) {
  const QString next = DemoNextYearCompany();
  company.Set("TBLSTOKPARAM", {{"DETAYLI_SAYIM_SISTEMI", "H"}});
  GV().Seri_Takibi = true;
  company.FailSql("SERITRA (KAYIT_TIPI");
  messages.AllowErrors();
  ExpectDialog([&](ScreenDriver& dialog) {
    dialog.Fill("DevSirket", next);
    dialog.Click("tamambtn");
  });
  company.RunProgram(272);
  const QStringList shown = messages.Texts();
  EXPECT_TRUE(std::ranges::any_of(shown, [](const QString& text) {
    return text.startsWith(GetMessageText(1140));
  })) << shown.join(" / ").toStdString();
  const auto target = company.Folder().Engine()->Open(next);
  EXPECT_THAT(Rows(*target, "SELECT COUNT(*) FROM TBLSTHAR WHERE STHAR_ACIKLAMA = 'DEVIR'"),
              testing::ElementsAre("4"));
}

// A target company that is not among the companies is named, and the focus goes back to it.
TEST_F(DemoCarryOver, AnUnknownTargetCompanySaysWhy) {
  company.Set("TBLSTOKPARAM", {{"DETAYLI_SAYIM_SISTEMI", "H"}});
  ExpectDialog([&](ScreenDriver& dialog) {
    ASSERT_TRUE(dialog.Fill("DevSirket", "NOPE2099"));
    dialog.Click("tamambtn");
    EXPECT_TRUE(dialog.IsOpen());
    EXPECT_EQ(dialog.Focused(), "DevSirket");
    dialog.Close();
  });
  company.RunProgram(272);
  EXPECT_THAT(messages.Texts(), testing::ElementsAre(GetMessageText(2186) + "NOPE2099"));
}

}  // namespace
