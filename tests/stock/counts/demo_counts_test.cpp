#include "stock/counts/processing/processing_engine.h"
#include "tests/support/company_test.h"
#include "tests/support/movements.h"
#include "tests/support/reports.h"
#include "tests/support/stock_cards.h"
#include "tests/support/variants.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

const QString kQuarter = "000000000000002";

class DemoCounts : public DemoTest {
 protected:
  QStringList Differences() {
    return company.Rows(
        "SELECT STOK_KODU, DEPO_KODU, STHAR_GCKOD, STHAR_GCMIK, STHAR_NF, STHAR_BF, STHAR_IAF, STHAR_HTUR, "
        "CEVRIM, "
        "STHAR_TARIH, STHAR_ACIKLAMA FROM TBLSTHAR WHERE INCKEYNO IN (SELECT REF_INCKEYNO FROM "
        "TBLSAYIMISLEMHAREKETBAG B INNER JOIN TBLSAYIMISLEM I ON I.INCKEYNO = B.SAYIMISLEM_ID WHERE "
        "I.ISLEM_NO = "
        "'000000000000002') ORDER BY STOK_KODU");
  }
};

// The quarter's count is processed, the year-end count waits for the clerk.
TEST_F(DemoCounts, TheProcessedCountsShowTheQuartersDifferences) {
  EXPECT_EQ(company.Rows("SELECT ISLEM_NO FROM TBLSAYIMISLEM WHERE ISLEME_TARIHI IS NULL"),
            QStringList{"000000000000001"});
  // The counted quantities are the day's balances, which the demo's dates decide.
  const auto row = [](const char* stock, const char* written) {
    return testing::AllOf(
        testing::StartsWith("000000000000002|000000000000002|" + std::string(stock) + "||1||"),
        testing::EndsWith(written));
  };
  EXPECT_THAT(ReportRows(Open(362)),
              ElementsAre(testing::_, row("BAK-001", "|Çıkış|2||İşlendi"), row("BAK-002", "||0||İşlenmedi"),
                          row("BAK-003", "|Giriş|1||İşlendi")));
}

// A processed line is listed also where the view has no row of its stock: a card that never moved, and,
// beside a variant that moved, a line without one.
TEST_F(DemoCounts, ListsTheProcessedLinesWhereTheStockNeverMoved) {
  TurnOnVariants(company);
  AddFeature(company, "TON", {"K"});
  AddStock(company, "SAY-1");
  AddStock(company, "SAY-2");
  AddProfile(company, "SAY-2", {"TON"});
  AddVariantCode(company, "SV1", "SAY-2", {{"TON", "K"}});
  AddReceipt(company, "SAY-2", 1, 5, {{"YAPKOD", "SV1"}});
  for (const char* stock : {"SAY-1", "SAY-2"})
    company.Execute(
        QString("INSERT INTO TBLSAYIM (SAYIM_KODU, SAYIM_ACIKLAMA, TARIH, STOK_KODU, DEPO_KODU, "
                "MIKTAR, SUBE_KODU, SON_ISLENME_ISLEM_ID) SELECT SAYIM_KODU, SAYIM_ACIKLAMA, TARIH, "
                "'%1', 1, 0, SUBE_KODU, SON_ISLENME_ISLEM_ID FROM TBLSAYIM WHERE INCKEYNO = 5")
            .arg(stock));
  const std::vector<std::string> rows = ReportRows(Open(362), {{"txtIslemNo", "000000000000002"}});
  EXPECT_THAT(rows, testing::Contains(testing::StartsWith(kQuarter.toStdString() + "|" +
                                                          kQuarter.toStdString() + "|SAY-1||1||")))
      << testing::PrintToString(rows);
  EXPECT_THAT(rows,
              testing::Contains(testing::AllOf(
                  testing::StartsWith(kQuarter.toStdString() + "|" + kQuarter.toStdString() + "|SAY-2||1||"),
                  testing::EndsWith("İşlenmedi"))));
  EXPECT_EQ(rows.size(), 6u);
}

// The demo's rows are those that the processing writes: taken back and run again, it writes the same.
TEST_F(DemoCounts, TheQuartersRowsAreWhatTheProcessingWrites) {
  const QStringList written = Differences();
  ASSERT_EQ(written.size(), 2);
  TSayimIslemeEngine engine;
  engine.RefreshSayimIslemeList();
  TSayimIsleme record;
  for (const TSayimIsleme& found : engine.SayimIslemeList())
    if (found.IslemNo == kQuarter) record = found;
  ASSERT_EQ(record.IslemNo, kQuarter);
  ASSERT_TRUE(engine.SayimIptali(record.Inckeyno, record.EntegrasyonTarihi).Ok());
  EXPECT_TRUE(Differences().isEmpty());
  engine.RefreshSayimIslemeList();
  for (const TSayimIsleme& found : engine.SayimIslemeList())
    if (found.IslemNo == kQuarter) record = found;
  ASSERT_TRUE(engine.SayimiIsle(record).Ok());
  EXPECT_EQ(Differences(), written);
}

}  // namespace
