#pragma once

#include <QJsonArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// A Redis command: its name, then each argument as it goes on the wire.
struct TRedisCommand {
  QStringList parts;
};

// The commands that the MRP work stores send, over the one connection that the whole process shares. The
// first client made with a reachable server opens it; later clients reuse it whatever host and port they
// name. Without a connection every command answers empty (false, -1, 0, an empty text or no value); an error
// that the server or the socket reports while a command runs is raised.
class TKavrelRedisClient {
 public:
  TKavrelRedisClient(const QString& host, quint16 port);

  bool Connected() const;
  const QString& Host() const { return host_; }
  quint16 Port() const { return port_; }

  bool AddOrSet(const QString& key, const QString& value);
  QString GetValue(const QString& key);
  int HAddOrSet(const QString& hash, const QString& key, const QString& value);
  int HDel(const QString& hash, const QString& key);
  QString HGet(const QString& hash, const QString& key);
  // The key's value, which may be empty, or nothing when the hash has no such key: one trip to the server.
  std::optional<QString> HFind(const QString& hash, const QString& key);
  std::optional<QStringList> HKEYS(const QString& hash);
  int LPUSH(const QString& list, const QStringList& values);
  int LLEN(const QString& list);
  int LREM(const QString& list, const QString& value);
  std::optional<QStringList> LRANGE(const QString& list, int start, int end);
  int Del(const QString& key);

  static TRedisCommand Command(const QString& name, const QStringList& parameters = {});
  qint64 ExecCommandInt64(const TRedisCommand& command);
  // A null reply raises "Value is null".
  QString ExecCommandString(const TRedisCommand& command);
  std::optional<QStringList> ExecCommandArray(const TRedisCommand& command);
  std::optional<std::vector<QStringList>> ExecCommandMatrix(const TRedisCommand& command);
  // The reply with its nesting, texts and numbers as JSON values; an empty array without a connection.
  QJsonArray ExecCommandRESPArray(const TRedisCommand& command);

  // Closes the shared connection and forgets the password it signed in with: the next client opens a new
  // one, with the password that the next run sets. Errors while closing are ignored.
  static void ReleaseSharedConnection();
  // The password with which a new connection signs in; a server that refuses it counts as none.
  static void SetPassword(const QString& password);

 private:
  QString host_;
  quint16 port_;
};
