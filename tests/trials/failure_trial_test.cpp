#include "controls/grids/grid.h"
#include "controls/grids/sql_grid.h"
#include "core/baselib/messages.h"
#include "database/dataset/connection_table.h"
#include "database/driver/connection.h"
#include "platform/database/driver.h"
#include "suite/tsql/engine.h"
#include "tests/support/ledger.h"
#include "tests/support/movements.h"
#include "tests/support/serials.h"
#include "tests/support/stock_cards.h"
#include "tests/trials/trial_support.h"

namespace {

// An operation of a screen, which `prepare` gives its rows and `fill` its entries. What `act` then sends is
// what fails. A modal program's screen is scripted while it runs.
struct Operation {
  const char* name;
  std::function<void(Company&)> prepare;
  int program;
  std::function<void(ScreenDriver&)> fill;
  std::function<void(ScreenDriver&)> act;
  bool modal = false;
};

}  // namespace

// Each operation is tried with its first statement failing, then its second, and so on. Every time it must
// be stored wholly, or not at all with an error shown, and an attempt after that must work.
class FailureAtEveryStatement : public Trial {
 protected:
  FailureAtEveryStatement() {
    messages.AllowErrors();
    messages.AnswerEveryQuestion(maYes);
  }

  // `part` of `parts` tries every `parts`th statement only, beginning with the `part`th.
  void Try(const Operation& operation, int part = 0, int parts = 1) {
    const QStringList stored = CleanRun(operation);
    const QStringList success = messages.Notices();
    const int statements = statements_;
    ASSERT_GT(statements, 0);
    for (int failing = 1 + part; failing <= statements; failing += parts) {
      SCOPED_TRACE(
          QString("%1, statement %2 of %3").arg(operation.name).arg(failing).arg(statements).toStdString());
      operation.prepare(NewCompany());
      const QStringList before = Picture(*company);
      const QStringList broken = LedgerProblems(*company);
      messages.Clear();
      QString failed;
      Attempt(operation, [&] { Fail(failing, failed); });
      company->ObserveSql({});
      const QStringList after = Picture(*company);
      if (after == stored) {
        EXPECT_THAT(LedgerProblems(*company), testing::IsEmpty());
        continue;
      }
      SCOPED_TRACE("failed: " + failed.left(300).toStdString());
      EXPECT_EQ(Difference(after, before), "") << "half stored; against a whole save:\n"
                                               << Difference(after, stored).toStdString();
      EXPECT_EQ(LedgerProblems(*company), broken);
      EXPECT_THAT(messages.Notices(), testing::Not(testing::IsEmpty())) << "nothing was shown";
      for (const QString& text : success)
        EXPECT_FALSE(messages.Notices().contains(text)) << "reported as done: " << text.toStdString();
      messages.Clear();
      Attempt(operation, [] {});
      EXPECT_EQ(Difference(Picture(*company), stored), "") << "the next attempt did not work";
    }
  }

 private:
  QStringList CleanRun(const Operation& operation) {
    operation.prepare(NewCompany());
    const QStringList before = Picture(*company);
    statements_ = 0;
    Attempt(operation, [this] { company->ObserveSql([this](const QString&) { ++statements_; }); });
    company->ObserveSql({});
    EXPECT_THAT(LedgerProblems(*company), testing::IsEmpty()) << operation.name;
    const QStringList stored = Picture(*company);
    EXPECT_NE(stored, before) << operation.name << " stored nothing";
    return stored;
  }

  // Makes the statement fail that is the `failing`th from now, and notes it.
  void Fail(int failing, QString& failed) {
    company->ObserveSql([left = failing, &failed](const QString& sql) mutable {
      if (--left != 0) return;
      failed = sql;
      throw EDriverError::SqlServer("HY000", 823, "The test made this statement fail.");
    });
  }

