/*
 * Saves count lines through TSayimGirisEngine against a test company, then checks the tables and
 * the reloaded list. A test loads the list of a count with RefreshSayimGirisList and hands
 * SayimGirisiKaydet a line that carries both the entered quantity and its equivalent in the main
 * unit. Two engines can hold the same count at once, each with the list it loaded. The last tests
 * cover the refusals and the numbering of new count codes.
 */
#include "stock/counts/entry/entry_engine.h"
#include "core/baselib/messages.h"
#include "platform/base/date_time.h"
#include "tests/support/company_test.h"
#include "tests/support/counts.h"
#include "tests/support/movements.h"
#include "tests/support/stock_cards.h"

namespace {

const QString kCount = "000000000000001";

class CountEntry : public CompanyTest {
 protected:
  CountEntry() {
    company.Set("TBLPARAM", {{"LOCAL_DEPO", "E"}});
    AddWarehouse(company, 1);
    // Twelve AD make one main unit, so an entered 120 is stored as 10 and an entered 24 as 2.
    AddStock(company, "KLM-100", {{"OLCU_BR2", "AD"}, {"PAY_1", 12}, {"PAYDA_1", 1}});
    AddCounter(company, "101");
  }

  static TSayimGirisEkr Line(double quantity) { return CountEntryLine(kCount, "KLM-100", quantity); }
};

TEST_F(CountEntry, TheSecondWorkstationCannotSaveTheSameKey) {
  TSayimGirisEngine first, second;
  // Both engines load the count while it is still empty, so the second one's list does not show
  // that the key has been taken when it saves.
  first.RefreshSayimGirisList(kCount, true);
  second.RefreshSayimGirisList(kCount, true);
  TSayimGirisEkr mine = Line(30), theirs = Line(30);
  ASSERT_TRUE(first.SayimGirisiKaydet(mine).Ok());

  const TSayimGirisKayitResult refused = second.SayimGirisiKaydet(theirs);

  EXPECT_EQ(refused.MessageReasonType, sgrmrtAyniAnahtar);
  // Comparing only the first 20 characters leaves out whatever the engine puts into the message's
  // argument.
  EXPECT_TRUE(refused.MessageString.startsWith(GetMessageText(3253, QString()).left(20)));
  EXPECT_EQ(theirs.Inckeyno, 0);
  EXPECT_EQ(company.Count("TBLSAYIM"), 1);
  second.RefreshSayimGirisList(kCount, true);
  ASSERT_EQ(second.SayimGirisList().size(), 1);
  EXPECT_EQ(second.SayimGirisList()[0].MiktarOnDB, 30);
}

TEST_F(CountEntry, ALineKeepsItsUnitAndItsMainQuantity) {
  TSayimGirisEngine engine;
  engine.RefreshSayimGirisList(kCount, true);
  TSayimGirisEkr line = Line(0);
  line.Cevrim = 1;
  line.Miktar = 120;
  // The caller supplies both figures: Miktar stays as typed, and MiktarOnDB is 120 / 12 = 10.
  line.MiktarOnDB = SayimMiktarCevir(engine.SayimStokInfoEngine().FindIt("KLM-100"), 1, 120);
  ASSERT_TRUE(engine.SayimGirisiKaydet(line).Ok());

  engine.RefreshSayimGirisList(kCount, true);
  const TSayimGirisEkr& stored = engine.SayimGirisList().at(0);
  EXPECT_EQ(stored.MiktarOnDB, 10);
  EXPECT_EQ(stored.Miktar, 120);
  EXPECT_EQ(stored.OlcuBirimi(engine.SayimStokInfoEngine()), "AD");
  EXPECT_EQ(stored.PersonelIsim, "Sayıcı 101");
  EXPECT_EQ(company.Int("SELECT SUBE_KODU FROM TBLSAYIM"), 1);
}

// The engine holds a line's serials in the line's unit, after a save as after a load.
TEST_F(CountEntry, ASavedLineKeepsItsSerialsInItsOwnUnit) {
  company.Set("TBLPARAM", {{"YEDEK12", "E"}});
  company.Update("TBLSTSABIT", {{"GIRIS_SERI", "E"}}, "STOK_KODU = 'KLM-100'");
  TSayimGirisEngine engine;
  engine.RefreshSayimGirisList(kCount, true);
  TSayimGirisEkr line = Line(0);
  line.Cevrim = 1;
  line.Miktar = 24;
  line.MiktarOnDB = 2;
  line.SeriTakibi = true;
  line.SeriList.resize(1);
  line.SeriList[0].SeriNo = "S1";
  // Serials enter a save in the main unit: 2, in step with MiktarOnDB and not with the 24 entered.
  line.SeriList[0].Miktar = 2;
  ASSERT_TRUE(engine.SayimGirisiKaydet(line).Ok());
  engine.RefreshSayimGirisList(kCount, true);
  ASSERT_EQ(engine.SayimGirisList().at(0).SeriList.at(0).Miktar, 24);

  // Changed and saved again, the screen's way: its serials go back in the main unit.
  TSayimGirisEkr changed = engine.SayimGirisList().at(0);
  changed.Aciklama = "Raf 2";
  // The loaded serial reads 24, so it is multiplied by 2 / 24 to become 2 again; unscaled, it
  // would go in as 24 against a main quantity of 2.
  SeriListesiCarp(changed.SeriList, changed.MiktarOnDB / changed.Miktar);
  ASSERT_TRUE(engine.SayimGirisiKaydet(changed).Ok());
  // No refresh comes first: the save itself has to bring the serials in the list back to 24.
  EXPECT_EQ(engine.SayimGirisList().at(0).SeriList.at(0).Miktar, 24);
  EXPECT_EQ(company.Rows("SELECT MIKTAR FROM TBLSAYIMSERI"), QStringList{"2"});
}

TEST_F(CountEntry, RefusesWhatTheChecksFind) {
  const struct {
    const char* what;
    std::function<void(TSayimGirisEkr&)> change;
    TSayimGirisKayitResultMessageReasonType reason;
  } cases[] = {
      {"no code", [](auto& line) { line.SayimKodu.clear(); }, sgrmrtSayimKodu},
      {"no date", [](auto& line) { line.Tarih = 2; }, sgrmrtTarih},
      {"unknown counter", [](auto& line) { line.SayimPersonelSicilNo = "999"; }, sgrmrtSayimPer},
      {"unknown stock", [](auto& line) { line.StokKodu = "YOK"; }, sgrmrtStokKodu},
      {"unknown warehouse", [](auto& line) { line.DepoKodu = 7; }, sgrmrtDepoKodu},
      {"unknown cell", [](auto& line) { line.HucreKodu = "Z9"; }, sgrmrtHucreKodu},
  };
  for (const auto& test : cases) {
    TSayimGirisEngine engine;
    TSayimGirisEkr line = Line(5);
    test.change(line);
    EXPECT_EQ(engine.SayimGirisiKaydet(line).MessageReasonType, test.reason) << test.what;
  }
  EXPECT_EQ(company.Count("TBLSAYIM") + company.Count("TBLDEPSAYIM"), 0);
}

// A code is its prefix and a number padded to 15 characters, counted separately for each prefix:
// 41 gives 42, and AB with 7 gives 8. A prefix of digits acts as the number itself, so "12" gives
// 12 although 41 exists.
TEST_F(CountEntry, TheNextCountCodeFollowsTheLargestOfItsPrefix) {
  EXPECT_EQ(SiradakiSayimKodu(""), "000000000000001");
  AddCountLine(company, "000000000000041", "KLM-100", 1, 1);
  AddCountLine(company, "AB0000000000007", "KLM-100", 1, 1);
  EXPECT_EQ(SiradakiSayimKodu(""), "000000000000042");
  EXPECT_EQ(SiradakiSayimKodu("AB"), "AB0000000000008");
  EXPECT_EQ(SiradakiSayimKodu("CD"), "CD0000000000001");
  EXPECT_EQ(SiradakiSayimKodu("12"), "000000000000012");
}

}  // namespace
