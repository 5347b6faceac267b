/*
 * Checks that a tree of amounts overwrites on a repeated key, reads by position or by key, and
 * gives 0 for a missing key.
 */
#include "finance/accounting/enteg_tree.h"

#include <gmock/gmock.h>

namespace {

TEST(EntegTree, KeepsOneAmountAKeyInTheOrderOfTheKeys) {
  TEntegTree tree;
  tree.SetValue(20, 1.5);
  tree.SetValue(3, 2);
  tree.SetValue(20, 7);

  EXPECT_EQ(tree.GetCount(), 2);
  EXPECT_EQ(tree.GetKey(0), 20);
  EXPECT_EQ(tree.GetMap(0), 7);
  EXPECT_EQ(tree.GetValue(3), 2);
  EXPECT_EQ(tree.GetValue(4), 0);

  tree.Clear();
  EXPECT_EQ(tree.GetCount(), 0);
  EXPECT_EQ(tree.GetValue(20), 0);
}

}  // namespace
