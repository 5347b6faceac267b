/*
 * Tests the data behind the price list screens: the header with its cache of unit ratios, and the
 * managers that list branches and stocks to choose from. A test sets the header's state and the
 * parameters, calls Calistir and compares the rows as short texts. The same manager is run several
 * times, so each run has to reflect the parameters as they stand then. Header, parameters and
 * manager are tied together by the fixtures, which own the header while the parameters only point
 * to it.
 */
#include "stock/pricing/lists/price_list_data.h"
#include "core/modules/module_object.h"
#include "stock/pricing/lists/branch_choice.h"
#include "stock/pricing/lists/stock_choice.h"
#include "tests/support/company_test.h"
#include "tests/support/stock_cards.h"

namespace {

using testing::ElementsAre;

using PriceListHeader = CompanyTest;

TEST_F(PriceListHeader, CachesTheUnitRatiosOfTheCardsThatExist) {
  AddStock(company, "A", {{"PAY_1", 12}, {"PAYDA_1", 1}});
  const auto header = CreateStokFiyatMas(true);
  EXPECT_TRUE(header->DetayliFiyatKullanim());
  TStSabitItem* item = nullptr;
  // The card is "A" and the key is asked with "a": outside Oracle the key ignores case, so both
  // find the same entry.
  ASSERT_TRUE(header->StSabitDict().TryGetValue(StokAnahtari("a", ""), item));
  EXPECT_EQ(item->PAY_1, 12);
  // A second add under an existing key is ignored: PAY_1 stays 12 and does not become 24.
  header->StSabitDict().addStSabitItem("A", "", 24, 1, 0, 0, 1);
  header->StSabitDict().TryGetValue(StokAnahtari("A", ""), item);
  EXPECT_EQ(item->PAY_1, 12);  // the first ratios stay
  EXPECT_FALSE(header->StSabitDict().TryGetValue(StokAnahtari("YOK", ""), item));

  TStokFiyatFilterData filter;
  filter.CurrStokFiyatMas = header.get();
  // Branch -1 stands for a list shared by all branches, and the filter reads it through the header
  // it points to.
  header->SubeKodu = -1;
  EXPECT_TRUE(header->SubelerdeOrtak());
  EXPECT_TRUE(filter.SubelerDahil());

  int added = 0;
  filter.ParamData->OnAddOlcuBrmCBItem = [&added](const TCBListItem&) { ++added; };
  filter.ParamData->ClearBrmItems();
  // After clearing, the list is null rather than empty, so callers must test the pointer; the
  // first added item creates it and fires the callback once.
  EXPECT_EQ(filter.ParamData->OlcuBirimList(), nullptr);
  filter.ParamData->AddOlcuBrmItem(std::make_unique<TCBListItem>(0, 2));
  ASSERT_NE(filter.ParamData->OlcuBirimList(), nullptr);
  EXPECT_EQ(filter.ParamData->OlcuBirimList()->front()->SiraNo, 2);
  EXPECT_EQ(added, 1);
}

// Sets up three branches of one unit, of which 1 and 2 keep detailed price lists and 3 does not.
class PriceListBranches : public CompanyTest {
 protected:
  PriceListBranches() {
    company.Branch(2).Branch(3);
    company.Execute("UPDATE TBLPARAM SET DETAYLI_FIAT_LISTESI = 'E' WHERE SUBE_KODU IN (1, 2)");
    GV().MerkezMi = true;
    params.CurrStokFiyatMas = header.get();
  }

  // Writes a row as unit/branch, then x or - for chosen, then "fixed" when it cannot be edited:
  // "1/2 x fixed".
  QStringList Rows() const {
    QStringList rows;
    for (const auto& row : manager.SubeList())
      rows << QString("%1/%2 %3%4")
                  .arg(row->IsletmeKodu)
                  .arg(row->SubeKodu)
                  .arg(row->Secim ? "x" : "-")
                  .arg(row->IsEditable ? "" : " fixed");
    return rows;
  }

