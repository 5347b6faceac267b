/*
 * Wraps Redis commands over one hiredis connection that all clients of the process share. The
 * first client that reaches a server opens and authenticates it; later ones reuse it whatever host
 * they name. Each call checks Connected, builds a command, passes it to Send and converts the
 * reply to Qt types. Without a connection calls return a neutral value such as -1, an empty text
 * or nullopt, whereas a socket or server error raises an exception.
 */
#include "production/mrp/redis_client.h"

#include <hiredis/hiredis.h>

#include <QJsonValue>
#include <memory>

#include "platform/base/exception.h"

namespace {

// Lets the unique pointer close the socket and free the context with hiredis's own function, as
// plain delete would do neither.
struct ContextFree {
  void operator()(redisContext* context) const { redisFree(context); }
};
// A reply is allocated by hiredis together with its nested elements, and this call frees them all.
struct ReplyFree {
  void operator()(redisReply* reply) const { freeReplyObject(reply); }
};
using Reply = std::unique_ptr<redisReply, ReplyFree>;

constexpr int kConnectSeconds = 2;

// Held only in memory: the server gets it through its configuration.
QString& Password() {
  static QString password;
  return password;
}

// The connection that every client of the process shares; none until a server answered.
std::unique_ptr<redisContext, ContextFree>& SharedConnection() {
  static std::unique_ptr<redisContext, ContextFree> connection;
  return connection;
}

QString Text(const redisReply& reply) { return QString::fromUtf8(reply.str, qsizetype(reply.len)); }

// Sends a command and raises what the socket or the server reports.
Reply Send(const TRedisCommand& command) {
  // Not checked for null here, so callers must test Connected first. The constructor calls it only
  // after a connection was stored.
  redisContext* context = SharedConnection().get();
  // Owns the UTF-8 texts that the argument pointers refer to, so it must live until the command is
  // sent. Passing the lengths lets a value hold spaces or zero bytes without being split or cut.
  std::vector<QByteArray> bytes;
  bytes.reserve(command.parts.size());
  std::vector<const char*> arguments;
  std::vector<size_t> lengths;
  for (const QString& part : command.parts) {
    bytes.push_back(part.toUtf8());
    arguments.push_back(bytes.back().constData());
    lengths.push_back(size_t(bytes.back().size()));
  }
  Reply reply(static_cast<redisReply*>(
      redisCommandArgv(context, int(arguments.size()), arguments.data(), lengths.data())));
  // A null reply means that the exchange itself failed, and the reason is then in the context; an
  // error from the server arrives as a reply and is handled next.
  if (!reply) throw Exception("Redis: " + QString::fromUtf8(context->errstr));
  if (reply->type == REDIS_REPLY_ERROR) throw Exception("Redis: " + Text(*reply));
  return reply;
}

// Accepts numbers sent as text, so "42" gives 42. Nil, arrays and text that is not a number give
// 0.
qint64 Integer(const redisReply& reply) {
  if (reply.type == REDIS_REPLY_INTEGER) return reply.integer;
  if (reply.type == REDIS_REPLY_STRING || reply.type == REDIS_REPLY_STATUS) return Text(reply).toLongLong();
  return 0;
}

// A nil element becomes a null string instead of being skipped, so positions still match those in
// the reply.
std::optional<QStringList> Strings(const redisReply& reply) {
  if (reply.type != REDIS_REPLY_ARRAY) return std::nullopt;
  QStringList texts;
  texts.reserve(qsizetype(reply.elements));
  for (size_t i = 0; i < reply.elements; ++i)
    texts.append(reply.element[i]->type == REDIS_REPLY_NIL ? QString() : Text(*reply.element[i]));
  return texts;
}

// Calls itself for nested arrays, so the JSON has the same depth as the reply.
QJsonValue Json(const redisReply& reply) {
  switch (reply.type) {
    case REDIS_REPLY_ARRAY: {
      QJsonArray array;
      for (size_t i = 0; i < reply.elements; ++i) array.append(Json(*reply.element[i]));
      return array;
    }
    case REDIS_REPLY_INTEGER:
      return QJsonValue(qint64(reply.integer));
    case REDIS_REPLY_NIL:
      return QJsonValue::Null;
    default:
      return Text(reply);
  }
}

}  // namespace

TKavrelRedisClient::TKavrelRedisClient(const QString& host, quint16 port) : host_(host), port_(port) {
  auto& shared = SharedConnection();
  if (shared) return;
  // The timeout keeps an unreachable server from holding up the start for longer than the connect
  // limit.
  redisContext* context = redisConnectWithTimeout(host.toUtf8().constData(), port, {kConnectSeconds, 0});
  if (context && !context->err)
    shared.reset(context);
  else if (context)
    redisFree(context);
  // The password is sent only here, so SetPassword has to be called before the client that opens
  // the connection.
  if (!shared || Password().isEmpty()) return;
  try {
    Send(Command("AUTH", {Password()}));
  } catch (const Exception&) {
    shared.reset();  // not the server that was meant, or not its password
  }
}

