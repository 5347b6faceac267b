/*
 * Checks the Turkish and ASCII text helpers, the code page conversions and the line splitter on
 * fixed inputs. The tests share no state.
 */
#include "platform/base/text.h"

#include <gmock/gmock.h>

TEST(TurkishText, PairsDottedAndDotlessI) {
  EXPECT_EQ(TurkishUpper("ışık iplik çğöü"), "IŞIK İPLİK ÇĞÖÜ");
  EXPECT_EQ(TurkishLower("IŞIK İPLİK ÇĞÖÜ"), "ışık iplik çğöü");
  EXPECT_TRUE(SameTurkish(u"vida", u"VİDA"));
  EXPECT_FALSE(SameTurkish(u"vida", u"VIDA"));
  EXPECT_TRUE(ContainsTurkish("Sarı IŞIK", "ışı"));
  EXPECT_TRUE(StartsWithTurkish(u"İplik", u"ip"));
  EXPECT_FALSE(StartsWithTurkish(u"İp", u"iplik"));
}

TEST(TurkishText, SortsByTheAlphabet) {
  // "ca" comes before "Ç" because ç is a letter of its own after c, not a c with an accent.
  QStringList words{"d", "Ç", "Z", "İ", "ş", "c", "ı", "ö", "S", "h", "o", "ca", "9", "_", ""};
  std::ranges::sort(words, TurkishLess());
  EXPECT_EQ(words.join(','), ",_,9,c,ca,Ç,d,h,ı,İ,o,ö,S,ş,Z");
}

TEST(Identifiers, ChangeCaseAsAscii) {
  EXPECT_EQ(AsciiUpper("sthar_gcmik ş"), "STHAR_GCMIK ş");
  EXPECT_TRUE(SameText("sthar_gcmik", "STHAR_GCMIK"));
  EXPECT_TRUE(IsIdentifier(u"V$DEPO_1"));
  for (const QString text : {"", "1A", "A B", "A;--"}) EXPECT_FALSE(IsIdentifier(text)) << text;
}

TEST(CodePages, HoldTheTurkishLetters) {
  EXPECT_EQ(ToCodePage("ĞğİıŞş"), QByteArray("\xD0\xF0\xDD\xFD\xDE\xFE"));
  EXPECT_EQ(ToCodePage("Ğş", CodePage::kDos857), QByteArray("\xA6\x9F"));
  EXPECT_EQ(FromCodePage("\xA6\x9F", CodePage::kDos857), "Ğş");
  // A letter that the code page lacks becomes a single question mark, so the text keeps its
  // length.
  EXPECT_EQ(ToCodePage("aЖb"), QByteArray("a?b"));
}

TEST(Lines, BreakAtEveryKindOfLineBreak) {
  // "\r\n" is one break and "\n\r\n" is two. A break at the end closes the last line without
  // opening another, so "a\n" is one line.
  const std::vector<std::pair<QString, QStringList>> cases = {
      {"", {}},
      {"a", {"a"}},
      {"a\n", {"a"}},
      {"a\r\nb\rc\nd", {"a", "b", "c", "d"}},
      {"a\n\r\nb", {"a", "", "b"}},
      {"a\r\r\n", {"a", ""}},
      {"\n\nb\r", {"", "", "b"}},
      {"a\n\n", {"a", ""}},
  };
  for (const auto& [text, lines] : cases) EXPECT_EQ(SplitLines(text), lines) << text.toStdString();
}
