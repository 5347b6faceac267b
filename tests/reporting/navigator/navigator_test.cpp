/*
 * Tests the web navigator client and the screens that use it against a small HTTP server inside
 * the test process. A test first sets the answers, then calls the client, a draft or a dialog, and
 * at last looks at the requests that the server recorded. The company's program parameter holds
 * the server's address, so code that builds its own client reaches it too. A request without a set
 * answer fails, and several tests rely on that.
 */
#include <QDesktopServices>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextBrowser>
#include <QTreeWidget>

#include "controls/grids/grid.h"
#include "core/baselib/warning.h"
#include "reporting/drafts/draft_dialogs.h"
#include "reporting/navigator/navigator_client.h"
#include "reporting/navigator/schedule_form.h"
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

  // No port is given, so the system picks a free one and Url() must be asked for it. The server
  // works in the event loop of the test's own thread. Login and logout succeed unless a test says
  // otherwise.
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
  // The data is put into the envelope as raw JSON: "42" arrives as a number, and the default is
  // null. A later answer to the same request replaces the earlier one.
  void Succeed(const QByteArray& request, const QByteArray& data = "null") {
    answers_[request] = {200, R"({"succeeded":true,"data":)" + data + "}"};
  }
  // The fixed texts M, a and b let the tests check how the client joins a message with its
  // numbered errors.
  void Refuse(const QByteArray& request, int status) {
    answers_[request] = {status, R"({"succeeded":false,"message":"M","errors":["a","b"]})"};
  }

  QMap<QByteArray, Request> received;

 private:
  void Serve(QTcpSocket& socket) {
    // A request may arrive in pieces. Peeking leaves the bytes in the socket until the whole is
    // there, so the next readyRead sees them from the start. With a head of 100 bytes and a body
    // of 20, nothing happens before 124 bytes, the blank line's 4 included.
    const QByteArray bytes = socket.peek(socket.bytesAvailable());
    const qsizetype head_end = bytes.indexOf("\r\n\r\n");
    const QString head = bytes.left(head_end);
    // A request without this header, such as a GET, yields 0 and is complete at the end of its
    // head.
    const int length = head.toLower().section("content-length:", 1).section('\r', 0, 0).toInt();
    if (head_end < 0 || bytes.size() < head_end + 4 + length) return;

    // The key keeps the query string, so a test must spell parameters in the order in which the
    // client sends them.
    const QByteArray request = head.section(" HTTP/", 0, 0).toLatin1();
    // Only the last request under a key is kept. The head is stored in lower case, so checks on it
    // must be written in lower case. The body still begins with the blank line, which the JSON
    // parser skips.
    received[request] = {head.toLower().toLatin1(),
                         QJsonDocument::fromJson(socket.readAll().mid(head_end)).object()};
    // An unset request gets status 502 and a body that is not JSON, like the error page of a
    // proxy.
    const auto [status, text] = answers_.value(request, {502, "<html>"});
    socket.write(QString("HTTP/1.1 %1 X\r\nConnection: close\r\nContent-Length: %2\r\n\r\n")
                     .arg(status)
                     .arg(text.size())
                     .toLatin1() +
                 text);
    // The socket closes only after the pending answer is written; each connection carries one
    // request.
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
  // The member service is built before this body runs, so its port is already known.
  Navigator() { company.ProgramParameter("RAPOR", "WEBNAVIGATORURL", service.Url()); }

  // Sharing with all users lets a user other than the owner see the draft.
  static void Published(TRaporTaslakBilgi& draft) {
    draft.WebNavigatorRaportId = 42;
    draft.YetkilendirmeTipi = tytTumKullanicilar;
  }

  NavigatorService service;
};

}  // namespace