void TKavrelRedisClient::SetPassword(const QString& password) { Password() = password; }

bool TKavrelRedisClient::Connected() const { return SharedConnection() != nullptr; }

TRedisCommand TKavrelRedisClient::Command(const QString& name, const QStringList& parameters) {
  return {QStringList{name} + parameters};
}

bool TKavrelRedisClient::AddOrSet(const QString& key, const QString& value) {
  if (!Connected()) return false;
  return Send(Command("SET", {key, value}))->type == REDIS_REPLY_STATUS;
}

QString TKavrelRedisClient::GetValue(const QString& key) {
  if (!Connected()) return {};
  const Reply reply = Send(Command("GET", {key}));
  return reply->type == REDIS_REPLY_STRING ? Text(*reply) : QString();
}

int TKavrelRedisClient::HAddOrSet(const QString& hash, const QString& key, const QString& value) {
  // HSET counts new fields, so 0 means that an existing field was overwritten and -1 that there is
  // no connection.
  return Connected() ? int(Integer(*Send(Command("HSET", {hash, key, value})))) : -1;
}

int TKavrelRedisClient::HDel(const QString& hash, const QString& key) {
  return Connected() ? int(Integer(*Send(Command("HDEL", {hash, key})))) : -1;
}

QString TKavrelRedisClient::HGet(const QString& hash, const QString& key) {
  if (!Connected()) return {};
  const Reply reply = Send(Command("HGET", {hash, key}));
  return reply->type == REDIS_REPLY_STRING ? Text(*reply) : QString();
}

// Unlike HGet, tells a missing field from one that holds an empty text.
std::optional<QString> TKavrelRedisClient::HFind(const QString& hash, const QString& key) {
  if (!Connected()) return std::nullopt;
  const Reply reply = Send(Command("HGET", {hash, key}));
  if (reply->type != REDIS_REPLY_STRING) return std::nullopt;
  return Text(*reply);
}

std::optional<QStringList> TKavrelRedisClient::HKEYS(const QString& hash) {
  return ExecCommandArray(Command("HKEYS", {hash}));
}

int TKavrelRedisClient::LPUSH(const QString& list, const QStringList& values) {
  return Connected() ? int(Integer(*Send(Command("LPUSH", QStringList{list} + values)))) : -1;
}

int TKavrelRedisClient::LLEN(const QString& list) {
  return Connected() ? int(Integer(*Send(Command("LLEN", {list})))) : -1;
}

int TKavrelRedisClient::LREM(const QString& list, const QString& value) {
  // The count 0 asks Redis to remove every element equal to the value.
  return Connected() ? int(Integer(*Send(Command("LREM", {list, "0", value})))) : -1;
}

std::optional<QStringList> TKavrelRedisClient::LRANGE(const QString& list, int start, int end) {
  return ExecCommandArray(Command("LRANGE", {list, QString::number(start), QString::number(end)}));
}

int TKavrelRedisClient::Del(const QString& key) {
  return Connected() ? int(Integer(*Send(Command("DEL", {key})))) : -1;
}

qint64 TKavrelRedisClient::ExecCommandInt64(const TRedisCommand& command) {
  return Connected() ? Integer(*Send(command)) : 0;
}

QString TKavrelRedisClient::ExecCommandString(const TRedisCommand& command) {
  if (!Connected()) return {};
  const Reply reply = Send(command);
  // Nil raises, so an empty result can mean an empty value or no connection, but not a missing
  // one.
  if (reply->type == REDIS_REPLY_NIL) throw Exception("Value is null");
  return Text(*reply);
}

std::optional<QStringList> TKavrelRedisClient::ExecCommandArray(const TRedisCommand& command) {
  if (!Connected()) return std::nullopt;
  return Strings(*Send(command));
}

std::optional<std::vector<QStringList>> TKavrelRedisClient::ExecCommandMatrix(const TRedisCommand& command) {
  if (!Connected()) return std::nullopt;
  const Reply reply = Send(command);
  if (reply->type != REDIS_REPLY_ARRAY) return std::nullopt;
  std::vector<QStringList> rows;
  // A row that is not an array is kept as an empty list, so row numbers still match the reply.
  for (size_t i = 0; i < reply->elements; ++i)
    rows.push_back(Strings(*reply->element[i]).value_or(QStringList()));
  return rows;
}

QJsonArray TKavrelRedisClient::ExecCommandRESPArray(const TRedisCommand& command) {
  if (!Connected()) return {};
  const QJsonValue value = Json(*Send(command));
  // A single value is wrapped, so a reply of 5 becomes an array holding 5.
  return value.isArray() ? value.toArray() : QJsonArray{value};
}

// Affects every client, as they share the connection. The password is forgotten too, so it must be
// set again before a new client can authenticate.
void TKavrelRedisClient::ReleaseSharedConnection() {
  Password().clear();
  try {
    SharedConnection().reset();
  } catch (...) {
  }
}
