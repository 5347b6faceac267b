/*
 * Merges several counts of the same stocks into a new one and checks the result quantity of each
 * line. SayimKoduListesi names the counts, FillList builds one line per stock here with a quantity
 * from each count, and Birlestir writes the results under a new code. A quantity of -1 means not
 * counted, and as a result it means still to be decided.
 */
#include "stock/counts/merge/merge_engine.h"
#include "tests/support/company_test.h"
#include "tests/support/counts.h"
#include "tests/support/movements.h"
#include "tests/support/stock_cards.h"

namespace {

const QString kFirst = "000000000000001";
const QString kSecond = "000000000000002";

class CountMerge : public CompanyTest {
 protected:
  CountMerge() {
    company.Set("TBLPARAM", {{"LOCAL_DEPO", "E"}});
    AddWarehouse(company, 1);
    AddStock(company, "A");
    AddStock(company, "B");
    AddCountLine(company, kFirst, "A", 1, 5);
    AddCountLine(company, kSecond, "A", 1, 7);
    AddCountLine(company, kFirst, "B", 1, 3);
    // A second, uncounted line of B in the same count: the -1 must not be added in, so the
    // quantity stays 3 and does not become 2.
    AddCountLine(company, kFirst, "B", 1, -1, {{"PERSONEL_ID", 9}});
    AddCountLine(company, kSecond, "B", 1, -1);
    // The order here sets the index into Miktarlar: 0 is kFirst, 1 is kSecond.
    engine.SayimKoduListesi = {kFirst, kSecond};
  }

  // The reference points into the engine's list, so it is fetched anew after each call that may
  // rebuild that list.
  const TSayimBirlestirme& Line(const QString& stock) {
    for (const TSayimBirlestirme& line : engine.SayimBirlestirmeList())
      if (line.StokKodu == stock) return line;
    throw std::runtime_error("no line");
  }

  TSayimBirlestirmeEngine engine;
};

TEST_F(CountMerge, CountsThatDisagreeWaitForAResultUnlessTheyAreAddedUp) {
  engine.FillList();
  EXPECT_EQ(Line("A").Miktarlar[0], 5);
  EXPECT_EQ(Line("A").Miktarlar[1], 7);
  EXPECT_EQ(Line("A").SonucMiktar(), -1);
  EXPECT_EQ(Line("B").Miktarlar[0], 3);
  EXPECT_EQ(Line("B").Miktarlar[1], -1);
  EXPECT_EQ(Line("B").SonucMiktar(), 3);
  EXPECT_TRUE(engine.BosSonucMiktarVarmi());

  engine.SadeceSonucMiktarUyumsuzGoster = true;
  // Setting the flag does not filter by itself; this call applies it. Only A, with 5 against 7,
  // remains.
  engine.ChangeSadeceSonucMiktarUyumsuzGosterList();
  EXPECT_EQ(engine.SayimBirlestirmeList().size(), 1);
  engine.SadeceSonucMiktarUyumsuzGoster = false;
  engine.ChangeSadeceSonucMiktarUyumsuzGosterList();

  engine.AyniKodluSayimlariKumuleEt = true;
  // Works out the results again on the loaded list: A becomes 5 + 7 = 12.
  engine.PrepareSonucMiktar();
  EXPECT_EQ(Line("A").SonucMiktar(), 12);
  EXPECT_FALSE(engine.BosSonucMiktarVarmi());
}

TEST_F(CountMerge, WritesTheResultsAsANewCount) {
  engine.FillList();
  // A is the only stock without a result; B already has 3 from its single counted quantity.
  for (TSayimBirlestirme& line : engine.SayimBirlestirmeList())
    if (line.StokKodu == "A") line.SetSonucMiktar(6);
  QString failure;
  ASSERT_TRUE(engine.Birlestir("000000000000003", "Birleşik", failure)) << failure;
  EXPECT_EQ(company.Rows(
                "SELECT STOK_KODU, MIKTAR, SAYIM_ACIKLAMA FROM TBLSAYIM WHERE SAYIM_KODU = '000000000000003' "
                "ORDER BY STOK_KODU"),
            (QStringList{"A|6|Birleşik", "B|3|Birleşik"}));
  EXPECT_EQ(company.Count("TBLSAYIM", "SAYIM_KODU = '000000000000001'"), 3);
}

TEST_F(CountMerge, AFailureWritesNoLine) {
  engine.AyniKodluSayimlariKumuleEt = true;
  engine.FillList();
  // Set after FillList, so that the failure hits the merge and not the loading of the counts.
  company.FailSql("TBLSAYIM");
  QString failure;
  EXPECT_FALSE(engine.Birlestir("000000000000003", "Birleşik", failure));
  EXPECT_FALSE(failure.isEmpty());
  EXPECT_EQ(company.Count("TBLSAYIM", "SAYIM_KODU = '000000000000003'"), 0);
}

}  // namespace
