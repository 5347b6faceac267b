#include "finance/accounting/detail_codes.h"

#include "tests/support/company_test.h"
#include "tests/support/screen_driver.h"
#include "tests/support/stock_cards.h"

namespace {

class DetailCodes : public CompanyTest {
 protected:
  DetailCodes() {
    company.Set("TBLPARAM", {{"HES_SEV_SAB", "E"},
                             {"HS_SEV", "3"},
                             {"SEVIYELER1", "3"},
                             {"SEVIYELER2", "2"},
                             {"SEVIYELER3", "3"}});
    for (const char* account : {"153-01-010", "610-01-010", "600-01-010", "600-01-020"})
      company.Insert("TBLMUPLAN", {{"HESAP_KODU", account},
                                   {"HS_ADI", QString(account) + " hesabı"},
                                   {"AGM", "M"},
                                   {"CALIS_BAG", "E"}});
    company.Branch(2);
  }

  QStringList Row(int code, int branch = 1) const {
    return company.Rows(QString("SELECT S_YEDEK1, ALIS_HESABI, ALISTAN_IADE, SATIS_HESABI, SATISTAN_IADE, "
                                "SATIS_DIGER_1, SATIS_DIGER_2, SATIS_DIGER_8 FROM TBLSTMUHDETAY WHERE "
                                "MUH_DETAYKOD = %1 AND SUBE_KODU = %2")
                            .arg(code)
                            .arg(branch));
  }
};

TEST_F(DetailCodes, TheEntryScreenWritesTheCodeInLevelFormAndSpreadsTheSalesAccount) {
  auto screen = Open(20);
  screen.Fill({{"MUH_DETAYKOD", 10}, {"DetIsim", "Kuru Gıda"}, {"ALIS_HESABI", "15301010"}});
  EXPECT_EQ(screen.Text("ALIS_HESABI"), "153-01-010");
  EXPECT_EQ(screen.Text("ALIS_HESABI_ISIM"), "153-01-010 hesabı");
  screen.Fill(
      {{"ALISTAN_IADE", "153-01-010"}, {"SATISTAN_IADE", "610-01-010"}, {"SATIS_HESABI", "600-01-010"}});
  EXPECT_EQ(screen.Text("SATIS_DIGER_8"), "600-01-010");
  screen.Save();
  EXPECT_EQ(Row(10),
            QStringList({"Kuru Gıda|153-01-010|153-01-010|600-01-010|610-01-010|600-01-010|600-01-010|"
                         "600-01-010"}));
  screen.Screenshot("detail_codes");
}

TEST_F(DetailCodes, ACodeIsCopiedChangedAndKeptFromBranchesThatMayNotUseItsAccounts) {
  company.Insert("TBLSTMUHDETAY", {{"SUBE_KODU", 1},
                                   {"MUH_DETAYKOD", 10},
                                   {"S_YEDEK1", "Kuru Gıda"},
                                   {"ALIS_HESABI", "153-01-010"},
                                   {"ALISTAN_IADE", "153-01-010"},
                                   {"SATIS_HESABI", "600-01-010"},
                                   {"SATISTAN_IADE", "610-01-010"},
                                   {"SATIS_DIGER_1", "600-01-010"},
                                   {"SATIS_DIGER_2", "600-01-010"},
                                   {"SATIS_DIGER_3", "600-01-010"},
                                   {"SATIS_DIGER_4", "600-01-010"},
                                   {"SATIS_DIGER_5", "600-01-010"},
                                   {"SATIS_DIGER_6", "600-01-010"},
                                   {"SATIS_DIGER_7", "600-01-010"},
                                   {"SATIS_DIGER_8", "600-01-010"}});
  TMuhDetayOprManager copies;
  EXPECT_FALSE(copies.CopyMuhDetay(10));
  copies.AddMuhDetayData({.MuhDetayKod = 11, .MuhDetayAciklama = "Şarküteri", .Status = mdstatusInsert});
  EXPECT_TRUE(copies.CopyMuhDetay(10));
  EXPECT_EQ(Row(11),
            QStringList({"Şarküteri|153-01-010|153-01-010|600-01-010|610-01-010|600-01-010|600-01-010|"
                         "600-01-010"}));

  TMuhDetaySahaTipSet kinds;
  kinds += mdsahaSatis;
  kinds += mdsahaSatisDigerHesKod1;
  TMuhDetayKodManager changes;
  EXPECT_TRUE(changes.ChangeMuhDetayKodList("600-01-010", "600-01-020", kinds, {10, 11}));
  for (const int code : {10, 11})
    EXPECT_EQ(company.Rows(QString("SELECT SATIS_HESABI, SATIS_DIGER_1, SATIS_DIGER_2, SATIS_DIGER_8 FROM "
                                   "TBLSTMUHDETAY WHERE MUH_DETAYKOD = %1")
                               .arg(code)),
              QStringList({"600-01-020|600-01-020|600-01-010|600-01-010"}));

  company.Insert("TBLKODHARICHAR", {{"TABLENAME", "TBLMUPLAN"}, {"KOD", "600-01-020"}, {"SUBE_KODU", 2}});
  TMuhDetaySubeManager branches;
  branches.RefreshSubeList(10, 1);
  ASSERT_FALSE(branches.SubeList.empty());
  const TMuhSubeOprResultData refused = branches.TransferMuhDetay(10, {2});
  EXPECT_EQ(refused.CheckResStatusType, msubeStop);
  EXPECT_EQ(refused.OzelParamCheckingType, msubectHaricSube);
  EXPECT_TRUE(refused.Context.contains("2") && refused.Context.contains("600-01-020"));
  EXPECT_EQ(company.Count("TBLSTMUHDETAY", "SUBE_KODU = 2"), 0);

  company.Execute("DELETE FROM TBLKODHARICHAR");
  EXPECT_EQ(branches.TransferMuhDetay(10, {2}).CheckResStatusType, msubeNone);
  EXPECT_EQ(Row(10, 2).size(), 1);
}

TEST_F(DetailCodes, StockCardsTakeTheCodeByTheirFilters) {
  AddStock(company, "A'1", {{"GRUP_KODU", "G1"}});
  AddStock(company, "B", {{"GRUP_KODU", "G2"}, {"MUH_DETAYKODU", 10}});
  TMuhStokDetayManager stocks;
  TMuhStokDetayParams filters{.MuhDetayKod = 10, .GrupKodu = "('G1','G2')"};
  stocks.MuhStokDetayParams = &filters;
  stocks.RefreshMuhStokDetayList(10);
  ASSERT_EQ(stocks.MuhStokDetayList.size(), 2u);
  EXPECT_FALSE(stocks.SaveMuhStokDetayList(10, {}));
  EXPECT_TRUE(stocks.SaveMuhStokDetayList(10, {"A'1"}));
  EXPECT_EQ(company.Count("TBLSTSABIT", "MUH_DETAYKODU = 10"), 2);
  EXPECT_TRUE(DegerVarMi("STSABIT", "STOK_KODU", "A'1"));
  EXPECT_FALSE(DegerVarMi("STSABIT", "STOK_KODU", "C"));
}

}  // namespace
