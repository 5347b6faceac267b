/*
 * Calls TTivoraService against a local marketplace server and checks the exact requests it sends,
 * the JSON it returns and the log it writes. Most tests reach the client through Service(), which
 * signs in on first use and then forgets that request, so that only the operation under test is
 * left in marketplace.received. Settings such as the log parameter are therefore changed before
 * the first call. The address tests build services of their own, because they vary the parameters
 * that decide the base address.
 */
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QStandardPaths>

#include "core/session/session.h"
#include "platform/base/format_settings.h"
#include "platform/system/paths.h"
#include "services/marketplace/marketplace_client.h"
#include "tests/services/marketplace/marketplace_fixture.h"

namespace {

class MarketplaceClient : public MarketplaceTest {
 protected:
  // Signed in, as every operation but the sign-in itself expects.
  TTivoraService& Service() {
    // Built on first use, so a test can still change parameters before the client exists. The
    // first call empties marketplace.received; later calls leave it alone, and a test that sends
    // the same request twice must clear it itself.
    if (!service_) {
      service_ = std::make_unique<TTivoraService>();
      service_->Login("magaza", "parola");
      marketplace.received.clear();
    }
    return *service_;
  }

  static QString LogFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           "/Quro/KavrelLogs/TivoraLog";
  }

  std::unique_ptr<TTivoraService> service_;
};

TEST_F(MarketplaceClient, APriceIsReducedByItsDiscountOption) {
  struct Case {
    int option;
    double price;
    double discount;
    double market_price;
    double sent_price;
    bool has_percent;
  };
  // 10 percent off 200 sends 180 beside the market price of 200, along with the percentage. A
  // fixed price of 150 replaces both prices, and without an option the discount of 30 is ignored.
  const Case cases[] = {{doPercent, 200, 10, 200, 180, true},
                        {doFixedPrice, 200, 150, 150, 150, false},
                        {doNone, 200, 30, 200, 200, false}};
  marketplace.Answer("POST /api/v2/products", {200, R"({"id":"5"})"});
  for (const Case& test : cases) {
    SCOPED_TRACE(test.option);
    marketplace.received.clear();
    Service().PostProduct({.ItemName = "Kazak",
                           .Price = test.price,
                           .DiscountOption = test.option,
                           .DiscountValue = test.discount});
    EXPECT_TRUE(Service().IsSuccessful());
    const QJsonObject sent = Body("POST /api/v2/products");
    EXPECT_EQ(sent["market_price"].toDouble(), test.market_price);
    EXPECT_EQ(sent["price"].toDouble(), test.sent_price);
    EXPECT_EQ(sent.contains("discount_percent"), test.has_percent);
    EXPECT_EQ(sent["discount_option"].toInt(), test.option);
    EXPECT_EQ(sent["is_variant"], false);
    EXPECT_EQ(sent["pdflink"], "");
    EXPECT_EQ(Received("POST /api/v2/products").headers.value("authorization"), "Bearer tk-123");
  }
  if (cases[0].has_percent) EXPECT_EQ(Body("POST /api/v2/products")["name"], "Kazak");
}

