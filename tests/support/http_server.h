#pragma once

#include <QByteArray>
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
  // Requests that find no answer wait this long and then get 502.
  void Delay(int ms) { delay_ms_ = ms; }

  std::vector<Request> received;

 private:
  void Serve(class QTcpSocket& socket);

  QTcpServer server_;
  QMap<QByteArray, struct Answer> answers_;
  int delay_ms_ = 0;
};
