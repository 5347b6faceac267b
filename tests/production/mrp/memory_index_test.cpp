/*
 * Checks an index that files pointers under paths of keys, and a dictionary that also lists its
 * values in order. The index is built with a fixed path length and a flag that says whether it
 * owns its values. Look-ups and removals also take a leading part of a path and then reach
 * everything below it. What a look-up finds stays in ResultArray until the next one. Ownership is
 * checked by counting the living Blocks before and after each removal.
 */
#include "production/mrp/memory_index.h"

#include <gmock/gmock.h>

#include "production/mrp/list_dic.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

// Counts how many of its kind are alive, so that a test sees which the index deleted.
struct Block {
  // The counter is shared by all tests of the process, and they compare it with absolute numbers,
  // so a Block left alive by one test would upset the later ones.
  static inline int alive = 0;
  int number;
  explicit Block(int n) : number(n) { ++alive; }
  ~Block() { --alive; }
};

using Index = TMemoryIndex<QString, Block>;

TEST(MemoryIndex, FindsByTheWholePathOrByItsLeadingPart) {
  Index index(3, false);
  Block first(1), second(2);
  index.Add({"a", "b", "c"}, &first);
  index.Add({"a", "d", "e"}, &second);

  EXPECT_TRUE(index.TryGetValue({"a"}));
  // The matcher ignores order, because the test does not rely on the order in which the branches
  // below "a" are gathered.
  EXPECT_THAT(index.ResultArray, UnorderedElementsAre(&first, &second));
  EXPECT_TRUE(index.TryGetValue({"a", "b", "c"}));
  EXPECT_THAT(index.ResultArray, ElementsAre(&first));

  EXPECT_FALSE(index.TryGetValue({"a", "b", "x"}));
  EXPECT_THAT(index.ResultArray, IsEmpty()) << "a miss empties what the last look-up found";

  EXPECT_TRUE(index.Remove({"a", "b", "c"}));
  EXPECT_TRUE(index.ContainsKey({"a"}));
  // "a" survives the removal because a/d/e still lies below it, while "b" had nothing else left.
  EXPECT_FALSE(index.ContainsKey({"a", "b"})) << "an emptied branch is pruned";
  EXPECT_EQ(index.Count(), 1);
}

TEST(MemoryIndex, HoldsAValueTwiceAndDropsOneOccurrenceAtATime) {
  Index index(2, false);
  Block block(1);
  index.Add({"x", "y"}, &block);
  index.Add({"x", "y"}, &block);
  // Count counts filings and not distinct values, so one block filed twice gives 2.
  EXPECT_EQ(index.Count(), 2);
  EXPECT_TRUE(index.TryGetValue({"x", "y"}));
  EXPECT_THAT(index.ResultArray, ElementsAre(&block, &block));

  EXPECT_TRUE(index.RemoveItem({"x", "y"}, &block));
  // One occurrence is left by now, so a removal by the prefix "x" takes it and the emptied path
  // goes with it.
  EXPECT_TRUE(index.RemoveItem({"x"}, &block));
  EXPECT_FALSE(index.ContainsKey({"x", "y"}));
  EXPECT_FALSE(index.ContainsKey({"x"}));
  EXPECT_FALSE(index.RemoveItem({"x", "y"}, &block));
  EXPECT_EQ(index.Count(), 0);
}

TEST(MemoryIndex, RemovingAPrefixTakesAValueFromEveryPathBelowIt) {
  Index index(2, false);
  Block block(1);
  index.Add({"p", "1"}, &block);
  index.Add({"p", "2"}, &block);
  index.Add({"q", "1"}, &block);
  // The block leaves p/1 and p/2 in one call, so the count falls from 3 to 1 and only q/1 remains.
  EXPECT_TRUE(index.RemoveItem({"p"}, &block));
  EXPECT_EQ(index.Count(), 1);
  EXPECT_TRUE(index.ContainsKey({"q", "1"}));
}

TEST(MemoryIndex, DeletesOwnedValuesOnRemoveAndDestructionButNotOnClear) {
  {
    Index index(2, true);
    index.Add({"a", "1"}, std::make_unique<Block>(1));
    index.Add({"a", "2"}, std::make_unique<Block>(2));
    index.Add({"b", "1"}, std::make_unique<Block>(3));
    EXPECT_TRUE(index.Remove({"a"}));
    // Removing "a" deletes Blocks 1 and 2 and leaves Block 3 alive.
    EXPECT_EQ(Block::alive, 1);
    // An empty path is the prefix of every path, so this removes all that is left. The index can
    // be filled again afterwards.
    EXPECT_TRUE(index.Remove(Index::Keys()));
    EXPECT_EQ(index.Count(), 0);
    EXPECT_EQ(Block::alive, 0);

    index.Add({"c", "1"}, std::make_unique<Block>(4));
  }
  EXPECT_EQ(Block::alive, 0) << "destruction releases what is left";

  Block kept(5);
  Index index(2, true);
  index.Add({"c", "1"}, &kept);
  // Clear forgets the pointers without deleting them. That matters here, as kept lives on the
  // stack and the owning index is destroyed before it: a pointer still filed then would be deleted
  // wrongly.
  index.Clear();
  EXPECT_EQ(index.Count(), 0);
  EXPECT_EQ(Block::alive, 1);
}

