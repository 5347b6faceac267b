#pragma once

#include <QHash>
#include <QJsonArray>
#include <QString>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "production/mrp/redis_client.h"

// Walks a store's keys once: MoveNext, then Current.
class TKeyEnumerator {
 public:
  virtual ~TKeyEnumerator() = default;
  virtual bool MoveNext() = 0;
  virtual QString Current() const = 0;
};

// A store's keys for a range-for.
class TKeyRange {
 public:
  explicit TKeyRange(std::unique_ptr<TKeyEnumerator> enumerator) : enumerator_(std::move(enumerator)) {}

  class iterator {
   public:
    using value_type = QString;
    using difference_type = std::ptrdiff_t;
    iterator() = default;
    explicit iterator(TKeyEnumerator* enumerator) : enumerator_(enumerator) { ++*this; }
    QString operator*() const { return enumerator_->Current(); }
    iterator& operator++() {
      if (!enumerator_->MoveNext()) enumerator_ = nullptr;
      return *this;
    }
    void operator++(int) { ++*this; }
    bool operator==(const iterator& other) const { return enumerator_ == other.enumerator_; }

   private:
    TKeyEnumerator* enumerator_ = nullptr;
  };
  iterator begin() { return iterator(enumerator_.get()); }
  iterator end() { return {}; }

 private:
  std::unique_ptr<TKeyEnumerator> enumerator_;
};

// A string-to-string work store of the MRP run, kept in a Redis hash or in memory.
class IRedisDictionary {
 public:
  using TOnBeforeRemove = std::function<void(const QString& key, const QString& value)>;
  using TOnBeforeAddOrSetValue = std::function<void(const QString& key, const QString& value)>;

  virtual ~IRedisDictionary() = default;

  // Empty for an absent key.
  virtual QString GetItem(const QString& key) = 0;
  virtual void SetItem(const QString& key, const QString& value) = 0;
  virtual int GetCount() = 0;
  virtual TKeyRange GetKeys() = 0;
  virtual void Remove(const QString& key) = 0;
  virtual bool TryGetValue(const QString& key, QString& value) = 0;
  virtual void AddOrSetValue(const QString& key, const QString& value) = 0;
  virtual void Clear() = 0;
  virtual bool ContainsKey(const QString& key) = 0;
  virtual bool ContainsValue(const QString& value) = 0;

  // Only the in-memory store raises them.
  TOnBeforeRemove OnBeforeRemove;
  TOnBeforeAddOrSetValue OnBeforeAddOrSetValue;
};

// One Redis hash of its own, named after the class and a new GUID; destroying the store deletes the hash. A
// store whose server cannot be reached refuses to be made.
class TRedisServerDictionary : public IRedisDictionary {
 public:
  TRedisServerDictionary(const QString& host, quint16 port);
  ~TRedisServerDictionary() override;

  QString GetItem(const QString& key) override;
  // Adds an absent key, as AddOrSetValue does.
  void SetItem(const QString& key, const QString& value) override;
  int GetCount() override;
  TKeyRange GetKeys() override;
  void Remove(const QString& key) override;
  bool TryGetValue(const QString& key, QString& value) override;
  void AddOrSetValue(const QString& key, const QString& value) override;
  void Clear() override;
  bool ContainsKey(const QString& key) override;
  bool ContainsValue(const QString& value) override;
  std::vector<std::pair<QString, QString>> ToArray();

  const QString& RedisObjectName() const { return redis_object_name_; }

 private:
  QString redis_object_name_;
  TKavrelRedisClient client_;
};

// A hash map in memory. Setting an absent key through SetItem does nothing.
class TRedisFakeDictionary : public IRedisDictionary {
 public:
  TRedisFakeDictionary() = default;
  ~TRedisFakeDictionary() override;

  QString GetItem(const QString& key) override;
  void SetItem(const QString& key, const QString& value) override;
  int GetCount() override;
  TKeyRange GetKeys() override;
  void Remove(const QString& key) override;
  bool TryGetValue(const QString& key, QString& value) override;
  void AddOrSetValue(const QString& key, const QString& value) override;
  void Clear() override;
  bool ContainsKey(const QString& key) override;
  bool ContainsValue(const QString& value) override;

 private:
  QHash<QString, QString> dictionary_;
};

class TRedisDictionaryFactory {
 public:
  // A server store on the host and port, or an in-memory one, which ignores them.
  static std::unique_ptr<IRedisDictionary> GetRedisDictionary(bool use_redis_server, const QString& host,
                                                              quint16 port);
};

// The switch that puts the MRP run's work stores on a Redis server.
bool RedisServerEnabled();
