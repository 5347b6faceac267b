/*
 * Tests the loading, reflecting, importing and writing of price rows through
 * TStokFiyatDataManager, without the price-list form. The fixture builds a header, a filter and
 * the branch data, which the manager works on by reference. Calistir loads the rows into
 * StokFiyatList; for writing, InitializeBatch starts a batch, AddToBatchQuery fills it and
 * BatchQueryCalistir sends it. Tests that need another list change the shared header before they
 * call Calistir.
 */
#include <QTemporaryDir>

#include "controls/grids/grid.h"
#include "core/baselib/messages.h"
#include "core/modules/module_object.h"
#include "stock/pricing/lists/branch_choice.h"
#include "stock/pricing/lists/price_list_manager.h"
#include "stock/pricing/lists/price_reflection.h"
#include "tests/support/company_test.h"
#include "tests/support/screen_driver.h"
#include "tests/support/stock_cards.h"
#include "tests/support/workbooks.h"

namespace {

using testing::ElementsAre;

// A detailed sales list FL1 of this year, and the list before it.
class PriceListRows : public CompanyTest {
 protected:
  PriceListRows() {
    company.Branch(2);
    company.Set("TBLPARAM", {{"FIAT_SISTEMI", "E"}, {"DETAYLI_FIAT_LISTESI", "E"}});
    GV().MerkezMi = true;
    AddStock(company, "BAK-001", {{"OLCU_BR1", "AD"}});
    Price("FL0", "2025-01-01", 83.70, 75.33);
    // A negative price stands for a percentage of the first one: -90 means 83.70 * 0.90 = 75.33,
    // the amount that FL0 holds outright.
    Price("FL1", "2026-01-01", 83.70, -90);

    header->FiyatListeKodu = "FL1";
    header->ListeFiyatTipi = lftSatis;
    header->BasTar = EncodeDate(2026, 1, 1);
    header->RecState = lftDurumBrowse;
    // The filter and the branch parameters point at the same header, so a change made to it in a
    // test reaches both.
    filter.CurrStokFiyatMas = header.get();
    TStokFiyatParamData& p = *filter.ParamData;
    p.DetayliFiyatListe = true;
    p.AddOlcuBrmItem(std::make_unique<TCBListItem>(0, 1));
    p.AddDovizBrmItem(std::make_unique<TCBListItem>(1, 0));
    p.DovizBirimStrList = &currencies;
    p.StokKoduList = &stocks;
    branch_params.CurrStokFiyatMas = header.get();
  }

  void Price(const QString& list, const QString& from, double price1, double price2) {
    company.Insert("TBLSTOKFIAT", {{"STOKKODU", "BAK-001"},
                                   {"A_S", "S"},
                                   {"FIYATLISTEKODU", list},
                                   {"BASTAR", from},
                                   {"FIYAT1", price1},
                                   {"FIYAT2", price2},
                                   {"OLCUBR", 1}});
  }

