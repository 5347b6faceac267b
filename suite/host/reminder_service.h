#pragma once

#include <QTcpServer>

class QTcpSocket;

// The suite's reminder service: it keeps reminders in the system database and answers the module's three
// calls over HTTP, one port above the notification service. A request without a valid "Trustedkey" is
// refused.
// What one request to the reminder service may bring and take: beyond it the connection is answered and
// closed.
struct ReminderLimits {
  qint64 header_bytes = 16 * 1024;
  qint64 body_bytes = 16 * 1024 * 1024;  // a reminder carries its attachment
  int milliseconds = 30'000;
  // Connections open at once; more wait unaccepted until one of them ends.
  int connections = 64;
};

class ReminderService {
 public:
  using Limits = ReminderLimits;

  // Listens on loopback; port 0 takes a free one.
  explicit ReminderService(quint16 port = 0, const Limits& limits = Limits());

  bool Listening() const { return server_.isListening(); }
  quint16 Port() const { return server_.serverPort(); }

 private:
  void Serve(QTcpSocket& socket);

  void Accept();

  QTcpServer server_;
  Limits limits_;
  int open_ = 0;
};

// Whether the header is a token that this installation built in the last ten minutes.
bool TrustedKeyValid(const QString& token);
