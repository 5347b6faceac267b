#pragma once

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

// A real redis-server on 127.0.0.1, on a free port, from a configuration of its own in a temporary folder,
// with the password when one is given. It ends, by its own process, when the object goes.
class RedisServer {
 public:
  explicit RedisServer(const QString& password = {});
  ~RedisServer();
  RedisServer(const RedisServer&) = delete;

  quint16 Port() const { return port_; }
  // Runs redis-cli against the server and gives its output, a line a value.
  QStringList Cli(const QStringList& arguments) const;
  // The keys the server holds.
  QStringList Keys() const { return Cli({"KEYS", "*"}); }
  void Stop();

  // A port that nothing listens on now.
  static quint16 FreePort();
  // Writes what the server needs to run on the port, and nothing else: no file is saved.
  static void WriteConfiguration(const QString& path, quint16 port, const QString& password = {});
  // Whether a server answers PING on the port, to the password.
  static bool Answers(quint16 port, const QString& password = {});

 private:
  QTemporaryDir folder_;
  QProcess process_;
  quint16 port_ = 0;
  QString password_;
};