  // `arm` runs between filling and acting.
  void Attempt(const Operation& operation, const std::function<void()>& arm) {
    const auto work = [&](ScreenDriver& screen) {
      operation.fill(screen);
      arm();
      operation.act(screen);
    };
    if (operation.modal) {
      ExpectDialog([&](ScreenDriver& screen) {
        work(screen);
        if (screen.IsOpen()) screen.Close();
      });
      company->RunProgram(operation.program);
    } else {
      auto screen = Open(operation.program);
      work(screen);
    }
    CloseForms();
    // A transaction left open would be joined by the session's next one, and committed with it.
    const auto session = FindDataBaseFromLogged(FillConnParamFromSession());
    EXPECT_FALSE(session && session->InTransaction()) << operation.name << " left a transaction open";
  }

  int statements_ = 0;
};

namespace {

void Save(ScreenDriver& screen) { screen.Save(); }
void Confirm(ScreenDriver& screen) { screen.Click("tamambtn"); }

void OneStockTwoWarehouses(Company& company) {
  AddStock(company, "A");
  AddWarehouse(company, 1);
  AddWarehouse(company, 2);
  AddReceipt(company, "A", 1, 10);
}

// A keeps its serials on receipt and on issue, and checks their balance: S1 and S2 have 5 each in
// warehouse 1.
void StockWithSerials(Company& company) {
  company.Set("TBLPARAM", {{"YEDEK12", "E"}});
  AddStock(company, "A", {{"GIRIS_SERI", "E"}, {"CIKIS_SERI", "E"}, {"SERI_BAK", "E"}});
  AddWarehouse(company, 1);
  AddSerialMovement(company, "G", "A", 1, "2026-03-01", {{"S1", 5}, {"S2", 5}});
}

// Sales invoice 123 to account C1 holds two lines of A from warehouse 1, the first with a serial number and
// a cell; B, which tracks serials too, has 6 in warehouse 2, where a negative balance stops issues.
void InvoiceOfTwoLines(Company& company) {
  company.Set("TBLPARAM", {{"YEDEK12", "E"}}).Account("C1");
  AddStock(company, "A", {{"CIKIS_SERI", "E"}});
  AddStock(company, "B", {{"CIKIS_SERI", "E"}});
  AddWarehouse(company, 1);
  AddWarehouse(company, 2, kStopsOnNegative);
  AddReceipt(company, "B", 2, 6);
  std::vector<int> keys;
  for (int line : {1, 2})
    keys.push_back(AddIssue(company, "A", 1, 3,
                            {{"STHAR_HTUR", "J"},
                             {"STHAR_BGTIP", "F"},
                             {"STHAR_FTIRSIP", "1"},
                             {"FISNO", "000000000000123"},
                             {"STHAR_ACIKLAMA", "C1"},
                             {"SIRA", line},
                             {"STHAR_TARIH", "2026-03-01"}}));
  company.Insert("TBLSERITRA", {{"SUBE_KODU", 1},
                                {"STOK_KODU", "A"},
                                {"SERI_NO", "S1"},
                                {"STRA_INC", keys[0]},
                                {"GCKOD", "C"},
                                {"MIKTAR", 1},
                                {"DEPOKOD", 1}});
  company.Insert("TBLDEPHAR", {{"STOKKODU", "A"}, {"GC", "C"}, {"STHARINC", keys[0]}});
  StopOnNegativeBalance(company);
}

// A has 10 in warehouse 1 and 4 in warehouse 2, and a barcode; B has 3.
void TwoStocks(Company& company) {
  AddWarehouse(company, 1);
  AddWarehouse(company, 2);
  AddStock(company, "A", {{"BARKOD1", "868"}});
  AddStock(company, "B");
  AddReceipt(company, "A", 1, 10);
  AddReceipt(company, "A", 2, 4);
  AddReceipt(company, "B", 1, 3);
  AddIssue(company, "B", 1, 1);
}

// A and B have 7 in warehouse 1, an order line holds A, and the totals have been spoiled by hand.
void SpoiledTotals(Company& company) {
  AddWarehouse(company, 1);
  for (const char* stock : {"A", "B"}) {
    AddStock(company, stock);
    AddReceipt(company, stock, 1, 10);
    AddIssue(company, stock, 1, 3);
  }
  company.Insert("TBLSIPATRA", {{"SUBE_KODU", 1},
                                {"STOK_KODU", "A"},
                                {"FISNO", "S1"},
                                {"STHAR_GCKOD", "C"},
                                {"STHAR_GCMIK", 5},
                                {"FIRMA_DOVTUT", 4}});
  company.Update("TBLSTOKPH", {{"TOP_GIRIS_MIK", 99}});
  company.Insert("TBLSTOKPH", {{"STOK_KODU", "A"}, {"SUBE_KODU", 1}, {"DEPO_KODU", 5}, {"TOP_GIRIS_MIK", 1}});
}

// Types serials into the serial entry that leaving the quantity opens, one unit each.
std::function<void(ScreenDriver&)> MovementWithSerials(const char* direction, QStringList serials) {
  return [direction, serials](ScreenDriver& screen) {
    screen.Fill("STOK_KODU", "A");
    ExpectDialog([serials](ScreenDriver& dialog) {
      auto& grid = dialog.Get<TGrid>("cgSeri");
      for (int row = 0; row < serials.size(); ++row) {
        if (row > 0) dialog.Click("tbYeniSatir");
        grid.EnterValue(row, 2, serials[row]);
        grid.EnterValue(row, 6, 1.0);
      }
      dialog.Click("OkBtn");
    });
    screen.Fill({{"STHAR_GCKOD", direction},
                 {"DEPO_KODU", 1},
                 {"FISNO", "M1"},
                 {"sthar_gcmik", static_cast<int>(serials.size())}});
  };
}

}  // namespace

