/*
 * Checks the texts made about a bordro: its HTML table, the sentence with its average due date,
 * and the test for a single paper, along with the module and column behind an account letter. The
 * fixture stores two cheques of one bordro whose account and debtor names hold markup characters.
 * The amounts and due dates of the same two cheques give the numbers that the tests expect.
 */
#include "finance/papers/bordro_summary.h"

#include "database/dataset/xquery.h"
#include "platform/base/date_time.h"
#include "services/mail/html_page.h"
#include "tests/support/company_test.h"

namespace {

using testing::HasSubstr;
using testing::Not;

constexpr int kCheques = 9;

class BordroSummary : public CompanyTest {
 protected:
  BordroSummary() {
    company.Account("120.001", {{"CARI_ISIM", "Güneş & Oğulları <Gıda>"}});
    // Amounts and dates are chosen for a whole-day average: (100 x 1 + 300 x 5) / 400 = 4, so 4
    // February. An unweighted average would give the 3rd.
    Paper("A00000000000001", 100, "2027-02-01", "<b>Ali</b>");
    Paper("A00000000000002", 300, "2027-02-05", "Veli");
  }

  void Paper(const QString& number, double amount, const QString& due, const QString& debtor) {
    company.Insert("TBLMCEK", {{"SUBE_KODU", 1},
                               {"SC_NO", number},
                               {"SC_ALB_NO", "A00000000000007"},
                               {"SC_VERENK", "120.001"},
                               {"SC_ABORCLU", debtor},
                               {"SC_GIRTRH", "2027-01-01"},
                               {"VADETRH", due},
                               {"TUTAR", amount}});
  }
};

TEST_F(BordroSummary, ThePageOfABordroEscapesWhatThePapersHold) {
  TXQuery papers("SELECT * FROM MCEK ORDER BY SC_NO");
  THTML page;
  // Starts with a value so that the empty text at the end proves the call clears it.
  QString text = "old";
  BordroHtmlTablosu(papers, page, kChequesIn, 0, text);
  const QString html = page.GetBuffer();
  EXPECT_THAT(html.toStdString(), HasSubstr("Güneş &amp; Oğulları &lt;Gıda&gt;"));
  EXPECT_THAT(html.toStdString(), HasSubstr("&lt;b&gt;Ali&lt;/b&gt;"));
  EXPECT_THAT(html.toStdString(), Not(HasSubstr("<b>Ali")));
  // Two papers, 100 + 300 = 400.
  EXPECT_THAT(html.toStdString(), HasSubstr("2 adet evrak, 400"));
  EXPECT_TRUE(text.isEmpty());
}

TEST_F(BordroSummary, TheAverageDueDateWeighsEachPaperByItsAmount) {
  TXQuery papers("SELECT * FROM MCEK ORDER BY SC_NO");
  TKDSVal decimals{};
  // The rest of the decimals stay 0 from the initialisation; only this entry is set for the call.
  decimals[3] = 2;
  const QString sentence = OrtalamaVadeMetni(papers, "A00000000000007", decimals);
  EXPECT_TRUE(sentence.endsWith(DateToStr(EncodeDate(2027, 2, 4)))) << sentence.toStdString();
  EXPECT_TRUE(sentence.contains("A00000000000007"));
}

TEST_F(BordroSummary, ABordroOfOnePaperIsTold) {
  // Two papers are stored at first, so the answer is false. With one deleted it turns true, but
  // only for the matching first and second arguments: 7 in place of 6, or "4" in place of "9",
  // finds no single paper.
  EXPECT_FALSE(BordroTekKayitMi("9", 6, "A00000000000007"));
  company.Execute("DELETE FROM TBLMCEK WHERE SC_NO = 'A00000000000002'");
  EXPECT_TRUE(BordroTekKayitMi("9", 6, "A00000000000007"));
  EXPECT_FALSE(BordroTekKayitMi("9", 7, "A00000000000007"));
  EXPECT_FALSE(BordroTekKayitMi("4", 6, "A00000000000007"));
}

TEST_F(BordroSummary, AccountLettersNameTheirKind) {
  int module = 0, kind = 0;
  QString column;
  HesapTipiBilgisi(u'M', module, kind, column);
  EXPECT_EQ(module, 12);
  EXPECT_EQ(column, "hesap_kodu");
  // Gives the same module as the ledger letter M while bank integration is off.
  HesapTipiBilgisi(u'B', module, kind, column);  // without bank integration
  EXPECT_EQ(module, 12);
  HesapTipiBilgisi(u'C', module, kind, column);
  EXPECT_EQ(module, 5);
  EXPECT_EQ(kind, 2);
  EXPECT_EQ(BordroIptalMetni(false, "A00000000000007", kCheques).left(15), "A00000000000007");
}

}  // namespace
