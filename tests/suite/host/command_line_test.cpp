#include "suite/host/command_line.h"

#include <unistd.h>

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include "platform/web/web_view.h"

namespace {

TEST(Arguments, SeparateTheHostsOptionsFromTheModulesSettings) {
  const Invocation invocation = ParseCommandLine(
      {"open", "--company=demo", "16", "/VeriTabaniSifresi=a/b=c", "--branch", "2", "-notheme"});

  EXPECT_EQ(invocation.command, Command::kOpen);
  EXPECT_EQ(invocation.program, 16);
  EXPECT_EQ(invocation.company, "DEMO");
  EXPECT_EQ(invocation.branch, 2);
  EXPECT_EQ(invocation.module_arguments, (QStringList{"/VeriTabaniSifresi=a/b=c", "-notheme"}));
}

TEST(Arguments, ShowTheCapacityPagesOfARunThatWritesThem) {
  EXPECT_TRUE(
      ParseCommandLine({"mrp", "--capacity", "/tmp/c", "--show", "--to", "2027-01-31"}).show_capacity);
  EXPECT_FALSE(ParseCommandLine({"mrp", "--capacity", "/tmp/c"}).show_capacity);
}

TEST(Arguments, AreRefusedWhenMistyped) {
  for (const QString line : {"--compny X",
                             "opn 16",
                             "open",
                             "open x",
                             "open 16 18",
                             "sql now",
                             "--data",
                             "--data --user A",
                             "--branch x",
                             "--language de",
                             "report --draft 1",
                             "programs --out a.pdf",
                             "VeriTabaniSifre=x",
                             "document",
                             "document drop --kind 1 --number A",
                             "document cancel --number A",
                             "document cancel --kind 12 --number A",
                             "document cancel --kind 1",
                             "document copy --kind 1 --number A",
                             "document renumber --kind 1 --number A",
                             "document copy --kind 6 --number A --new-number B --quantities x",
                             "document invoice --kind 1 --number A --new-number B",
                             "document invoice --kind 3 --number A",
                             "document deliver --kind 6 --number A --new-number B --into 6",
                             "document deliver --kind 6 --number A --new-number B --into 9",
                             "document deliver --kind 6 --number A --new-number B --into 8 --charged-to M",
                             "document deliver --kind 6 --number A --new-number B --into 8 --charged-to X "
                             "--charge-code Y",
                             "document deliver --kind 6 --number A --new-number B --into 3 --charged-to M "
                             "--charge-code Y",
                             "document copy --kind 6 --number A --new-number B --charge-code Y",
                             "document invoice --kind 3 --number A --new-number B --lines x",
                             "document parcel --kind 6 --number A",
                             "document assortment --kind 6 --number A --lines 1,2 --assortment X",
                             "document assortment --kind 6 --number A --lines 2",
                             "document assortment --kind 6 --number A --lines 2 --assortment X --sets 0",
                             "document assortment --kind 6 --number A --lines 2 --assortment X --price -1",
                             "document parcel --kind 6 --number A --lines 1 --price 5",
                             "programs --kind 1",
                             "sms",
                             "sms send",
                             "sms status --from 2026-13-01",
                             "mrp --show",
                             "mrp --capacity /tmp/c --show=1",
                             "open 16 --show"})
    EXPECT_THROW(ParseCommandLine(line.split(' ')), EUsageError) << line;
}

// Runs the program itself, as a user without a display or a terminal would.
class Kavrel : public testing::Test {
 protected:
  struct Outcome {
    int code;
    QString out;
    QString error;
  };

  Outcome Run(const QString& line, const QByteArray& input = {}) const {
    return Run(line.split(' ', Qt::SkipEmptyParts), input);
  }

  Outcome Run(const QStringList& arguments, const QByteArray& input = {}) const {
    const QString line = arguments.join(' ');
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(work.path());
    process.setChildProcessModifier([] { setsid(); });
    const QStringList language =
        this->language.isEmpty() ? QStringList() : QStringList{"--language", this->language};
    process.start(QCoreApplication::applicationDirPath() + "/../kavrel",
                  QStringList{"--data", "data"} + language + arguments);
    process.write(input);
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(200'000) && process.exitStatus() == QProcess::NormalExit) << line;
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
  }

  QString Output(const QString& line, const QByteArray& input = {}) const {
    const Outcome outcome = Run(line, input);
    EXPECT_EQ(outcome.code, 0) << line;
    EXPECT_EQ(outcome.error, "") << line;
    return outcome.out;
  }

  void ExpectFailure(const QString& line, const QString& words, const QByteArray& input = {}) const {
    const Outcome outcome = Run(line, input);
    EXPECT_NE(outcome.code, 0) << line;
    EXPECT_TRUE(outcome.error.contains(words) && outcome.error.count('\n') == 1)
        << line << ": " << outcome.error;
  }

  void SetUp() override {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "KAVREL_PASSWORD"})
      environment.remove(name);
  }

  QTemporaryDir work;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // Empty: the system's.
  QString language = "en";
};

TEST_F(Kavrel, MakesNothingWhenItCannotStart) {
  EXPECT_TRUE(Output("--help").contains("passwd USER"));
  ExpectFailure("", "no display");
  ExpectFailure("programs --usr A", "Unknown option");
  ExpectFailure("--company NONE programs", "no company NONE");
  ExpectFailure("init ../X", "name");
  ExpectFailure("init FIRM", "KAVREL_NEW_PASSWORD");
  ExpectFailure("report --draft 1 --out a.doc", ".pdf");
  EXPECT_TRUE(QDir(work.path()).isEmpty());
}

TEST_F(Kavrel, SpeaksTheLanguageOfTheSystem) {
  language.clear();
  for (const auto& [locale, words] :
       std::map<QString, QString>{{"tr_TR.UTF-8", "Bilinmeyen seçenek"}, {"en_GB.UTF-8", "Unknown option"}}) {
    environment.insert("LC_ALL", locale);
    ExpectFailure("programs --usr A", words);
  }
  EXPECT_EQ(Output("--language en --language tr --help").left(9), "Kullanım:");
}

TEST_F(Kavrel, LeavesADamagedFolderAsItIs) {
  QDir(work.path()).mkdir("data");
  QFile damaged(work.filePath("data/DEMO.db"));
  damaged.open(QIODevice::WriteOnly);
  damaged.write(QByteArray(8192, 'x'));
  damaged.close();

  ExpectFailure("programs", "DEMO");

  EXPECT_EQ(QDir(work.filePath("data")).entryList(QDir::Files), QStringList{"DEMO.db"});
  EXPECT_EQ(damaged.size(), 8192);
}

