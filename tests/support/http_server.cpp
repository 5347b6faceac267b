/*
 * Plays the web services that the program calls, on a loopback port, inside the test's own
 * process. The sockets are driven by Qt signals, so requests are served while an event loop runs
 * in the server's thread. Serve collects a whole request, records it, picks an answer (SOAP
 * operation first, then request line, then 502) and closes the connection after the reply.
 */
#include "tests/support/http_server.h"

#include <QTcpSocket>
#include <QTimer>

namespace {

QByteArray ReasonPhrase(int status) {
  static const QMap<int, QByteArray> kReasons{{200, "OK"},
                                              {201, "Created"},
                                              {400, "Bad Request"},
                                              {401, "Unauthorized"},
                                              {403, "Forbidden"},
                                              {404, "Not Found"},
                                              {500, "Internal Server Error"},
                                              {502, "Bad Gateway"},
                                              {503, "Service Unavailable"}};
  // A status outside the table gets the phrase X, so the status line still has all its parts.
  return kReasons.value(status, "X");
}

// Takes the quotes off the header and keeps what follows the last slash: "urn:rates/GetRate" gives
// GetRate. Without a slash the whole text stays, and without the header the result is empty.
QByteArray SoapOperation(const HttpServer::Request& request) {
  QByteArray action = request.headers.value("soapaction");
  if (action.startsWith('"') && action.endsWith('"')) action = action.mid(1, action.size() - 2);
  return action.mid(action.lastIndexOf('/') + 1);
}

}  // namespace

QList<QByteArray> HttpServer::SoapOperations() const {
  QList<QByteArray> operations;
  for (const Request& request : received)
    if (request.headers.contains("soapaction")) operations << SoapOperation(request);
  return operations;
}

HttpServer::HttpServer() {
  // No port is named, so the system picks a free one; Url and Port report it.
  server_.listen(QHostAddress::LocalHost);
  QObject::connect(&server_, &QTcpServer::newConnection, [this] {
    QTcpSocket* socket = server_.nextPendingConnection();
    QObject::connect(socket, &QTcpSocket::readyRead, [this, socket] { Serve(*socket); });
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
  });
}

QString HttpServer::Url(const QString& path) const {
  return QString("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path);
}

void HttpServer::Serve(QTcpSocket& socket) {
  // Data may arrive in pieces, and readyRead fires again for later ones. Peeking leaves the bytes
  // in the socket until the request is complete.
  const QByteArray bytes = socket.peek(socket.bytesAvailable());
  const qsizetype head_end = bytes.indexOf("\r\n\r\n");
  if (head_end < 0) return;
  Request request;
  const QList<QByteArray> lines = bytes.left(head_end).split('\n');
  // Keeps method and path: "GET /sales HTTP/1.1" becomes "GET /sales". A query string belongs to
  // the path, so an answer must be set with it.
  request.line = QString::fromLatin1(lines.front().trimmed()).section(" ", 0, 1).toLatin1();
  for (qsizetype at = 1; at < lines.size(); ++at) {
    const qsizetype colon = lines[at].indexOf(':');
    if (colon > 0)
      request.headers[lines[at].left(colon).trimmed().toLower()] = lines[at].mid(colon + 1).trimmed();
  }
  const int length = request.headers.value("content-length").toInt();
  // The 4 is the blank line after the head: a head of 100 bytes with a body of 20 needs 124.
  // Without Content-Length the body counts as empty.
  if (bytes.size() < head_end + 4 + length) return;
  socket.read(head_end + 4);
  request.body = socket.read(length);
  // Recorded before an answer is sought, so a test also sees the requests that end in 502.
  received.push_back(request);

  bool known = answers_.contains(request.line);
  struct Answer answer = answers_.value(request.line, {502, "<html>bad gateway</html>", "text/html"});
  const QByteArray operation = SoapOperation(request);
  if (auto soap = soap_answers_.find(operation);
      !operation.isEmpty() && soap != soap_answers_.end() && !soap->empty()) {
    known = true;
    answer = soap->front();
    // The last answer is never removed: answers A and B are given as A, B, B and so on.
    if (soap->size() > 1) soap->erase(soap->begin());
  }
  // The answer is copied because a delayed reply runs after Serve has returned.
  const auto reply = [answer, socket = &socket] {
    QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) + " " + ReasonPhrase(answer.status) +
                      "\r\nConnection: close\r\n";
    if (!answer.content_type.isEmpty()) head += "Content-Type: " + answer.content_type + "\r\n";
    if (!answer.location.isEmpty()) head += "Location: " + answer.location + "\r\n";
    socket->write(head + "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n\r\n" +
                  answer.body);
    socket->disconnectFromHost();
  };
  // The timer belongs to the socket, so the reply is dropped if the client has gone and the socket
  // was deleted.
  if (known || delay_ms_ == 0)
    reply();
  else
    QTimer::singleShot(delay_ms_, &socket, reply);
}