TEST_F(MarketplaceClient, ReadsOrdersByPageAndMarksOneTransferredWithItsInvoice) {
  marketplace.Answer("POST /api/v2/orderFiltered?page=3", {200, R"({"data":[]})"});
  Service().GetOrders(3);
  // The filter is always sent: orders not yet transferred, without cancelled or returned ones. The
  // page goes in the address, not in the body.
  EXPECT_EQ(Received("POST /api/v2/orderFiltered?page=3").body,
            R"({"filters":[{"field":"is_transferred","operator":1,"value":0},)"
            R"({"field":"status","operator":14,"value":"cancelled,return"}]})");

  marketplace.Answer("PUT /api/v2/orders/A-17", {200, "{}"});
  // InvoiceNo is still empty, so the order is only marked as transferred; the GibInvoiceNo and
  // date already set are not sent.
  TOrder order{.TivoraID = "A-17",
               .GibInvoiceNo = "KVR2026000000001",
               .InvoiceDate = EncodeDate(2026, 12, 29) + EncodeTime(14, 5)};
  Service().PutOrder(order);
  EXPECT_EQ(Received("PUT /api/v2/orders/A-17").body, R"({"is_transferred":1})");

  // Both updates have the same request line, so the first is dropped to let Body find the second.
  marketplace.received.clear();
  order.InvoiceNo = "SF2026000001";
  order.CustomerCode = "120-001";
  Service().PutOrder(order);
  const QJsonObject sent = Body("PUT /api/v2/orders/A-17");
  EXPECT_EQ(sent["invoice_integration"], "Kavrel");
  // InvoiceNo and CustomerCode are joined without a separator: SF2026000001 and 120-001.
  EXPECT_EQ(sent["invoice_integration_id"], "SF2026000001120-001");
  EXPECT_EQ(sent["invoice_number"], "KVR2026000000001");
  EXPECT_EQ(sent["invoice_date"], "2026-12-29 14:05:00");
  EXPECT_FALSE(sent.contains("pdf"));
  EXPECT_FALSE(sent.contains("pdflink"));
}

TEST_F(MarketplaceClient, SendsAVariantsCustomFieldValues) {
  marketplace.Answer("POST /api/v2/productVariant", {200, "{}"});
  marketplace.Answer("PUT /api/v2/productVariant/v9", {200, "{}"});
  TVariant variant{
      .ItemName = "Kazak", .ItemTivoraID = "5", .VariantCode = "KZK-K", .TivoraID = "v9", .SKU = "S1"};

  Service().PostVariant(variant);
  EXPECT_TRUE(Service().IsSuccessful());
  // Without options a new variant sends an empty array, but an update sends an array with one
  // empty object. The sku differs too: VariantCode on creation, SKU on update.
  EXPECT_EQ(Body("POST /api/v2/productVariant")["customfieldvalues"], QJsonArray());
  EXPECT_EQ(Body("POST /api/v2/productVariant")["sku"], "KZK-K");
  Service().PutVariant(variant);
  EXPECT_EQ(Body("PUT /api/v2/productVariant/v9")["customfieldvalues"], QJsonArray{QJsonObject()});

  marketplace.received.clear();
  // Each option becomes an object of its own, in the order given.
  variant.VariantOptions = {{.TivoraID = "A"}, {.TivoraID = "B"}};
  Service().PutVariant(variant);
  const QJsonObject sent = Body("PUT /api/v2/productVariant/v9");
  EXPECT_EQ(sent["customfieldvalues"],
            (QJsonArray{QJsonObject{{"customfieldvalueid", "A"}}, QJsonObject{{"customfieldvalueid", "B"}}}));
  EXPECT_EQ(sent["sku"], "S1");
  EXPECT_EQ(sent["name"], "Kazak");
}

TEST_F(MarketplaceClient, ACategorysParentAndAShipmentsPackagesGoAsTheMarketplaceReadsThem) {
  const TCategory category{.CategoryName = "Giyim", .PriceIncreaseRate = 12.5, .TivoraID = "c9"};
  // No answers are set up for these calls. The client does not throw on a failed reply, so the
  // bodies it sent can still be examined.
  Service().PostCategory(category);
  Service().PutCategory(category);
  // A category without a parent says so with an empty parent_id when created, while an update
  // leaves the key out.
  EXPECT_EQ(Body("POST /api/v2/definitions/categories")["parent_id"], "");
  EXPECT_FALSE(Body("PUT /api/v2/definitions/categories/c9").contains("parent_id"));
  EXPECT_EQ(Body("PUT /api/v2/definitions/categories/c9")["price_percent"], 12.5);

  Service().PostCargo({.DocNo = "IRS2026000007",
                       .CustomerName = "Ayşe Işık",
                       .PackageInfoList = {{.VolumetricWeight = 2.5, .Weight = 1.2, .BarcodeNumber = "869"}},
                       .CargoProvider = "yurtici",
                       .CargoKey = "K-7"});
  const QJsonObject cargo = Body("POST /api/v3/cargo/prepare");
  EXPECT_EQ(cargo["package_description"], "IRS2026000007 belgesi için kargo gönderimi.");
  EXPECT_EQ(cargo["receiver_name"], "Ayşe Işık");
  // The one CargoKey fills three fields of the request.
  for (const char* key : {"cargo_key", "invoice_key", "integration_code"})
    EXPECT_EQ(cargo[key], "K-7") << key;
  EXPECT_EQ(cargo["piece_details"][0]["volumetricweight"], 2.5);
  EXPECT_EQ(cargo["piece_details"][0]["barcodenumber"], "869");
}

