/*
 * Times how long a batch of text messages takes to be queued and then sent to a local HTTP server
 * that gives prepared SOAP answers. The company and the server are set up once for each batch
 * size, outside the timing. The growth case compares batches of 100 and 1000.
 */
#include "bench/bench.h"
#include "platform/base/date_time.h"
#include "scripting/bridge/program_parameters.h"
#include "services/sms/sms_queue.h"
#include "tests/support/company.h"
#include "tests/support/http_server.h"

namespace {

struct HttpServer::Answer Soap(const QByteArray& operation, const QByteArray& children) {
  // The reply's namespace is the same text that the company's SERVISNAMESPACE parameter holds.
  return {200,
          "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><" + operation +
              "Response xmlns=\"urn:kavrel:sms\">" + children + "</" + operation +
              "Response></soap:Body></soap:Envelope>",
          "text/xml; charset=utf-8"};
}

// A batch written to the queue tables and sent, one request a message, to a service that answers at once.
double SecondsToSend(HttpServer& server, int messages) {
  return BestSeconds(3, [&] {
    // Each run makes a queue of its own and opens a new message session in it.
    SMSKopru queue(4, 1, "TOPLU");
    queue.yeniMesajOturumu(Today(), Today());
    // Message 42 goes to "5320000042" with 43 as its number, so no two messages of a batch share a
    // recipient.
    for (int i = 0; i < messages; ++i)
      queue.MesajEkle("Siparişiniz yola çıktı.", QString("532%1").arg(i, 7, 10, QChar('0')), i + 1, "120-001",
                      "Güneş Market", QChar(0));
    queue.MesajlariGonder(false, true, false);
    // Keeps the server's list from growing from one run to the next.
    server.received.clear();
  });
}

// So many messages queued and sent in a company whose service answers at once.
double SecondsToQueue(int messages) {
  Company company;
  HttpServer server;
  // The server picks its address at run time, so the parameter is taken from it before anything is
  // sent.
  company.ProgramParameter("SMS", "SERVISSUNUCUSU", server.Url())
      .ProgramParameter("SMS", "SERVISNAMESPACE", "urn:kavrel:sms")
      .Insert("TBLPRGPRM",
              {{"PRGID", int{piSMS}}, {"SUBE_KODU", 1}, {"ANAHTAR", "SMSUSERNAME"}, {"DEGER", "demo"}});
  server.AnswerSoap("Login", {Soap("Login", "<LoginResult>true</LoginResult><sessionID>Q-1</sessionID>")});
  server.AnswerSoap("Logout", {Soap("Logout", "<LogoutResult>true</LogoutResult>")});
  server.AnswerSoap("sendSMS",
                    {Soap("sendSMS", R"(<sendSMSResult>{"queueId":7,"messageCount":1}</sendSMSResult>)")});
  return SecondsToSend(server, messages);
}

}  // namespace

GROWTH_CASE(
    SmsQueue, "sms-queue", 3, [] { return SecondsToQueue(Scaled(100)); },
    [] { return SecondsToQueue(Scaled(1000)); });