TEST_F(Navigator, ReadsAllPagesOfFoldersAndReports) {
  // Folder 5 comes before its parent 9, which is on the second page, so the parents can be
  // resolved only after all pages are read.
  service.Succeed(FolderPage(1),
                  R"({"items":[{"id":5,"parentId":9},{"id":7,"parentId":-1}],"hasNextPage":true})");
  service.Succeed(FolderPage(2), R"({"items":[{"id":9,"parentId":7}]})");
  const QByteArray reports =
      R"({"reports":{"items":[{"id":1,"syncDate":"","lastUpdDate":"2024-03-05T10:30:00+03:00"}]}})";
  // Both folders return the same report 1, and the list must hold it once. No answer is set for
  // the reports of folder 5, and the read succeeds all the same.
  service.Succeed("GET /api/WebFolders/7/Reports?sort=id&page=1&pageSize=1000", reports);
  service.Succeed("GET /api/WebFolders/9/Reports?sort=id&page=1&pageSize=1000", reports);
  service.Refuse("POST /api/WebFolders", 400);
  {
    // The client lives in a block of its own because its end sends the logout, which is checked
    // after the block.
    auto client = TWebNavigatorClient::GetNewClient();
    ASSERT_TRUE(client.Login());
    std::vector<WebReportItem> found;
    ASSERT_TRUE(client.GetWebReports(found)) << client.LastError().toStdString();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_FALSE(found[0].syncDate);
    // The time is expected as the answer writes it, 10:30.
    EXPECT_EQ(ToQTime(*found[0].lastUpdDate), QTime(10, 30));

    EXPECT_FALSE(client.AddWebFolder(7, "Yeni"));
    // The message comes first, then each error with its number, parted by carriage returns.
    EXPECT_EQ(client.LastError(), "M\r\r1: a\r2: b\r");
    EXPECT_FALSE(client.DeleteWebReport(1));
    // The 502 answer has no readable message, so the client falls back on its general text.
    EXPECT_EQ(client.LastError(), "Bilinmeyen Bir Hata Oluştu");
  }
  const auto login = service.received["POST /api/Auth/Token"];
  EXPECT_EQ(login.body, Json(R"({"username":"ADMIN","password":"","language":"TRTR","companies":["TEST"]})"));
  EXPECT_THAT(login.head.toStdString(), testing::ContainsRegex("x-kavrel-user: -?[0-9]+:true"));
  EXPECT_TRUE(service.received["POST /api/Auth/Token/Revoke"].head.contains("authorization: bearer t0ken"));
}

TEST_F(Navigator, KeepsTheFoldersItHasWhenAReadFailsAndSaysWhyNoAnswerCame) {
  // Page 1 announces a second page that has no answer, so the read fails halfway; the caller's
  // list must not be left with half a result.
  service.Succeed(FolderPage(1), R"({"items":[{"id":5,"parentId":-1,"name":"Yeni"}],"hasNextPage":true})");
  auto client = TWebNavigatorClient::GetNewClient();
  std::vector<WebFolder> folders{{.id = 7, .name = "Stok"}};
  EXPECT_FALSE(client.GetWebFolders(folders));
  ASSERT_EQ(folders.size(), 1u);
  EXPECT_EQ(folders[0].name, "Stok");

  // Listening and closing again finds a port on which nothing answers.
  QTcpServer closed;
  closed.listen(QHostAddress::LocalHost);
  const quint16 port = closed.serverPort();
  closed.close();
  TWebNavigatorClient unreachable({.baseUrl = QString("http://127.0.0.1:%1/").arg(port)});
  EXPECT_FALSE(unreachable.GetWebFolders(folders));
  const QStringList lines = unreachable.LastError().split("\r\n");
  ASSERT_EQ(lines.size(), 2) << unreachable.LastError().toStdString();
  EXPECT_EQ(lines[0], "Bilinmeyen Bir Hata Oluştu");
  // The second line gives the reason of the failed connection. Its wording depends on the system,
  // so only its presence is checked.
  EXPECT_FALSE(lines[1].isEmpty());
}