TEST_F(MarketplaceClient, AnIdOrAQueryValueCannotChangeTheAddress) {
  // Slashes, question mark and equals sign are percent-encoded, so the whole id stays one path
  // segment; dots need no encoding. Query values are encoded as UTF-8 bytes, İ becoming %C4%B0,
  // with a space as %20 rather than a plus sign.
  Service().PutBrand({.BrandName = "Marka", .TivoraID = "7/../../users?x=1"});
  Service().GetCargoStatus("Yurt İçi", "TR 1&a=2");
  // Letters, digits and - . _ ~ are unreserved in URLs and must come through unchanged.
  Service().DeleteCategory("c-1_2.3~");
  ASSERT_EQ(marketplace.received.size(), 3u);
  EXPECT_EQ(marketplace.received[0].line, "PUT /api/v2/definitions/brands/7%2F..%2F..%2Fusers%3Fx%3D1");
  EXPECT_EQ(marketplace.received[1].line,
            "GET /api/v3/cargo/packageinfo?provider=Yurt%20%C4%B0%C3%A7i&trackingNumber=TR%201%26a%3D2");
  EXPECT_EQ(marketplace.received[2].line, "DELETE /api/v2/definitions/categories/c-1_2.3~");
}

TEST_F(MarketplaceClient, AFailureComesBackAsJsonAndNeverThrows) {
  marketplace.Answer("POST /api/v2/oauth/token", {400, R"({"error":"invalid_grant"})"});
  // Built directly, since Service() would sign in first with its own credentials.
  TTivoraService service;
  const QJsonObject refused = service.Login("magaza", "yanlış");
  EXPECT_FALSE(service.IsSuccessful());
  // The fields of the error reply are kept, and a status text with the HTTP code is added to them.
  EXPECT_EQ(refused["error"], "invalid_grant");
  EXPECT_TRUE(refused["status"].toString().contains("400"));

  // The request goes out although the sign-in was refused. A page is not JSON, so nothing but the
  // status comes back.
  const QJsonObject unanswered = service.GetBrands();  // the stand-in answers 502 with a page
  EXPECT_FALSE(service.IsSuccessful());
  EXPECT_EQ(unanswered.keys(), QStringList{"status"});
  EXPECT_EQ(Received("GET /api/v2/definitions/brands").body,
            R"({"filters":[{"field":"is_transferred","operator":1,"value":0}]})");
}

class MarketplaceAddress : public MarketplaceTest {
 protected:
  // The address ends in a slash here, which the client has to strip before it appends its paths:
  // urlBase reads /canli.
  MarketplaceAddress() : MarketplaceTest(false) {
    company.ProgramParameter("PAZARYERI", "URL", marketplace.Url("/canli/"));
  }
};

TEST_F(MarketplaceAddress, IsTheTestInstallationsOnlyWhenToldSo) {
  company.ProgramParameter("PAZARYERI", "TESTMUSTERINO", "K-100");
  // A new service is made for each check so that it sees the parameters and the customer number as
  // they are at that moment.
  EXPECT_EQ(TTivoraService().ToJson()["urlBase"], marketplace.Url("/canli"));
  EXPECT_FALSE(TTivoraService().IsTest());
  Session().CustomerId = "K-100";
  EXPECT_EQ(TTivoraService().ToJson()["urlBase"], marketplace.Url());
  // An empty parameter must not match an empty customer number, or an installation with neither
  // set would count as a test one.
  company.ProgramParameter("PAZARYERI", "TESTMUSTERINO", "");
  Session().CustomerId = "";
  EXPECT_FALSE(TTivoraService().IsTest());
  // This parameter makes it a test installation whatever the customer number is.
  company.ProgramParameter("PAZARYERI", "TIVORATEST", "E");
  EXPECT_TRUE(TTivoraService().IsTest());
}

