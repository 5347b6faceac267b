#include <QTemporaryDir>

#include "controls/grids/grid.h"
#include "core/baselib/warning.h"
#include "core/session/session.h"
#include "forms/window_messages.h"
#include "platform/ui/form.h"
#include "platform/ui/messages.h"
#include "stock/serials/production_serials.h"
#include "tests/stock/serials/serial_fixture.h"
#include "tests/support/screen_driver.h"
#include "tests/support/workbooks.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr int kStockMovements = 18;
constexpr int kSerialColumn = 2;
constexpr int kQuantityColumn = 6;

using SerialEntryTest = Serials;

// The short entry of an issue of A on March 5, whose lookup the clerk opens from it and works by `in_lookup`
// before the entry is confirmed; answers the quantity that the entry hands back.
double EnterByTheLookup(SerialList& serials, std::function<void(ScreenDriver&)> in_lookup) {
  double quantity = 0;
  ExpectDialog([](ScreenDriver& entry) {
    entry.Click("tbSeriRehber");
    entry.Click("OkBtn");
  });
  ExpectDialog(std::move(in_lookup));
  SeriGirisFormuAcKisa("A", {}, quantity, u'C', EncodeDate(2025, 3, 5), 0, 1, serials);
  return quantity;
}

TEST_F(SerialEntryTest, MovementSavesTheSerialsTypedForIt) {
  auto screen = Open(kStockMovements);
  screen.Fill("STOK_KODU", "A");
  ExpectDialog([](ScreenDriver& dialog) {
    dialog.Get<TGrid>("cgSeri").EnterValue(0, kSerialColumn, "s2");
    dialog.Click("OkBtn");
  });
  screen.Fill({{"STHAR_GCKOD", "C"}, {"DEPO_KODU", 1}, {"sthar_gcmik", 3}});
  screen.Save();

  const int key = company.Int("SELECT MAX(INCKEYNO) FROM TBLSTHAR");
  EXPECT_THAT(SerialsOf(company, key), ElementsAre("S2|C|3"));
  EXPECT_EQ(company.Number(QString("SELECT STHAR_GCMIK FROM TBLSTHAR WHERE INCKEYNO = %1").arg(key)), 3);
}

TEST_F(SerialEntryTest, MovementWithoutItsSerialsIsRefused) {
  auto screen = Open(kStockMovements);
  screen.Fill("STOK_KODU", "A");
  ExpectDialog([](ScreenDriver& dialog) { dialog.Click("OkBtn"); });
  screen.Fill({{"STHAR_GCKOD", "C"}, {"DEPO_KODU", 1}, {"sthar_gcmik", 3}});
  screen.Save();
  EXPECT_THAT(messages, Showed(1, 2107));
  EXPECT_EQ(company.Count("TBLSTHAR"), 4);
}

TEST_F(SerialEntryTest, FefoFromTheForm) {
  SerialList serials;
  double quantity = 5;
  ExpectDialog([](ScreenDriver& dialog) {
    dialog.Click("tbFEFOSeri");
    dialog.Click("OkBtn");
  });
  SeriGirisFormuAcKisa("A", {}, quantity, u'C', EncodeDate(2025, 3, 5), 0, 1, serials);
  ASSERT_EQ(serials.size(), 2u);
  EXPECT_EQ(serials[0].SeriNo, "S1");
  EXPECT_EQ(serials[1].Miktar, 1);
  EXPECT_EQ(serials[0].SKT, EncodeDate(2025, 6, 30));
}

TEST_F(SerialEntryTest, ClosingAsksForTheLinesQuantity) {
  SerialList serials;
  const SerialLine line = IssueLine(5);
  SerialEntry entry(line, serials);
  entry.SetSerial(0, "S2");
  EXPECT_THROW(entry.Finish(), EKavrelWarning);
  entry.AddRow();
  entry.SetSerial(1, "S1");
  entry.SetQuantity(1, 2);
  EXPECT_EQ(entry.Finish(), 5);
  EXPECT_EQ(TotalQuantity(serials), 5);
}

