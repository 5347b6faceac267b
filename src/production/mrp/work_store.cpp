/*
 * Provides two interchangeable string stores behind one interface, one in a Redis hash and one in
 * a QHash, with a factory that picks between them. The server store turns its calls into commands
 * on its own hash and lists keys page by page as the caller walks them. The in-memory store lists
 * a copy of its keys and calls the hooks, where set, before it removes an entry or stores one
 * through AddOrSetValue.
 */
#include "production/mrp/work_store.h"

#include "core/baselib/switches.h"
#include "core/baselib/texts.h"
#include "core/baselib/warning.h"
#include "production/mrp/mrp_messages.h"

namespace {

// How many fields a page of HSCAN asks for, where the server's own default is 10: a trip to the server a
// page.
const QString kScanPage = "500";

// Walks a hash page by page with HSCAN; a page is [cursor, [field, value, field, value, ...]].
class TRedisKeyEnumerator : public TKeyEnumerator {
 public:
  // Takes the first page already fetched; later ones are fetched by MoveNext when the current page
  // runs out.
  TRedisKeyEnumerator(TKavrelRedisClient& client, const QString& hash, QJsonArray page)
      : client_(client), hash_(hash), page_(std::move(page)) {}

  bool MoveNext() override {
    // A loop, because HSCAN may return an empty page with a cursor that still has more to give.
    for (;;) {
      const qsizetype entries = page_.at(1).toArray().size();
      // Fields stand at even positions, each followed by its value. A page of 6 entries yields
      // positions 0, 2 and 4; at 4 the test 4 < 4 fails and the next page is due. An empty page
      // fails at once with -2 < -2.
      if (index_ < entries - 2) {
        index_ += 2;
        return true;
      }
      // Redis sends cursor 0 with the last page. A reply without a cursor also reads as 0 and ends
      // the walk.
      if (page_.at(0).toString().toLongLong() < 1) return false;
      page_ = client_.ExecCommandRESPArray(
          TKavrelRedisClient::Command("HSCAN", {hash_, page_.at(0).toString(), "COUNT", kScanPage}));
      index_ = -2;
    }
  }
  // Valid only after MoveNext has returned true, since the position starts at -2.
  QString Current() const override { return page_.at(1).toArray().at(index_).toString(); }

 private:
  TKavrelRedisClient& client_;
  QString hash_;
  QJsonArray page_;
  qsizetype index_ = -2;
};

class TMemoryKeyEnumerator : public TKeyEnumerator {
 public:
  // Holds its own list of keys, so the store may change during the walk; a key removed meanwhile
  // is still returned.
  explicit TMemoryKeyEnumerator(QStringList keys) : keys_(std::move(keys)) {}
  bool MoveNext() override { return ++index_ < keys_.size(); }
  QString Current() const override { return keys_.at(index_); }

 private:
  QStringList keys_;
  qsizetype index_ = -1;
};

}  // namespace

TRedisServerDictionary::TRedisServerDictionary(const QString& host, quint16 port)
    : redis_object_name_("TRedisServerDictionary_" + NewGuidStr()), client_(host, port) {
  // A store without its server would answer "empty" and lose what the run writes.
  if (!client_.Connected())
    RaiseWarning(GetMessageText(mrp_msg::kRedisUnreachable, host, QString::number(port)));
}

TRedisServerDictionary::~TRedisServerDictionary() {
  // An exception leaving a destructor would end the program, so a failed delete is swallowed.
  try {
    client_.Del(redis_object_name_);
  } catch (...) {
  }
}

// An absent key and a stored empty text look the same here; TryGetValue tells them apart.
QString TRedisServerDictionary::GetItem(const QString& key) {
  QString value;
  TryGetValue(key, value);
  return value;
}

void TRedisServerDictionary::SetItem(const QString& key, const QString& value) { AddOrSetValue(key, value); }

int TRedisServerDictionary::GetCount() {
  return int(client_.ExecCommandInt64(TKavrelRedisClient::Command("HLEN", {redis_object_name_})));
}

// HSCAN may report a field more than once while the hash changes, so callers must not rely on
// distinct keys.
TKeyRange TRedisServerDictionary::GetKeys() {
  QJsonArray page = client_.ExecCommandRESPArray(
      TKavrelRedisClient::Command("HSCAN", {redis_object_name_, "0", "COUNT", kScanPage}));
  // A reply too short to be a page becomes a finished one without entries, which gives an empty
  // range.
  if (page.size() < 2) page = {QString("0"), QJsonArray()};
  return TKeyRange(std::make_unique<TRedisKeyEnumerator>(client_, redis_object_name_, std::move(page)));
}

