#include "core/baselib/messages.h"
#include "core/session/session.h"
#include "platform/base/date_time.h"
#include "suite/company/data_folder.h"
#include "tests/support/ledger.h"
#include "tests/trials/trade_trial.h"
#include "tests/trials/trial_support.h"
#include "trade/engine/document_numbers.h"
#include "trade/library/document_numbers.h"

namespace {

constexpr int kClerks = 8;
constexpr int kRounds = 5;
constexpr int kCheques = 9;
constexpr int kEntry = 3;
constexpr char kFolderVariable[] = "KAVREL_TRADE_RACE_FOLDER";
constexpr char kClerkVariable[] = "KAVREL_TRADE_RACE_CLERK";

class TradeClerk : public Trial {
 protected:
  static void Say(const QString& line) {
    std::printf("%s\n", qPrintable(line.simplified()));
    std::fflush(stdout);
  }
};

QString Giver(int clerk) { return QString("120.%1").arg(clerk, 3, 10, QChar(u'0')); }

}  // namespace

// Run by the race below in processes of its own: each round posts an open and a cash sales invoice under the
// number that the sales screen proposes, then takes two cheques of its own giver in on a new entry bordro and
// completes it, as fast as it can.
TEST_F(TradeClerk, PostsInvoicesAndBordros) {
  const QString folder = qEnvironmentVariable(kFolderVariable);
  if (folder.isEmpty()) GTEST_SKIP() << "runs only inside the race";
  const int clerk = qEnvironmentVariableIntValue(kClerkVariable);
  messages.AllowErrors();
  messages.AnswerEveryQuestion(maYes);
  company.emplace(Company::kShared, folder);
  Session().SetEnt_Kayit_Tar(EncodeDate(2027, 1, 1));
  auto screen = Open(kCheques, kEntry);
  for (int round = 0; round < kRounds; ++round) {
    for (const bool cash : {false, true}) {
      QStringList errors;
      const QString number =
          PostSalesInvoice(ProposedInvoiceNumber(), QString("C00%1").arg(clerk), cash, &errors);
      Say(number.isEmpty() ? "REFUSED invoice " + errors.join(" / ") : "INVOICE " + number);
    }
    messages.Clear();
    screen.Fill({{"sc_verenk", Giver(clerk)}, {"vadetrh", "31.01.2027"}, {"tutar", 1000.0}});
    screen.Save();
    screen.Fill({{"vadetrh", "20.02.2027"}, {"tutar", 3000.0}});
    screen.Save();
    const QString bordro = screen.Text("sc_alb_no");
    ExpectDialog([](ScreenDriver& form) { form.Click("tamam"); });
    screen.Click("BordroTamamla");
    const bool completed =
        company->Count("TBLBORDROMAS",
                       "BORDROTIP = 2 AND BORDROTAMAMLANDI = 'E' AND BORDRONO = '" + bordro + "'") == 1;
    Say((completed ? "BORDRO " : "REFUSED bordro ") + bordro + " " + messages.Notices().join(" / "));
  }
}

