#include <QPointer>
#include <QPrinter>
#include <QTemporaryDir>

#include "platform/system/paths.h"
#include "reporting/book/report_book.h"
#include "reporting/output/report_form.h"
#include "reporting/prequery/report_thread.h"
#include "tests/support/book_rows.h"
#include "tests/support/company_test.h"
#include "tests/support/reports.h"
#include "tests/support/stock_cards.h"

namespace {

using testing::ElementsAre;

constexpr int kTextLabels = 322;

class TextLabels : public CompanyTest {
 protected:
  TextLabels() {
    AddStock(company, "A", {{"SATIS_FIAT1", 12.5}, {"BARKOD2", "869001"}});
    AddStock(company, "B", {{"SATIS_FIAT1", 7}});
  }

  // The codes of each label row, left and right.
  static std::vector<std::string> Codes(const std::vector<std::string>& rows) {
    std::vector<std::string> codes;
    const std::string caption = "KODU          : ";
    for (const std::string& row : rows) {
      if (row.find("GRUP") != std::string::npos) continue;
      std::string pair;
      for (size_t at = row.find(caption); at != std::string::npos; at = row.find(caption, at + 1))
        pair += row.substr(at + caption.size(), 1);
      if (!pair.empty()) codes.push_back(pair);
    }
    return codes;
  }
};

// The second stock's labels go on counting after the first's: left, right, left, then right, left, right.
TEST_F(TextLabels, PairTheLabelsOfTwoStocksAcross) {
  const std::vector<std::string> rows = ReportRows(Open(kTextLabels), {{"EtiketSay", 3}});
  EXPECT_THAT(Codes(rows), ElementsAre("AA", "AB", "BB"));
  EXPECT_THAT(rows, testing::Contains(testing::HasSubstr("SATIS FIATI   : 12,5")));
}

// An odd label ends with a row whose right label is blank, and on the price line the price of nothing.
TEST_F(TextLabels, AnOddLabelLeavesTheRightOneBlank) {
  company.Execute("DELETE FROM TBLSTSABIT WHERE STOK_KODU = 'B'");
  const std::vector<std::string> rows = ReportRows(Open(kTextLabels), {{"EtiketSay", 1}});
  EXPECT_THAT(Codes(rows), ElementsAre("A"));
  EXPECT_THAT(rows, testing::Contains(testing::AllOf(testing::HasSubstr("SATIS FIATI   : 12,5"),
                                                     testing::EndsWith("|" + std::string(26, ' ') + "0"))));
}

TEST_F(TextLabels, LayFourAcrossWithTheChosenCode) {
  AddStock(company, "C", {{"BARKOD2", "869003"}});
  const std::vector<std::string> rows =
      ReportRows(Open(kTextLabels), {{"etikettip", 2}, {"EtiketSay", 2}, {"StokBarkod", 2}});
  // B has no second barcode, so its labels take no place.
  EXPECT_THAT(rows, testing::Contains(
                        testing::HasSubstr("869001              |    869001              |         869003")));
  EXPECT_THAT(rows, testing::Not(testing::Contains(testing::HasSubstr("Stok B"))));
}

// A row of four labels is eight lines high: two blank, codes, blank, names, blank, prices, blank; the final
// flush writes one more, empty.
TEST_F(TextLabels, FourAcrossRowsAreEightLinesHigh) {
  IRaporBook& book = *FinishedReport(Open(kTextLabels), {{"etikettip", 2}, {"EtiketSay", 2}}).RaporBook;
  std::vector<int> breaks;
  for (int row = book.NextRowPageBreak(0); row > 0; row = book.NextRowPageBreak(row)) breaks.push_back(row);
  EXPECT_THAT(breaks, ElementsAre(9, 17));
  const std::vector<std::string> rows = BookRows(book);
  const auto at = [&](const char* text) {
    return std::ranges::find_if(rows,
                                [&](const std::string& row) { return row.find(text) != std::string::npos; }) -
           rows.begin();
  };
  EXPECT_EQ(at("Stok A") - at("A                   |"), 2);
  EXPECT_EQ(at("12,5") - at("A                   |"), 4);
}

// On the label printer each label row is one page: every line of it, the group line too, then a form feed,
// also after the last row.
TEST_F(TextLabels, PrintEachRowWholeWithAFormFeedAfterIt) {
  company.Execute("UPDATE TBLSTSABIT SET GRUP_KODU = 'GA' WHERE STOK_KODU = 'A'");
  company.Execute("UPDATE TBLSTSABIT SET GRUP_KODU = 'GB' WHERE STOK_KODU = 'B'");
  ScreenDriver pre_query = Open(kTextLabels);
  ASSERT_TRUE(
      pre_query.Fill({{"EtiketSay", 3}, {"FiyatBas", false}, {"cbUreticiBas", false}, {"EkranYazici", 1}}));
  TRaporForm& form = StartedReport(pre_query);
  QTemporaryDir folder;
  form.RaporBook->Printer().setOutputFileName(folder.filePath("job.prn"));
  const QPointer<TRaporForm> watched(&form);
  pre_query.WaitUntil([&] { return !watched || (watched->Bitti && !RaporThreadBul(watched)); });

  const QByteArray job = ReadFileBytes(folder.filePath("job.prn"));
  ASSERT_TRUE(
      job.startsWith("\x1b"
                     "C"
                     "\x08"));
  const QList<QByteArray> pages = job.mid(3).split('\x0c');
  // Three rows of labels, the empty row of the final flush, and nothing after the last form feed.
  ASSERT_EQ(pages.size(), 5);
  EXPECT_EQ(pages.back(), "");
  const char* const groups[][2] = {{"GA", "GA"}, {"GA", "GB"}, {"GB", "GB"}};
  for (int page = 0; page < 4; ++page) {
    QByteArray text = pages[page];
    if (page > 0) {
      EXPECT_TRUE(
          text.startsWith("\x1b"
                          "C"
                          "\x09"));
      text = text.mid(3);
    }
    const QList<QByteArray> lines = text.split('\n');
    ASSERT_EQ(lines.size(), 6) << text.toStdString();
    if (page == 3) continue;
    EXPECT_THAT(lines[0].toStdString(),
                testing::MatchesRegex(std::string("\x0f +GRUP KODU +: ") + groups[page][0] +
                                      " +GRUP KODU +: " + groups[page][1] + "\r"));
    EXPECT_THAT(lines[1].toStdString(), testing::HasSubstr("KODU          : "));
  }
}

}  // namespace
