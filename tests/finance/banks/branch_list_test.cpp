/*
 * Calls bankaSubeOku against a local HTTP server and checks both the SOAP request it sends and the
 * answer it reads back. The fixture starts the server, but a test has to call UseService before
 * the function knows its address. A prepared answer is set for the path first, then the call is
 * made, and what arrived is read from server.received. The tests cover a list of branches, an
 * error carried in a normal answer, a missing address, and a fault or a wrong path, which end in
 * an Exception.
 */
#include "finance/banks/central/branch_list_service.h"
#include "platform/base/exception.h"
#include "tests/support/company_test.h"
#include "tests/support/http_server.h"

namespace {

constexpr char kPath[] = "/services/bankaSubeOku";

// Two branches of one bank, as the service lists the branches of a bank; the first one changed lately.
constexpr char kBranches[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<S:Envelope xmlns:S="http://schemas.xmlsoap.org/soap/envelope/">
  <S:Body>
    <ns2:bankaSubeOkuCevap xmlns:ns2="urn:branches">
      <bsbCvp>
        <sube sonIslemTuru="G" sonIslemZamani="2026-12-01T10:15:00">
          <bKd>0046</bKd><sKd>00113</sKd><sAd>Kadıköy</sAd><sIlKd>34</sIlKd><sIlAd>İstanbul</sIlAd>
          <tlf>0216 000 00 00</tlf>
        </sube>
        <sube><bKd>0046</bKd><sKd>00245</sKd><sAd>Ostim</sAd><sIlKd>06</sIlKd></sube>
      </bsbCvp>
    </ns2:bankaSubeOkuCevap>
  </S:Body>
</S:Envelope>)";

// Unlike the list above, this answer has no namespaces or prefixes, so both are read only if the
// elements are found by their plain names.
constexpr char kError[] = R"(<Envelope><Body><bankaSubeOkuCevap>
  <hata><sonucKodu>102</sonucKodu><aciklama>Banka bulunamadı</aciklama></hata>
</bankaSubeOkuCevap></Body></Envelope>)";

class BranchList : public CompanyTest {
 protected:
  void UseService() { company.ProgramParameter("BANKA", "TCMB_SUBE_SERVIS_ADRESI", server.Url(kPath)); }

  HttpServer server;
};

TEST_F(BranchList, AsksForTheBranchesOfABankAndReadsThem) {
  UseService();
  server.Answer(QByteArray("POST ") + kPath, {200, kBranches, "text/xml"});

  // The unset sKd leaves its element out of the request altogether, as the expected body below
  // shows.
  const auto answer = bankaSubeOku({.blgTur = "BSB", .bKd = "0046", .sKd = {}});

  ASSERT_EQ(server.received.size(), 1u);
  // The namespace is the service's address with a slash at the end. The port is known only at run
  // time, so the expected text is built here. The SOAPAction is the same address in quotes,
  // without that slash.
  const QString ns = "http://127.0.0.1:" + QString::number(server.Port()) + "/services/bankaSubeOku/";
  EXPECT_EQ(QString::fromUtf8(server.received[0].body).trimmed(),
            R"(<?xml version="1.0" encoding="UTF-8"?>)"
            R"(<soap:Envelope xmlns:soap="http://schemas.xmlsoap.org/soap/envelope/"><soap:Body>)"
            R"(<bankaSubeOkuIstem xmlns=")" +
                ns +
                R"("><blgTur>BSB</blgTur><bKd>0046</bKd></bankaSubeOkuIstem>)"
                R"(</soap:Body></soap:Envelope>)");
  EXPECT_EQ(server.received[0].headers.value("soapaction"), '"' + ns.chopped(1).toUtf8() + '"');
  EXPECT_EQ(server.received[0].headers.value("content-type"), "text/xml; charset=utf-8");

  ASSERT_TRUE(answer && answer->bsbCvp);
  EXPECT_FALSE(answer->blsCvp || answer->tumCvp || answer->hata);
  const BSBCvp& branches = *answer->bsbCvp;
  ASSERT_EQ(branches.size(), 2u);
  EXPECT_EQ(branches[0].sonIslemTuru, "G");
  EXPECT_EQ(branches[0].sonIslemZamani, "2026-12-01T10:15:00");
  EXPECT_EQ(branches[0].sAd, "Kadıköy");
  EXPECT_EQ(branches[0].sIlAd, "İstanbul");
  EXPECT_EQ(branches[0].tlf, "0216 000 00 00");
  EXPECT_FALSE(branches[0].fks);
  EXPECT_EQ(branches[1].sKd, "00245");
  EXPECT_EQ(branches[1].sIlKd, "06");
  // What the second branch leaves out reads as unset, not as an empty text.
  EXPECT_FALSE(branches[1].sonIslemTuru || branches[1].sIlAd);
}

TEST_F(BranchList, AnErrorOfTheServiceComesInTheAnswer) {
  UseService();
  server.Answer(QByteArray("POST ") + kPath, {200, kError, "text/xml"});

  const auto answer = bankaSubeOku({.blgTur = "BNK", .bKd = "9999", .sKd = {}});

  ASSERT_TRUE(answer && answer->hata);
  EXPECT_EQ(answer->hata->sonucKodu, "102");
  EXPECT_EQ(answer->hata->aciklama, "Banka bulunamadı");
  EXPECT_FALSE(answer->bnkCvp);
}

TEST_F(BranchList, WithoutAnAddressNothingIsCalled) {
  // Without UseService the address parameter is not set: the result is empty, no exception is
  // thrown, and the running server sees no request.
  EXPECT_FALSE(bankaSubeOku({.blgTur = "BLS", .bKd = {}, .sKd = {}}));
  EXPECT_TRUE(server.received.empty());
}

TEST_F(BranchList, AFaultOrAnErrorStatusIsAnError) {
  UseService();
  server.Answer(
      QByteArray("POST ") + kPath,
      {500, "<Envelope><Body><Fault><faultstring>blgTur eksik</faultstring></Fault></Body></Envelope>",
       "text/xml"});
  // The message is checked inside and the exception thrown on, since EXPECT_THROW sees only what
  // leaves its block.
  EXPECT_THROW(
      {
        try {
          bankaSubeOku({.blgTur = "", .bKd = {}, .sKd = {}});
        } catch (const Exception& error) {
          EXPECT_THAT(error.Message().toStdString(), testing::HasSubstr("blgTur eksik"));
          throw;
        }
      },
      Exception);
  // No answer is set for this path, and the call must throw here too.
  company.ProgramParameter("BANKA", "TCMB_SUBE_SERVIS_ADRESI", server.Url("/elsewhere"));
  EXPECT_THROW(bankaSubeOku({.blgTur = "BLS", .bKd = {}, .sKd = {}}), Exception);
}

}  // namespace
