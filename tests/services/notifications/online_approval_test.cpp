#include <QJsonDocument>

#include "platform/base/exception.h"
#include "services/notifications/online_approval_client.h"
#include "tests/support/company_test.h"
#include "tests/support/http_server.h"

namespace {

class OnlineApproval : public CompanyTest {
 protected:
  // Both halves are needed. Without an address the settings row still exists but its ONLINEURL is
  // empty.
  void SwitchOn(const QString& public_url = {}) {
    company.Insert("TBLONLINEONAYSETTING", {{"ACTIVE", 1}, {"ONLINEURL", public_url}});
    company.Set("TBLPARAM", {{"ONLINE_ONAY_SISTEMI", "E"}});
  }

  HttpServer service;
};

}  // namespace

TEST_F(OnlineApproval, IsOnOnlyWithItsSettingsRowAndTheCompanysSwitch) {
  // The company switch alone, without a settings row, must not be enough.
  company.Set("TBLPARAM", {{"ONLINE_ONAY_SISTEMI", "E"}});
  EXPECT_FALSE(TOnlineApproval::isEnabled());
  SwitchOn();
  EXPECT_TRUE(TOnlineApproval::isEnabled());

  const TOnlineApproval fresh;
  // A request not yet registered has ID -1; the company and branch are already those of the
  // session.
  EXPECT_EQ(
      fresh.Serialize(),
      R"({"ID":-1,"COMPANY":"TEST","BRANCHCODE":1,"CEVAP_IP":"","HostUri":"","RedLink":"","ApproveLink":"",)"
      R"("PARENT_ID":0,"USERID":-1,"ISLEM_TIPI":2,"DURUM":0,)"
      R"("ERPFilter":{"TableName":"","ColumnName":"","WhereStr":""}})");
}

TEST_F(OnlineApproval, RegistersARequestAndReadsBackItsLinks) {
  SwitchOn(service.Url());
  service.Answer(
      "POST /api/Approval/Generate",
      {200, R"({"IsSuccessful":true,"Data":{"ID":41,"ApproveLink":"https://a/ok","RedLink":"https://a/no",)"
            R"("DURUM":0,"KAYITTARIHI":"2024-03-05 10:00:00"}})"});
  TOnlineApproval request;
  request.OnlineApprovalController.Host = "SRV01";
  // Table, column and condition, in that order; the condition must reach the service unchanged,
  // quotes included.
  request.ERPFilter = {"TBLWORKFLOWTRA", "ONLINE_ONAY_ID", "ONAYNUMARASI=7 AND DURUMU='B'"};
  const auto registered = request.GenerateLink();

  ASSERT_TRUE(registered);
  EXPECT_EQ(registered->ID, 41);
  EXPECT_EQ(registered->ApproveLink, "https://a/ok");
  EXPECT_EQ(registered->RedLink, "https://a/no");
  ASSERT_EQ(service.received.size(), 1u);
  EXPECT_FALSE(service.received[0].headers.value("trustedkey").isEmpty());
  const QJsonObject sent = QJsonDocument::fromJson(service.received[0].body).object();
  EXPECT_EQ(sent["ERPFilter"]["WhereStr"].toString(), "ONAYNUMARASI=7 AND DURUMU='B'");
}

TEST_F(OnlineApproval, ARefusalRaisesAndAnUnreadableListIsNothing) {
  SwitchOn(service.Url());
  service.Answer("POST /api/Approval/UpdateLink",
                 {200, R"({"IsSuccessful":false,"ErrorDesc":"süresi doldu"})"});
  // Success is reported, but Data is an object where a list is wanted: GetAll then returns nothing
  // instead of raising.
  service.Answer("GET /api/Approval/All", {200, R"({"IsSuccessful":true,"Data":{}})"});
  try {
    TOnlineApproval().UpdateLink();
    // Reached only if UpdateLink returns normally; the refusal's text is checked in the handler.
    FAIL() << "a refusal must raise";
  } catch (const Exception& error) {
    EXPECT_EQ(error.Message(), "Error : süresi doldu");
  }
  EXPECT_FALSE(TOnlineApprovalController().GetAll());

  TOnlineApprovalController by_host{.Host = "127.0.0.1", .Port = service.Port()};
  // With the settings row gone, the address has to come from Host and Port alone.
  company.Execute("DELETE FROM TBLONLINEONAYSETTING");
  EXPECT_EQ(by_host.Address("All"), service.Url("/api/Approval/All"));
}
