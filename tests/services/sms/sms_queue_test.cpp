#include "services/sms/sms_queue.h"

#include "core/session/session.h"
#include "platform/base/date_time.h"
#include "scripting/bridge/program_parameters.h"
#include "scripting/core/core_script.h"
#include "services/sms/sms_bridge.h"
#include "services/sms/sms_data.h"
#include "services/sms/sms_sending_form.h"
#include "services/sms/sms_service.h"
#include "tests/support/company_test.h"
#include "tests/support/http_server.h"
#include "tests/support/screen_driver.h"

namespace {

constexpr char kPath[] = "/earchive/RidazuvAzazuvu.asmx";
constexpr char kPassword[] = "gizli-parola";

struct HttpServer::Answer Soap(const QByteArray& operation, const QByteArray& children) {
  return {200,
          "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
          "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><" +
              operation + "Response xmlns=\"urn:kavrel:sms\">" + children + "</" + operation +
              "Response></soap:Body></soap:Envelope>",
          "text/xml; charset=utf-8"};
}

struct HttpServer::Answer Sent(const QByteArray& json) {
  return Soap("sendSMS", "<sendSMSResult>" + json + "</sendSMSResult>");
}

struct HttpServer::Answer LoggedIn(bool accepted) {
  return Soap("Login", accepted ? "<LoginResult>true</LoginResult><sessionID>Q-77</sessionID>"
                                : "<LoginResult>false</LoginResult>");
}

class SmsQueue : public CompanyTest {
 protected:
  void SetUp() override {
    CompanyTest::SetUp();
    company.ProgramParameter("SMS", "SERVISSUNUCUSU", server.Url())
        .ProgramParameter("SMS", "SERVISNAMESPACE", "urn:kavrel:sms");
    Parameter("SMSUSERNAME", "demo");
    Parameter("MSISDN", "8502223344");
    Parameter("DEFAULTORIGINATOR", "KAVREL");
    Parameter("PASSWORD", EncipherSmsPassword(kPassword));
    server.AnswerSoap("Login", {LoggedIn(true)});
    server.AnswerSoap("Logout", {Soap("Logout", "<LogoutResult>true</LogoutResult>")});
    server.AnswerSoap("sendSMS", {Sent(R"({"queueId":1001,"messageCount":1})"),
                                  Sent(R"({"error":"300","message":"Kara liste"})")});
  }

  void Parameter(const QString& key, const QString& value) {
    company.Insert("TBLPRGPRM",
                   {{"PRGID", int{piSMS}}, {"SUBE_KODU", 1}, {"ANAHTAR", key}, {"DEGER", value}});
  }

  QVariant Eval(const QString& code) { return script->Eval(code); }

  QList<QByteArray> Bodies(const QByteArray& operation) const {
    QList<QByteArray> bodies;
    for (const auto& request : server.received)
      if (request.headers.value("soapaction").contains("/" + operation + "\"")) bodies << request.body;
    return bodies;
  }

