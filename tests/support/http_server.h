#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QTcpServer>
#include <vector>

// An HTTP server on loopback that answers each "METHOD /path" with what a test has set, and keeps what came.
class HttpServer {
 public:
  struct Answer {
    int status = 200;
    QByteArray body;
    QByteArray content_type = "application/json";
    QByteArray location;  // of a redirection
  };
  struct Request {
    QByteArray line;                       // "POST /api/x"
    QMap<QByteArray, QByteArray> headers;  // names in lower case
    QByteArray body;
  };

  HttpServer();

  QString Url(const QString& path = {}) const;
  quint16 Port() const { return server_.serverPort(); }
  void Answer(const QByteArray& request_line, Answer answer) { answers_[request_line] = std::move(answer); }
  // A SOAP request is answered by its operation, the SOAPAction's last part: with the answers in turn, the
  // last one again once they run out. These go before the answers by request line.
  void AnswerSoap(const QByteArray& operation, std::vector<struct Answer> answers) {
    soap_answers_[operation] = std::move(answers);
  }
  // The operations of the SOAP requests that came, in order.
  QList<QByteArray> SoapOperations() const;
  // Requests that find no answer wait this long and then get 502.
  void Delay(int ms) { delay_ms_ = ms; }

  std::vector<Request> received;

 private:
  void Serve(class QTcpSocket& socket);

  QTcpServer server_;
  QMap<QByteArray, struct Answer> answers_;
  QMap<QByteArray, std::vector<struct Answer>> soap_answers_;
  int delay_ms_ = 0;
};