// What an attempt leaves behind is seen in every table of the business, its own logs among them (a bank
// transfer is a row of TBLBNKLOGTRA); only the sessions, locks and the program's internal log are left out.
TEST(TrialPicture, HoldsTheLogsOfTheBusinessAndLeavesOutTheSessions) {
  Company company;
  company.Insert("TBLBNKLOGTRA", {{"REFERANSNO", "HVL000000000001"}, {"KAVHESKODU", "BNK01"}});
  const QStringList picture = Picture(company);
  const auto has = [&](const QString& table) {
    return std::ranges::any_of(picture, [&](const QString& row) { return row.startsWith(table + ": "); });
  };
  EXPECT_TRUE(has("TBLBNKLOGTRA"));
  EXPECT_FALSE(has("TBLKAVSESSION"));
}

// The picture holds every database of the folder, the system database's announcements among them, but not
// its log of the errors shown; and only what has been committed.
TEST(TrialPicture, ReadsEveryDatabaseOfTheFolderAndOnlyWhatIsCommitted) {
  Company company;
  company.Execute("INSERT INTO KAVREL..TBLNOTIFICATIONS (SSOUSERID, TITLE) VALUES (1, 'Duyuru')")
      .Execute("INSERT INTO KAVREL..EXCEPTIONLOG (SIRKET_KODU, MESAJ) VALUES ('TEST', 'Hata')");
  tsql::Connection& database = company.Database();
  database.Begin();
  database.Execute("INSERT INTO TBLKASAMAS (SUBE_KODU, KSMAS_KOD, KSMAS_ISIM) VALUES (1, 'K01', 'Merkez')");
  const QStringList picture = Picture(company);
  database.Rollback();
  const auto has = [&](const QString& table) {
    return std::ranges::any_of(picture, [&](const QString& row) { return row.startsWith(table + ": "); });
  };
  EXPECT_TRUE(has("KAVREL..TBLNOTIFICATIONS"));
  EXPECT_FALSE(has("KAVREL..EXCEPTIONLOG"));
  EXPECT_FALSE(has("TBLKASAMAS")) << "uncommitted";
}

// A commit is one of the statements that the trials fail in turn: a write whose commit is refused stores
// nothing.
TEST(TrialPicture, SeesTheCommitAsAStatementThatMayFail) {
  Company company;
  QStringList seen;
  company.ObserveSql([&](const QString& sql) { seen << sql; });
  tsql::Connection& database = company.Database();
  const auto write = [&](const char* number) {
    database.Begin();
    database.Execute("INSERT INTO TBLDOCNUMBER (IPSNO, FONKSIYON, NUMARA) VALUES ('T', 'F', :N)",
                     {{"N", number}});
    database.Commit();
  };
  write("1");
  EXPECT_TRUE(seen.contains("COMMIT TRANSACTION")) << seen.join('\n').toStdString();
  company.FailSql("COMMIT TRANSACTION");
  EXPECT_THROW(write("2"), EDriverError);
  database.Rollback();
  company.ObserveSql({});
  EXPECT_EQ(company.Rows("SELECT NUMARA FROM TBLDOCNUMBER WHERE IPSNO = 'T'"), QStringList{"1"});
}

