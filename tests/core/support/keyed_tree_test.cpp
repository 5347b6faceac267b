#include "core/support/keyed_tree.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

TBinaryTree TreeOf(const QStringList& keys) {
  TBinaryTree tree;
  for (const QString& key : keys) tree.Add(key, QString::number(tree.Count()));
  return tree;
}

TEST(KeyedTree, KeepsTheFirstRecordOfAKeyAndWalksInOrdinalOrder) {
  TBinaryTree tree = TreeOf({"B", "a", "AB", "A", "B"});
  EXPECT_EQ(tree.Count(), 4);
  EXPECT_EQ(*tree.FindRecord("B"), "0");
  EXPECT_EQ(tree.FindRecord("b"), nullptr);

  QStringList walked;
  const auto note = [&](const QString& key, const QString&) { walked << key; };
  tree.AscendingLoop(note);
  tree.DescendingLoop(note);
  EXPECT_EQ(walked.join(' '), "A AB B a a B AB A");
}

TEST(KeyedTree, FindsTheFloorOfAKeyAlsoAfterARemoval) {
  TBinaryTree tree = TreeOf({"B", "A", "C"});
  EXPECT_EQ(tree.FindLessOrEqualIndex("BB"), 0);
  EXPECT_EQ(tree.FindLessOrEqualIndex("C"), 2);
  EXPECT_EQ(tree.FindLessOrEqualIndex("0"), -1);

  tree.Remove(0);
  EXPECT_EQ(tree.Node(tree.FindLessOrEqualIndex("BB")).Key, "A");
  EXPECT_EQ(*tree.FindRecord("C"), "2");
  EXPECT_THROW(tree.Node(2), Exception);
}

}  // namespace