// Opens the entry of an issue of `stock` on March 5 for `quantity`, imports the workbook's rows by its Excel
// button through the wizard beside it, and works the entry and the wizard by `after`.
void ImportInto(double quantity, const QString& path,
                const std::function<void(ScreenDriver& entry, ScreenDriver& wizard)>& after,
                const QString& stock = "A") {
  ExpectDialog([&](ScreenDriver& entry) {
    ExpectFileDialog(path);
    entry.Click("ExcelAktarimBtn");
    // The wizard stands beside the entry, which stays open under it, and has read the workbook already.
    ScreenDriver wizard(*OpenForms().back());
    for (int step = 0; step < 2; ++step) wizard.Click("btnIleri");
    after(entry, wizard);
    if (wizard.IsOpen()) wizard.Close();
    if (entry.IsOpen()) entry.Close();
  });
  SerialList serials;
  SeriGirisFormuAcKisa(stock, {}, quantity, u'C', EncodeDate(2025, 3, 5), 0, 1, serials);
}

QStringList GridRows(ScreenDriver& entry) {
  const auto& grid = entry.Get<TGrid>("cgSeri");
  QStringList rows;
  for (int record = 0; record < grid.RecordCount(); ++record)
    rows << grid.Value(record, kSerialColumn).toString() + " " +
                grid.Value(record, kQuantityColumn).toString();
  return rows;
}

QStringList Statuses(ScreenDriver& wizard) {
  const auto& grid = wizard.Get<TGrid>("grdPreview");
  QStringList texts;
  for (int record = 0; record < grid.RecordCount(); ++record) texts << grid.CellText(record, 0);
  return texts;
}

// A workbook's rows are entered as typed: a serial takes the quantity of its row, also where the row gives
// none.
TEST_F(SerialEntryTest, AnImportedSerialTakesTheQuantityOfItsRow) {
  QTemporaryDir folder;
  const QString path = folder.filePath("seriler.xlsx");
  WriteWorkbook(
      path, "Seriler",
      {{GetModulMessageText(1003, kStock), GetModulMessageText(599, kStock)}, {"S2", {}}, {"S1", 2}});
  QStringList entered;
  ImportInto(0, path, [&](ScreenDriver& entry, ScreenDriver&) { entered = GridRows(entry); });
  EXPECT_THAT(entered, ElementsAre("S2 0", "S1 2", " 0"));
}

// The wizard shows each row's outcome. A row that the entry cannot take (an expiry date other than the one
// recorded for S1) fails with the reason and ends the import: the rows before it are in the grid, it and the
// rows after it are not. The entry does not close itself while the rows are coming in, though the second row
// reaches the line's quantity, and it closes as usual after the import.
TEST_F(SerialEntryTest, AnImportShowsEachRowsOutcomeAndStopsAtARowThatCannotBeTaken) {
  QTemporaryDir folder;
  const QString path = folder.filePath("seriler.xlsx");
  WriteWorkbook(path, "Seriler",
                {{GetModulMessageText(1003, kStock), GetModulMessageText(599, kStock),
                  GetModulMessageText(2900, kStock)},
                 {"S2", 1, {}},
                 {"S3", 1, {}},
                 {"S1", 1, "31.12.2025"},
                 {"S1", 1, {}}});
  QStringList entered;
  QStringList statuses;
  bool stayed_open = false;
  ImportInto(2, path, [&](ScreenDriver& entry, ScreenDriver& wizard) {
    wizard.Screenshot("serial_import_run");
    statuses = Statuses(wizard);
    entered = GridRows(entry);
    stayed_open = entry.IsOpen();
    entry.Click("OkBtn");
    EXPECT_FALSE(entry.IsOpen()) << "the import leaves the entry free to close";
  });
  const QString imported = GetMessageText(-6032);
  EXPECT_THAT(statuses, ElementsAre(imported, imported, testing::Truly([](const QString& text) {
                                      return text.contains("31.12.2025");
                                    }),
                                    GetMessageText(-4756)));
  EXPECT_THAT(entered, ElementsAre("S2 1", "S3 1", " 0"));
  EXPECT_TRUE(stayed_open);
}

// The host hears of the document's window being modal, not of the serial entry opened over it.
TEST_F(SerialEntryTest, TheEntryTellsTheHostNothingOfItsModalState) {
  int notices = 0;
  MessageWindow host{[&](TMessage& message) { notices += message.Msg == host_message::kModalState; }};
  Session().MainFormHandle = &host;
  ExpectDialog([](ScreenDriver& entry) { entry.Close(); });
  SerialList serials;
  double quantity = 0;
  SeriGirisFormuAcKisa("A", {}, quantity, u'C', EncodeDate(2025, 3, 5), 0, 1, serials);
  Session().MainFormHandle = nullptr;
  EXPECT_EQ(notices, 0);
}

