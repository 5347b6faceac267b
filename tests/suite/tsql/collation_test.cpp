/*
 * Checks the order that CompareText gives to pairs of texts, with case ignored, trailing blanks
 * ignored and Turkish letters in their own places.
 */
#include <gtest/gtest.h>

#include "suite/tsql/collation.h"

namespace {

int Sign(int number) { return (number > 0) - (number < 0); }

// Keys that share a long beginning are compared a word at a time, and the rest a letter at a time.
TEST(CollationTest, OrdersTextsAsTheirLetters) {
  const struct {
    std::string_view left, right;
    int order;
  } cases[] = {
      {"SAY-00001", "SAY-00002", -1},
      {"SAY-00010", "SAY-00002", 1},
      {"say-00001", "SAY-00001", 0},
      {"STOK-KODU-0001  ", "stok-kodu-0001", 0},
      {"STOK-KODU-0001", "STOK-KODU-0001X", -1},
      {"STOK-KODU-ışık", "STOK-KODU-IŞIK", 0},
      {"STOK-KODU-ışık", "STOK-KODU-işik", -1},
      {"ABCDEFGHç", "ABCDEFGHd", -1},
      {"ABCDEFGHÇ", "ABCDEFGHc", 1},
      {"ABCDEFGH_", "ABCDEFGH0", -1},
      {"ABCDEFGHİ", "abcdefghi", 0},
      {"abcdefgh-xyz", "ABCDEFGH-XYZ", 0},
      {"abcdefghXYK", "ABCDEFGHxyl", -1},
      {"abcdefghijk", "ABCDEFGHIJK", 1},
      {"ABCDEFGHçX", "abcdefghÇX", 0},
      {"", " ", 0},
      {"A", "", 1},
  };
  for (const auto& [left, right, order] : cases) {
    EXPECT_EQ(Sign(tsql::CompareText(left, right)), order) << left << " / " << right;
    // Swapping the sides must turn the sign around, and equal texts stay at 0.
    EXPECT_EQ(Sign(tsql::CompareText(right, left)), -order) << right << " / " << left;
  }
}

}  // namespace
