/*
 * Deletes features and their values on the feature screen and checks that the marketplace and the
 * company's own tables stay in step. The fixture links the feature RENK and its value KIRMIZI to
 * marketplace ids but leaves MAVI unlinked. A linked value is removed at the marketplace first and
 * at home only if that succeeds, while a value in use at home causes no request.
 */
#include "core/support/name_scrambler.h"
#include "tests/services/marketplace/marketplace_fixture.h"
#include "tests/support/screen_driver.h"
#include "tests/support/stock_cards.h"
#include "tests/support/variants.h"

namespace {

constexpr int kFeatures = 339;
constexpr int kMarketplace = 22;
// The path carries the id of the feature, 77; the id of the value, 901, goes in the request body.
const QByteArray kDeleteValue = "DELETE /api/v2/definitions/productVariant/77";

class FeatureDeletion : public MarketplaceTest {
 protected:
  FeatureDeletion() {
    TurnOnVariants(company);
    AddFeature(company, "RENK", {"KIRMIZI", "MAVI"});
    company.Insert("PAZARYERIOZELLIK", {{"OZELLIK_KODU", "RENK"}, {"PAZARYERIID", "77"}});
    company.Insert("PAZARYERIOZELLIKDEGER", {{"OZELLIK_KODU", "RENK"},
                                             {"DEGER_KODU", "KIRMIZI"},
                                             {"PAZARYERIID", "901"},
                                             {"OZELLIKPAZARYERIID", "77"}});
  }

  // Opening the detail tab and choosing the value makes the deletion apply to that value instead
  // of the whole feature. The Yes is queued beforehand because the question comes up during
  // Delete.
  void DeleteValue(const QString& value) {
    auto screen = Open(kFeatures);
    screen.Fill("dbOzKod", "RENK");
    screen.Click("tsDetay");
    screen.Fill("dbDegKod", value);
    messages.Yes();
    screen.Delete();
  }

  int Values(const QString& value) const {
    return company.Count("TBLESNOZTRA", "OZKOD = 'RENK' AND DEGERKOD = '" + value + "'");
  }
};

TEST_F(FeatureDeletion, AValueKnownToTheMarketplaceIsDeletedThereAfterSigningIn) {
  marketplace.Answer(kDeleteValue, {200, R"({"success":true})"});
  DeleteValue("KIRMIZI");

  // One request signs in and the other deletes.
  ASSERT_EQ(marketplace.received.size(), 2u);
  const QByteArray& form = Received("POST /api/v2/oauth/token").body;
  EXPECT_EQ(FormField(form, "client_id"), kClientId);
  EXPECT_EQ(FormField(form, "client_secret"), kClientSecret);
  EXPECT_EQ(FormField(form, "grant_type"), "password");
  EXPECT_EQ(FormField(form, "username"), "magaza");
  EXPECT_EQ(FormField(form, "password"), ScrambleText("parola"));
  EXPECT_EQ(Received(kDeleteValue).body, R"({"values":[{"id":"901"}]})");
  EXPECT_EQ(Received(kDeleteValue).headers.value("authorization"), "Bearer tk-123");
  EXPECT_EQ(Values("KIRMIZI"), 0);
  EXPECT_TRUE(messages.Notices().isEmpty()) << messages.Notices().join(" / ").toStdString();
}

TEST_F(FeatureDeletion, ARefusalAtTheMarketplaceKeepsTheValueAtHome) {
  struct Case {
    const char* name;
    struct HttpServer::Answer login;
    struct HttpServer::Answer deletion;
    int message;
    // A failed sign-in ends the attempt after 1 request; only the third case gets as far as the
    // deletion and makes 2.
    size_t requests;
  };
  const Case cases[] = {
      {"credentials refused", {400, R"({"error":"invalid_grant"})"}, {200, "{}"}, 1988, 1},
      {"sign-in failed", {500, R"({"error":"server_error"})"}, {200, "{}"}, 1989, 1},
      {"deletion failed", {200, R"({"access_token":"t"})"}, {500, R"({"message":"kilitli"})"}, 2106, 2},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // Requests and messages are cleared for each case, so neither the count nor the message can
    // come from the one before. The value itself survives each refusal and can be tried again.
    marketplace.received.clear();
    marketplace.Answer("POST /api/v2/oauth/token", test.login);
    marketplace.Answer(kDeleteValue, test.deletion);
    messages.Clear();
    DeleteValue("KIRMIZI");

    EXPECT_THAT(messages, Showed(kMarketplace, test.message));
    EXPECT_EQ(marketplace.received.size(), test.requests);
    EXPECT_EQ(Values("KIRMIZI"), 1);
  }
  // The messages left are those of the last case, whose reply text must reach the user.
  EXPECT_THAT(messages, ShowedText("kilitli"));
}

TEST_F(FeatureDeletion, AValueThatCannotBeDeletedHereIsNotDeletedThere) {
  AddStock(company, "A", {{"YAPILANDIR", "E"}});
  // The variant A1 uses KIRMIZI, which blocks its deletion at home.
  AddVariantCode(company, "A1", "A", {{"RENK", "KIRMIZI"}});
  marketplace.Answer(kDeleteValue, {200, "{}"});
  messages.AllowErrors();
  DeleteValue("KIRMIZI");

  EXPECT_THAT(messages, ShowedText("silinemez"));
  // Not even a sign-in goes out, so the check at home comes before any contact.
  EXPECT_TRUE(marketplace.received.empty());
  EXPECT_EQ(Values("KIRMIZI"), 1);
}

TEST_F(FeatureDeletion, OnlyWhatWasSentThereIsDeletedAtTheMarketplace) {
  DeleteValue("MAVI");
  EXPECT_TRUE(marketplace.received.empty());
  EXPECT_EQ(Values("MAVI"), 0);

  marketplace.Answer("DELETE /api/v2/definitions/customfields/77", {200, "{}"});
  // The detail tab stays closed this time, so Delete removes the feature itself, through the
  // customfields address.
  auto screen = Open(kFeatures);
  screen.Fill("dbOzKod", "RENK");
  messages.Yes();
  screen.Delete();
  EXPECT_EQ(Received("DELETE /api/v2/definitions/customfields/77").headers.value("authorization"),
            "Bearer tk-123");
  EXPECT_EQ(company.Count("TBLESNOZMAS"), 0);
}

}  // namespace
