#pragma once

#include <QTcpServer>

class QTcpSocket;

// The suite's reminder service: it keeps reminders in the system database and answers the module's three
// calls over HTTP, one port above the notification service. A request without a valid "Trustedkey" is
// refused.
class ReminderService {
 public:
  // Listens on loopback; port 0 takes a free one.
  explicit ReminderService(quint16 port = 0);

  bool Listening() const { return server_.isListening(); }
  quint16 Port() const { return server_.serverPort(); }

 private:
  void Serve(QTcpSocket& socket);

  QTcpServer server_;
};

// Whether the header is a token that this installation built in the last ten minutes.
bool TrustedKeyValid(const QString& token);
