/*
 * Tests the map that the regional sales report draws through a SOAP service, with a local HTTP
 * server giving canned answers and recording what it receives. The fixture stores addresses,
 * movements and the service's parameters; Press then runs the report screen and hands back the map
 * form, or null when none opened. The tests compare the recorded requests with the data, and the
 * form's caption, page and messages with the answers. Two of them skip the screen and call the
 * address query or the service client directly.
 */
#include <gmock/gmock.h>

#include <QFile>

#include "stock/maps/digital_map.h"
#include "stock/maps/regional_report.h"
#include "tests/support/company_test.h"
#include "tests/support/http_server.h"
#include "tests/support/movements.h"
#include "tests/support/screen_driver.h"
#include "tests/support/stock_cards.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr int kRegionalReport = 342;

// Wraps the content in the envelope and the Response element that a SOAP 1.1 client expects. The
// namespace has to equal the SERVISNAMESPACE parameter set by the fixture. The return type needs
// the word struct because HttpServer also has a member function called Answer, which hides the
// type's plain name.
struct HttpServer::Answer Soap(const QByteArray& operation, const QByteArray& content) {
  return {200,
          "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
          "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><" +
              operation + "Response xmlns=\"http://geo.test/\">" + content + "</" + operation +
              "Response></soap:Body></soap:Envelope>",
          "text/xml; charset=utf-8"};
}

// SOAP 1.1 sends a fault with HTTP status 500, so the client must read the body of a failed reply
// to find the text for the user.
struct HttpServer::Answer Fault(const QByteArray& text) {
  return {500,
          "<?xml version=\"1.0\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
          "<soap:Body><soap:Fault><faultcode>soap:Server</faultcode><faultstring>" +
              text + "</faultstring></soap:Fault></soap:Body></soap:Envelope>",
          "text/xml; charset=utf-8"};
}

// Two accounts with addresses on the platform, one of them sold to twice; the service stands in on loopback.
class DigitalMap : public CompanyTest {
 protected:
  DigitalMap() {
    AddWarehouse(company, 1);
    AddStock(company, "A");
    // YOLID and KAPIID place an account on the map and travel in the request next to its code, as
    // 7001 and 12 do for IZ1.
    company.Account("IZ1", {{"CARI_IL", "İzmir"}, {"ULKE_KODU", "TR"}})
        .Account("AN1", {{"CARI_IL", "Ankara"}, {"ULKE_KODU", "TR"}})
        .Insert("ADRESMAS", {{"KOD", "IZ1"}, {"KODTIPI", "1"}, {"YOLID", 7001}, {"KAPIID", 12}})
        .Insert("ADRESMAS", {{"KOD", "AN1"}, {"KODTIPI", "1"}, {"YOLID", 6001}, {"KAPIID", 3}});
    AddReceipt(company, "A", 1, 50, {{"STHAR_ACIKLAMA", "AN1"}, {"STHAR_NF", 4}});
    // The account code in STHAR_ACIKLAMA ties a movement to its address. IZ1 gets 3.4 + 2.0 = 5.4,
    // a fraction chosen so that the rounding in the request shows.
    for (const auto& [account, quantity] : {std::pair{"IZ1", 3.4}, {"IZ1", 2.0}, {"AN1", 1.0}})
      AddIssue(company, "A", 1, quantity,
               {{"STHAR_ACIKLAMA", account}, {"STHAR_HTUR", "J"}, {"STHAR_NF", 10}});
    // The port is known only once the server runs, so the address is stored here at run time. The
    // server is a member and therefore already exists when this body starts.
    company.ProgramParameter("GEO", "SERVISADRESI", server.Url("/geo"))
        .ProgramParameter("GEO", "SERVISNAMESPACE", "http://geo.test/")
        .ProgramParameter("GEO", "MUSTERIKODU", "M-01");
    QFile picture(":/maps/provinces.png");
    picture.open(QIODevice::ReadOnly);
    server.Answer("GET /map.png", {200, picture.readAll(), "image/png"});
    // The session S-1 handed out here must come back in the requests that follow.
    server.AnswerSoap("Connect", {Soap("Connect", "<ConnectResult>S-1</ConnectResult>")});
    server.AnswerSoap("Disconnect", {Soap("Disconnect", "")});
    // The answer holds only the address and size of the picture; the page fetches the picture
    // itself in a separate request.
    server.AnswerSoap("GetDigitalMap",
                      {Soap("GetDigitalMap", "<GetDigitalMapResult><url>" + server.Url("/map.png").toUtf8() +
                                                 "</url><width>400</width><height>300</height>"
                                                 "<resultDesc></resultDesc></GetDigitalMapResult>")});
  }