TEST_F(Kavrel, WorksInTheDemoFromFirstUse) {
  EXPECT_EQ(
      Output("sql", "SELECT 'İş' A, NULL B, CAST(1.5 AS DECIMAL(9,3)) C, CAST('20250102' AS DATETIME) D"),
      "A\tB\tC\tD\nİş\tNULL\t1.500\t2025-01-02 00:00:00\n");
  EXPECT_EQ(Output("--branch 2 sql", "SELECT SUBE_KODU FROM PARAM"), "SUBE_KODU\n2\n");
  ExpectFailure("sql", "NO_SUCH_TABLE", "SELECT * FROM NO_SUCH_TABLE");

  ExpectFailure("--user depo sql", "Only administrators", "SELECT 1");
  ExpectFailure("--user depo passwd ADMIN", "Only administrators");
  ExpectFailure("--user depo --branch 2 programs", "branch 2");
  ExpectFailure("--user depo open 32 --screenshot a.png", "no program 32");
  EXPECT_FALSE(Output("--user depo programs").contains("\n32\t"));

  ExpectFailure("sms credit", "No address is set for the SMS service.");

  Output("--screenshot desktop.png");
  EXPECT_EQ(QImage(work.filePath("desktop.png")).size(), QSize(1366, 768));
}

// Some programs exclude each other by the company's settings: each opens on one of the two demo companies.
TEST_F(Kavrel, ShowsEveryProgramOnOneOfTheTwoDemoCompanies) {
  std::map<QString, QString> companies;
  for (const QString& line : Output("programs").split('\n', Qt::SkipEmptyParts))
    companies[line.section('\t', 0, 0)] = line.section('\t', 2);
  EXPECT_EQ(std::ranges::count_if(companies, [](const auto& entry) { return !entry.first.contains('/'); }),
            131);
  EXPECT_EQ(std::ranges::count(companies, QString(), &std::pair<const QString, QString>::second), 0);
  for (const auto& [program, where] : std::map<QString, QString>{{"16", "DEMO DEMO_UFRS"},
                                                                 {"200", "DEMO"},
                                                                 {"201", "DEMO"},
                                                                 {"354", "DEMO"},
                                                                 {"360", "DEMO"},
                                                                 {"273", "DEMO_UFRS"},
                                                                 {"345", "DEMO_UFRS"},
                                                                 {"80", "DEMO_UFRS"},
                                                                 {"280", "DEMO_UFRS"},
                                                                 {"297", "DEMO_UFRS"},
                                                                 {"9/3", "DEMO DEMO_UFRS"}})
    EXPECT_EQ(companies[program], where) << program.toStdString();

  for (const QString program : {"273", "345", "80", "280"})
    Output("--company demo_ufrs open " + program + " --screenshot " + program + ".png");
  Output("open 200 --screenshot 200.png");
  ExpectFailure("open 273 --screenshot 273.png", "project");
  EXPECT_TRUE(
      Output("--company DEMO_UFRS programs").contains("\n273\tCost Posting by Warehouse\tDEMO_UFRS\n"));

  // Where the other one cannot be entered, this one's programs are listed, and the terminal hears why.
  environment.insert("KAVREL_NEW_PASSWORD", "second");
  Output("--company demo_ufrs passwd admin");
  const Outcome listed = Run("programs");
  EXPECT_EQ(listed.code, 0);
  EXPECT_TRUE(listed.out.startsWith("16\tStock Cards\tDEMO\n")) << listed.out.toStdString();
  EXPECT_TRUE(listed.error.contains("The programs of DEMO_UFRS are not listed"))
      << listed.error.toStdString();
}

// The sustainability dashboard has no menu item: the stock menu's program of its number is another window.
TEST_F(Kavrel, OpensTheSustainabilityDashboardByName) {
  // The web engine has its say on the error output.
  EXPECT_EQ(Run("sustainability --screenshot sustainability.png").code, 0);
  Output("open 366 --screenshot risky.png");
  const QImage dashboard(work.filePath("sustainability.png"));
  EXPECT_EQ(dashboard.size(), QSize(1366, 768));
  EXPECT_NE(dashboard, QImage(work.filePath("risky.png")));
  ExpectFailure("sustainability now", "Unexpected argument");
}