TEST(MemoryIndex, RefusesAPathOfAnotherLength) {
  Index index(2, false);
  Block block(1);
  EXPECT_THROW(index.Add({"a"}, &block), EKavrelWarning);
  EXPECT_THROW(index.Add({"a", "b", "c"}, &block), EKavrelWarning);
  // Neither the path that is too short nor the one that is too long leaves anything filed behind.
  EXPECT_EQ(index.Count(), 0);
}

TEST(MemoryIndex, AnEmptyPrefixOfAOneLevelIndexIsPresentEvenWhenNothingIsFiled) {
  Index one(1, false);
  // With one level, the empty prefix is found and can be removed although there is no value to
  // return; with two levels and nothing filed, both calls answer false.
  EXPECT_TRUE(one.ContainsKey(Index::Keys()));
  EXPECT_FALSE(one.TryGetValue(Index::Keys()));
  EXPECT_TRUE(one.Remove(Index::Keys()));
  Index two(2, false);
  EXPECT_FALSE(two.ContainsKey(Index::Keys()));
  EXPECT_FALSE(two.Remove(Index::Keys()));
}

TEST(MemoryIndex, TrimmingDropsNullEntriesAndKeepsTheCount) {
  Index index(2, false);
  Block block(1);
  // A null entry counts as a filing. Trimming takes it out of the list but not out of Count, which
  // stays at 2 with a single value listed.
  index.Add({"a", "1"}, nullptr);
  index.Add({"a", "1"}, &block);
  index.TrimExcess({"a", "1"});
  EXPECT_TRUE(index.TryGetValue({"a", "1"}));
  EXPECT_THAT(index.ResultArray, ElementsAre(&block));
  // Trimming an unknown path or an empty one is allowed and changes nothing.
  index.TrimExcess({"b", "1"});
  index.TrimExcess(Index::Keys());
  EXPECT_EQ(index.Count(), 2);
}

TEST(ListDic, ListsValuesInOrderAndOwnsThem) {
  {
    TListDic<QString, Block> dictionary;
    dictionary.Add("a", std::make_unique<Block>(1));
    dictionary.Add("b", std::make_unique<Block>(2));
    dictionary.AddOrSetValue("a", std::make_unique<Block>(3));
    // Three Blocks were made, and setting "a" again freed the first.
    EXPECT_EQ(Block::alive, 2);
    ASSERT_EQ(dictionary.List().size(), 2u);
    EXPECT_EQ(dictionary.List()[0]->number, 2);
    EXPECT_EQ(dictionary.List()[1]->number, 3) << "a value set again is listed last";
    // Add refuses a key that is already there, and the refused Block is freed as well, or the
    // count after this scope would not be 0.
    EXPECT_THROW(dictionary.Add("b", std::make_unique<Block>(4)), std::invalid_argument);

    dictionary.Add("c", std::make_unique<Block>(5));
    // The predicate meets Block 3, which is filed under "a", so the list closes up to Blocks 2 and
    // 5.
    dictionary.RemoveWhere([](const QString&, const Block& block) { return block.number == 3; });
    EXPECT_EQ(dictionary.List().size(), 2u);
    EXPECT_EQ(dictionary.List()[1]->number, 5);
    EXPECT_EQ(dictionary.Find("a"), nullptr);
  }
  EXPECT_EQ(Block::alive, 0);
  {
    TListDic<QString, Block> objects(ldvtClass);
    objects.Add("a", std::make_unique<Block>(7));
    objects.AddOrSetValue("a", std::make_unique<Block>(8));
    EXPECT_EQ(Block::alive, 1) << "an object set again frees the one that it replaces";
  }

  Block primitive(6);
  TListDic<QString, Block> primitives(ldvtPrimitive);
  primitives.Add("x", &primitive);
  primitives.ClearList(true);
  // The primitive kind does not own its values: the one Block alive is the local, which the
  // dictionary only pointed to.
  EXPECT_EQ(Block::alive, 1);
}

}  // namespace