  // Returns the body of the nth request for an operation, counting from 0, or an empty array when
  // there were fewer. The count goes down only on a match, because the second condition is not
  // evaluated otherwise, so BodyOf("GetDigitalMap", 1) skips the Connect and Disconnect calls in
  // between.
  QByteArray BodyOf(const QByteArray& operation, int nth = 0) const {
    for (const HttpServer::Request& request : server.received)
      if (request.headers.value("soapaction").contains("/" + operation) && nth-- == 0) return request.body;
    return {};
  }

  // Ticks the map option, applies the test's entries and starts the report. A null result means
  // that no map opened, which the failure tests expect, so other tests must assert on it before
  // using the form.
  TfrmDigitalMap* Press(const std::vector<ScreenDriver::Entry>& entries) {
    auto screen = Open(kRegionalReport);
    EXPECT_TRUE(screen.Fill({{"cbKonumsal", true}}));
    EXPECT_TRUE(screen.Fill(entries));
    screen.Click("RaporBtn1");
    return screen.Form<TfrmBolgeSatRap>().DijitalHarita();
  }

  HttpServer server;
};

TEST_F(DigitalMap, DrawTheFigureOfEachAddressAndGoDeeperOnADoubleClick) {
  TfrmDigitalMap* map = Press({{"rgAnalizTipi", "Tek Değer Dağılımı"}, {"clbSaha", "Çıkış Miktar"}});
  ASSERT_NE(map, nullptr) << messages.Texts().join('\n').toStdString();
  // The session is opened for the request and closed straight after it, before the user does
  // anything with the map.
  EXPECT_THAT(server.SoapOperations(), ElementsAre("Connect", "GetDigitalMap", "Disconnect"));
  EXPECT_THAT(BodyOf("Connect").toStdString(), HasSubstr("<CustomerCode>M-01</CustomerCode>"));
  const std::string request = BodyOf("GetDigitalMap").toStdString();
  EXPECT_THAT(request, HasSubstr("<KavSessionId>S-1</KavSessionId>"));
  EXPECT_THAT(request, HasSubstr("<cols><string>AN1</string><string>6001</string><string>3</string>"
                                 "<string>1</string></cols>"));
  EXPECT_THAT(request, HasSubstr("<cols><string>IZ1</string><string>7001</string><string>12</string>"
                                 "<string>5</string></cols>"))
      << "5.4 rounds to a whole number";
  EXPECT_THAT(request, HasSubstr("<name>SELSAHA</name><value>Çıkış Miktar</value>"));
  EXPECT_EQ(map->Caption(),
            "Kavrel Konumsal Teknoloji - Özel Dağılım - Bölge Bazında [ Çıkış Miktar ] ( TÜRKİYE )");
  EXPECT_TRUE(map->BilgiGorunur());
  EXPECT_THAT(map->Sayfa().toStdString(), HasSubstr("src=\"" + server.Url("/map.png").toStdString() + "\""));
  EXPECT_THAT(map->Sayfa().toStdString(), HasSubstr("ondblclick"));
  for (const HaritaAdresVerisi& row : map->Satirlar()) EXPECT_EQ(row.Deger2, 0) << "one figure only";
  ScreenDriver screen(*map);
  // Three SOAP calls are already recorded, so the fourth request is the page fetching its picture;
  // without the wait the screenshot could be taken before it was even asked for.
  screen.WaitUntil([&] { return server.received.size() >= 4; }, 5000);
  screen.Screenshot("digital_map");

  // A double-click on the region map asks for its provinces at that point, and is not followed.
  EXPECT_TRUE(map->Gezinti("about:blank/CLICK?POINT_X=120&POINT_Y=45"));
  // Only an address with a click in it is taken over; the plain page must still be allowed to
  // load.
  EXPECT_FALSE(map->Gezinti("about:blank"));
  map->DetayAc("about:blank/CLICK?POINT_X=120&POINT_Y=45");
  const std::string deeper = BodyOf("GetDigitalMap", 1).toStdString();
  // The location type 1 asks for provinces, one level below the regions of the first map, and the
  // point from the address goes along as the clicked position.
  EXPECT_THAT(deeper, HasSubstr("<name>ANALIZKONUMTIPI</name><value>1</value>"));
  EXPECT_THAT(deeper, HasSubstr("<Ekr_Click_X>120</Ekr_Click_X><Ekr_Click_Y>45</Ekr_Click_Y>"));
}

// In English the caption names the kind of map and its level, and the hint reads in English.
TEST_F(DigitalMap, SpeaksEnglish) {
  // The language has to change before the screen opens, since the entries below choose options by
  // their English captions.
  company.SetLanguage(Language::kEnglish);
  TfrmDigitalMap* map = Press({{"rgAnalizTipi", "Distribution of One Figure"},
                               {"rgKonumTipi", "By Province"},
                               {"clbSaha", "Outgoing Quantity"}});
  ASSERT_NE(map, nullptr) << messages.Texts().join('\n').toStdString();
  EXPECT_TRUE(map->Caption().startsWith("Kavrel Location Technology - Custom Distribution - By Province ["))
      << map->Caption().toStdString();
  EXPECT_EQ(FindComponent<QLabel>(*map, "pnlInfo")->text(),
            "Double-click any area of the map to see it in detail.");
}