// Eight clerks who post sales invoices of series A and complete entry bordros of cheque series A at once: no
// invoice, paper or bordro number is given twice, no row is lost, and every balance is exact.
TEST(Races, EightClerksPostingInvoicesAndBordrosAtOnceNeverShareANumber) {
  Company company;
  SalesTrade(company);
  for (int clerk = 1; clerk <= kClerks; ++clerk)
    company.Account(Giver(clerk), {{"CARI_ISIM", "Verici " + Giver(clerk)}, {"M_KOD", "120.01.001"}});
  company.Insert("MCEKNO", {{"SERI", "A"}, {"SIRA_NO", "A00000000000001"}, {"ALB_NO", "A00000000000001"}})
      .Update("TBLMCEKPAR", {{"SC_CARIDETAY", "H"}});

  std::vector<std::unique_ptr<QProcess>> clerks;
  for (int clerk = 1; clerk <= kClerks; ++clerk) {
    clerks.push_back(
        StartWorker("TradeClerk.PostsInvoicesAndBordros",
                    {{kFolderVariable, company.Folder().Path()}, {kClerkVariable, QString::number(clerk)}}));
  }
  QStringList invoices;
  QStringList bordros;
  for (int clerk = 1; clerk <= kClerks; ++clerk) {
    QProcess& process = *clerks[clerk - 1];
    ASSERT_TRUE(process.waitForFinished(180'000)) << "clerk " << clerk << " hangs";
    const QString output = QString::fromUtf8(process.readAllStandardOutput());
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << "clerk " << clerk << ": " << output.toStdString();
    for (const QString& line : output.split('\n')) {
      EXPECT_FALSE(line.startsWith("REFUSED")) << "clerk " << clerk << ": " << line.toStdString();
      if (line.startsWith("INVOICE ")) invoices << line.section(' ', 1, 1);
      if (line.startsWith("BORDRO ")) bordros << line.section(' ', 1, 1);
    }
  }
  constexpr int kInvoices = kClerks * kRounds * 2;
  constexpr int kBordros = kClerks * kRounds;
  EXPECT_EQ(invoices.size(), kInvoices);
  EXPECT_EQ(QSet<QString>(invoices.begin(), invoices.end()).size(), kInvoices)
      << "an invoice number was given twice";
  EXPECT_EQ(company.Count("TBLFATUIRS", "FTIRSIP = '1'"), kInvoices);
  EXPECT_EQ(company.Int("SELECT COUNT(DISTINCT FATIRS_NO) FROM TBLFATUIRS WHERE FTIRSIP = '1'"), kInvoices);
  // Each save stores its own number as the last one, so the row holds the number of whichever save wrote it
  // last, which may be below the highest invoice of the race.
  const QString last = company.Text("SELECT NUMARA FROM TBLFATUNO WHERE SERI = 'A'").trimmed();
  EXPECT_TRUE(invoices.contains(last)) << last.toStdString();
  EXPECT_THAT(InvoiceProblems(company), testing::IsEmpty());

  EXPECT_EQ(bordros.size(), kBordros);
  EXPECT_EQ(QSet<QString>(bordros.begin(), bordros.end()).size(), kBordros)
      << "a bordro number was given twice";
  EXPECT_EQ(company.Count("TBLMCEK"), kBordros * 2);
  EXPECT_EQ(company.Int("SELECT COUNT(DISTINCT SC_NO) FROM TBLMCEK"), kBordros * 2)
      << "a paper number was given twice";
  // Each bordro holds the two cheques of one clerk, is completed, and credited its giver once.
  EXPECT_THAT(
      company.Rows("SELECT SC_ALB_NO, COUNT(*), COUNT(DISTINCT SC_VERENK), SUM(TUTAR) FROM TBLMCEK GROUP BY "
                   "SC_ALB_NO HAVING COUNT(*) <> 2 OR COUNT(DISTINCT SC_VERENK) <> 1 OR SUM(TUTAR) <> 4000"),
      testing::IsEmpty());
  EXPECT_EQ(company.Count("TBLBORDROMAS", "BORDROTIP = 2 AND BORDROTAMAMLANDI = 'E'"), kBordros);
  EXPECT_EQ(company.Count("TBLMCEK", "GIRIS_BORDRO <> 'E'"), 0);
  for (int clerk = 1; clerk <= kClerks; ++clerk)
    EXPECT_EQ(
        company.Number("SELECT ISNULL(SUM(ALACAK), 0) FROM TBLCAHAR WHERE CARI_KOD = '" + Giver(clerk) + "'"),
        kRounds * 4000)
        << Giver(clerk);
  EXPECT_THAT(LedgerProblems(company), testing::IsEmpty());

  // The next clerk, proposed a number that is in use because the row fell one behind, is given the one after
  // the highest stored invoice and moves the row there.
  const QString highest = company.Text("SELECT MAX(FATIRS_NO) FROM TBLFATUIRS WHERE FTIRSIP = '1'").trimmed();
  invoices.sort();
  ASSERT_GE(invoices.size(), 2);
  ASSERT_TRUE(SonFaturaNoKaydet(u'A', true, afSFat, invoices[invoices.size() - 2]));
  const QString proposed = ProposedInvoiceNumber();
  EXPECT_EQ(proposed, highest);
  QStringList errors;
  const QString next = PostSalesInvoice(proposed, "C001", false, &errors);
  EXPECT_EQ(next, NumaraArttir(highest, kDocumentNumberLength)) << errors.join(" / ").toStdString();
  EXPECT_EQ(company.Text("SELECT NUMARA FROM TBLFATUNO WHERE SERI = 'A'").trimmed(), next);
}
