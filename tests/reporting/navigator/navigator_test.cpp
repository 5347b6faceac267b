#include <QJsonArray>
#include <QJsonDocument>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTreeWidget>

#include "controls/grids/grid.h"
#include "core/baselib/warning.h"
#include "reporting/drafts/draft_dialogs.h"
#include "reporting/navigator/navigator_client.h"
#include "reporting/navigator/web_report.h"
#include "tests/reporting/drafts/draft_fixture.h"
#include "tests/support/screen_driver.h"

using testing::ElementsAre;

namespace {

// An HTTP server on loopback that gives a fixed answer to each "METHOD /resource".
class NavigatorService {
 public:
  struct Request {
    QByteArray head;
    QJsonObject body;
  };

  NavigatorService() {
    server_.listen(QHostAddress::LocalHost);
    QObject::connect(&server_, &QTcpServer::newConnection, [this] {
      QTcpSocket* socket = server_.nextPendingConnection();
      QObject::connect(socket, &QTcpSocket::readyRead, [this, socket] { Serve(*socket); });
    });
    Succeed("POST /api/Auth/Token", R"({"accessToken":"t0ken","expiresIn":60})");
    Succeed("POST /api/Auth/Token/Revoke");
  }

  QString Url() const { return QString("http://127.0.0.1:%1/").arg(server_.serverPort()); }
  void Succeed(const QByteArray& request, const QByteArray& data = "null") {
    answers_[request] = {200, R"({"succeeded":true,"data":)" + data + "}"};
  }
  void Refuse(const QByteArray& request, int status) {
    answers_[request] = {status, R"({"succeeded":false,"message":"M","errors":["a","b"]})"};
  }

  QMap<QByteArray, Request> received;

 private:
  void Serve(QTcpSocket& socket) {
    const QByteArray bytes = socket.peek(socket.bytesAvailable());
    const qsizetype head_end = bytes.indexOf("\r\n\r\n");
    const QString head = bytes.left(head_end);
    const int length = head.toLower().section("content-length:", 1).section('\r', 0, 0).toInt();
    if (head_end < 0 || bytes.size() < head_end + 4 + length) return;

    const QByteArray request = head.section(" HTTP/", 0, 0).toLatin1();
    received[request] = {head.toLower().toLatin1(),
                         QJsonDocument::fromJson(socket.readAll().mid(head_end)).object()};
    const auto [status, text] = answers_.value(request, {502, "<html>"});
    socket.write(QString("HTTP/1.1 %1 X\r\nConnection: close\r\nContent-Length: %2\r\n\r\n")
                     .arg(status)
                     .arg(text.size())
                     .toLatin1() +
                 text);
    socket.disconnectFromHost();
  }

  QTcpServer server_;
  QMap<QByteArray, std::pair<int, QByteArray>> answers_;
};

QByteArray FolderPage(int page) {
  return "GET /api/WebFolders?showEmptyFolders=true&sort=id&page=" + QByteArray::number(page) +
         "&pageSize=1000";
}

QJsonObject Json(const QByteArray& text) { return QJsonDocument::fromJson(text).object(); }

class Navigator : public DraftTest {
 protected:
  Navigator() { company.ProgramParameter("RAPOR", "WEBNAVIGATORURL", service.Url()); }

  static void Published(TRaporTaslakBilgi& draft) {
    draft.WebNavigatorRaportId = 42;
    draft.YetkilendirmeTipi = tytTumKullanicilar;
  }

  NavigatorService service;
};

}  // namespace

TEST_F(Navigator, ReadsAllPagesOfFoldersAndReports) {
  service.Succeed(FolderPage(1),
                  R"({"items":[{"id":5,"parentId":9},{"id":7,"parentId":-1}],"hasNextPage":true})");
  service.Succeed(FolderPage(2), R"({"items":[{"id":9,"parentId":7}]})");
  const QByteArray reports =
      R"({"reports":{"items":[{"id":1,"syncDate":"","lastUpdDate":"2024-03-05T10:30:00+03:00"}]}})";
  service.Succeed("GET /api/WebFolders/7/Reports?sort=id&page=1&pageSize=1000", reports);
  service.Succeed("GET /api/WebFolders/9/Reports?sort=id&page=1&pageSize=1000", reports);
  service.Refuse("POST /api/WebFolders", 400);
  {
    auto client = TWebNavigatorClient::GetNewClient();
    ASSERT_TRUE(client.Login());
    std::vector<WebReportItem> found;
    ASSERT_TRUE(client.GetWebReports(found)) << client.LastError().toStdString();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_FALSE(found[0].syncDate);
    EXPECT_EQ(ToQTime(*found[0].lastUpdDate), QTime(10, 30));

    EXPECT_FALSE(client.AddWebFolder(7, "Yeni"));
    EXPECT_EQ(client.LastError(), "M\r\r1: a\r2: b\r");
    EXPECT_FALSE(client.DeleteWebReport(1));
    EXPECT_EQ(client.LastError(), "Bilinmeyen Bir Hata Oluştu");
  }
  const auto login = service.received["POST /api/Auth/Token"];
  EXPECT_EQ(login.body, Json(R"({"username":"ADMIN","password":"","language":"TRTR","companies":["TEST"]})"));
  EXPECT_THAT(login.head.toStdString(), testing::ContainsRegex("x-kavrel-user: -?[0-9]+:true"));
  EXPECT_TRUE(service.received["POST /api/Auth/Token/Revoke"].head.contains("authorization: bearer t0ken"));
}

