/*
 * Edits a string list through its wrapper: CRLF and LF both split lines, CRLF joins them, and
 * number 7 follows "b" from index 1 to 0.
 */
#include "database/driver/kav_strings.h"

#include <gtest/gtest.h>

#include "platform/base/exception.h"

TEST(KavStrings, EditsTheWrappedListAndKeepsNumbersWithTheirLines) {
  QStringList lines;
  TKavStrings strings(&lines);
  strings.Set_Text("a\r\nb\nc\r\n");
  strings.Set_Objects(1, 7);
  strings.Delete(0);
  EXPECT_THROW(strings.Set_Strings(2, "x"), Exception);

  EXPECT_EQ(lines, (QStringList{"b", "c"}));
  EXPECT_EQ(strings.Get_Objects(0), 7);
  EXPECT_EQ(strings.Get_Text(), "b\r\nc\r\n");
}