TEST_F(FailureAtEveryStatement, SavingAStockCard) {
  Try({"stock card", [](Company&) {}, 16,
       [](ScreenDriver& screen) { screen.Fill({{"STOK_KODUDB", "YENI"}, {"STOK_ADI", "Yeni Ürün"}}); },
       Save});
}

TEST_F(FailureAtEveryStatement, SavingAMovement) {
  Try({"movement", OneStockTwoWarehouses, 18,
       [](ScreenDriver& screen) {
         screen.Fill("STOK_KODU", "A");
         screen.Fill({{"STHAR_GCKOD", "C"}, {"DEPO_KODU", 1}, {"sthar_gcmik", 3}});
       },
       Save});
}

namespace {

// Goes to the first row of A's movements, the receipt of its serials.
void FirstRowOfA(ScreenDriver& screen) {
  screen.Fill("STOK_KODU", "A");
  screen.Focus("sthar_grid");
  SettleEvents();
  screen.Get<TKavrelGrid2>("sthar_grid").FocusRow(0);
  screen.Press(Qt::Key_Space);
}

}  // namespace

TEST_F(FailureAtEveryStatement, SavingAMovementWithSerials) {
  for (const Operation& operation : {
           Operation{"receipt with serials", StockWithSerials, 18, MovementWithSerials("G", {"S8", "S9"}),
                     Save},
           Operation{"issue with serials", StockWithSerials, 18, MovementWithSerials("C", {"S1", "S2"}),
                     Save},
           // The serials of a changed row follow it to the other warehouse, and go with a deleted one.
           Operation{"changed movement with serials",
                     [](Company& company) {
                       StockWithSerials(company);
                       AddWarehouse(company, 2);
                     },
                     18,
                     [](ScreenDriver& screen) {
                       FirstRowOfA(screen);
                       screen.Fill("DEPO_KODU", 2);
                     },
                     Save},
           Operation{"deleted movement with serials", StockWithSerials, 18, FirstRowOfA,
                     [](ScreenDriver& screen) { screen.Delete(); }},
       })
    Try(operation);
}

TEST_F(FailureAtEveryStatement, AQuickEntry) {
  Try({"quick entry",
       [](Company& company) {
         for (const char* code : {"A", "B", "C"}) AddStock(company, code);
         AddWarehouse(company, 1, kStopsOnNegative);
         AddWarehouse(company, 2);
         AddReceipt(company, "A", 1, 10);
         StopOnNegativeBalance(company);
       },
       102,
       [](ScreenDriver& screen) {
         screen.Fill({{"STOK_KODU__1", "A"},
                      {"STHAR_TARIH__1", "01.03.2026"},
                      {"STHAR_HTUR__1", "D"},
                      {"DEPO_KODU__1", 1},
                      {"STHAR_GCMIK__1", 10},
                      {"FISNO__1", "Q1"},
                      {"STOK_KODU__2", "B"},
                      {"DEPO_KODU__2", 2},
                      {"STHAR_GCMIK__2", 8},
                      {"STOK_KODU__3", "C"}});
       },
       Confirm});
}

TEST_F(FailureAtEveryStatement, ALineTransfer) {
  Try({"line transfer", InvoiceOfTwoLines, 46,
       [](ScreenDriver& screen) {
         screen.Fill({{"STOK_KODU", "A"},
                      {"TARIH", "01.03.2026"},
                      {"FATURA_NO", "123"},
                      {"CARI_KOD", "C1"},
                      {"FaturaTipRG", "C"},
                      {"STOK_KODU2", "B"},
                      {"DEPO_KODU", 2}});
       },
       Confirm});
}

namespace {

void ChangeCode(ScreenDriver& screen, const char* target) {
  screen.Fill({{"ESKI_KOD", "A"}, {"YENI_KOD", target}, {"Sil_CB", true}});
}

}  // namespace