  // The order of these members matters: the manager is built from params, and the header is
  // destroyed last, after those that point to it.
  std::unique_ptr<TStokFiyatMas> header = CreateStokFiyatMas(true);
  TSubeSecimParams params;
  TSubeDataManager manager{params};
};

TEST_F(PriceListBranches, ANewListOffersTheBranchesThatKeepDetailedLists) {
  header->RecState = lftDurumInsert;
  manager.Calistir();
  EXPECT_THAT(Rows(), ElementsAre("1/1 x", "1/2 x"));
  // Branch 3 is left out of the rows and reported apart, as unit=branch.
  EXPECT_THAT(manager.IsletmeSubeDetaysizList(), ElementsAre("1=3"));
  ASSERT_EQ(manager.IsletmeList().size(), 1u);
  EXPECT_TRUE(manager.SubeSecim());
  // An inactive header reads the branches of the query before again, none of them chosen.
  header->RecState = lftDurumInactive;
  manager.Calistir();
  EXPECT_THAT(Rows(), ElementsAre("1/1 -", "1/2 -"));
}

TEST_F(PriceListBranches, AnExistingListKeepsTheBranchesThatHoldItsRows) {
  AddStock(company, "A");
  company.Insert("TBLSTOKFIAT", {{"STOKKODU", "A"},
                                 {"BASTAR", "2026-01-01"},
                                 {"ISLETME_KODU", 1},
                                 {"SUBE_KODU", 2},
                                 {"FIYATLISTEKODU", "FL1"}});
  header->RecState = lftDurumEdit;
  header->FiyatListeKodu = "FL1";
  header->SubeKodu = 2;
  manager.Calistir();
  EXPECT_THAT(Rows(), ElementsAre("1/1 -", "1/2 x fixed"));

  auto& rows = const_cast<std::vector<std::unique_ptr<TSubeSecimData>>&>(manager.SubeList());
  // Row 1 holds the list's prices and is fixed, so unchoosing it has no effect, while the editable
  // row 0 accepts the change.
  SetSubeDataValue(rows, 1, 0, false);
  SetSubeDataValue(rows, 0, 0, true);
  EXPECT_THAT(Rows(), ElementsAre("1/1 x", "1/2 x fixed"));
}

}  // namespace

namespace {

// Stock A has a price code and a row in list FL1; stock B has neither, so each filter can tell
// them apart.
class PriceListStocks : public CompanyTest {
 protected:
  PriceListStocks() {
    AddStock(company, "A", {{"FIYATKODU", "P1"}});
    AddStock(company, "B");
    company.Insert("TBLSTOKFIAT", {{"STOKKODU", "A"}, {"BASTAR", "2026-01-01"}, {"FIYATLISTEKODU", "FL1"}});
    header->FiyatListeKodu = "FL1";
    params.CurrStokFiyatMas = header.get();
  }

  QStringList Rows() {
    QStringList rows;
    for (const auto& row : manager.StokList())
      rows << row->StokKodu + (row->Secim ? " x" : " -") + (row->FiyatTanim ? " priced" : "");
    return rows;
  }

  std::unique_ptr<TStokFiyatMas> header = CreateStokFiyatMas(true);
  TStokSecimParams params;
  TStokDataManager manager{params};
};

TEST_F(PriceListStocks, ANewListChoosesEveryStockAndAnExistingOneItsOwn) {
  header->RecState = lftDurumInsert;
  manager.Calistir();
  EXPECT_THAT(Rows(), testing::ElementsAre("A x priced", "B x"));
  EXPECT_NE(manager.Find(StokAnahtari("a", "")), nullptr);

  // The same manager now reads an existing list: A stays chosen through its row in FL1, and B is
  // listed but not chosen.
  header->RecState = lftDurumEdit;
  manager.Calistir();
  EXPECT_THAT(Rows(), testing::ElementsAre("A x priced", "B -"));
  params.SadeceFiyatListesindekiStoklariGetir = true;
  manager.Calistir();
  EXPECT_THAT(Rows(), testing::ElementsAre("A x priced"));

  // Parameters keep their values between runs, so each one is reset before the next filter is
  // tried. Both stocks pass the balance condition here, and the descending order puts B first.
  params.SadeceFiyatListesindekiStoklariGetir = false;
  params.IleriKisitStr = "STOKANATOPLAM.BAKIYE_MIK >= 0";
  params.IleriKisitOrderStr = "STSABIT.STOK_KODU DESC";
  manager.Calistir();
  EXPECT_THAT(Rows(), testing::ElementsAre("B -", "A x priced"));
  params.IleriKisitStr.clear();
  params.IleriKisitOrderStr.clear();
  params.FiyatKodu = "P1";
  manager.Calistir();
  EXPECT_THAT(Rows(), testing::ElementsAre("A x priced"));
  EXPECT_EQ(StokDataValue(manager.StokList(), 0, 6).toString(), "Evet");
}

}  // namespace