TEST_F(DigitalMap, ADistrictMapGoesNoDeeper) {
  // Districts are the deepest level, so the page carries no double-click handler and the hint is
  // hidden.
  TfrmDigitalMap* map = Press(
      {{"rgAnalizTipi", "Tek Değer Dağılımı"}, {"rgKonumTipi", "İlçe Bazında"}, {"clbSaha", "Giriş Miktar"}});
  ASSERT_NE(map, nullptr) << messages.Texts().join('\n').toStdString();
  EXPECT_FALSE(map->BilgiGorunur());
  EXPECT_THAT(map->Sayfa().toStdString(), testing::Not(HasSubstr("ondblclick")));
  // Calling the handler directly goes past the page, which shows that the form itself refuses too:
  // the count stays at the one request that drew the map.
  map->DetayAc("CLICK?POINT_X=1&POINT_Y=1");
  EXPECT_EQ(server.SoapOperations().count("GetDigitalMap"), 1);
}

TEST_F(DigitalMap, CompareTwoFigures) {
  // Asks for two figures without a screen or the service. AN1 comes first although IZ1 was stored
  // first. Its 50 is the quantity of the receipt and its 1 that of the issue, so neither the price
  // of 4 nor that of 10 enters.
  const std::vector<HaritaAdresVerisi> rows = HaritaAdresleri({}, {0, 7});
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].KOD, "AN1");
  EXPECT_EQ(rows[0].Deger1, 50) << "bought";
  EXPECT_EQ(rows[0].Deger2, 1) << "sold";
}

TEST_F(DigitalMap, AFaultOfTheServiceOpensNoMap) {
  // Takes the place of the fixture's good answer for this operation only; Connect and Disconnect
  // still succeed.
  server.AnswerSoap("GetDigitalMap", {Fault("Harita servisi kapalı")});
  messages.AllowErrors();
  EXPECT_EQ(Press({{"rgAnalizTipi", "Tek Değer Dağılımı"}, {"clbSaha", "Çıkış Miktar"}}), nullptr);
  EXPECT_THAT(messages, ShowedText("Harita servisi kapalı"));
  // The session is closed even though the map request failed.
  EXPECT_THAT(server.SoapOperations(), ElementsAre("Connect", "GetDigitalMap", "Disconnect"));
}

TEST_F(DigitalMap, WithoutAServiceTheMapSaysSo) {
  company.ProgramParameter("GEO", "SERVISADRESI", "");
  messages.AllowErrors();
  EXPECT_EQ(Press({{"rgAnalizTipi", "Tek Değer Dağılımı"}, {"clbSaha", "Çıkış Miktar"}}), nullptr);
  EXPECT_THAT(messages, Showed(kStock, 16685));
  // No request at all, not even Connect: the missing address is noticed before the service is
  // called.
  EXPECT_TRUE(server.received.empty());
}

}  // namespace

namespace {

TEST_F(DigitalMap, ReadTheProvincesOfTheServiceInTheirOrder) {
  // The ids run 35, then 6, so a client that sorted them would fail. The second entry has no
  // coordinates or extent, and the reader must accept that.
  server.AnswerSoap(
      "GetTRIller",
      {Soap("GetTRIller",
            "<GetTRIllerResult><geravix_platform_webservices_DataIl><id>35</id><name>İzmir</name>"
            "<latitude>38.4</latitude><longitude>27.1</longitude><extent><minLatitude>37.8"
            "</minLatitude></extent></geravix_platform_webservices_DataIl>"
            "<geravix_platform_webservices_DataIl><id>6</id><name>Ankara</name>"
            "</geravix_platform_webservices_DataIl></GetTRIllerResult>")});
  // The settings are read from the GEO parameters that the fixture stored. The session is passed
  // in by hand, so no Connect comes first.
  TKavGeoCodeSoap service(GeoServiceSettings::Read());
  const auto provinces = service.GetTRIller("S-1");
  ASSERT_EQ(provinces.size(), 2u);
  EXPECT_EQ(provinces[0].id, 35);
  EXPECT_EQ(provinces[0].name, "İzmir");
  EXPECT_EQ(provinces[0].extent.minLatitude, 37.8);
  EXPECT_EQ(provinces[1].name, "Ankara");
  // SOAP 1.1 carries the action in a header of its own, as namespace plus operation, and the
  // quotation marks are part of the value.
  EXPECT_EQ(server.received.back().headers.value("soapaction"), "\"http://geo.test/GetTRIller\"");
}

}  // namespace