TEST_F(Navigator, PublishesADraftWithItsSchedule) {
  service.Succeed(FolderPage(1), R"({"items":[{"id":7,"parentId":-1,"name":"Stok"}]})");
  service.Succeed("POST /api/WebReports", "42");
  service.Succeed("POST /api/WebReports/42/Data");
  // The scripts run in the order in which the dialogs open: the form, the folder tree behind
  // RehberBtn1, then the days behind RehberBtn2. The script for the second visit to the days is
  // registered only when the first has been used up.
  ExpectDialog([&](ScreenDriver& form) {
    form.Fill({{"neWebRaporAdi", "İcmal"}, {"cbfrequencyType", "Haftalık"}});
    form.Click("RehberBtn1");
    form.Click("btnOk");
    // A weekly schedule without days is refused with a message, and the form stays open for the
    // rest of the script.
    EXPECT_THAT(messages, Showed(kCommon, 9639));
    form.Click("RehberBtn2");
    EXPECT_EQ(form.Text("edWeekDays"), "Pazartesi;Çarşamba");
    // Opened again the box shows the days chosen, and cancelling it keeps them.
    ExpectDialog([](ScreenDriver& days) {
      EXPECT_THAT(days.Get<TGrid>("GrdT").CheckedRecords(0), ElementsAre(0, 2));
      days.Close();
    });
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
  // The empty date in row 0 must not keep the later rows from being converted, and 05.03.2024 is
  // read with the day first.
  draft.PublisAsNavigatorReport(
      {}, Json(R"({"columns":[{"name":"T","type":"DateTime"}],)"
               R"("data":[{"T":""},{"T":"05.03.2024"},{"T":"x"},{"T":"06.03.2024"}]})"));

  EXPECT_THAT(messages, Showed(kCommon, 9632));
  // The number is the one that the service gave in its answer, now stored with the draft.
  EXPECT_EQ(Reread(draft).WebNavigatorRaportId, 42);
  const auto report = TWebNavigatorReportObject::FromJson(service.received["POST /api/WebReports"].body);
  EXPECT_EQ(report.Name, "İcmal");
  EXPECT_EQ(report.FolderId, 7);
  // Records 0 and 2 of the grid are sent as days 1 and 3, so Monday counts as 1.
  EXPECT_THAT(report.ScheduledTasks.at(0).SelectedDays, ElementsAre(1, 3));
  // The entry "-5;1" is sent as group -5, without the part after the semicolon.
  EXPECT_THAT(report.Authorities, ElementsAre(TAuthority{-5, TAuthorityType::Group}));
  // AdditionalInfo is JSON within a JSON string and has to be parsed a second time.
  EXPECT_EQ(Json(report.AdditionalInfo.toUtf8()).value("DesignNo"), draft.RapForDataSirano);
  EXPECT_EQ(service.received["POST /api/WebReports/42/Data"].body.value("data")[1]["T"],
            "2024-03-05 00:00:00");
  // A value that reads as no date is sent as it stands, and the dates after it are still converted.
  EXPECT_EQ(service.received["POST /api/WebReports/42/Data"].body.value("data")[2]["T"], "x");
  EXPECT_EQ(service.received["POST /api/WebReports/42/Data"].body.value("data")[3]["T"],
            "2024-03-06 00:00:00");
}

TEST_F(Navigator, ForgetsAWebReportOnlyWhenItIsGone) {
  auto draft = Save("İcmal", Published);
  // The 502 answers do not tell whether the report still exists, so each call warns and the draft
  // keeps its link.
  EXPECT_THROW(draft.UpdateNavigatorReport({}), EKavrelWarning);
  EXPECT_THROW(draft.CheckNavigatorReport(), EKavrelWarning);
  EXPECT_THROW(draft.DeleteNavigatorReport(true), EKavrelWarning);
  EXPECT_TRUE(Reread(draft).WebNavigatorReport());

  // Status 404 says that the report is gone, and then the check clears the link in the stored
  // draft too.
  service.Refuse("GET /api/WebReports/42", 404);
  draft.CheckNavigatorReport();
  EXPECT_FALSE(Reread(draft).WebNavigatorReport());
}

TEST_F(Navigator, ChecksTheRightBeforeDeletingTheWebReport) {
  Save("İcmal", Published);
  service.Succeed("DELETE /api/WebReports/42");
  // ALI comes first, because the administrator's turn removes the draft. ALI sees it but may not
  // delete it, so no request may reach the service.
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

TEST_F(Navigator, AsksTheServiceWithoutALoginWhereNoneIsNeeded) {
  QTextBrowser browser;
  QUrl opened;
  // A URL handler is called by method name, and a signal can be called that way too. The browser's
  // own signal thus serves as the receiver without a new QObject class.
  QDesktopServices::setUrlHandler("http", &browser, "anchorClicked");
  QObject::connect(&browser, &QTextBrowser::anchorClicked, [&](const QUrl& url) { opened = url; });
  // The filters are part of the request's key and must match the client's text byte for byte, or
  // the answer is 502.
  const QByteArray filters =
      QJsonDocument(QJsonArray{Json(R"({"Field":"createdBy","Operand":"Equal","Value":"ADMIN"})"),
                               Json(R"({"Field":"name","Operand":"Equal","Value":"İcmal"})")})
          .toJson(QJsonDocument::Compact);
  service.Succeed("GET /api/WebFolders/7/Reports?sort=-id&filters=" + filters.toPercentEncoding(),
                  R"({"reports":{"items":[{"id":43},{"id":40}]}})");
  service.Succeed("GET /api/Health");
  service.Refuse("POST /api/WebReports", 400);
  {
    auto client = TWebNavigatorClient::GetNewClient();
    EXPECT_TRUE(client.isServiceOk());
    EXPECT_TRUE(client.LogOut());
    // The reports are sorted by falling id, so the first one, 43, is the newest.
    EXPECT_EQ(client.GetLastCreatedReportId(7, "ADMIN", "İcmal"), 43);
    EXPECT_EQ(client.GetLastCreatedReportId(8, "ADMIN", "İcmal"), 0);
    int id = 5;
    EXPECT_FALSE(client.CreateWebReport({}, id));
    // A failed creation sets the number to 0, so the caller's old 5 cannot be mistaken for the new
    // report.
    EXPECT_EQ(id, 0);
    client.OpenWebReport(42);
  }
  // Links opened by later tests must not reach this browser.
  QDesktopServices::unsetUrlHandler("http");
  EXPECT_EQ(opened, QUrl(service.Url() + "reports/view/42"));
  // Neither LogOut nor the end of the client sends a logout when there was no login.
  EXPECT_FALSE(service.received.contains("POST /api/Auth/Token/Revoke"));
}

TEST_F(Navigator, SchedulesByEachFrequency) {
  service.Succeed(FolderPage(1), R"({"items":[{"id":7,"parentId":-1,"name":"Stok"}]})");
  service.Refuse("POST /api/WebFolders", 400);
  // Each case holds what is entered for a frequency and what the task must then contain. A daily
  // schedule on Friday to Sunday gives the days 5, 6 and 7 and leaves the interval at 0; a
  // repeating one gives 15 hours and no days.
  struct Case {
    const char* frequency;
    std::vector<ScreenDriver::Entry> entries;
    QList<int> days;
    int interval;
    TRecurringIntervalType unit;
  };
  const Case cases[] = {
      {"Günlük", {{"cbDays", "Cuma, Cumartesi, Pazar"}}, {5, 6, 7}, 0, TRecurringIntervalType::Minutely},
      {"Tekrarlı",
       {{"edRepeatInterval", 15}, {"cbRepatType", "Saat"}},
       {},
       15,
       TRecurringIntervalType::Hourly},
  };
  auto client = TWebNavigatorClient::GetNewClient();
  ASSERT_TRUE(client.Login());
  for (const Case& test : cases) {
    ExpectDialog([&](ScreenDriver& form) {
      EXPECT_EQ(form.Text("neTaslakAciklama"), "Taslak");
      EXPECT_EQ(form.Text("neWebKlasorAdi"), "ERP Raporları");
      EXPECT_TRUE(form.Fill("cbfrequencyType", test.frequency));
      EXPECT_TRUE(form.Fill(test.entries));
      form.Click("btnOk");
    });
    TWebNavigatorReportObject report;
    ASSERT_TRUE(AskNavigatorSchedule(client, report, "Taslak"));
    const TWebNavigatorScheduledTask& task = report.ScheduledTasks.at(0);
    EXPECT_EQ(task.SelectedDays, test.days) << test.frequency;
    EXPECT_EQ(task.RecurringInterval, test.interval);
    EXPECT_EQ(task.RecurringIntervalType, test.unit);
    // The proposed folder name was left as it stood and no folder was chosen, so the number is -1.
    EXPECT_EQ(report.FolderId, -1);
    EXPECT_GT(task.StartTime, Now());
  }

  // The three scripts belong to nested dialogs: the form, the folder tree and the prompt for a new
  // name. The refused folder leaves the tree open, so its cancel button still has to be clicked.
  ExpectDialog([](ScreenDriver& form) {
    form.Click("RehberBtn1");
    form.Click("btnIptal");
  });
  ExpectDialog([](ScreenDriver& folders) {
    // With nothing selected the new folder goes to the top level, which is sent as parent -1.
    folders.Get<QTreeWidget>("dxDBTreeView1").clearSelection();
    folders.Click("NewBtn");
    folders.Click("CancelBtn");
  });
  ExpectDialog([](ScreenDriver& name) {
    name.Type("Yeni");
    name.Press(Qt::Key_Return);
  });
  TWebNavigatorReportObject report;
  EXPECT_FALSE(AskNavigatorSchedule(client, report, "Taslak"));
  EXPECT_EQ(service.received["POST /api/WebFolders"].body, Json(R"({"parentId":-1,"name":"Yeni"})"));
  EXPECT_THAT(messages, ShowedText("M\n\n1: a"));
}