// A code change sends a statement for every table that holds a stock code, some hundreds: its failures are
// tried in parts, each a test of its own, so that they run side by side.
class FailureAtEveryStatementInParts : public FailureAtEveryStatement,
                                       public testing::WithParamInterface<int> {
 public:
  static constexpr int kParts = 8;

 protected:
  void TryPart(const Operation& operation) { Try(operation, GetParam(), kParts); }
};

TEST_P(FailureAtEveryStatementInParts, ACodeChange) {
  TryPart(
      {"code change", TwoStocks, 98, [](ScreenDriver& screen) { ChangeCode(screen, "Z"); }, Confirm, true});
}

TEST_P(FailureAtEveryStatementInParts, AMergeOfTwoStocks) {
  TryPart({"merge", TwoStocks, 98, [](ScreenDriver& screen) { ChangeCode(screen, "B"); }, Confirm, true});
}

INSTANTIATE_TEST_SUITE_P(Part, FailureAtEveryStatementInParts,
                         testing::Range(0, FailureAtEveryStatementInParts::kParts));

TEST_F(FailureAtEveryStatement, TheMovementCheck) {
  Try({"movement check", SpoiledTotals, 351,
       [](ScreenDriver& screen) { screen.Fill({{"STOK_KODU__1", ""}, {"STOK_KODU__2", ""}}); }, Confirm,
       true});
}

namespace {

// A was counted at 9 in warehouse 1 on 31.12.2026, against 10 in the books; B has 4 there and was not
// counted.
void OlderCount(Company& company) {
  company.Set("TBLPARAM", {{"LOCAL_DEPO", "E"}}).Set("TBLSTOKPARAM", {{"DETAYLI_SAYIM_SISTEMI", "H"}});
  AddWarehouse(company, 1);
  AddStock(company, "A", {{"ALIS_FIAT1", 2.0}});
  AddStock(company, "B", {{"ALIS_FIAT1", 3.0}});
  AddReceipt(company, "A", 1, 10, {{"STHAR_TARIH", "2026-12-30"}});
  AddReceipt(company, "B", 1, 4, {{"STHAR_TARIH", "2026-12-30"}});
  company.Insert(
      "TBLSAYIM",
      {{"SUBE_KODU", 1}, {"TARIH", "2026-12-31"}, {"STOK_KODU", "A"}, {"DEPO_KODU", 1}, {"MIKTAR", 9}});
}

// The difference of OlderCount posted on 31.12.2026 with the description "Fark".
void PostedOlderCount(Company& company) {
  OlderCount(company);
  AddIssue(company, "A", 1, 1,
           {{"STHAR_TARIH", "2026-12-31"}, {"STHAR_HTUR", "A"}, {"STHAR_ACIKLAMA", "Fark"}});
}

}  // namespace

// The older count programs: the differences of a day posted and cancelled, the balances zeroed, the uncounted
// stocks completed with lines of zero.
TEST_F(FailureAtEveryStatement, TheOlderCountsWrites) {
  for (const Operation& operation : {
           Operation{"count differences posted", OlderCount, 86,
                     [](ScreenDriver& screen) {
                       screen.Fill(
                           {{"SayTar", "31.12.2026"}, {"MalTur", "Alış Fiyatı"}, {"neAciklama", "Fark"}});
                     },
                     Confirm, true},
           Operation{"balances zeroed", OlderCount, 88,
                     [](ScreenDriver& screen) {
                       screen.Fill({{"HarTar", "31.12.2026"},
                                    {"SinirTar", "31.12.2026"},
                                    {"StkSinTar", "31.12.2026"},
                                    {"MalTur", "Alış Fiyatı"}});
                     },
                     Confirm, true},
           Operation{
               "count differences cancelled", PostedOlderCount, 275,
               [](ScreenDriver& screen) { screen.Fill({{"SayimTar", "31.12.2026"}, {"aciklama1", "Fark"}}); },
               Confirm, true},
           Operation{
               "uncounted stocks zeroed", OlderCount, 92,
               [](ScreenDriver& screen) { screen.Fill({{"SayTar", "31.12.2026"}, {"Aciklama", "Sıfır"}}); },
               [](ScreenDriver& screen) { screen.Click("RaporBtn1"); }},
       })
    Try(operation);
}