TEST_F(Navigator, PublishesADraftWithItsSchedule) {
  service.Succeed(FolderPage(1), R"({"items":[{"id":7,"parentId":-1,"name":"Stok"}]})");
  service.Succeed("POST /api/WebReports", "42");
  service.Succeed("POST /api/WebReports/42/Data");
  ExpectDialog([&](ScreenDriver& form) {
    form.Fill({{"neWebRaporAdi", "İcmal"}, {"cbfrequencyType", "Haftalık"}});
    form.Click("RehberBtn1");
    form.Click("btnOk");
    EXPECT_THAT(messages, Showed(kCommon, 9639));
    form.Click("RehberBtn2");
    EXPECT_EQ(form.Text("edWeekDays"), "Pazartesi;Çarşamba");
    form.Screenshot("navigator_schedule");
    form.Click("btnOk");
  });
  ExpectDialog([](ScreenDriver& folders) {
    auto& tree = folders.Get<QTreeWidget>("dxDBTreeView1");
    tree.setCurrentItem(tree.topLevelItem(0));
    folders.Screenshot("navigator_folders");
    folders.Click("SelBtn");
  });
  ExpectDialog([](ScreenDriver& days) {
    for (const int record : {0, 2}) days.Get<TGrid>("GrdT").EnterValue(record, 0, true);
    days.Click("btnTamam");
  });
  auto draft = Save("İcmal", SharedWith(tytGrupBazinda, {"-5;1"}));
  draft.PublisAsNavigatorReport(
      {}, Json(R"({"columns":[{"name":"T","type":"DateTime"}],"data":[{"T":""},{"T":"05.03.2024"}]})"));

  EXPECT_THAT(messages, Showed(kCommon, 9632));
  EXPECT_EQ(Reread(draft).WebNavigatorRaportId, 42);
  const auto report = TWebNavigatorReportObject::FromJson(service.received["POST /api/WebReports"].body);
  EXPECT_EQ(report.Name, "İcmal");
  EXPECT_EQ(report.FolderId, 7);
  EXPECT_THAT(report.ScheduledTasks.at(0).SelectedDays, ElementsAre(1, 3));
  EXPECT_THAT(report.Authorities, ElementsAre(TAuthority{-5, TAuthorityType::Group}));
  EXPECT_EQ(Json(report.AdditionalInfo.toUtf8()).value("DesignNo"), draft.RapForDataSirano);
  EXPECT_EQ(service.received["POST /api/WebReports/42/Data"].body.value("data")[1]["T"],
            "2024-03-05 00:00:00");
}

TEST_F(Navigator, ForgetsAWebReportOnlyWhenItIsGone) {
  auto draft = Save("İcmal", Published);
  EXPECT_THROW(draft.UpdateNavigatorReport({}), EKavrelWarning);
  EXPECT_THROW(draft.CheckNavigatorReport(), EKavrelWarning);
  EXPECT_THROW(draft.DeleteNavigatorReport(true), EKavrelWarning);
  EXPECT_TRUE(Reread(draft).WebNavigatorReport());

  service.Refuse("GET /api/WebReports/42", 404);
  draft.CheckNavigatorReport();
  EXPECT_FALSE(Reread(draft).WebNavigatorReport());
}

TEST_F(Navigator, ChecksTheRightBeforeDeletingTheWebReport) {
  Save("İcmal", Published);
  service.Succeed("DELETE /api/WebReports/42");
  for (const QString user : {"ALI", "ADMIN"}) {
    company.SignIn(user);
    messages.Yes();
    ExpectDialog([](ScreenDriver& form) {
      form.Click("tbTaslakSil");
      form.Close();
    });
    RaporTaslagiSectir({.FilterByJustModulNoProgNo = true, .ModulNo = 4, .ProgramNo = 186});
    EXPECT_EQ(service.received.contains("DELETE /api/WebReports/42"), user == "ADMIN");
    EXPECT_EQ(Listed().isEmpty(), user == "ADMIN");
  }
  EXPECT_THAT(messages, Showed(14, 6470));
}
