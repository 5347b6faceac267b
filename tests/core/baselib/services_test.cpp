#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "core/baselib/machine.h"
#include "core/baselib/menu_reports.h"
#include "core/baselib/program_names.h"
#include "core/baselib/servers.h"
#include "core/baselib/shell.h"
#include "core/baselib/switches.h"
#include "core/baselib/warning.h"
#include "core/baselib/window_services.h"
#include "core/session/session.h"
#include "core/support/cipher.h"
#include "database/dataset/xquery.h"
#include "platform/system/paths.h"
#include "platform/ui/messages.h"
#include "tests/support/company_test.h"

namespace {

using BaseServices = CompanyTest;

TEST_F(BaseServices, ReadNamesAndPackagesFromTheCompany) {
  EXPECT_EQ(GetModulAdi(kStockModule), GetModulName(kStockModule));
  EXPECT_EQ(GetProgramAdi(kStockModule, 18), GetProgramName(kStockModule, 18));
  EXPECT_NE(GetProgramAdi(kStockModule, 18), "");
  EXPECT_EQ(GetModulAdi(3), "");

  QMenu menu;
  ExecuteSQL("INSERT INTO SABLONMAS (SABLON_KODU, HAREKET_TIPI) VALUES ('A', 'S')");
  EXPECT_FALSE(AddRunPackageMenuItem(menu, "C"));
  EXPECT_TRUE(AddRunPackageMenuItem(menu, "S"));
}

TEST_F(BaseServices, FindTheServers) {
  const QTemporaryDir root;
  Session().RootProgDir = root.path() + '\\';
  Session().ServerName = "APP";
  EXPECT_EQ(GetRedisPort(), 6379);
  EXPECT_EQ(GetNotificationHost(), "APP");

  ForceDirectories(root.filePath("Servis"));
  WriteFileBytes(root.filePath("Servis/redis-serverForKavrel.conf"),
                 "port 7000\r\n# port 1\r\nbind h \r\nport 7001");
  Session().PrgParam.AddPrgItem("NOTIFICATION", "HOST", "other");
  EXPECT_EQ(GetRedisPort(), 7001);
  EXPECT_EQ(GetRedisHost(), "h");
  EXPECT_EQ(GetNotificationHost(), "other");
  EXPECT_GT(GetWorkingSetSize(), 0);
}

TEST_F(BaseServices, MenuReportsAreThoseThatTheUserMaySee) {
  company.Execute("INSERT INTO KAVREL..RAPFORDATA (ACIKLAMA) VALUES ('Rapor')");
  const int data = company.Int("SELECT MAX(SIRANO) FROM KAVREL..RAPFORDATA");
  // Owner, kind of right, module it was added to, and who is listed in which branch.
  const struct {
    int owner, kind, module;
    const char *listed, *branch;
  } drafts[] = {{2, 0, 4, "", ""},    {9, 0, 4, "", ""},    {9, 1, 4, "", ""},
                {9, 3, 4, "2", "1"},  {9, 3, 4, "2", "2"},  {9, 3, 4, "7", "1"},
                {9, 2, 4, "-2", "1"}, {9, 2, 4, "-3", "1"}, {9, 1, 3, "", ""}};
  for (const auto& draft : drafts) {
    company.Insert("TBLRAPORTASLAK", {{"KULNO", draft.owner},
                                      {"RAPFORDATA_SIRANO", data},
                                      {"YETKI_TIPI", draft.kind},
                                      {"MODUL_RAPORUNA_EKLE", "E"},
                                      {"RAPORUNA_EKLENEN_MODULNO", draft.module}});
    if (*draft.listed)
      company.Insert("TBLRAPORTASLAKYETKILILER",
                     {{"RAPORTASLAKBILGI_ID", company.Int("SELECT MAX(INCKEYNO) FROM TBLRAPORTASLAK")},
                      {"YETKILI", draft.listed},
                      {"S_YEDEK1", draft.branch}});
  }
  company.Insert("TBLRAPORTASLAK",
                 {{"KULNO", 2}, {"RAPFORDATA_SIRANO", data}, {"RAPORUNA_EKLENEN_MODULNO", 4}});
  const auto seen = [](int module) {
    QStringList drafts;
    for (const auto& [added_to, reports] : LoadModulSerbestRaporlari(module).asKeyValueRange())
      for (const TModulSerbestRaporu& report : reports)
        drafts << QString("%1:%2").arg(added_to).arg(report.TaslakId);
    // Within a module the order is the server's.
    std::ranges::sort(drafts);
    return drafts.join(' ');
  };

  EXPECT_EQ(seen(-1), "3:9 4:1 4:2 4:3 4:4 4:5 4:6 4:7 4:8");
  company.User("AYSE", 2, {{"GRUPKODU", -2}}).SignIn("AYSE");
  EXPECT_EQ(seen(4), "4:1 4:3 4:4 4:7");
}

TEST_F(BaseServices, TheSwitchNamesTheGridsWhoseTimingsAreShown) {
  EXPECT_FALSE(IsGridPerformansKey(4, 12));
  company.ProgramParameter("GRID", "PERFORMANS", "5_3;4_12");
  EXPECT_TRUE(IsGridPerformansKey(4, 12));
  EXPECT_TRUE(IsGridPerformansKey(5, 3));
  EXPECT_FALSE(IsGridPerformansKey(4, 1));
}

TEST_F(BaseServices, TheServiceTokenIsEncipheredAnewEachTime) {
  QString random;
  const QString token = BuildServiceToken("KAVREL", &random);
  EXPECT_TRUE(QRegularExpression("^[A-Z0-9]{16}$").match(random).hasMatch()) << random;
  EXPECT_NE(BuildServiceToken(), token);
  const QString today = QDateTime::currentDateTimeUtc().toString("yyyyMMdd");
  EXPECT_TRUE(DecryptText(token, "KAVREL", today).startsWith(random + "|KAVREL|" + today));
}

TEST_F(BaseServices, ABrowserDesktopOpensAddressesThroughTheHost) {
  EXPECT_THROW(ShellOpen("C:\\missing.pdf"), EKavrelWarning);

  QStringList shown;
  MessageWindow host(
      [&](TMessage& message) { shown.append(std::any_cast<TWebActionData>(message.Data).Url); });
  Session().MainFormHandle = &host;
  Session().PrgParam.AddPrgItem("INTERNAL_DESKTOP", "DESKTOP_WEB_STYLE");
  OpenURL("HTTP://");
  OpenURL("http://example.org");
  EXPECT_EQ(shown, QStringList{"http://example.org"});
}

TEST(WindowServices, ANamedControlStaysUsableInsideItsPanel) {
  QWidget form;
  auto* panel = new QWidget(&form);
  auto* kept = new QLineEdit(panel);
  auto* other = new QLineEdit(panel);
  kept->setObjectName("Kod");

  SetControlsEnabledExcept(form, false, true, {"KOD"});
  EXPECT_TRUE(kept->isEnabled());
  EXPECT_FALSE(other->isEnabled());
  SetControlsEnabledExcept(form, true, true, {"KOD"});
  EXPECT_TRUE(other->isEnabled());
}

}  // namespace
