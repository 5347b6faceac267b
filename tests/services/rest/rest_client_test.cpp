#include <QElapsedTimer>
#include <QJsonDocument>

#include "services/rest/rest_client.h"
#include "tests/support/company_test.h"
#include "tests/support/http_server.h"

namespace {

class RestClient : public CompanyTest {
 protected:
  // An index that was never received raises, while a header that was not sent gives an empty
  // value.
  QByteArray HeaderOf(size_t request, const QByteArray& name) const {
    return server.received.at(request).headers.value(name);
  }

  HttpServer server;
  LRestClient client;
};

}  // namespace

TEST_F(RestClient, KeepsTheLastHeaderLinesUntilARequestBringsOthers) {
  server.Answer("GET /a", {200, R"({"n":1})"});
  server.Answer("POST /b", {200, R"({"n":2})"});

  EXPECT_EQ(client.GET2JSON(server.Url("/a"), "Trustedkey: t1"), QJsonObject({{"n", 1}}));
  // The empty header text does not clear anything: this request still carries t1 from the call
  // before.
  EXPECT_EQ(client.POST2JSON(server.Url("/b"), R"({"x":"İş"})", ""), QJsonObject({{"n", 2}}));
  const QStringList two{"X-One: 1", "X-Two: 2"};
  // New lines replace the whole set instead of adding to it, so Trustedkey is gone from this
  // request.
  client.GET2JSONStrHeader(server.Url("/a"), &two);
  // A null list keeps the lines as well. The cast is there to choose the overload that takes a
  // list.
  client.GET2JSON(server.Url("/a"), static_cast<const QStringList*>(nullptr));

  ASSERT_EQ(server.received.size(), 4u);
  EXPECT_EQ(HeaderOf(1, "trustedkey"), "t1");
  EXPECT_EQ(QString::fromUtf8(server.received[1].body), R"({"x":"İş"})");
  EXPECT_EQ(HeaderOf(1, "accept"), "application/json, application/octet-stream");
  EXPECT_EQ(HeaderOf(2, "trustedkey"), "");
  EXPECT_EQ(HeaderOf(2, "x-two"), "2");
  EXPECT_EQ(HeaderOf(3, "x-one"), "1");
}

TEST_F(RestClient, AnEmptyOrForeignReplyGivesNothing) {
  server.Answer("GET /empty", {200, ""});
  server.Answer("DELETE /empty", {200, ""});
  server.Answer("POST /html", {200, "<html/>", "text/html"});
  // Valid JSON, but an array: the calls that return an object give nothing for it, while
  // PerformGETMethod hands over the raw text.
  server.Answer("GET /body", {200, "[1,2]"});

  EXPECT_FALSE(client.GET2JSON(server.Url("/empty"), ""));
  EXPECT_FALSE(client.DELETE2JSON(server.Url("/empty"), "", ""));
  EXPECT_FALSE(client.POST2JSON(server.Url("/html"), "{}", ""));
  // The third argument is sent as the body of the GET.
  EXPECT_FALSE(client.GET2JSON(server.Url("/body"), "", "question"));
  EXPECT_EQ(server.received.back().body, "question");
  QString text;
  EXPECT_TRUE(client.PerformGETMethod(server.Url("/body"), text));
  EXPECT_EQ(text, "[1,2]");
}

TEST_F(RestClient, DescribesAnErrorReplyInJsonOnly) {
  server.Answer("POST /token", {400, R"({"error":"invalid_grant"})"});
  // The content type has to be recognised in spite of its capitals and the charset after it.
  server.Answer("POST /token-utf8", {400, R"({"error":"invalid_grant"})", "Application/JSON; charset=utf-8"});
  server.Answer("POST /page", {400, "<html/>", "text/html"});

  // The try block is the loop's body, so each path has its own handler and a missing exception is
  // noticed.
  for (const char* path : {"/token", "/token-utf8"}) try {
      client.POST2JSON(server.Url(path), "{}", "");
      FAIL() << "an error status must raise";
    } catch (const ERestError& error) {
      SCOPED_TRACE(path);
      QString body;
      EXPECT_TRUE(client.IsRestException(error, body));
      EXPECT_EQ(body, R"({"error":"invalid_grant"})");
      const QJsonObject detail = client.ExceptionDetail(error);
      EXPECT_EQ(detail["ResponseCode"].toInt(), 400);
      EXPECT_EQ(detail["ResponseMessage"].toString(), error.Message());
      EXPECT_EQ(detail["ResponseData"].toObject(), QJsonObject({{"error", "invalid_grant"}}));
    }
  try {
    client.POST2JSON(server.Url("/page"), "{}", "");
    FAIL() << "an error status must raise";
  } catch (const ERestError& error) {
    QString body;
    // The status is an error all the same, but a page that is not JSON is not offered as detail.
    EXPECT_FALSE(client.IsRestException(error, body));
    EXPECT_FALSE(client.ExceptionDetail(error).contains("ResponseData"));
  }
}

TEST_F(RestClient, AServerThatIsSlowOrDownFailsInBoundedTime) {
  server.Delay(5'000);
  // The reply takes 5 seconds and the client waits 300 ms; the bound of 3 seconds lies between the
  // two, with room for a busy machine.
  client.SetTimeoutMs(300);
  QElapsedTimer clock;
  clock.start();
  EXPECT_THROW(client.GET2JSON(server.Url("/slow"), ""), ERestError);
  EXPECT_LT(clock.elapsed(), 3'000);

  // A refused connection raises the same type as a timeout, so callers need one handler for both.
  EXPECT_THROW(client.GET2JSON("http://127.0.0.1:1/down", ""), ERestError);
}

TEST_F(RestClient, FollowsARedirection) {
  // The last value is the address redirected to, given as a bare path.
  server.Answer("GET /a", {302, "", "", "/b"});
  server.Answer("GET /b", {200, R"({"moved":1})"});
  EXPECT_EQ(client.GET2JSON(server.Url("/a"), ""), QJsonObject({{"moved", 1}}));
}