void TRedisServerDictionary::Remove(const QString& key) { client_.HDel(redis_object_name_, key); }

bool TRedisServerDictionary::TryGetValue(const QString& key, QString& value) {
  std::optional<QString> found = client_.HFind(redis_object_name_, key);
  // The caller's old value is replaced even when the key is absent.
  value = found ? std::move(*found) : QString();
  return found.has_value();
}

void TRedisServerDictionary::AddOrSetValue(const QString& key, const QString& value) {
  client_.HAddOrSet(redis_object_name_, key, value);
}

// Deletes the hash itself; Redis creates it again under the same name at the next write.
void TRedisServerDictionary::Clear() { client_.Del(redis_object_name_); }

bool TRedisServerDictionary::ContainsKey(const QString& key) {
  return client_.ExecCommandInt64(TKavrelRedisClient::Command("HEXISTS", {redis_object_name_, key})) > 0;
}

// Fetches every value from the server for one comparison, so its cost grows with the store. No
// reply counts as not found.
bool TRedisServerDictionary::ContainsValue(const QString& value) {
  const auto values = client_.ExecCommandArray(TKavrelRedisClient::Command("HVALS", {redis_object_name_}));
  return values && values->contains(value);
}

std::vector<std::pair<QString, QString>> TRedisServerDictionary::ToArray() {
  std::vector<std::pair<QString, QString>> pairs;
  // One request for the keys and then one for each value. A key that vanishes in between is
  // returned with an empty value.
  for (const QString& key : client_.HKEYS(redis_object_name_).value_or(QStringList())) {
    QString value;
    TryGetValue(key, value);
    pairs.emplace_back(key, value);
  }
  return pairs;
}

// Clearing here raises OnBeforeRemove for the remaining entries, so whatever the hook uses must
// outlive the store.
TRedisFakeDictionary::~TRedisFakeDictionary() { Clear(); }

QString TRedisFakeDictionary::GetItem(const QString& key) { return dictionary_.value(key); }

// Overwrites without raising OnBeforeAddOrSetValue, unlike AddOrSetValue.
void TRedisFakeDictionary::SetItem(const QString& key, const QString& value) {
  if (const auto found = dictionary_.find(key); found != dictionary_.end()) *found = value;
}

int TRedisFakeDictionary::GetCount() { return int(dictionary_.size()); }

TKeyRange TRedisFakeDictionary::GetKeys() {
  return TKeyRange(std::make_unique<TMemoryKeyEnumerator>(dictionary_.keys()));
}

void TRedisFakeDictionary::Remove(const QString& key) {
  const auto found = dictionary_.constFind(key);
  if (found == dictionary_.cend()) return;
  // The hook runs while the entry is still stored, and the iterator is used again after it, so the
  // hook must not change this store.
  if (OnBeforeRemove) OnBeforeRemove(key, *found);
  dictionary_.erase(found);
}

bool TRedisFakeDictionary::TryGetValue(const QString& key, QString& value) {
  value.clear();
  const auto found = dictionary_.constFind(key);
  if (found == dictionary_.cend()) return false;
  value = *found;
  return true;
}

void TRedisFakeDictionary::AddOrSetValue(const QString& key, const QString& value) {
  // The hook receives the new value; the old one can still be read from the store at this point.
  if (OnBeforeAddOrSetValue) OnBeforeAddOrSetValue(key, value);
  dictionary_.insert(key, value);
}

void TRedisFakeDictionary::Clear() {
  // The hooks run for all entries before the first is dropped, and they must not change the store
  // during this walk.
  if (OnBeforeRemove)
    for (auto entry = dictionary_.cbegin(); entry != dictionary_.cend(); ++entry)
      OnBeforeRemove(entry.key(), entry.value());
  dictionary_.clear();
}

bool TRedisFakeDictionary::ContainsKey(const QString& key) { return dictionary_.contains(key); }

bool TRedisFakeDictionary::ContainsValue(const QString& value) {
  return std::ranges::find(dictionary_, value) != dictionary_.end();
}

std::unique_ptr<IRedisDictionary> TRedisDictionaryFactory::GetRedisDictionary(bool use_redis_server,
                                                                              const QString& host,
                                                                              quint16 port) {
  if (use_redis_server) return std::make_unique<TRedisServerDictionary>(host, port);
  return std::make_unique<TRedisFakeDictionary>();
}

bool RedisServerEnabled() { return GetPrgParamBool("MRP", "REDIS_SERVER_ENABLED"); }
