#include "dashboards/designed/rest_data_client.h"
#include "platform/data/memory_dataset.h"
#include "tests/support/company_test.h"
#include "tests/support/http_server.h"

namespace {

using testing::HasSubstr;

struct AuthorizationCase {
  const char* name;
  TAuthorizationMethod method;
  QStringList parameters;
  QByteArray line;    // what the stand-in is asked
  QByteArray header;  // the header that carries it
  const char* value;  // and its value, or the start of it
};

class RestAuthorization : public CompanyTest, public testing::WithParamInterface<AuthorizationCase> {};

}  // namespace

TEST_P(RestAuthorization, GoesWithTheRequest) {
  const AuthorizationCase& sent = GetParam();
  HttpServer server;
  server.Answer(sent.line, {200, R"([{"A":1}])"});
  TQRClient client;
  client.BaseUrl = server.Url("/rows");
  QString* params[] = {&client.StrParam1, &client.StrParam2, &client.StrParam3, &client.StrParam4,
                       &client.StrParam5};
  for (int i = 0; i < sent.parameters.size(); ++i) *params[i] = sent.parameters[i];
  client.SetAuthorizationMethod(sent.method);
  client.AddToHeader("X-One", "1");
  client.AddToHeader("X-Two", "2");
  client.SendRequest();

  ASSERT_EQ(server.received.size(), 1u);
  const HttpServer::Request& request = server.received[0];
  EXPECT_EQ(request.line, sent.line);
  EXPECT_THAT(request.headers.value(sent.header).toStdString(), testing::StartsWith(sent.value));
  EXPECT_EQ(request.headers.value("x-two"), "2");
  EXPECT_EQ(client.ClientDataset().RecordCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    RestDataClient, RestAuthorization,
    testing::Values(
        AuthorizationCase{
            "ApiKeyInAHeader", amApiKey, {"X-Api-Key", "k1", "3"}, "GET /rows", "x-api-key", "k1"},
        AuthorizationCase{"ApiKeyInTheQuery", amApiKey, {"key", "k1", "1"}, "GET /rows?key=k1", "x-one", "1"},
        AuthorizationCase{"Bearer", amBearer, {"t0k"}, "GET /rows", "authorization", "Bearer t0k"},
        AuthorizationCase{
            "Basic", amBasic, {"ali", "şifre"}, "GET /rows", "authorization", "Basic YWxpOsWfaWZyZQ=="},
        AuthorizationCase{
            "OAuth2Header", amOA2, {"t0k", "Bearer "}, "GET /rows", "authorization", "Bearer t0k"},
        AuthorizationCase{"OAuth1PlainText",
                          amOA1,
                          {"0", "ck", "c&s", "tk", "ts"},
                          "GET /rows",
                          "authorization",
                          "OAuth oauth_consumer_key=\"ck\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RestDataClient, SignsWithHmacSha1AsOAuth1Says) {
  const OAuth1Credentials credentials{.consumer_key = "xvz1evFS4wEEPTGEFPHBog",
                                      .consumer_secret = "kAcSOqF21Fu85e7zjz7ZN2U4ZRhfV3WpwPAoE3Z7kBw",
                                      .token = "370773112-GmHxMAgYyLbNEtIKZeRNFsMKPR9EyMZeS9weJAEb",
                                      .token_secret = "LswwdoUaIvS8ltyTt5jkRh4J50vUPVVHtR2YPi5kE"};
  const QByteArray header = OAuth1Authorization(
      "POST", QUrl("https://api.twitter.com/1.1/statuses/update.json?include_entities=true"),
      "status=Hello%20Ladies%20%2b%20Gentlemen%2c%20a%20signed%20OAuth%20request%21", credentials,
      "kYjzVBB8Y0ZFabxSWbWovY3uYSQ2pTgmZeNu2VS4cg", "1318622958");
  EXPECT_THAT(header.toStdString(), HasSubstr("oauth_signature=\"hCtSmYh%2BiHYCEqBWrE7C7hYmtUk%3D\""));
  EXPECT_THAT(header.toStdString(), HasSubstr("oauth_signature_method=\"HMAC-SHA1\""));

  const QByteArray plain =
      OAuth1Authorization("GET", QUrl("http://h/x"), {},
                          {.plain_text = true, .consumer_secret = "c&s", .token_secret = "t"}, "n", "1");
  EXPECT_THAT(plain.toStdString(), HasSubstr("oauth_signature=\"c%2526s%26t\""));
}

TEST(RestDataClient, TurnsTheRowsBelowTheRootIntoFields) {
  TMemDataSet rows;
  JsonToDataSet(R"({"result":{"items":[{"Z":"x","N":1,"B":true},{"N":2.5,"C":{"d":1}},{"Z":null,"N":"?"}]}})",
                "result.items", rows);
  ASSERT_EQ(rows.FieldCount(), 4);
  EXPECT_EQ(rows.Field(0).FieldName(), "Z");
  EXPECT_EQ(rows.Field(1).DataType(), ftWideString);  // a number and a text
  EXPECT_EQ(rows.Field(2).DataType(), ftBoolean);
  EXPECT_EQ(rows.RecordCount(), 3);
  rows.Next();
  EXPECT_EQ(rows["C"].AsString(), R"({"d":1})");
  EXPECT_TRUE(rows["Z"].IsNull());

  JsonToDataSet(R"({"data":[1]})", "nothing", rows);
  EXPECT_EQ(rows.RecordCount(), 0);
  JsonToDataSet(R"({"data":{"A":1}})", "data", rows);
  EXPECT_EQ(rows.RecordCount(), 1);
}

TEST(RestDataClient, AnApiKeyOfAKindThatIsNoNumberIsRefused) {
  TQRClient client;
  client.StrParam1 = "k";
  client.StrParam3 = "header";
  EXPECT_THROW(client.SetAuthorizationMethod(amApiKey), EConvertError);
}
