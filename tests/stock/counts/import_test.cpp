/*
 * Takes spreadsheet rows through the import of count lines, from the check of each row to the
 * stored lines and serials. Rows pass SayimGirisiExcelSatirKontrol one by one, then
 * SayimGirisiExcelSeriKontrol as a set, and SayimGirisiExcelAktar saves them in groups through the
 * engine. Each step reports through the status and message of the row, which the tests compare
 * with the message texts. The last two tests cover which columns are offered and the whole path
 * from a workbook through the wizard to the entry screen.
 */
#include <QTemporaryDir>

#include "controls/grids/grid.h"
#include "core/baselib/messages.h"
#include "core/modules/module_object.h"
#include "platform/base/date_time.h"
#include "platform/ui/form.h"
#include "stock/counts/engine/count_serials.h"
#include "stock/counts/entry/count_import.h"
#include "tests/support/company_test.h"
#include "tests/support/counts.h"
#include "tests/support/movements.h"
#include "tests/support/screen_driver.h"
#include "tests/support/stock_cards.h"
#include "tests/support/workbooks.h"

namespace {

using testing::ElementsAre;

const QString kCount = "000000000000001";
const QString kOther = "000000000000002";

// KLM-100 counts in boxes of 12 pieces; SER-1 is serial-tracked.
class CountImport : public CompanyTest {
 protected:
  CountImport() {
    // LOCAL_DEPO at E means that warehouses are kept, so a row must name an existing one; YEDEK12
    // at E keeps the serial columns in use. Tests that need the opposite set these to H
    // themselves.
    company.Set("TBLPARAM", {{"LOCAL_DEPO", "E"}, {"YEDEK12", "E"}})
        .Set("TBLSTOKPARAM", {{"DETAYLI_SAYIM_SISTEMI", "E"}});
    AddWarehouse(company, 1);
    AddStock(company, "KLM-100", {{"OLCU_BR2", "AD"}, {"PAY_1", 12}, {"PAYDA_1", 1}});
    AddStock(company, "SER-1", {{"GIRIS_SERI", "E"}, {"CIKIS_SERI", "E"}});
    AddCounter(company, "101");
  }

  // Gives a row that passes the row check as it stands, so that a test can spoil or change one
  // field and know what caused the outcome.
  static std::shared_ptr<TSayimGirisiExcelData> Row(const QString& stock, double quantity,
                                                    const QString& code = kCount) {
    auto row = std::make_shared<TSayimGirisiExcelData>();
    row->ExSayimKodu = code;
    row->ExTarih = EncodeDate(2026, 12, 31);
    row->ExSayimPersonelSicilNo = "101";
    row->ExStokKodu = stock;
    row->ExDepoKodu = 1;
    row->ExMiktar = quantity;
    // Units are numbered from 1 in a row but from 0 in the table: 1 is the main unit and is stored
    // as CEVRIM 0, 2 is stored as CEVRIM 1.
    row->ExOlcuBirimi = 1;
    return row;
  }

  // The quantity is that of the whole line and is repeated on each of its rows; serial_quantity is
  // the share of this one serial. Three rows of (3, 1) therefore describe one line of 3.
  static std::shared_ptr<TSayimGirisiExcelData> Serial(const QString& number, double quantity,
                                                       double serial_quantity) {
    auto row = Row("SER-1", quantity);
    row->ExSeriNo = number;
    row->ExSeriMiktar = serial_quantity;
    return row;
  }

  // Checks the rows as the wizard does, then imports them.
  QStringList Import(ImportRows rows) {
    // The row check comes before the import because it marks faulty rows as failed. ImportRows
    // holds the general row type, hence the cast.
    for (auto& row : rows) SayimGirisiExcelSatirKontrol(static_cast<TSayimGirisiExcelData&>(*row));
    SayimGirisiExcelSeriKontrol(engine, rows, {});
    SayimGirisiExcelAktar(engine, rows, {}, [] { return true; });
    // An imported row yields its bare status number, "4"; another row yields the number and its
    // message, so a failed comparison shows the reason.
    QStringList statuses;
    for (const auto& row : rows)
      statuses << QString::number(row->Status()) +
                      (row->Status() == dsImportSuccess ? QString() : " " + row->StatusMessage);
    return statuses;
  }

  QStringList Lines() {
    return company.Rows("SELECT SAYIM_KODU, STOK_KODU, CEVRIM, MIKTAR FROM TBLSAYIM ORDER BY INCKEYNO");
  }