TEST_F(MarketplaceClient, LogsTheKindsOfEntryThatTheParametersName) {
  company.Update("PAZARYERIPARAM", {{"LOGATILSIN", "REQUEST"}});
  // The parameters are read through a cached query, so the change above takes effect only after a
  // refresh.
  RefreshCachedQuery(PRM_PAZARYERI);
  SetFormatSettings(TFormatSettings::English());  // a "/" in the date makes no folder
  marketplace.Answer("POST /api/v2/products", {200, R"({"id":"5"})"});
  marketplace.Answer("GET /api/v2/products?page=1", {200, R"({"data":[]})"});
  Service().PostProduct({.ItemName = "Kazak"});
  Service().GetProducts(1);

  const QString file =
      LogFolder() + "/" + Session().Kavrel_User_Name + "-" + DateToStr(Today()).replace('/', '-') + ".txt";
  const QStringList lines = QString::fromUtf8(ReadFileBytes(file)).split('\n', Qt::SkipEmptyParts);
  // Two calls give two lines: replies are left out because only REQUEST is named, and the sign-in
  // made by Service() leaves no line either.
  ASSERT_EQ(lines.size(), 2);
  EXPECT_TRUE(lines[0].startsWith("İstek - ")) << lines[0].toStdString();
  EXPECT_TRUE(lines[0].contains(" PostProduct " + marketplace.Url("/api/v2/products") + " -- {"));
  EXPECT_TRUE(lines[1].contains(" GetProducts " + marketplace.Url("/api/v2/products?page=1")));
  // The access token must appear neither in the log nor in the JSON form of the service.
  for (const QString& line : lines) EXPECT_FALSE(line.contains("tk-123"));
  EXPECT_FALSE(QString::fromUtf8(QJsonDocument(Service().ToJson()).toJson()).contains("tk-123"));
  // No object restores the format at the end of the test, so it is put back by hand.
  SetFormatSettings(TFormatSettings::Turkish());
}

TEST_F(MarketplaceClient, AnEmptyReplyIsLoggedAsAnEmptyText) {
  company.Update("PAZARYERIPARAM", {{"LOGATILSIN", "RESPONSE"}});
  RefreshCachedQuery(PRM_PAZARYERI);
  SetFormatSettings(TFormatSettings::English());
  const QString file =
      LogFolder() + "/" + Session().Kavrel_User_Name + "-" + DateToStr(Today()).replace('/', '-') + ".txt";
  QFile::remove(file);  // another test of the same day may have written to it
  marketplace.Answer("GET /api/v3/cargo/providers", {200, ""});
  marketplace.Answer("GET /api/v3/cargo/packageinfo?provider=X&trackingNumber=1", {200, R"({"a":1})"});
  // A 200 with no body counts as success and gives an empty JSON object.
  EXPECT_TRUE(Service().GetCargoFirms().isEmpty());
  EXPECT_TRUE(Service().IsSuccessful());
  Service().GetCargoStatus("X", "1");

  const QStringList lines = QString::fromUtf8(ReadFileBytes(file)).split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 2);
  EXPECT_TRUE(lines[0].startsWith("Cevap - ")) << lines[0].toStdString();
  // Reply lines carry the method name with Response added. With an empty body the line ends right
  // after the separator, and the next entry still starts on a line of its own.
  EXPECT_TRUE(
      lines[0].endsWith(" GetCargoFirmsResponse " + marketplace.Url("/api/v3/cargo/providers") + " -- "))
      << lines[0].toStdString();
  EXPECT_TRUE(lines[1].endsWith(R"( -- {"a":1})")) << lines[1].toStdString();
  SetFormatSettings(TFormatSettings::Turkish());
}

}  // namespace