// On a stock kept one unit to a serial, a row's one unit is the serial's own: a serial that is not in stock
// (M1 issued already, M3 never received) lands with quantity 0 and the import goes on; a row giving more than
// one unit cannot be taken.
TEST_F(SerialEntryTest, AnImportedSerialOfAOneUnitStockThatIsNotInStockLandsWithNoQuantity) {
  AddStock(company, "M", {{"GIRIS_SERI", "E"}, {"CIKIS_SERI", "E"}, {"SERI_BAK", "E"}, {"SERI_MIK", "E"}});
  AddSerialMovement(company, "G", "M", 1, "2025-03-01", {{"M1", 1}, {"M2", 1}, {"M4", 1}});
  AddSerialMovement(company, "C", "M", 1, "2025-03-04", {{"M1", 1}});
  QTemporaryDir folder;
  const QString path = folder.filePath("seriler.xlsx");
  WriteWorkbook(path, "Seriler",
                {{GetModulMessageText(1003, kStock), GetModulMessageText(599, kStock)},
                 {"M1", 1},
                 {"M2", 1},
                 {"M3", 1},
                 {"M4", 2}});
  QStringList entered;
  QStringList statuses;
  ImportInto(
      0, path,
      [&](ScreenDriver& entry, ScreenDriver& wizard) {
        statuses = Statuses(wizard);
        entered = GridRows(entry);
      },
      "M");
  const QString imported = GetMessageText(-6032);
  EXPECT_THAT(statuses, ElementsAre(imported, imported, imported, testing::Truly([](const QString& text) {
                                      return text.contains(": 2");
                                    })));
  EXPECT_THAT(entered, ElementsAre("M1 0", "M2 1", "M3 0", " 0"));
}

// A new expiry date goes to every row of the serial, in the entry and in the stored serial rows, and to no
// other serial.
TEST_F(SerialEntryTest, ANewExpiryDateGoesToEveryRowOfTheSerial) {
  SerialList serials;
  // The entry keeps the line it was given.
  const SerialLine line = IssueLine(1);
  SerialEntry entry(line, serials);
  ASSERT_TRUE(entry.SetSerial(0, "S2"));
  entry.UpdateExpiry(0, EncodeDate(2026, 1, 31));
  EXPECT_EQ(entry.Rows()[0].expiry, EncodeDate(2026, 1, 31));
  EXPECT_THAT(company.Rows("SELECT SERI_NO, SON_KULLANMA_TARIHI FROM TBLSERITRA ORDER BY SIRA_NO"),
              ElementsAre("S2|2026-01-31", "S1|2025-06-30", "S3|NULL", "S2|2026-01-31"));
}

TEST_F(SerialEntryTest, ASerialCannotBeTakenTwiceOrWithoutBalance) {
  SerialList serials;
  const SerialLine line = IssueLine(0);
  SerialEntry entry(line, serials);
  EXPECT_TRUE(entry.SetSerial(0, "S1"));
  entry.AddRow();
  EXPECT_FALSE(entry.SetSerial(1, "S1"));
  EXPECT_FALSE(entry.SetSerial(1, "S9"));
  EXPECT_EQ(entry.Rows()[1].quantity, 0);
}

TEST_F(SerialEntryTest, ReceivingASerialAgainIsRefused) {
  company.Set("SERIPARAM", {{"URUN_BAZINDA", "E"}});
  const int key = AddReceipt(company, "A", 1, 1);
  try {
    SeriListesiKaydetKisa({{.SeriNo = "S1", .Miktar = 1, .GcKodu = u'G'}}, key);
    FAIL();
  } catch (const EKavrelWarning& refusal) {
    EXPECT_TRUE(refusal.Message().startsWith("S1"));
  }
  SeriListesiKaydetKisa({{.SeriNo = "S7", .Miktar = 1, .GcKodu = u'G'}}, key);
  EXPECT_THAT(SerialsOf(company, key), ElementsAre("S7|G|1"));
}

TEST_F(SerialEntryTest, AutomaticSerialsAreNeverHandedOutTwice) {
  company.Set("SERIPARAM", {{"SERIUZ", 6}});
  AddStock(company, "B",
           {{"GIRIS_SERI", "E"}, {"SERI_GIR_OT", "E"}, {"SERI_MIK", "E"}, {"SERI_BASLANGIC", "B"}});
  const auto numbered = [&] {
    SerialList serials;
    SeriGirisFormuAc(
        {.stock = "B", .quantity = 2, .direction = u'G', .date = Today(), .warehouse = 1, .show = false},
        serials);
    QStringList numbers;
    for (const TSeri_Rec& serial : serials)
      numbers.append(serial.SeriNo + " " + QString::number(serial.Miktar));
    return numbers;
  };
  EXPECT_THAT(numbered(), ElementsAre("B00001 1", "B00002 1"));
  EXPECT_THAT(numbered(), ElementsAre("B00003 1", "B00004 1"));
}