  HttpServer server;
  std::unique_ptr<KavrelCoreScript> script = GetKavrelCoreScriptObject(CreateStackGlobal());
};

TEST_F(SmsQueue, AScriptBatchIsQueuedSentOneByOneAndEveryAnswerLogged) {
  QStringList statements;
  company.ObserveSql([&](const QString& sql) { statements << sql; });
  Eval(
      "var today = new Date(); today.setHours(0, 0, 0, 0);"
      "var sms = KavrelCore.KavLibSMS('FAT-7', today, today);"
      "sms.MesajEkle('Faturanız hazır', '+905321234567', '120-001', 'Güneş');"
      "sms.MesajEkle('Boş numara', '', '', '');"
      "sms.MesajEkle('Faturanız hazır', '5339876543', '120-002', 'Çınaraltı');"
      "sms.MesajlariGonder();");

  EXPECT_EQ(company.Rows("SELECT DURUM, GONDERILECEKTARIH, LEN(KAVSESSIONID), REFERANS, GONDEREN, "
                         "PACKAGEUSERNAME, YEDEK9, SUBE_KODU FROM SMSMAS"),
            QStringList{QString("0|NULL|36|<MODULNO>%1</MODULNO><PROGNO>%2</PROGNO><REFKOD>FAT-7</REFKOD>|"
                                "KAVREL|demo|Q-77|1")
                            .arg(Session().Kavrel_Modul)
                            .arg(Session().Kavrel_Program)});
  EXPECT_EQ(company.Rows("SELECT TELNO, SIRANO, DURUM, KOD, ISIM FROM SMSTRA ORDER BY SIRANO"),
            (QStringList{"00905321234567|1|0|120-001|Güneş", "00905339876543|3|1|120-002|Çınaraltı"}));
  EXPECT_EQ(company.Rows("SELECT L.ERRORCODE, L.QUEUEID, L.RESPMESSAGE, T.SIRANO FROM SMSLOG L "
                         "JOIN SMSTRA T ON T.INCKEYNO = L.TRAINCKEYNO ORDER BY L.INCKEYNO"),
            (QStringList{"NULL|1001|NULL|1", "300|0|Kara liste|3"}));

  EXPECT_EQ(server.SoapOperations(), (QList<QByteArray>{"Login", "sendSMS", "sendSMS", "Logout"}));
  EXPECT_EQ(server.received.front().line, QByteArray("POST ") + kPath);
  EXPECT_EQ(server.received.front().headers.value("soapaction"), "\"urn:kavrel:sms/Login\"");
  const QList<QByteArray> sent = Bodies("sendSMS");
  ASSERT_EQ(sent.size(), 2);
  EXPECT_TRUE(sent[0].contains("<GSMNumber>5321234567</GSMNumber>")) << sent[0].constData();
  EXPECT_TRUE(sent[1].contains("<GSMNumber>5339876543</GSMNumber>"));
  for (const QByteArray& body : sent) {
    EXPECT_TRUE(body.contains("<date></date>") || body.contains("<date/>")) << body.constData();
    EXPECT_TRUE(body.contains("<msisdn>8502223344</msisdn>"));
    EXPECT_TRUE(body.contains("<sessionID>Q-77</sessionID>"));
    EXPECT_TRUE(body.contains("<originator>KAVREL</originator>"));
  }
  const QByteArray login = Bodies("Login").value(0);
  EXPECT_TRUE(login.contains(QByteArray("<passWord>") + kPassword + "</passWord>"));
  EXPECT_TRUE(login.contains("<userName>demo</userName>"));
  EXPECT_FALSE(login.contains("appStr"));

  // The password goes to the service and nowhere else.
  for (const QString& sql : statements) EXPECT_FALSE(sql.contains(kPassword)) << sql.toStdString();
  EXPECT_EQ(company.Count("SMSLOG", QString("RESPONSE LIKE '%%1%'").arg(kPassword)), 0);
}

TEST_F(SmsQueue, ASecondSendingOnTheSameObjectSendsOnlyWhatWasAddedSinceAndARefusedLoginSendsNothing) {
  server.AnswerSoap("sendSMS", {Sent(R"({"queueId":1001,"messageCount":1})")});
  Eval(
      "var sms = KavrelCore.KavLibSMS('FAT-7', new Date(), new Date());"
      "sms.MesajEkle('Bir', '5321234567', '', ''); sms.MesajlariGonder();"
      "sms.MesajEkle('İki', '5551112233', '', ''); sms.MesajlariGonder();");
  EXPECT_EQ(company.Count("SMSMAS"), 2);
  EXPECT_EQ(company.Rows("SELECT T.TELNO, T.SIRANO FROM SMSTRA T WHERE T.MASINCKEYNO = (SELECT MAX(INCKEYNO) "
                         "FROM SMSMAS)"),
            QStringList{"00905551112233|1"});
  EXPECT_EQ(Bodies("sendSMS").size(), 2);

  server.AnswerSoap("Login", {LoggedIn(false)});
  const QString answer =
      Eval("sms.MesajEkle('Üç', '5550001122', '', ''); sms.MesajlariGonderEx()").toString();
  EXPECT_TRUE(answer.startsWith("Mesaj gönderimi başarısız.\r\nMesajlar Quro Servise'e iletilemedi. "))
      << answer.toStdString();
  EXPECT_EQ(Bodies("sendSMS").size(), 2);
  EXPECT_EQ(company.Count("SMSMAS"), 2);
  EXPECT_EQ(company.Count("SMSTRA"), 2);
}

TEST_F(SmsQueue, ASingleMessageGoesInABatchOfItsOwn) {
  server.AnswerSoap("sendSMS", {Sent(R"({"queueId":9})")});
  EXPECT_EQ(Eval("var today = new Date(); today.setHours(0, 0, 0, 0);"
                 "var sms = KavrelCore.KavLibSMS('FAT-7', today, today);"
                 "sms.MesajEkle('Bekleyen', '5320000001', '', '');"
                 "sms.TekMesajGonder('FAT-8', today, today, 'Tek', '5320000002', '120-001', 'Güneş');"
                 "sms.TekMesajGonderEx('FAT-9', today, today, 'Tek', '5320000003', '', '')"),
            "");
  EXPECT_EQ(
      company.Rows("SELECT M.REFERANS, T.TELNO, T.SIRANO FROM SMSMAS M JOIN SMSTRA T ON T.MASINCKEYNO = "
                   "M.INCKEYNO ORDER BY M.INCKEYNO"),
      (QStringList{QString("<MODULNO>%1</MODULNO><PROGNO>%2</PROGNO><REFKOD>FAT-8</REFKOD>|00905320000002|1")
                       .arg(Session().Kavrel_Modul)
                       .arg(Session().Kavrel_Program),
                   QString("<MODULNO>%1</MODULNO><PROGNO>%2</PROGNO><REFKOD>FAT-9</REFKOD>|00905320000003|1")
                       .arg(Session().Kavrel_Modul)
                       .arg(Session().Kavrel_Program)}));
  EXPECT_EQ(Bodies("sendSMS").size(), 2);
}

TEST_F(SmsQueue, AfterAFailedSendingOnlyTheMessagesThatNeverReachedTheServiceGoAgain) {
  server.AnswerSoap("sendSMS", {Sent(R"({"queueId":1})"), {503, "busy", "text/plain"}});
  const QString failed =
      Eval(
          "var sms = KavrelCore.KavLibSMS('FAT-7', 0, 0);"
          "sms.MesajEkle('Bir', '5320000001', '', ''); sms.MesajEkle('İki', '5320000002', '', '');"
          "sms.MesajEkle('Üç', '5320000003', '', ''); sms.MesajlariGonderEx()")
          .toString();
  EXPECT_TRUE(failed.contains("iletilemedi")) << failed.toStdString();
  server.AnswerSoap("sendSMS", {Sent(R"({"queueId":2})")});
  EXPECT_EQ(Eval("sms.MesajlariGonderEx()"), "");
  QStringList numbers;
  for (const QByteArray& body : Bodies("sendSMS"))
    numbers << QString::fromUtf8(body).section("<GSMNumber>", 1).section("</GSMNumber>", 0, 0);
  EXPECT_EQ(numbers, (QStringList{"5320000001", "5320000002", "5320000002", "5320000003"}));
}

TEST_F(SmsQueue, ABatchWhoseRowsCannotBeWrittenIsRolledBackAndNeverSent) {
  company.FailSql("INSERT INTO SMSTRA");
  SMSKopru queue(4, 1, "FAT-8");
  queue.yeniMesajOturumu(Today(), Today());
  queue.MesajEkle("Bir", "5321234567", 1, "", "", QChar(0));
  try {
    queue.MesajlariGonder(false, true, false);
    FAIL();
  } catch (const Exception& error) {
    EXPECT_TRUE(error.Message().startsWith("Hata oluştu SMSTra before post işlemi"))
        << error.Message().toStdString();
  }
  EXPECT_EQ(company.Count("SMSMAS"), 0);
  EXPECT_EQ(Bodies("sendSMS").size(), 0);
  EXPECT_EQ(server.SoapOperations().back(), "Logout");
}

TEST_F(SmsQueue, WithoutAnAddressTheSendingFailsAsIfTheServiceWereUnreachable) {
  company.ProgramParameter("SMS", "SERVISSUNUCUSU", "");
  const QString answer = Eval(
                             "var sms = KavrelCore.KavLibSMS('X', new Date(), new Date()); "
                             "sms.MesajEkle('Bir', '5321234567', '', '');"
                             "sms.MesajlariGonderEx()")
                             .toString();
  EXPECT_TRUE(answer.startsWith("Mesaj gönderimi başarısız.")) << answer.toStdString();
  EXPECT_EQ(company.Count("SMSMAS"), 0);
  EXPECT_TRUE(server.received.empty());
}

TEST_F(SmsQueue, ABatchForLaterTodayIsScheduledAndOneForMidnightGoesAtOnce) {
  server.AnswerSoap("sendSMS", {Sent(R"({"queueId":5})")});
  const TDateTime later = Today() + EncodeTime(15, 0);
  SMSKopru queue(4, 1, "FAT-9");
  queue.yeniMesajOturumu(later, later);
  EXPECT_EQ(queue.SendDate(), FormatDateTime("yyyy-mm-dd", Today()) + "T15:00:00");
  queue.MesajEkle("Bir", "5321234567", 1, "", "", QChar(0));
  queue.MesajlariGonder(false, true, false);
  EXPECT_TRUE(Bodies("sendSMS").value(0).contains("<date>" + FormatDateTime("yyyy-mm-dd", Today()).toUtf8() +
                                                  " 15:00</date>"));
  EXPECT_EQ(company.Rows("SELECT GONDERILECEKTARIH, SONTARIH FROM SMSMAS"),
            QStringList{FormatDateTime("yyyy-mm-dd", Today()) + " 15:00:00|" +
                        FormatDateTime("yyyy-mm-dd", Today()) + " 15:00:00"});

  SMSKopru now(4, 1, "FAT-10");
  now.yeniMesajOturumu(Today(), Today());
  EXPECT_EQ(now.SendDate(), "");
}

TEST_F(SmsQueue, TheDeliveryReportWritesBackTheStatusesItKnows) {
  SMSKopru queue(4, 1, "FAT-7");
  queue.yeniMesajOturumu(Today(), Today());
  queue.MesajEkle("Bir", "5321234567", 1, "", "", QChar(0));
  queue.MesajEkle("İki", "5339876543", 2, "", "", QChar(0));
  server.AnswerSoap("sendSMS", {Sent(R"({"queueId":1001})"), Sent(R"({"queueId":1002})")});
  queue.MesajlariGonder(false, true, false);

  server.AnswerSoap(
      "getSMSResult",
      {Soap("getSMSResult",
            R"(<getSMSResultResult>[{"queueId":"1001","status":1,"deliveryDate":"2026-12-29 10:15"},)"
            R"({"queueId":"","status":0},{"queueId":"1002","status":2}]</getSMSResultResult>)")});
  std::vector<std::pair<int, int>> progress;
  SMSKopru report(4, 1, "");
  report.yeniMesajOturumu(Today(), Today());
  report.OnUpdatingMessage = [&](SMSKopru&, int done, int total) { progress.emplace_back(done, total); };
  report.MesajDurumSorgulaEx(Today(), Today() + 1);

  EXPECT_EQ(company.Rows("SELECT TELNO, DURUM, ILETILMETARIHI FROM SMSTRA ORDER BY SIRANO"),
            (QStringList{"00905321234567|1|2026-12-29 10:15:00", "00905339876543|0|NULL"}));
  const QByteArray asked = Bodies("getSMSResult").value(0);
  EXPECT_TRUE(asked.contains("<startDate>" + FormatSMSReportDate(Today()).toUtf8() + "</startDate>"));
  EXPECT_TRUE(asked.contains("<endDate>" + FormatSMSReportDate(Today() + 1).toUtf8() + "</endDate>"));
  EXPECT_EQ(progress, (std::vector<std::pair<int, int>>{{1, 2}, {2, 2}}));
}

TEST_F(SmsQueue, TheCreditComesFromTheServiceAndAnUnreachableOneIsSaidSo) {
  server.AnswerSoap("getSMSCredit", {Soap("getSMSCredit", "<getSMSCreditResult>420</getSMSCreditResult>")});
  SMSKopru queue(4, 1, "");
  queue.yeniMesajOturumu(Today(), Today());
  EXPECT_EQ(queue.KontorSayisiAl(), 420);
  EXPECT_TRUE(Bodies("getSMSCredit").value(0).contains("<sessionID>Q-77</sessionID>"));

  company.ProgramParameter("SMS", "SERVISSUNUCUSU", "http://127.0.0.1:1");
  SMSKopru offline(4, 1, "");
  offline.yeniMesajOturumu(Today(), Today());
  try {
    offline.KontorSayisiAl();
    FAIL();
  } catch (const Exception& error) {
    EXPECT_TRUE(
        error.Message().startsWith("Kredi bilgileri sorgulama sırasında hata oluştu.\r\ne-Quro Web Servisi "
                                   "ile bağlantı kurulamadı.\r\n"))
        << error.Message().toStdString();
  }
}

TEST_F(SmsQueue, TheProgressWindowCountsThePackagesAsTheyGo) {
  server.AnswerSoap("sendSMS", {Sent(R"({"queueId":5})")});
  SMSKopru queue(4, 1, "FAT-11");
  queue.yeniMesajOturumu(Today(), Today());
  for (int order = 1; order <= 3; ++order)
    queue.MesajEkle("Bir", "532123456" + QString::number(order), order, "", "", QChar(0));
  queue.MesajlariGonder(false, true, true);
  EXPECT_EQ(Bodies("sendSMS").size(), 3);

  SMS3Bridge bridge;
  std::vector<std::pair<int, int>> progress;
  bridge.OnMessageSending = [&](SMS3Bridge&, int done, int total) { progress.emplace_back(done, total); };
  bridge.WriteMessage({}, *queue.Bucket(), "KAVREL", {});
  EXPECT_EQ(progress, (std::vector<std::pair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));

  TfrmSMSSending form;
  form.Show();
  form.SendMessage(nullptr, 2, 3);
  EXPECT_EQ(form.Text(), "Mesaj(lar) gönderiliyor...  2/3");
  ScreenDriver screen(form);
  screen.Screenshot("sms_sending");
}

TEST(SmsData, RepliesAreReadAsTheServiceWritesThem) {
  const auto accepted = TSMSResponseDataFactory::GetSMSResponseData(R"({"queueId":1001,"messageCount":1})");
  EXPECT_EQ(accepted->ErrorCode(), "");
  EXPECT_EQ(accepted->ResponseCode(), 0);
  EXPECT_EQ(accepted->QueueId(), 1001);
  EXPECT_EQ(accepted->MessageCount(), 1);
  const auto refused =
      TSMSResponseDataFactory::GetSMSResponseData(R"({"error":"300","message":"Kara liste"})");
  EXPECT_EQ(refused->ErrorCode(), "300");
  EXPECT_EQ(refused->ResponseCode(), 44);
  EXPECT_EQ(refused->ResponseMsg(), "Kara liste");
  EXPECT_EQ(refused->ToAsJson(),
            R"({"ResponseCode":44,"ResponseText":"{\"error\":\"300\",\"message\":\"Kara liste\"}"})");

  EXPECT_EQ(TSMSResponseDataFactory::GetSMSReportDataList(""), nullptr);
  EXPECT_TRUE(TSMSResponseDataFactory::GetSMSReportDataList("[]")->Items().empty());
  EXPECT_THROW(TSMSResponseDataFactory::GetSMSResponseData("not json"), Exception);
}

TEST(SmsData, DatesAreReadByTheirFormat) {
  EXPECT_EQ(ParseDateTimeByFormat("yyyy-mm-ddThh:nn:ss", "2024-02-30T10:00:00"), 0);
  EXPECT_EQ(ParseDateTimeByFormat("yyyy-mm-ddThh:nn:ss", "2024-02-29T10:05:07"),
            EncodeDate(2024, 2, 29) + EncodeTime(10, 5, 7));
  EXPECT_EQ(ParseDateTimeByFormat("dd.mm.yyyy hh:nn AMPM", "01.03.2025 02:30 PM"),
            EncodeDate(2025, 3, 1) + EncodeTime(14, 30));
  EXPECT_EQ(ParseDateTimeByFormat("dd mmm yyyy", "05 Mar 2025"), EncodeDate(2025, 3, 5));
  EXPECT_EQ(FormatSMSServiceDate(EncodeDate(2026, 12, 29) + EncodeTime(9, 5, 30)), "2026-12-29 09:05");
  EXPECT_EQ(FormatSMSSendDate(EncodeDate(2026, 12, 29) + EncodeTime(9, 5, 30)), "2026-12-29T09:05:30");
}

TEST(SmsData, ABatchKeepsTheLastTenDigitsAndGoesOutOnePackageAtATime) {
  TSMSBucket bucket(2);
  for (int order = 1; order <= 3; ++order) {
    auto element = std::make_unique<TSMSBucketElement>();
    element->SetPhoneNumber(QString("53200000%1").arg(order));
    element->SetContent(QString("m%1").arg(order));
    element->SetCustomerCode(QString(60, 'K'));
    bucket.Add(std::move(element));
  }
  EXPECT_EQ(bucket.Items()[0]->CustomerCode().size(), 50);
  const auto packages = bucket.GetSMSObjectArrayList();
  ASSERT_EQ(packages.size(), 2u);
  EXPECT_EQ(packages[0].size(), 2u);
  EXPECT_EQ(*packages[1][0]->Message_, "m3");
  EXPECT_EQ(bucket.GetSMSBucketElement(1, 0)->Content(), "m3");
  EXPECT_EQ(bucket.GetSMSBucketElement(1, 1), nullptr);
  EXPECT_EQ(TSMSBucket(1).GetSMSBucketElement(0, 0), nullptr);
}

}  // namespace