  // Shared by all Import calls of one test, so the count loaded by one call is still in its list
  // at the next.
  TSayimGirisEngine engine;
};

TEST_F(CountImport, TheRowCheckNamesTheFieldAtFault) {
  const QString invalid = GetMessageText(3209, QString());
  struct Case {
    const char* what;
    std::function<void(TSayimGirisiExcelData&)> change;
    QString message;
  };
  // Each case changes one field of a valid row, and an empty message stands for a row that passes.
  // The two length cases fix the code at exactly 15 characters.
  const std::vector<Case> cases = {
      {"fine", [](auto&) {}, {}},
      {"14 characters", [](auto& row) { row.ExSayimKodu.chop(1); }, GetMessageText(3252)},
      {"16 characters", [](auto& row) { row.ExSayimKodu += "1"; }, GetMessageText(3252)},
      {"no date", [](auto& row) { row.ExTarih = 0; }, GetMessageText(3209, GetMessageText(-93210))},
      {"unknown counter", [](auto& row) { row.ExSayimPersonelSicilNo = "999"; },
       GetMessageText(3209, GetMessageText(3107))},
      {"unknown stock", [](auto& row) { row.ExStokKodu = "YOK"; }, GetMessageText(3209, GetMessageText(506))},
      {"unknown warehouse", [](auto& row) { row.ExDepoKodu = 5; }, GetMessageText(3209, GetMessageText(556))},
      {"warehouse 0 where warehouses are kept", [](auto& row) { row.ExDepoKodu = 0; },
       GetMessageText(3209, GetMessageText(556))},
      {"unknown cell", [](auto& row) { row.ExHucreKodu = "Z9"; }, GetMessageText(3209, GetMessageText(1877))},
      {"a count below zero", [](auto& row) { row.ExMiktar = -1; }, GetMessageText(-92901)},
  };
  for (const Case& test : cases) {
    auto row = Row("KLM-100", 3);
    test.change(*row);
    SayimGirisiExcelSatirKontrol(*row);
    // A row that passes keeps dsInitial: the check marks failures and sets no status of its own
    // for success.
    EXPECT_EQ(row->Status(), test.message.isEmpty() ? dsInitial : dsFail) << test.what;
    if (!test.message.isEmpty()) EXPECT_EQ(row->StatusMessage, test.message) << test.what;
  }
  // The check also fills in the stock's name, which Row leaves empty.
  auto named = Row("KLM-100", 3);
  SayimGirisiExcelSatirKontrol(*named);
  EXPECT_FALSE(named->ExStokAdi.isEmpty());
}

TEST_F(CountImport, WithoutWarehousesOnlyWarehouseZeroAndWithProjectsAProjectPasses) {
  company.Set("TBLPARAM", {{"LOCAL_DEPO", "H"}});
  Session().Proje_Uygulamasi = true;
  company.Insert("TBLPROJE", {{"PROJE_KODU", "P1"}, {"TUR", "M"}});
  // The message of a refused row, or "passes", lets the three combinations of warehouse and
  // project be compared in one line each.
  const auto check = [](int warehouse, const QString& project) {
    auto row = Row("KLM-100", 3);
    row->ExDepoKodu = warehouse;
    row->ExProjeKodu = project;
    SayimGirisiExcelSatirKontrol(*row);
    return row->Status() == dsFail ? row->StatusMessage : QString("passes");
  };
  EXPECT_EQ(check(5, "P1"), GetMessageText(3209, GetMessageText(556)));
  EXPECT_EQ(check(0, ""), GetMessageText(3209, GetMessageText(1154)));
  EXPECT_EQ(check(0, "P1"), "passes");
  // The session's switch is not part of the company data, so it is put back by hand; left on, it
  // would make rows without a project fail in later tests.
  Session().Proje_Uygulamasi = false;
}

TEST_F(CountImport, AGroupBecomesOneLineAndAnExistingLineIsReplaced) {
  AddCountLine(company, kCount, "KLM-100", 1, 7, {{"PERSONEL_ID", 1}, {"ACIKLAMA", "raf 3"}});
  auto pieces = Row("KLM-100", 120);
  pieces->ExOlcuBirimi = 2;
  // This row has the same key as the one before and joins its group. The quantity comes from the
  // group's first row, so 99 is stored nowhere, yet the row still ends as imported.
  auto second = Row("KLM-100", 99);
  second->ExOlcuBirimi = 2;
  auto other = Row("KLM-100", 4, kOther);
  other->ExSayimKoduAciklama = "Depo 1";

  EXPECT_THAT(Import({pieces, second, other}), ElementsAre("4", "4", "4"));

  // 120 pieces are 10 boxes, in place of the 7 counted before; the line keeps its description.
  EXPECT_THAT(Lines(), ElementsAre(kCount + "|KLM-100|1|10", kOther + "|KLM-100|0|4"));
  // The entered figure, 120, is kept here beside the 10 in TBLSAYIM. The imported rows bring no
  // description, so the earlier one has to survive the replacement.
  EXPECT_THAT(company.Rows("SELECT MIKTAR_GIRILEN, ACIKLAMA FROM SAYIMDETAYLIEKR WHERE SAYIM_KODU = '" +
                           kCount + "'"),
              ElementsAre("120|raf 3"));
  // The engine is left on the count of the last group imported.
  EXPECT_EQ(engine.SayimKodu(), kOther);
}

TEST_F(CountImport, TheRowsOfASerialTrackedLineCarryItsSerials) {
  EXPECT_THAT(Import({Serial("S1", 3, 1), Serial("S2", 3, 1), Serial("S3", 3, 1)}),
              ElementsAre("4", "4", "4"));
  // The quantity of 3 is taken once for the group and not added up to 9.
  EXPECT_THAT(Lines(), ElementsAre(kCount + "|SER-1|0|3"));
  SerialList serials;
  SaySeriListesiYukle(serials, company.Int("SELECT INCKEYNO FROM TBLSAYIM"), sgtSayim);
  EXPECT_EQ(serials.size(), 3);

  company.Execute("DELETE FROM TBLSAYIM");
  // The line was deleted by SQL without the engine, so its list has to be loaded again or it would
  // still hold that line.
  engine.RefreshSayimGirisList(kCount, true);
  // One bad row refuses its whole group: the row without a serial number gets its own message, its
  // two neighbours get another, and no line is written.
  const QStringList statuses = Import({Serial("S1", 3, 1), Serial("", 3, 0), Serial("S3", 3, 1)});
  EXPECT_THAT(statuses, ElementsAre("6 " + GetMessageText(3208), "6 " + GetMessageText(3206),
                                    "6 " + GetMessageText(3208)));
  EXPECT_TRUE(Lines().isEmpty());
}

// A serial-tracked line typed in a second unit is stored in the main unit with its serials scaled alike, as
// the entry screen stores it: two serials of one unit of 2 each make a line of 1 main unit.
TEST_F(CountImport, TheSerialsOfALineInAnotherUnitFollowItsMainQuantity) {
  company.Update("TBLSTSABIT", {{"OLCU_BR2", "PK"}, {"PAY_1", 2}, {"PAYDA_1", 1}}, "STOK_KODU = 'SER-1'");
  ImportRows rows = {Serial("S1", 2, 1), Serial("S2", 2, 1)};
  for (auto& row : rows) static_cast<TSayimGirisiExcelData&>(*row).ExOlcuBirimi = 2;
  EXPECT_THAT(Import(rows), ElementsAre("4", "4"));
  EXPECT_THAT(Lines(), ElementsAre(kCount + "|SER-1|1|1"));
  // Each serial of 1 is halved with the line, and 0.5 + 0.5 equals the stored quantity of 1.
  EXPECT_EQ(company.Rows("SELECT SERI_NO, MIKTAR FROM TBLSAYIMSERI ORDER BY SERI_NO"),
            (QStringList{"S1|0.5", "S2|0.5"}));
}

// The engine refuses the second group; the first stays saved and the third is not tried.
TEST_F(CountImport, ARefusedSaveStopsTheImportAndLeavesTheLoadedLineAsStored) {
  const int line = AddCountLine(company, kCount, "SER-1", 1, 2, {{"PERSONEL_ID", 1}});
  SerialList stored(2);
  stored[0] = {.SeriNo = "A", .Miktar = 1};
  stored[1] = {.SeriNo = "B", .Miktar = 1};
  SaySeriListesiKaydetKisa(stored, line, sgtSayim);
  engine.RefreshSayimGirisList(kCount, true);
  auto first = Row("KLM-100", 5);
  // An empty counter number passes the row check, unlike an unknown one, and this row is imported.
  first->ExSayimPersonelSicilNo.clear();
  auto third = Row("KLM-100", 6);
  // Serial C covers 1 of the 3 counted, which the engine itself refuses with message 3213.
  ImportRows rows = {first, Serial("C", 3, 1), third};
  for (auto& row : rows) SayimGirisiExcelSatirKontrol(static_cast<TSayimGirisiExcelData&>(*row));

  // Without the check before import, the serials of the line fall short of its quantity.
  SayimGirisiExcelAktar(engine, rows, {}, [] { return true; });

  EXPECT_EQ(rows[0]->Status(), dsImportSuccess);
  EXPECT_EQ(rows[1]->Status(), dsFail);
  EXPECT_EQ(rows[1]->StatusMessage, GetMessageText(3213));
  EXPECT_EQ(rows[2]->Status(), dsInitial);
  EXPECT_THAT(Lines(), ElementsAre(kCount + "|SER-1|0|2", kCount + "|KLM-100|0|5"));
  // The refused group was aimed at this same line with a quantity of 3 and serial C. The list must
  // still show 2 with serials A and B, or it would disagree with the table.
  const auto loaded = std::ranges::find(engine.SayimGirisList(), line, &TSayimGirisEkr::Inckeyno);
  ASSERT_NE(loaded, engine.SayimGirisList().end());
  EXPECT_EQ(loaded->MiktarOnDB, 2);
  ASSERT_EQ(loaded->SeriList.size(), 2);
  EXPECT_EQ(loaded->SeriList[0].SeriNo, "A");
}

TEST_F(CountImport, TheColumnsFollowTheCompanysSwitches) {
  ImportRowClass row_class = SayimGirisiExcelRowClass();
  const auto hidden = [&](int optional_fields) {
    QStringList names;
    for (ImportField& field : row_class.fields) {
      // Both calls work on the same row_class, so Hidden is reset each time. The stock name starts
      // out hidden to show that the function does not reveal it again.
      field.properties.Hidden = field.name == "FExStokAdi";
      SayimGirisiExcelKolonGizle(field.name, field.properties, optional_fields);
      if (field.properties.Hidden) names << field.name;
    }
    return names;
  };
  EXPECT_THAT(hidden(2 | 16), ElementsAre("FExYapKod", "FExProjeKodu", "FExSeriNo3", "FExSeriNo4",
                                          "FExAciklama5", "FExStokAdi"));
  company.Set("TBLPARAM", {{"LOCAL_DEPO", "H"}, {"YEDEK12", "H"}});
  // The switches and the mask change together here, 62 being 2 + 4 + 8 + 16 + 32, so a difference
  // from the first list may come from either.
  EXPECT_THAT(hidden(62),
              ElementsAre("FExYapKod", "FExDepoKodu", "FExHucreKodu", "FExProjeKodu", "FExSeriNo",
                          "FExSeriAciklama1", "FExSeriAcik", "FExSeriAciklama2", "FExSeriNo3", "FExAciklama4",
                          "FExSeriNo4", "FExAciklama5", "FExSKT", "FExSeriMiktar", "FExStokAdi"));
}

TEST_F(CountImport, TheEntryScreenImportsADroppedSheet) {
  QTemporaryDir folder;
  const QString path = folder.filePath("sayim.xlsx");
  // The sheet has no unit column, and its line is stored in the main unit. The second row's code
  // is one character short, so that the preview has a fault to show.
  const std::vector<QVariantList> cells{
      {"Sayım Kodu", "Sayım Açıklaması", "Tarih", "Sayım Personeli", "Stok Kodu", "Depo Kodu", "Miktar"},
      {kCount, "Yıl sonu", "31.12.2026", "101", "KLM-100", 1, 30},
      {"00000000000001", "Yıl sonu", "31.12.2026", "101", "KLM-100", 1, 10}};
  WriteWorkbook(path, "Sayım", cells);

  auto screen = Open(360);
  screen.Form<TBasisKavForm>().DataImportWizardShow(path);
  // The wizard is the form opened last, hence the one at the back of the list.
  ScreenDriver wizard(*OpenForms().back());
  wizard.Click("btnIleri");
  auto& grid = wizard.Get<TGrid>("grdPreview");
  ASSERT_EQ(grid.RecordCount(), 2);
  QStringList second;
  for (int column = 0; column < 3; ++column) second << grid.CellText(1, column);
  EXPECT_TRUE(second.contains(GetMessageText(3252))) << second.join("|").toStdString();
  // Records count from 0, so this is the faulty second row; it is focused first because the delete
  // button works on the focused record.
  grid.FocusRecord(1);
  wizard.Click("btnDelRow");
  wizard.Screenshot("count_import_wizard");
  wizard.Click("btnIleri");
  wizard.Close();

  EXPECT_THAT(Lines(), ElementsAre(kCount + "|KLM-100|0|30"));
  EXPECT_THAT(company.Rows("SELECT SAYIM_ACIKLAMA FROM TBLSAYIM"), ElementsAre("Yıl sonu"));
  // The entry screen must show the new line by itself, since the test does not refresh it.
  EXPECT_EQ(screen.Get<TGrid>("grdSayimGirisi").RecordCount(), 1);
  screen.Screenshot("count_entry_imported");
}

}  // namespace