  // The order of these members matters. The manager is built from the filter and the branches, and
  // the filter points at the header and the string lists, so the manager comes last and is
  // destroyed first.
  std::unique_ptr<TStokFiyatMas> header = CreateStokFiyatMas(true);
  TStokFiyatFilterData filter;
  QStringList currencies{"0=TL"};
  QStringList stocks{StokAnahtari("BAK-001", "")};
  TSubeSecimParams branch_params;
  TSubeDataManager branches{branch_params};
  TStokFiyatDataManager manager{filter, &branches};
};

TEST_F(PriceListRows, ANegativePriceLoadsAsARatioAndTheChosenRowsAreReflected) {
  manager.Calistir();
  ASSERT_EQ(manager.StokFiyatList().size(), 1u);
  TStokData& row = *manager.StokFiyatList().front();
  // Four parts joined by "|&|": the stock, an empty second part, the currency 0 and the unit 1.
  EXPECT_EQ(row.Key, "BAK-001|&||&|0|&|1");
  EXPECT_DOUBLE_EQ(row.Satis.Fiyat[0], 83.70);
  EXPECT_NEAR(row.Satis.Fiyat[1], 75.33, 1e-9);
  EXPECT_EQ(row.Satis.Oran[1], 90);
  // EFiyat holds the price of the list before, here from FL0; it is the base of the reflection
  // below.
  EXPECT_NEAR(row.Satis.EFiyat[1], 75.33, 1e-9);
  EXPECT_EQ(row.OlcuBrSt, "AD");

  TStokFiyatYansitParamData reflection;
  // From the previous prices this gives 83.70 * 1.07 = 89.559 and 75.33 + 5 = 80.33.
  reflection.SFiyat[0] = {true, fhtYuzdeArttir, 7};
  reflection.SFiyat[1] = {true, fhtTutarArttir, 5};
  int steps = 0;
  manager.OnReflectingPriceCalculation = [&steps](TStokFiyatDataManager&, TStokData*) { ++steps; };
  manager.ReflectPriceCalculation(reflection);
  EXPECT_EQ(steps, 0);  // nothing was chosen
  row.SetSecim(true);
  SeciliSatirlaraFiyatYansit(manager, reflection);
  EXPECT_EQ(steps, 0);  // the progress took the steps, and gave the hook back
  ASSERT_TRUE(manager.OnReflectingPriceCalculation);
  EXPECT_NEAR(row.Satis.Fiyat[0], 89.559, 1e-9);
  EXPECT_NEAR(row.Satis.Fiyat[1], 80.33, 1e-9);
  // The second price is now an amount of its own, so the ratio of 90 it was loaded with must be
  // gone.
  EXPECT_EQ(row.Satis.Oran[1], 0);
  EXPECT_EQ(row.DegistiSt, u'1');

  // A previous price that is a ratio stays one under an amount.
  row.Satis.EFiyat[2] = -80;
  reflection.SFiyat[2] = {true, fhtTutarAzalt, 5};
  // The first price comes out as 89.559 again and does not grow to 95.82813, because a run starts
  // from EFiyat and not from its own last result.
  manager.ReflectPriceCalculation(reflection);
  EXPECT_EQ(row.Satis.Oran[2], 80);
  // The ratio is taken of the new first price, 89.559 * 0.8 = 71.6472; the 5 to be taken off is
  // not applied to it.
  EXPECT_NEAR(row.Satis.Fiyat[2], 89.559 * 0.8, 1e-9);
}

// By the import wizard: a sheet's columns are found by their titles, a line whose stock is not found is
// refused in words, and the sound line takes its prices.
TEST_F(PriceListRows, ASheetIsReadByItsTitlesAndALineOfNoStockIsRefusedInWords) {
  manager.Calistir();
  QTemporaryDir folder;
  const QString path = folder.filePath("fiyatlar.xlsx");
  // The titles come from the message texts instead of being spelled out, so they stay those of the
  // language in use.
  const std::vector<QVariantList> rows = {
      {GetMessageText(-241), GetMessageText(-6212), GetMessageText(-1853), GetMessageText(-193),
       GetMessageText(-6208), GetMessageText(-6209)},
      {"BAK-001", 1, "AD", 0, 91.5, 82},
      {"YOK-001", 1, "AD", 0, 10, 9}};
  WriteWorkbook(path, "Fiyatlar", rows);
  ExpectDialog([&](ScreenDriver& wizard) {
    ASSERT_TRUE(wizard.Fill("txtFileName", path));
    wizard.Click("btnIleri");
    wizard.Click("btnIleri");
    auto& grid = wizard.Get<TGrid>("grdPreview");
    ASSERT_EQ(grid.RecordCount(), 2);
    QStringList texts;
    // Record 1 is the line of the unknown stock. The reason is looked for in its first two
    // columns, whichever of them holds it.
    for (int column = 0; column < 2; ++column) texts << grid.CellText(1, column);
    EXPECT_THAT(texts, testing::Contains(GetModulMessageText(4115, 16)));
    // The refused line is taken out of the preview before the wizard goes on to its last step.
    grid.FocusRecord(1);
    wizard.Click("btnDelRow");
    wizard.Click("btnIleri");
  });
  manager.ImportFromExcel();
  // Still one row: the sheet's line was matched to the row already loaded and replaced its prices,
  // 83.70 becoming 91.5.
  ASSERT_EQ(manager.StokFiyatList().size(), 1u);
  const TStokData& row = *manager.StokFiyatList().front();
  EXPECT_EQ(row.StokKodu, "BAK-001");
  EXPECT_DOUBLE_EQ(row.Satis.Fiyat[0], 91.5);
  EXPECT_DOUBLE_EQ(row.Satis.Fiyat[1], 82);
}

TEST_F(PriceListRows, ANewListForEveryBranchIsWrittenOnceForTheBusinessUnit) {
  header->FiyatListeKodu = "FL2";
  header->RecState = lftDurumInsert;
  header->ListeAciklama = "Yeni liste";
  // The branches are loaded first because the manager draws its list of business units and
  // branches from them.
  branches.Calistir();
  manager.Calistir();
  // Business unit 1 with branch -1, which stands for all its branches; the row is written with the
  // same -1 as SUBE_KODU.
  EXPECT_THAT(manager.IsletmeSubeKodList(), ElementsAre("1=-1"));

  manager.InitializeBatch();
  manager.AddToBatchQuery(u'S', "BAK-001", 0, 1, 89.559, 80.33, 0, 0, "");
  manager.BatchQueryCalistir();
  // A run does not empty the batch. The single row below shows that the second run found the first
  // one's row and did not insert another.
  manager.BatchQueryCalistir();  // the same rows again, through the update
  EXPECT_THAT(
      company.Rows("SELECT SUBE_KODU, ISLETME_KODU, FIYAT1, FIYAT2, FIYATDOVIZTIPI, OLCUBR, FIYATLISTEACIK "
                   "FROM TBLSTOKFIAT WHERE FIYATLISTEKODU = 'FL2'"),
      ElementsAre("-1|1|89.559|80.33|0|1|Yeni liste"));
}

// A list without a start date is not written with the day the calendar begins: its save is refused whole.
TEST_F(PriceListRows, AListWithoutAStartDateIsNotWritten) {
  header->FiyatListeKodu = "FL3";
  header->RecState = lftDurumInsert;
  header->BasTar = 0;
  branches.Calistir();
  manager.Calistir();
  manager.InitializeBatch();
  manager.AddToBatchQuery(u'S', "BAK-001", 0, 1, 90, 0, 0, 0, "");
  // Adding the row is accepted; the refusal comes as an exception when the batch is run.
  EXPECT_THROW(manager.BatchQueryCalistir(), Exception);
  EXPECT_EQ(company.Count("TBLSTOKFIAT", "FIYATLISTEKODU = 'FL3'"), 0);
}

TEST_F(PriceListRows, ABatchRunsInBlocksOfTenThousandAndOneStatements) {
  header->RecState = lftDurumInsert;
  header->FiyatListeKodu = "FL3";
  branches.Calistir();
  manager.Calistir();
  manager.InitializeBatch();
  // A batch with nothing in it runs without an error and leaves no blocks.
  manager.BatchQueryCalistir();
  EXPECT_TRUE(manager.LastBatchBlocks().empty());
  // The unit alternates between 1 and 2, so the 10,002 items meet on two rows and most of them are
  // updates. One item more than a block holds makes a second block of 1.
  for (int item = 0; item < 10'002; ++item)
    manager.AddToBatchQuery(u'S', "BAK-001", 0, 1 + item % 2, item, 0, 0, 0, "");
  manager.BatchQueryCalistir();
  EXPECT_THAT(manager.LastBatchBlocks(), ElementsAre(10'001, 1));
  EXPECT_EQ(company.Count("TBLSTOKFIAT", "FIYATLISTEKODU = 'FL3'"), 2);

  // The blocks go together: a second block that fails takes the first back.
  company.Execute("DELETE FROM TBLSTOKFIAT WHERE FIYATLISTEKODU = 'FL3'");
  // The batch still holds its items and is sent again. The 2 lets the first block through and
  // fails the next.
  company.FailSql("DECLARE @FIYAT_INCKEYNO", 2);
  EXPECT_THROW(manager.BatchQueryCalistir(), Exception);
  EXPECT_EQ(company.Count("TBLSTOKFIAT", "FIYATLISTEKODU = 'FL3'"), 0);
}

TEST_F(PriceListRows, AHeaderIsRewrittenOrDeletedOnlyWhileItIsEdited) {
  // The header is in browse state here, so the delete is turned down with false and no row is
  // touched.
  EXPECT_FALSE(manager.DeleteStokFiyatMas(*header));
  header->RecState = lftDurumEdit;
  header->ListeAciklama = "Bahar";
  header->FiyatGrup = "OTEL";
  manager.SaveStokFiyatMas(*header);
  EXPECT_THAT(company.Rows("SELECT FIYATLISTEACIK, FIYATGRUBU FROM TBLSTOKFIAT WHERE FIYATLISTEKODU = 'FL1'"),
              ElementsAre("Bahar|OTEL"));
  EXPECT_TRUE(manager.DeleteStokFiyatMas(*header));
  // The row left is that of FL0: the delete keeps to the code in the header.
  EXPECT_EQ(company.Count("TBLSTOKFIAT"), 1);
}

}  // namespace