TEST_F(SerialEntryTest, RangeEntryListsSerialsAlreadyInStock) {
  company.Set("SERIPARAM", {{"URUN_BAZINDA", "E"}});
  AddSerialMovement(company, "G", "A", 1, "2025-03-01", {{"K002", 1}});
  SerialList serials;
  const SerialLine line{.stock = "A", .quantity = 3, .direction = u'G', .date = Today(), .warehouse = 1};
  SerialEntry entry(line, serials);
  SerialEntry::Range range{.prefix = "K", .first = "1", .count = "3"};
  range.first = "001";
  EXPECT_THAT(entry.EnterRange(range), ElementsAre("K002"));
  entry.Finish();
  ASSERT_EQ(serials.size(), 3u);
  EXPECT_EQ(serials[2].SeriNo, "K003");
}

TEST_F(SerialEntryTest, PastedLinesBecomeRows) {
  SerialList serials;
  const SerialLine line = IssueLine(0);
  SerialEntry entry(line, serials);
  entry.Paste("S1\t\t2\nS9\t\t1\nS3\tX\t4\n");
  entry.Finish();
  ASSERT_EQ(serials.size(), 2u);
  EXPECT_EQ(serials[0].SeriNo, "S1");
  EXPECT_EQ(serials[1].SeriAcik, "X");
  EXPECT_EQ(serials[1].Miktar, 4);
}

TEST_F(SerialEntryTest, TheLookupHandsOverTheMarkedSerials) {
  SerialList serials;
  const double quantity = EnterByTheLookup(serials, [](ScreenDriver& lookup) {
    lookup.Focus("RehGrid");
    lookup.Press(Qt::Key_Space);
    lookup.Click("OkBtn");
  });
  ASSERT_EQ(serials.size(), 1u);
  EXPECT_EQ(serials[0].SeriNo, "S1");
  EXPECT_EQ(quantity, 4);
}

// Cancel closes the lookup as OK does: the serials marked are handed over.
TEST_F(SerialEntryTest, ACancelledLookupHandsOverTheMarkedSerialsToo) {
  SerialList serials;
  EnterByTheLookup(serials, [](ScreenDriver& lookup) {
    lookup.Focus("RehGrid");
    lookup.Press(Qt::Key_Space);
    lookup.Click("CancelBtn");
  });
  ASSERT_EQ(serials.size(), 1u);
  EXPECT_EQ(serials[0].SeriNo, "S1");
}

// An empty search box holds nobody: the clerk goes on to the serials.
TEST_F(SerialEntryTest, AnEmptySearchLetsTheFocusGoOn) {
  SerialList serials;
  EnterByTheLookup(serials, [](ScreenDriver& lookup) {
    ASSERT_TRUE(lookup.Focus("SeriAra"));
    lookup.Press(Qt::Key_Tab);
    EXPECT_NE(lookup.Focused(), "SeriAra");
    lookup.Click("OkBtn");
  });
  EXPECT_TRUE(messages.Empty());
}

TEST_F(SerialEntryTest, ProductionTraceFollowsComponentsDownAndEndsACircle) {
  const auto row = [&](const char* stock, const char* serial, const char* direction, const char* product,
                       const char* product_serial) {
    company.Insert("TBLSERITRA", {{"KAYIT_TIPI", "A"},
                                  {"SUBE_KODU", 1},
                                  {"STOK_KODU", stock},
                                  {"SERI_NO", serial},
                                  {"GCKOD", direction},
                                  {"MIKTAR", 1},
                                  {"BELGETIP", "C"},
                                  {"HARACIK", product},
                                  {"KARSISERI", product_serial}});
  };
  row("P", "P1", "G", "P", "P1");  // the product, received from production
  row("K", "K1", "C", "P", "P1");  // a component that was produced itself
  row("K", "K1", "G", "K", "K1");
  row("H", "H1", "C", "K", "K1");  // its raw material
  row("P", "P1", "C", "K", "K1");  // and, by mistake, the product again
  std::vector<QString> leaves;
  for (const ComponentSerial& component : UretimSeriCoz("P", "P1")) leaves.push_back(component.serial);
  EXPECT_THAT(leaves, ElementsAre("H1", "P1"));
}

}  // namespace
