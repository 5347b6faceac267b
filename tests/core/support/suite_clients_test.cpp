#include "core/baselib/servers.h"
#include "core/baselib/sibling_exports.h"
#include "core/baselib/warning.h"
#include "core/support/chart_library.h"
#include "core/support/report_list.h"
#include "core/support/sign_on.h"
#include "tests/support/company_test.h"

namespace {

using testing::HasSubstr;
using testing::Return;
using testing::ThrowsMessage;
using Text = const QString&;
using Details = const SsoLoginDetails&;

struct MockUserService : IUserService {
  MOCK_METHOD(void, SetApplication, (int));
  MOCK_METHOD(SsoResult, OpenSession, ());
  MOCK_METHOD(SsoResult, Login, (Text, Text));
  MOCK_METHOD(SsoResult, LoginWithDetails, (Text, Text, Details));
  MOCK_METHOD(SsoResult, AppLogin, (Text, Text, Text));
  MOCK_METHOD(TSsoUserType, UserType, (Text, Text));
  QString RestAddress() override { return "//app:8080"; }

  SsoResult ProgramLogin() override { return {}; }
  SsoResult SessionLogin(Text, int) override { return {}; }
  SsoResult SessionLoginWithDetails(Text, int, Details) override { return {}; }
  SsoResult AppSessionLogin(Text, int, Text) override { return {}; }
  SsoResult IdmLogin(Text, Text, Details) override { return {}; }
  SsoResult IdmAppLogin(Text, Text, Text) override { return {}; }
  SsoResult IdmSessionLogin(Text, Text, Details) override { return {}; }
  std::pair<QString, QString> ResolveToken(Text) override { return {}; }
  SsoResult ApiLogin(const SsoApiLogin&) override { return {}; }
  SsoResult IdmApiLogin(const SsoApiLogin&) override { return {}; }
  SsoResult ApiTokenLogin(Text, Text, Text, bool, int, int) override { return {}; }
  SsoResult IdmApiTokenLogin(Text, Text, Text, bool, int, int) override { return {}; }
  MOCK_METHOD(void, Logoff, ());
  void LogoffSession(Text, int) override {}
  bool AppLogoff(Text) override { return true; }
  bool RemoveOldLogins(Text) override { return true; }
  SsoResult SaveUser(Text, Text, Text, int, int) override { return {}; }
  QString ChangePassword(int, Text) override { return {}; }
  int CountDomainUsers(Text) override { return 0; }
  int UserId(Text) override { return 0; }
  QString UserName(int) override { return {}; }
  QString FileVersion() override { return {}; }
  SsoIdmSettings IdmSettings() override { return {}; }
};

using SuiteClients = CompanyTest;

TEST_F(SuiteClients, SignOnChoosesTheLoginByUserTypeAndServerVersion) {
  EXPECT_THAT([] { TSsoCtrl(0); }, ThrowsMessage<Exception>(HasSubstr("SsoCom.dll yüklenemedi.")));
  testing::NiceMock<MockUserService> server;
  Library& library = RegisterLibrary(kSignOnLibrary).Add(kCreateUserService, [&] {
    return std::shared_ptr<IUserService>(&server, [](auto*) {});
  });
  EXPECT_EQ(GetNotificationHost(), "APP");
  TSsoCtrl client(1);

  EXPECT_CALL(server, Login).WillOnce(Return(SsoResult{kSsoOkWithNotice, 5, "ali", "token", "notice"}));
  EXPECT_EQ(client.Login("ali", "x").status, kSsoOk);
  EXPECT_EQ(client.SSOToken(), "token");

  library.Add(kFileVersion, [] { return std::array{9, 0, 30, 0}; });
  EXPECT_CALL(server, LoginWithDetails)
      .WillOnce(Return(SsoResult{kSsoRefusedWithUser, 5, "ali", "token", "why"}));
  const SsoResult refused = client.Login("ali", "y");
  EXPECT_EQ(refused.user_id, 5);
  EXPECT_EQ(refused.message + refused.token + client.SSOToken(), "");

  EXPECT_CALL(server, UserType).WillOnce(Return(SsoUserforApp));
  EXPECT_CALL(server, AppLogin);
  client.GetUserType("robot");
  client.Login("robot", "z");

  // A type that the server does not name signs off nothing; the others a standard user.
  EXPECT_CALL(server, Logoff).Times(1);
  for (const int type : {7, 3}) {
    EXPECT_CALL(server, UserType).WillOnce(Return(static_cast<TSsoUserType>(type)));
    client.GetUserType("ali");
    client.Logoff();
  }
}

TEST_F(SuiteClients, ChartsSayWhatIsMissing) {
  const auto chart = [] { return ChartDLLCaller::LoadChartFunction(); };
  EXPECT_THAT(chart, ThrowsMessage<EKavrelWarning>(HasSubstr("KavChart.dll ")));
  Library& library = RegisterLibrary(kChartLibrary);
  EXPECT_THAT(chart, ThrowsMessage<Exception>(HasSubstr("KavChart.DLL:  PrepChartByClipboard ")));
  library.Add(kPrepChartByClipboard, [](auto&) { return true; });
  EXPECT_TRUE(chart());
}

TEST(ReportList, TravelsAsXmlAndSurvivesABadText) {
  TReportList list;
  EXPECT_EQ(list.XMLData(), "<RaporListesi/>");
  const QString xml =
      R"(<RaporListesi><Raporlar><Rapor Tip="2" Modul="4" Baslik="Giriş &amp; Çıkış"/></Raporlar></RaporListesi>)";
  list.SetXMLData(xml);
  EXPECT_EQ(list.Items.at(0).Baslik, "Giriş & Çıkış");
  EXPECT_THROW(list.SetXMLData("<RaporListesi>"), Exception);
  EXPECT_EQ(list.XMLData(), xml);
}

}  // namespace
