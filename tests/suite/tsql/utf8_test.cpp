#include <gtest/gtest.h>

#include "suite/tsql/utf8.h"

namespace {

// The Turkish letters come as their code page 1254 values, here at the end, after ASCII and Latin-1.
TEST(Utf8Test, TakesClientTextAsUtf8) {
  const std::pair<QString, std::string> cases[] = {
      {"", ""},
      {"SELECT 'STK-001' \x7f", "SELECT 'STK-001' \x7f"},
      {QString("A") + QChar(0xE7) + QChar(0xD0) + QChar(0xDD) + QChar(0xDE) + QChar(0xF0) + QChar(0xFD) +
           QChar(0xFE),
       "AçĞİŞğış"},
      {QString("x") + QChar(0x20AC), "x€"},
      {QString("x") + QChar(0xD800), "x?"},
      {QString("x") + QChar(0xD800) + "y" + QChar(0xDC00) + QChar(0xD83D) + QChar(0xDE00) + QChar(0xFD),
       "x?y?\xF0\x9F\x98\x80ı"},
  };
  // Written into the memory of a text that held more, or less.
  std::string kept = "a longer text than any of the cases, whose memory is used again";
  for (const auto& [text, utf8] : cases) {
    EXPECT_EQ(tsql::FromClient(text), utf8) << text.toStdString();
    tsql::FromClient(text, kept);
    EXPECT_EQ(kept, utf8) << text.toStdString();
  }
}

}  // namespace
