/*
 * Checks the arrays that TKavArray keeps by number, each with an initial value that an unset index
 * reads as. GetArrayData turns one array into a block of bytes and SetArrayData loads such a block
 * into an array that AddArray has already declared. The tests cover the exact bytes, damaged
 * blocks and refused calls.
 */
#include "reporting/data/kav_array.h"

#include <gtest/gtest.h>

#include "platform/base/exception.h"

namespace {

constexpr int kNumbers = 1;
constexpr int kTexts = 2;

TKavArray Arrays() {
  TKavArray arrays;
  arrays.AddArray(kNumbers, 255);
  arrays.AddArray(kTexts, QString(), 6);
  return arrays;
}

TEST(KavArray, WritesTheStoredLayoutWithoutInitialValues) {
  TKavArray arrays = Arrays();
  // Equal to the initial value, so the block leaves it out; the loaded array still answers 255
  // because it was declared with the same start.
  arrays.SetVal1(kNumbers, 0, 255);
  arrays.SetVal2(kNumbers, 3, 7, 9);
  arrays.SetVal1(kTexts, 5, QString("şişeler"));

  EXPECT_EQ(arrays.GetArrayData(kNumbers),
            QByteArray::fromHex("02000000 04000000 331b371b 1000 0300000000000000 0900000000000000"));
  EXPECT_EQ(arrays.GetArrayData(kTexts), QByteArray::fromHex("01000000 02000000 351b 0600 fe69fe656c00"));

  TKavArray loaded = Arrays();
  for (const int id : {kNumbers, kTexts}) loaded.SetArrayData(id, arrays.GetArrayData(id));
  EXPECT_EQ(loaded.GetVal2(kNumbers, 3, 7), 9);
  EXPECT_EQ(loaded.GetVal1(kNumbers, 0), 255);
  // The size 6 given in Arrays keeps five characters, so "şişeler" loses its last two.
  EXPECT_EQ(loaded.GetVal1(kTexts, 5), QString("şişel"));
}

TEST(KavArray, LoadsTheWholeEntriesOfAStoredBlock) {
  const QByteArray byte_7 = "02000000 301b 1000 1100000000000000 0700000000000000";
  const std::pair<QByteArray, int> cases[] = {
      {"01000000" + byte_7, 7},
      {"ffffff7f" + byte_7 + "02000000 301b 1000 0300000000000000 0800000000000000", 7},
      {"02000000" + byte_7 + "ffffff7f 31", 7},
      {"01000000" + byte_7.chopped(2), 255},
      {"01000000 ffffffff 301b", 255},
      {"01000000 02000000 301b 1000 0800000000000000 efbeadde00000000", 255},  // a pointer to a text
      {"56004500520035002e0030002e003200" + byte_7, 255},
      {"", 255},
  };
  for (const auto& [block, value] : cases) {
    TKavArray arrays = Arrays();
    // Index 0 holds 1 before each load, so a result of 255 shows that loading drops the old
    // contents even when the block yields nothing.
    arrays.SetVal1(kNumbers, 0, 1);
    arrays.SetArrayData(kNumbers, QByteArray::fromHex(block));
    EXPECT_EQ(arrays.GetVal1(kNumbers, 0).toInt(), value) << block.toStdString();
  }
  // An entry of another type than the array's keeps what was stored, while the array refuses to be written
  // so.
  TKavArray arrays = Arrays();
  arrays.SetArrayData(kNumbers,
                      QByteArray::fromHex("02000000 02000000 301b 1000 0500000000000000 0000000000000440"
                                          "02000000 311b 1000 0b00000000000000 ffff000000000000"));
  EXPECT_EQ(arrays.GetVal1(kNumbers, 0), QVariant(2.5));
  EXPECT_EQ(arrays.GetVal1(kNumbers, 1), QVariant(true));
  EXPECT_THROW(arrays.SetVal1(kNumbers, 2, 2.5), Exception);
}

TEST(KavArray, RefusesMisuse) {
  TKavArray arrays = Arrays();
  EXPECT_THROW(arrays.AddArray(kNumbers, 0), Exception);
  // A text array needs a size.
  EXPECT_THROW(arrays.AddArray(3, QString()), Exception);
  EXPECT_THROW(arrays.GetVal1(3, 0), Exception);
  EXPECT_THROW(arrays.SetVal1(kNumbers, 0, 1.5), Exception);
  // With the type check off, the same 1.5 that was refused above is stored.
  arrays.SetDataTypeControl(kNumbers, false);
  arrays.SetVal1(kNumbers, 0, 1.5);
  EXPECT_EQ(arrays.GetVal1(kNumbers, 0), 1.5);
}

}  // namespace
