/*
 * Puts the two kinds of work store, one on a Redis server and one in memory, through the same
 * dictionary calls. The factory picks the kind, and callers see just the common interface. Server
 * stores share a connection but each has a hash of its own that disappears with the store; the
 * memory store reports entries as they go. The one difference in answers, SetItem on an absent
 * key, is pinned down too.
 */
#include "production/mrp/work_store.h"

#include "core/baselib/warning.h"
#include "production/mrp/mrp_messages.h"
#include "tests/support/company_test.h"
#include "tests/support/redis_server.h"

namespace {

using testing::HasSubstr;
using testing::IsEmpty;

class WorkStores : public CompanyTest {
 protected:
  // Runs before the server member is destroyed, so the shared connection is given up while its
  // server still exists.
  ~WorkStores() override { TKavrelRedisClient::ReleaseSharedConnection(); }

  std::unique_ptr<IRedisDictionary> ServerStore() {
    return TRedisDictionaryFactory::GetRedisDictionary(true, "127.0.0.1", server.Port());
  }

  RedisServer server;
};

TEST_F(WorkStores, EachServerStoreHasAHashOfItsOwnThatGoesWithIt) {
  auto first = ServerStore();
  auto second = ServerStore();
  // Both stores use the same key; two separate hashes are what keeps 1 and 2 apart.
  first->AddOrSetValue("k", "1");
  second->AddOrSetValue("k", "2");
  EXPECT_EQ(server.Keys().size(), 2u);
  EXPECT_EQ(first->GetItem("k"), "1");

  first->Clear();
  EXPECT_EQ(second->GetItem("k"), "2");
  EXPECT_EQ(first->GetCount(), 0);
  second.reset();
  // The first store still exists here, but Redis keeps no hash without fields, so clearing it was
  // enough to make its key go.
  EXPECT_THAT(server.Keys(), IsEmpty());
}

TEST_F(WorkStores, AnswerAlikeExceptThatOnlyTheServerStoreAddsThroughSetItem) {
  std::unique_ptr<IRedisDictionary> stores[] = {ServerStore(), std::make_unique<TRedisFakeDictionary>()};
  const bool adds_through_set_item[] = {true, false};
  for (int i = 0; i < 2; ++i) {
    IRedisDictionary& store = *stores[i];
    // The server store creates the entry, while the memory store leaves an unknown key alone.
    store.SetItem("absent", "x");
    EXPECT_EQ(store.ContainsKey("absent"), adds_through_set_item[i]) << i;

    store.AddOrSetValue("key", "value");
    store.AddOrSetValue("key", "other");
    // Filled beforehand to show that a failed lookup empties the value instead of leaving the old
    // one.
    QString value = "stale";
    EXPECT_FALSE(store.TryGetValue("missing", value));
    EXPECT_EQ(value, "");
    EXPECT_TRUE(store.TryGetValue("key", value));
    EXPECT_EQ(value, "other");
    // An empty value is still an entry: TryGetValue tells it from a missing key, which GetItem,
    // answering with an empty text for both, does not.
    store.AddOrSetValue("empty", "");
    EXPECT_TRUE(store.TryGetValue("empty", value)) << i;
    EXPECT_EQ(value, "") << i;
    EXPECT_TRUE(store.ContainsValue("other"));
    EXPECT_FALSE(store.ContainsValue("OTHER"));
    store.Remove("key");
    EXPECT_EQ(store.GetItem("key"), "");
  }
}

TEST_F(WorkStores, WalkEveryKeyOfALargeHashOnceOverSeveralPages) {
  auto store = ServerStore();
  QSet<QString> written;
  for (int i = 0; i < 1000; ++i) {
    store->AddOrSetValue("key" + QString::number(i), QString::number(i));
    written.insert("key" + QString::number(i));
  }
  QStringList seen;
  for (const QString& key : store->GetKeys()) seen.append(key);
  // The count catches a key delivered twice and the set below catches one left out; neither check
  // would do alone.
  EXPECT_EQ(seen.size(), 1000);
  EXPECT_EQ(QSet<QString>(seen.begin(), seen.end()), written);

  auto empty = ServerStore();
  EXPECT_EQ(std::ranges::distance(empty->GetKeys()), 0);
}

TEST_F(WorkStores, TheMemoryStoreTellsOfEveryEntryItDrops) {
  QStringList removed;
  {
    // The store ends with the inner block while the list lives on, so what it reports while being
    // destroyed can be checked: b goes that way, a through Remove, and the absent key is not
    // reported.
    TRedisFakeDictionary store;
    store.OnBeforeRemove = [&](const QString& key, const QString& value) {
      removed.append(key + "=" + value);
    };
    store.AddOrSetValue("a", "1");
    store.AddOrSetValue("b", "2");
    store.Remove("absent");
    store.Remove("a");
  }
  EXPECT_EQ(removed, QStringList({"a=1", "b=2"}));
}

TEST_F(WorkStores, AServerStoreWithoutItsServerRefusesToBeMade) {
  const quint16 port = server.Port();
  server.Stop();
  // The connection made earlier must go as well, so that the factory has to connect anew and finds
  // nobody there.
  TKavrelRedisClient::ReleaseSharedConnection();
  try {
    TRedisDictionaryFactory::GetRedisDictionary(true, "127.0.0.1", port);
    FAIL() << "a store that cannot reach its server was made";
  } catch (const EKavrelWarning& error) {
    EXPECT_THAT(error.Message().toStdString(), HasSubstr("127.0.0.1:" + std::to_string(port)));
  }
  // With false the host and port play no part, so even an unusable address yields a memory store.
  EXPECT_NE(dynamic_cast<TRedisFakeDictionary*>(
                TRedisDictionaryFactory::GetRedisDictionary(false, "nowhere", 1).get()),
            nullptr);
}

}  // namespace