TEST_F(Kavrel, CancelsRenumbersAndCopiesTheDemosDocuments) {
  const auto count = [&](const QString& sql) {
    return Output("sql", sql.toUtf8()).section('\n', 1, 1).toInt();
  };
  EXPECT_TRUE(
      Output("document cancel --kind 1 --number SAT2026000201 --account 120-001").contains("cancelled"));
  EXPECT_EQ(count("SELECT COUNT(*) FROM STHAR WHERE FISNO = 'SAT2026000201'"), 0);
  ExpectFailure("document cancel --kind 1 --number SAT2026000201", "not carried out");
  Output("document cancel --kind 1 --number SAT2026000210 --account 120-001");
  EXPECT_EQ(count("SELECT COUNT(*) FROM FATUIRS WHERE FTIRSIP = '3' AND FATIRS_NO = 'IRS2026000010'"), 1);
  EXPECT_EQ(count("SELECT CAST(SUM(STHAR_GCMIK) AS INT) FROM STHAR WHERE FISNO = 'IRS2026000010' AND "
                  "STHAR_FTIRSIP = '3'"),
            18);

  EXPECT_TRUE(Output("document renumber --kind 1 --number SAT2026000202 --new-number SAT2026000299")
                  .contains("00SAT2026000299 / 120-002"));
  EXPECT_EQ(count("SELECT COUNT(*) FROM CAHAR WHERE ENT_REF_KEY LIKE '%SAT2026000299%'"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM FATUIRS WHERE FATIRS_NO = '00SAT2026000299'"), 1);
  // The number as the clerk gave it finds the stored one, which carries zeros in front.
  EXPECT_TRUE(Output("document cancel --kind 1 --number SAT2026000299").contains("cancelled"));
  EXPECT_EQ(count("SELECT COUNT(*) FROM FATUIRS WHERE FATIRS_NO = '00SAT2026000299'"), 0);

  // The account alone changes as well: the document moves whole, under the number as a posting stores it.
  const Outcome moved =
      Run("document renumber --kind 1 --number SAT2026000145 --account 120-002 --new-account 120-003");
  EXPECT_EQ(moved.code, 0) << moved.out.toStdString();
  EXPECT_EQ(
      count("SELECT COUNT(*) FROM FATUIRS WHERE FATIRS_NO LIKE '%SAT2026000145' AND CARI_KODU = '120-002'"),
      0);
  EXPECT_EQ(
      count("SELECT COUNT(*) FROM STHAR WHERE FISNO = '00SAT2026000145' AND STHAR_ACIKLAMA = '120-003'"), 2);
  EXPECT_EQ(count("SELECT CAST(SUM(BORC - ALACAK) * 100 AS INT) FROM CAHAR WHERE CARI_KOD = '120-003' AND "
                  "BELGE_NO = '00SAT2026000145'"),
            243976);

  Output(
      "--branch 2 document copy --kind 6 --number SIP2026000031 --new-number SIP2026000032 --quantities "
      "open");
  EXPECT_EQ(count("SELECT COUNT(*) FROM TBLSIPATRA WHERE FISNO = '00SIP2026000032'"), 2);

  // With variants in use, as the demo has them, an order with delivered lines is refused and one without is
  // cancelled.
  const Outcome refused = Run("document cancel --kind 6 --number SIP2026000041");
  EXPECT_NE(refused.code, 0);
  EXPECT_TRUE(refused.out.contains("The order has delivered lines and cannot be deleted."))
      << refused.out.toStdString();
  EXPECT_TRUE(Output("document cancel --kind 6 --number SIP2026000031").contains("cancelled"));
}

// The engine's notes name their kind in the user's language.
TEST_F(Kavrel, NamesTheKindOfEachNoteInTheUsersLanguage) {
  for (const auto& [words, note] : {std::pair("en", "(Warning) The document could not be read.\n"),
                                    std::pair("tr", "(İkaz) Belge okunamadı.\n")}) {
    language = words;
    const Outcome outcome = Run("document copy --kind 6 --number SIP2026000999 --new-number SIP2026000099");
    EXPECT_NE(outcome.code, 0);
    EXPECT_EQ(outcome.out, note);
  }
}

TEST_F(Kavrel, InvoicesTheDemosWaybillAndDeliversWhatIsOpenOnItsOrder) {
  const auto rows = [&](const QString& sql) {
    return Output("sql", sql.toUtf8()).section('\n', 1).trimmed();
  };
  EXPECT_TRUE(Output("document invoice --kind 3 --number IRS2026000301 --new-number SAT2026000301 --lines 2")
                  .contains("00SAT2026000301 / 120-003"));
  EXPECT_EQ(rows("SELECT STOK_KODU, STHAR_FTIRSIP FROM STHAR WHERE FISNO = 'IRS2026000301' ORDER BY SIRA"),
            "BAK-001\t3\nBAK-005\tE");
  // The part invoiced is posted as the whole would be: the customer owes what the invoice's lines make.
  EXPECT_EQ(rows("SELECT F.GENELTOPLAM - C.BORC FROM FATUIRS F JOIN CAHAR C ON C.CARI_KOD = F.CARI_KODU "
                 "AND C.ENT_REF_KEY LIKE '%SAT2026000301%' WHERE F.FATIRS_NO = '00SAT2026000301'"),
            "0.00000000");

  // An order delivered as an invoice gives it the totals of the lines it got, and the customer owes them.
  EXPECT_TRUE(Output("document deliver --kind 6 --number SIP2026000041 --into 1 --new-number FTR2026000500")
                  .contains("00FTR2026000500 / 120-002"));
  EXPECT_EQ(rows("SELECT F.BRUTTUTAR, C.BORC FROM FATUIRS F JOIN CAHAR C ON C.CARI_KOD = F.CARI_KODU AND "
                 "C.ENT_REF_KEY LIKE '%FTR2026000500%' WHERE F.FATIRS_NO = '00FTR2026000500'"),
            "290.00000000\t292.90000000");

  // What is delivered is no longer open: the order's line counts it, a second delivery finds nothing, and a
  // cancel gives it back. An invoice that takes over the waybill of a delivery leaves it delivered.
  const QString delivered =
      "SELECT CAST(FIRMA_DOVTUT AS INT) FROM TBLSIPATRA WHERE FISNO = 'SIP2026000041' AND STOK_KODU = "
      "'BAK-001'";
  EXPECT_EQ(rows(delivered), "10");
  ExpectFailure("document deliver --kind 6 --number SIP2026000041 --into 3 --new-number IRS2026000302",
                "not carried out");
  Output("document cancel --kind 1 --number FTR2026000500");
  EXPECT_EQ(rows(delivered), "6");
  EXPECT_TRUE(Output("document deliver --kind 6 --number SIP2026000041 --into 3 --new-number IRS2026000302")
                  .contains("00IRS2026000302 / 120-002"));
  EXPECT_EQ(rows("SELECT STOK_KODU, STHAR_SIPNUM FROM STHAR WHERE FISNO = '00IRS2026000302'"),
            "BAK-001\tSIP2026000041");
  EXPECT_TRUE(Output("document invoice --kind 3 --number IRS2026000302 --new-number SAT2026000302")
                  .contains("00SAT2026000302 / 120-002"));
  EXPECT_EQ(rows(delivered), "10");
  Output("document cancel --kind 1 --number SAT2026000302");
  Output("document cancel --kind 3 --number IRS2026000302");
  EXPECT_EQ(rows(delivered), "6");
  // A transfer's share is also kept apart; its receiving row delivers nothing.
  Output("document deliver --kind 6 --number SIP2026000041 --into 8 --new-number DEP2026000900");
  EXPECT_EQ(rows("SELECT CAST(FIRMA_DOVTUT AS INT), CAST(F_YEDEK3 AS INT) FROM TBLSIPATRA WHERE FISNO = "
                 "'SIP2026000041' AND STOK_KODU = 'BAK-001'"),
            "10\t4");
  ExpectFailure("document invoice --kind 3 --number IRS2026000999 --new-number SAT2026000999",
                "not carried out");
}

// The demo's purchase invoices take part in the reduced-VAT scheme, its sales invoices do not: each purchase
// invoice that a command posts is registered with the scheme's library once.
TEST_F(Kavrel, RegistersThePurchaseInvoicesItMakesUnderTheReducedVatScheme) {
  Output("document invoice --kind 4 --number IRS-2026-0077 --new-number ALF2026000001");
  Output("document copy --kind 2 --number ALF2026000001 --account 320-001 --new-number ALF2026000002");
  Output("document copy --kind 1 --number SAT2026000210 --new-number SAT2026000810");
  EXPECT_EQ(
      Output("sql", "SELECT BELGENO, FTIRSIP, CARI_KODU, ISIM, SATIS FROM TBLINDKDVGIRIS ORDER BY INCKEYNO")
          .section('\n', 1)
          .trimmed(),
      "00ALF2026000001\t2\t320-001\tBereket Bakliyat San. A.Ş.\tH\n"
      "00ALF2026000002\t2\t320-001\tBereket Bakliyat San. A.Ş.\tH");
}

// A warehouse slip of an order is charged to a code of the kind named, and carries what is open on the order.
TEST_F(Kavrel, MakesAWarehouseIssueOfWhatIsOpenOnTheDemosOrder) {
  const auto rows = [&](const QString& sql) {
    return Output("sql", sql.toUtf8()).section('\n', 1).trimmed();
  };
  const QString issue =
      "document deliver --kind 6 --number SIP2026000041 --into 8 --charged-to M --charge-code 770-01 "
      "--new-number AMB2026000001";
  // Without the cost centre, and with one that names no accounting code, nothing is made.
  for (const auto& [refusal, then] :
       {std::pair("The document's account code was not found.",
                  "INSERT INTO TBLMASRAF (MKOD, ACIKLAMA) VALUES ('770-01', 'Genel yönetim')"),
        std::pair("No expense code or accounting code was given.",
                  "UPDATE TBLMASRAF SET MUHKOD = '770.01.001'")}) {
    const Outcome outcome = Run(issue);
    EXPECT_EQ(outcome.code, 1);
    EXPECT_TRUE(outcome.out.contains(refusal)) << outcome.out;
    Output("sql", then);
  }
  EXPECT_EQ(rows("SELECT COUNT(*) FROM TBLFATUIRS WHERE FATIRS_NO LIKE '%AMB%'"), "0");
  EXPECT_TRUE(Output(issue).contains("stored as 00AMB2026000001 / 770-01"));
  EXPECT_EQ(
      rows("SELECT FTIRSIP, CARI_KODU, C_YEDEK6, YEDEK FROM TBLFATUIRS WHERE FATIRS_NO = '00AMB2026000001'"),
      "8\t770-01\tM\tX");
  EXPECT_EQ(
      rows("SELECT STOK_KODU, CAST(STHAR_GCMIK AS INT), STHAR_SIPNUM, MUH_KODU FROM TBLSTHAR WHERE FISNO = "
           "'00AMB2026000001'"),
      "BAK-001\t4\tSIP2026000041\t770.01.001");
}

// A copy is a document of its own: its totals are those of the lines it got, it is posted as a save posts it,
// and an official number it carried is given anew for the copy's own number.
TEST_F(Kavrel, CopiesTheDemosDocumentsWithTheTotalsOfTheirLinesAndPostsThem) {
  const auto rows = [&](const QString& sql) {
    return Output("sql", sql.toUtf8()).section('\n', 1).trimmed();
  };
  const QString owed =
      "SELECT F.GENELTOPLAM - C.BORC FROM FATUIRS F JOIN CAHAR C ON C.CARI_KOD = F.CARI_KODU AND "
      "C.ENT_REF_KEY LIKE '%%1%' WHERE F.FATIRS_NO LIKE '%%1'";
  EXPECT_TRUE(Output("document copy --kind 1 --number SAT2026000210 --new-number SAT2026000810")
                  .contains("SAT2026000810 / 120-001"));
  EXPECT_EQ(rows(owed.arg("SAT2026000810")), "0.00000000");
  EXPECT_TRUE(Output("document copy --kind 1 --number SAT2026000201 --new-number SAT2026000801")
                  .contains("SAT2026000801 / 120-001"));
  EXPECT_EQ(rows(owed.arg("SAT2026000801")), "0.00000000");
  EXPECT_EQ(rows("SELECT COUNT(*) FROM FATUIRS WHERE GIB_FATIRS_NO = 'GBS2026000000201'"), "1");
  // The settled invoice of a customer kept by special closing (120-002) is matched with its payment at once.
  Output("sql", "UPDATE TBLSFATUPRM SET KAPALIFATURACARI = 'E'");
  Output("document copy --kind 1 --number SAT2026000202 --new-number SAT2026000802");
  EXPECT_EQ(rows("SELECT COUNT(*) FROM TBLOZELHESAP O JOIN CAHAR C ON C.INC_KEY_NUMBER = O.BORCNO WHERE "
                 "C.ENT_REF_KEY LIKE '%SAT2026000802%'"),
            "1");
  Output("document copy --kind 6 --number SIP2026000041 --new-number SIP2026000801 --quantities open");
  EXPECT_EQ(rows("SELECT GENELTOPLAM, KDV FROM TBLSIPAMAS WHERE FATIRS_NO LIKE '%SIP2026000801'"),
            "319.00000000\t29.00000000");
}

// A settled invoice made of a whole waybill, for a customer kept by special closing, is matched with its
// payment as a copy or a delivery is.
TEST_F(Kavrel, MatchesTheSettledInvoiceOfAWholeWaybillWithItsPayment) {
  for (const char* sql : {"UPDATE TBLSFATUPRM SET KAPALIFATURACARI = 'E'",
                          "UPDATE TBLCASABIT SET HESAPTUTMASEKLI = 'K' WHERE CARI_KOD = '120-003'",
                          "UPDATE TBLFATUIRS SET TIPI = 1, KS_KODU = '01' WHERE FATIRS_NO = 'IRS2026000301'"})
    Output("sql", sql);
  EXPECT_TRUE(Output("document invoice --kind 3 --number IRS2026000301 --new-number SAT2026000311")
                  .contains("00SAT2026000311 / 120-003"));
  EXPECT_EQ(Output("sql",
                   "SELECT COUNT(*) FROM TBLOZELHESAP O JOIN CAHAR C ON C.INC_KEY_NUMBER = O.BORCNO "
                   "WHERE C.ENT_REF_KEY LIKE '%SAT2026000311%'")
                .section('\n', 1)
                .trimmed(),
            "1");
}

// A copy under a number in use moves on in its series, in the form the series is stored in, and then to its
// full number; posted there, it is registered and matched as any document that a command posts.
TEST_F(Kavrel, RegistersAndMatchesACopyThatMovesToItsFullNumber) {
  const auto rows = [&](const QString& sql) {
    return Output("sql", sql.toUtf8()).section('\n', 1).trimmed();
  };
  EXPECT_TRUE(Output("document copy --kind 2 --number OZA2026000041 --new-number OZA2026000041")
                  .contains("stored as 00OZA2026000042 / 320-005"));
  // Registered under its official number, as every invoice that has one.
  EXPECT_EQ(rows("SELECT BELGENO, FTIRSIP, CARI_KODU FROM TBLINDKDVGIRIS"), "OZA2026000042\t2\t320-005");

  for (const char* sql : {"UPDATE TBLSFATUPRM SET KAPALIFATURACARI = 'E'",
                          "UPDATE TBLCASABIT SET HESAPTUTMASEKLI = 'K' WHERE CARI_KOD = '120-001'",
                          "UPDATE TBLFATUIRS SET TIPI = 1, KS_KODU = '01' WHERE FATIRS_NO = 'SAT2026000210'"})
    Output("sql", sql);
  EXPECT_TRUE(Output("document copy --kind 1 --number SAT2026000210 --new-number SAT2026000201")
                  .contains("stored as 00SAT2026000292 / 120-001"));
  EXPECT_EQ(rows("SELECT COUNT(*) FROM TBLOZELHESAP O JOIN CAHAR C ON C.INC_KEY_NUMBER = O.BORCNO "
                 "WHERE C.ENT_REF_KEY LIKE '%SAT2026000292%'"),
            "1");
}

TEST_F(Kavrel, ExpandsTheDemosParcelAndAssortmentLinesAndRemovesThem) {
  const auto rows = [&](const QString& sql) {
    return Output("sql", sql.toUtf8()).section('\n', 1).trimmed();
  };
  const QString lines =
      "SELECT SIRA, STOK_KODU, ISNULL(YAPKOD, ''), CAST(STHAR_GCMIK AS INT) FROM TBLSIPATRA WHERE FISNO = "
      "'SIP202600000042' ORDER BY SIRA";
  EXPECT_TRUE(Output("document parcel --kind 6 --number SIP202600000042 --lines 1")
                  .contains("SIP202600000042 / 120-001"));
  EXPECT_TRUE(
      Output("document assortment --kind 6 --number SIP202600000042 --lines 2 --assortment A01 --sets 2")
          .contains("SIP202600000042 / 120-001"));
  EXPECT_EQ(rows(lines),
            "1\tKOL-001\t\t5\n2\tTSH-001\tTSH00001\t4\n3\tBAK-001\t\t10\n4\tBAK-003\t\t15\n"
            "5\tBAK-005\t\t5\n6\tBAK-007\t\t5\n7\tTSH-001\tTSH00003\t2");
  // The lines it made are stored at the net prices the document's totals were worked out with.
  EXPECT_EQ(rows("SELECT SIRA, CAST(STHAR_BF AS DECIMAL(10, 2)), CAST(STHAR_NF AS DECIMAL(10, 2)) FROM "
                 "TBLSIPATRA WHERE FISNO = 'SIP202600000042' "
                 "AND STOK_KODU LIKE 'BAK-%' ORDER BY SIRA"),
            "3\t80.00\t80.00\n4\t36.00\t36.00\n5\t56.00\t56.00\n6\t76.00\t76.00");
  Output("document drop-parcel --kind 6 --number SIP202600000042 --lines 1");
  EXPECT_EQ(rows(lines), "2\tTSH-001\tTSH00001\t4\n7\tTSH-001\tTSH00003\t2");
  ExpectFailure("document parcel --kind 6 --number SIP202600000042 --lines 2", "not carried out");
}

// A mixed parcel is delivered by its count of parcels: the order's parcel line counts them as its components
// count their units, and a cancel gives both back.
TEST_F(Kavrel, DeliversTheDemosParcelByItsCountOfParcels) {
  const auto rows = [&](const QString& sql) {
    return Output("sql", sql.toUtf8()).section('\n', 1).trimmed();
  };
  const QString delivered =
      "SELECT STOK_KODU, CAST(FIRMA_DOVTUT AS INT) FROM TBLSIPATRA WHERE FISNO = 'SIP202600000042' AND "
      "STOK_KODU IN ('KOL-001', 'BAK-003') ORDER BY SIRA";
  Output("document parcel --kind 6 --number SIP202600000042 --lines 1");
  Output("document deliver --kind 6 --number SIP202600000042 --into 1 --new-number FTR2026000600");
  EXPECT_EQ(rows(delivered), "KOL-001\t5\nBAK-003\t15");
  Output("document cancel --kind 1 --number FTR2026000600");
  EXPECT_EQ(rows(delivered), "KOL-001\t0\nBAK-003\t0");
}

TEST_F(Kavrel, RefusesANewNumberInUseOrUnfitAndCancelsEveryRowOfADocument) {
  const QByteArray documents =
      "SELECT FTIRSIP, FATIRS_NO, CARI_KODU FROM TBLFATUIRS ORDER BY 1, 2, 3\nGO\n"
      "SELECT COUNT(*) FROM TBLSTHAR";
  const QStringList copy{"document", "copy", "--kind", "1", "--number", "SAT2026000210", "--new-number"};
  const struct {
    QStringList arguments;
    const char* words;
  } refused[] = {
      {copy + QStringList{"X';DROP TABLE TBLFATUIRS;--"}, "carries only letters, digits"},
      {copy + QStringList{QString(300, u'B')}, "is longer than 15 characters"},
      {copy + QStringList{"SAT 1"}, "carries only letters, digits"},
      {{"document", "invoice", "--kind", "3", "--number", "IRS2026000301", "--new-number", "SAT'1"},
       "carries only letters, digits"},
      {{"document", "renumber", "--kind", "1", "--number", "SAT2026000202", "--new-number", "SAT2026000201"},
       "SAT2026000201 is the number of a document that exists already"},
      {{"document", "renumber", "--kind", "1", "--number", "SAT2026000202", "--new-number", "0SAT2026000210"},
       "SAT2026000210 is the number of a document that exists already"},
      {{"document", "assortment", "--kind", "6", "--number", "SIP202600000042", "--lines", "2",
        "--assortment", "A01", "--sets", "2147483647"},
       "2147483647 sets make a quantity of 4294967294; a line keeps at most 90071992 exactly"},
  };
  const QString before = Output("sql", documents);
  for (const auto& [arguments, words] : refused) {
    const Outcome outcome = Run(arguments);
    EXPECT_EQ(outcome.code, 1) << arguments.join(' ');
    EXPECT_TRUE(outcome.out.contains(words)) << arguments.join(' ') << ": " << outcome.out;
    EXPECT_EQ(Output("sql", documents), before) << arguments.join(' ');
  }

  // A number in use is moved on past the series' highest, in the form in which the series is stored.
  const QString copied = Output(copy.join(' ') + " SAT2026000201");
  EXPECT_TRUE(copied.contains("SAT2026000201 --> SAT2026000292")) << copied;
  EXPECT_TRUE(copied.contains("stored as 00SAT2026000292 / 120-001")) << copied;
  const auto rows = [&](const QString& sql) {
    return Output("sql", sql.toUtf8()).section('\n', 1).trimmed();
  };
  EXPECT_EQ(rows("SELECT COUNT(*) FROM TBLFATUIRS WHERE FATIRS_NO LIKE '%SAT2026000201'"), "1");

  const QString orphans =
      "SELECT COUNT(*) FROM TBLKALEMDETAY D WHERE D.TABLOTIPI = 1 AND NOT EXISTS (SELECT 1 FROM TBLSTHAR M "
      "WHERE M.INCKEYNO = D.REFINCKEYNO)";
  for (const char* number : {"SAT2026000201", "SAT2026000292"})
    Output(QString("document cancel --kind 1 --number ") + number);
  EXPECT_EQ(rows(orphans), "0");
}

TEST_F(Kavrel, BlanksADatabasePasswordOnTheCommandLineAndWarnsOfIt) {
  EXPECT_FALSE(Output("--help").contains("VeriTabaniSifresi"));
  QProcess process;
  process.setProcessEnvironment(environment);
  process.setWorkingDirectory(work.path());
  process.start(QCoreApplication::applicationDirPath() + "/../kavrel",
                {"--data", "data", "--language", "en", "sql", "/VeriTabaniSifresi=gizli-123"});
  ASSERT_TRUE(process.waitForStarted());
  // It waits for its statements: the process list shows what it left of its arguments.
  QFile arguments(QString("/proc/%1/cmdline").arg(process.processId()));
  QByteArray seen;
  for (int tries = 0; tries < 100 && !seen.contains("=*"); ++tries, QThread::msleep(50)) {
    arguments.open(QIODevice::ReadOnly);
    seen = arguments.readAll();
    arguments.close();
  }
  process.write("SELECT 1 A");
  process.closeWriteChannel();
  ASSERT_TRUE(process.waitForFinished(200'000));
  EXPECT_TRUE(seen.contains("/VeriTabaniSifresi=*********")) << seen.toStdString();
  EXPECT_FALSE(seen.contains("gizli"));
  EXPECT_EQ(process.exitCode(), 0);
  EXPECT_TRUE(process.readAllStandardError().contains("can be seen by every user"));
}

// As on the server, each statement is committed as it runs; a batch in BEGIN TRAN goes whole or not at all.
TEST_F(Kavrel, CommitsStatementByStatementUnlessABatchIsOneTransaction) {
  EXPECT_TRUE(Output("--help").contains("begin it with BEGIN TRAN and end it with COMMIT"));
  const auto batch = [](const char* number) {
    return QByteArray("INSERT INTO TBLDOCNUMBER (IPSNO, FONKSIYON, NUMARA) VALUES ('T', 'F', '") + number +
           "')\nINSERT INTO NO_SUCH_TABLE VALUES (1)";
  };
  ExpectFailure("sql", "NO_SUCH_TABLE", batch("1"));
  ExpectFailure("sql", "NO_SUCH_TABLE", "BEGIN TRAN\n" + batch("2") + "\nCOMMIT");
  EXPECT_EQ(Output("sql", "SELECT NUMARA FROM TBLDOCNUMBER WHERE IPSNO = 'T'"), "NUMARA\n1\n");
}

TEST_F(Kavrel, PrintsTheControlCharactersOfAStoredTextAsTheirCodes) {
  EXPECT_EQ(Output("sql", "SELECT 'a' + CHAR(27) + '[31m' + CHAR(7) + CHAR(8) + CHAR(9) + CHAR(127) AS T"),
            "T\na\\x1b[31m\\x07\\x08\\t\\x7f\n");
}

TEST_F(Kavrel, ReplacesNoReadOnlyFileWithAReportAndNamesThePathAskedFor) {
  QFile old(work.filePath("old.pdf"));
  ASSERT_TRUE(old.open(QIODevice::WriteOnly) && old.write("mine") == 4);
  old.close();
  const auto read_only = QFile::ReadOwner | QFile::ReadUser | QFile::ReadGroup | QFile::ReadOther;
  for (const char* name : {"old.pdf", "old.xlsx", "old.json"}) {
    QFile::copy(old.fileName(), work.filePath(name));
    ASSERT_TRUE(QFile::setPermissions(work.filePath(name), read_only));
    ExpectFailure(QString("report --draft 1 --out ") + name,
                  QString(name) + " cannot be written: the file is read-only.");
    QFile kept(work.filePath(name));
    EXPECT_TRUE(kept.open(QIODevice::ReadOnly) && kept.readAll() == "mine") << name;
    EXPECT_FALSE(kept.permissions() & QFile::WriteOwner) << name;
  }
  ExpectFailure("report --draft 1 --out /proc/nope.pdf", "/proc/nope.pdf cannot be written: ");
  ExpectFailure("report --draft 1 --out nowhere/a.json",
                "nowhere/a.json cannot be written: the folder does not exist.");
}

// A company file that cannot be written or is damaged is named with what is wrong and what to do, not with
// the statement that met it. Permissions do not hold for root, so the program runs as nobody there.
TEST_F(Kavrel, NamesTheCompanyFileThatIsReadOnlyOrDamaged) {
  EXPECT_EQ(Output("sql", "SELECT 1 AS A"), "A\n1\n");
  const QString file = work.filePath("data/DEMO.db");
  const auto as_user = [&](const QString& line) {
    QProcess shell;
    shell.setProcessEnvironment(environment);
    shell.setWorkingDirectory(work.path());
    const QString kavrel = QCoreApplication::applicationDirPath() + "/../kavrel --data data --language en ";
    const QString prefix = geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
    shell.start("bash", {"-c", prefix + kavrel + line + " </dev/null"});
    EXPECT_TRUE(shell.waitForFinished(200'000));
    return std::pair(shell.exitCode(), QString(shell.readAllStandardError()));
  };
  if (geteuid() == 0) {
    ASSERT_EQ(QProcess::execute("chown", {"-R", "65534:65534", work.path()}), 0);
    ASSERT_EQ(QProcess::execute("chmod", {"755", work.path()}), 0);
  }
  ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
  const auto [code, error] = as_user("programs");
  EXPECT_NE(code, 0);
  EXPECT_TRUE(error.contains(file + " is read-only") && error.contains("Give the user who runs the program"))
      << error.toStdString();
  EXPECT_FALSE(error.contains("SQL :") && error.indexOf("SQL :") < error.indexOf("read-only"))
      << error.toStdString();

  ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner));
  QFile damaged(file);
  ASSERT_TRUE(damaged.resize(damaged.size() / 2));
  const auto [broken, why] = as_user("programs");
  EXPECT_NE(broken, 0);
  EXPECT_TRUE(why.contains(file + " is damaged") && why.contains("from a backup")) << why.toStdString();
}

// A folder in the place of a company file, or a file of no bytes, is named with what is wrong with it, and
// left as it is.
TEST_F(Kavrel, NamesACompanyFileThatIsAFolderOrEmpty) {
  EXPECT_EQ(Output("sql", "SELECT 1 AS A"), "A\n1\n");
  QDir data(work.filePath("data"));
  for (const char* end : {"", "-wal", "-shm"}) data.remove(QString("DEMO_UFRS.db") + end);
  ASSERT_TRUE(data.mkdir("DEMO_UFRS.db"));
  ExpectFailure("programs", data.filePath("DEMO_UFRS.db") + " is a folder, not a file");
  EXPECT_TRUE(QDir(data.filePath("DEMO_UFRS.db")).isEmpty());

  ASSERT_TRUE(data.rmdir("DEMO_UFRS.db"));
  for (const char* end : {"", "-wal", "-shm"}) data.remove(QString("DEMO.db") + end);
  QFile empty(data.filePath("DEMO.db"));
  ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
  empty.close();
  ExpectFailure("programs", data.filePath("DEMO.db") + " is empty (0 bytes). Put back a copy of it");
  EXPECT_EQ(QFileInfo(data.filePath("DEMO.db")).size(), 0);
}

// A shell passes the bytes of a variable as they are, which QProcessEnvironment cannot.
TEST_F(Kavrel, RefusesAPasswordThatIsNotUtf8) {
  const QString kavrel = QCoreApplication::applicationDirPath() + "/../kavrel --data data --language en";
  const auto shell = [&](const QString& line) {
    QProcess bash;
    bash.setProcessEnvironment(environment);
    bash.setWorkingDirectory(work.path());
    bash.start("bash", {"-c", line});
    EXPECT_TRUE(bash.waitForFinished(200'000));
    return std::pair(bash.exitCode(), QString(bash.readAllStandardError()));
  };
  // Bad bytes inside the text, and a letter cut short at its end, as a Latin-5 terminal sends "Gizli-ş".
  for (const char* bytes : {"\\xff\\xfe\\xc3(abc\\x80", "Secret-9\\xe9", "ab\\xc3", "Secret-9\\xf0\\x9f"}) {
    const auto [code, error] =
        shell(QString("KAVREL_NEW_PASSWORD=$'%1' ").arg(bytes) + kavrel + " passwd ADMIN");
    EXPECT_NE(code, 0) << bytes;
    EXPECT_TRUE(error.contains("The password is not valid UTF-8 text.")) << error.toStdString();
  }
  ASSERT_EQ(shell("KAVREL_NEW_PASSWORD=abc " + kavrel + " passwd ADMIN").first, 0);
  for (const char* bytes : {"\\x80\\x81", "abc\\xe9"}) {
    const auto [refused, why] =
        shell(QString("KAVREL_PASSWORD=$'%1' ").arg(bytes) + kavrel + " sql </dev/null");
    EXPECT_NE(refused, 0) << bytes;
    EXPECT_TRUE(why.contains("The password is not valid UTF-8 text.")) << why.toStdString();
  }
}

// A program that asks before it opens, as the cancellation of a branch's movements does, is pictured with its
// question, which nobody answered: nothing is deleted.
TEST_F(Kavrel, PicturesAProgramThatAsksFirstWithItsQuestion) {
  Output("open 350 --screenshot 350.png");
  const QImage picture(work.filePath("350.png"));
  EXPECT_GT(picture.width(), 600);
  EXPECT_NE(Output("sql", "SELECT COUNT(*) FROM TBLSTHAR\nGO\n").trimmed(), "0");
}

// A dashboard fills its widgets after it opens; its picture waits for them, also the first one in a new data
// folder: the pie of the stocks returned to suppliers stands drawn in the lower right.
TEST_F(Kavrel, PicturesADashboardOnceItsWidgetsAreDrawn) {
  if (!WebEngineAvailable()) GTEST_SKIP() << "no web plug-in";
  // The web engine's own library frees some of its objects by another size than it made them with; under the
  // address sanitizer that one check is left to the library's makers, every other stays on.
  if (const QString options = environment.value("ASAN_OPTIONS"); !options.isEmpty())
    environment.insert("ASAN_OPTIONS", options + ":new_delete_type_mismatch=0");
  ASSERT_EQ(Run("open 355 --screenshot 355.png").code, 0);
  const QImage picture(work.filePath("355.png"));
  ASSERT_GT(picture.width(), 600);
  const auto near = [](QColor colour, QColor to) {
    return qAbs(colour.red() - to.red()) + qAbs(colour.green() - to.green()) +
               qAbs(colour.blue() - to.blue()) <
           30;
  };
  int drawn = 0;
  for (int y = picture.height() * 6 / 10; y < picture.height() * 9 / 10; ++y)
    for (int x = picture.width() * 6 / 10; x < picture.width(); ++x)
      if (const QColor colour = picture.pixelColor(x, y);
          near(colour, QColor(0x54, 0x70, 0xc6)) || near(colour, QColor(0x91, 0xcc, 0x75)))
        ++drawn;
  EXPECT_GT(drawn, 500);
}

// The help and the README give one account of the passwords: the server's from the secret store, the user's
// from the terminal or KAVREL_PASSWORD.
TEST_F(Kavrel, TheHelpAndTheReadmeSayWhereEachPasswordComesFrom) {
  QFile file("README.md");
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString readme = QString::fromUtf8(file.readAll()).simplified();
  language = "en";
  const QString help = Output("--help").simplified();
  for (const QString& said : {QString("server's password is read from the settings' secret store"),
                              QString("user's own password is asked for at the terminal, or taken from")}) {
    EXPECT_TRUE(readme.contains(said)) << said.toStdString();
    EXPECT_TRUE(help.contains(QString(said).remove("own "))) << said.toStdString();
  }
}

// Each command of the README's shell blocks, run on a fresh demo as written, prints what the lines under it
// say.
TEST_F(Kavrel, PrintsWhatTheReadmeSays) {
  QFile readme("README.md");
  ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
  static const QRegularExpression kComment(R"(\s+# .*$)");
  const QString kavrel = QCoreApplication::applicationDirPath() + "/../kavrel --data data --language en";
  struct Command {
    QString line;
    QStringList said;
  };
  std::vector<Command> commands;
  bool in_block = false;
  for (const QString& indented : QString::fromUtf8(readme.readAll()).split('\n')) {
    const QString line = indented.trimmed();
    if (line.startsWith("```")) in_block = line == "```sh";
    if (!in_block) continue;
    if (line.startsWith("# ") && !commands.empty()) commands.back().said << line.mid(2);
    if (line.contains("build/release/kavrel"))
      commands.push_back({QString(line).remove(kComment).replace("build/release/kavrel", kavrel), {}});
  }
  ASSERT_GE(commands.size(), 10u);

  int suggestions = -1;
  for (const auto& [line, said] : commands) {
    SCOPED_TRACE(line.toStdString());
    QProcess shell;
    shell.setProcessEnvironment(environment);
    shell.setWorkingDirectory(work.path());
    shell.start("bash", {"-c", line});
    ASSERT_TRUE(shell.waitForFinished(200'000));
    const QString out = shell.readAllStandardOutput();
    EXPECT_EQ(shell.exitCode(), 0) << shell.readAllStandardError().toStdString();
    QStringList lines = out.split('\n', Qt::SkipEmptyParts);
    for (const QString& expected : said)
      EXPECT_TRUE(lines.contains(expected)) << expected.toStdString() << "\n" << out.toStdString();
    lines.removeDuplicates();
    EXPECT_EQ(lines.size(), out.count('\n')) << "a line printed twice:\n" << out.toStdString();
    EXPECT_FALSE(out.contains("(Ikaz)") || out.contains("(Acik)")) << out.toStdString();
    if (line.contains("FROM MRPSIP")) EXPECT_EQ(out.count('\n') - 1, suggestions) << out.toStdString();
    if (const auto found = QRegularExpression("MRPSIP: (\\d+)").match(out); found.hasMatch())
      suggestions = found.captured(1).toInt();
  }
}

TEST_F(Kavrel, KeepsTheLastMrpRunWhenARunIsRefused) {
  const QByteArray results =
      "SELECT * FROM MRP ORDER BY STOK_KODU, TARIH\nGO\nSELECT * FROM MRPSIP ORDER BY "
      "STOK_KODU, TARIH\nGO\nSELECT * FROM MRP_DETAIL ORDER BY HAMKOD, HAMTAR";
  EXPECT_TRUE(Output("mrp").contains("MRP: 21"));
  const QString before = Output("sql", results);
  const struct {
    const char* line;
    int code;
    const char* words;
  } refused[] = {
      {"mrp --from 2027-01-31 --to 2027-01-01", 2, "ends before it starts"},
      {"mrp --to 2000-01-01", 2, "ends before it starts"},
      {"mrp --capacity /etc/passwd", 1, "cannot be written into /etc/passwd; the MRP did not run"},
      {"mrp --capacity /proc/nope", 1, "the MRP did not run"},
      {"mrp --plant F1", 1, "The company has no plants; run the MRP without --plant"},
  };
  for (const auto& [line, code, words] : refused) {
    const Outcome outcome = Run(line);
    EXPECT_EQ(outcome.code, code) << line;
    EXPECT_TRUE(outcome.error.contains(words)) << line << ": " << outcome.error;
    EXPECT_EQ(Output("sql", results), before) << line;
  }

  // Once the company has plants, the plant must be one of them.
  Output("sql", "INSERT INTO URMSUBEDEPO (FABRIKA_KODU, SUBEDEPO, SDKOD) VALUES ('F1', 0, 1)");
  const Outcome unknown = Run("mrp --plant NOPE");
  EXPECT_EQ(unknown.code, 1);
  EXPECT_TRUE(unknown.error.contains("There is no plant NOPE; the MRP did not run.")) << unknown.error;
  EXPECT_EQ(Output("sql", results), before);
  // A plant with nothing to plan leaves the last results, and says so.
  EXPECT_TRUE(
      Output("mrp --plant F1").contains("There is no plan row to run on; the last MRP results stand."));
  EXPECT_EQ(Output("sql", results), before);
  Output("sql", "DELETE FROM URMSUBEDEPO");

  // A run with nothing to plan empties the results, and says so.
  EXPECT_TRUE(
      Output("mrp --from 2040-01-01 --to 2040-01-31").contains("the previous MRP results were removed"));
  EXPECT_EQ(Output("sql", "SELECT COUNT(*) N FROM MRP"), "N\n0\n");
}

TEST_F(Kavrel, AsksForThePasswordOfANewCompany) {
  environment.insert("KAVREL_PASSWORD", "first");
  Output("init firm");
  ExpectFailure("init FIRM", "already exists");

  environment.insert("KAVREL_NEW_PASSWORD", "second");
  Output("--company firm passwd admin");
  ExpectFailure("--company firm programs", "password is wrong");
  ExpectFailure("--company firm --user nobody programs", "password is wrong");

  environment.remove("KAVREL_PASSWORD");
  ExpectFailure("--company firm programs", "KAVREL_PASSWORD");
  environment.insert("KAVREL_PASSWORD", "second");
  EXPECT_EQ(Output("--company firm sql", "SELECT COUNT(*) N FROM CASABIT"), "N\n0\n");
}

}  // namespace
