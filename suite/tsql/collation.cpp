#include "suite/tsql/collation.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "suite/tsql/utf8.h"

namespace tsql {
namespace {

constexpr char32_t kTableSize = 0x180;

char32_t Upper(char32_t character) { return character == 'i' ? U'İ' : QChar::toUpper(character); }

char32_t Lower(char32_t character) {
  return character == 'I' ? U'ı' : character == U'İ' ? U'i' : QChar::toLower(character);
}

// Signs sort before digits, digits before the Latin letters, and those before all other scripts.
struct Weights {
  char32_t of[kTableSize];

  Weights() {
    constexpr std::u32string_view kAlphabet =
        U"0123456789AÁÀÂÄÃÅÆBCĆČÇDĎEÉÈÊËĚFGĞHIİÍÌÎÏJKLŁMNŃŇÑOÓÒÔÕØÖPQRŘSŚŠŞTŤUÚÙÛŮÜVWXYZŹŻŽ";
    for (char32_t character = 0; character < kTableSize; ++character) of[character] = character;
    char32_t weight = kTableSize;
    for (const char32_t letter : kAlphabet) {
      of[letter] = of[Lower(letter)] = weight++;
    }
  }
};
const Weights kWeights;

char32_t NextWeight(const char*& at, const char* end) {
  const char32_t character = NextCharacter(at, end);
  return character < kTableSize ? kWeights.of[character] : QChar::toUpper(character) + 2 * kTableSize;
}

// Matches "[a-c]" or "[^abc]"; `pattern` is just after the "[".
bool InSet(char32_t weight, const char*& pattern, const char* end) {
  const bool negated = pattern != end && *pattern == '^';
  if (negated) ++pattern;
  bool found = false;
  while (pattern != end && *pattern != ']') {
    const char32_t low = NextWeight(pattern, end);
    const bool range = end - pattern > 1 && *pattern == '-' && pattern[1] != ']';
    const char32_t high = range ? NextWeight(++pattern, end) : low;
    found |= weight >= low && weight <= high;
  }
  if (pattern == end) return false;
  ++pattern;
  return found != negated;
}

// Matches one character against the next element of the pattern, which is not "%".
bool MatchesElement(char32_t weight, const char*& pattern, const char* end, char32_t escape) {
  const char* after = pattern;
  const char32_t element = NextCharacter(after, end);
  if (element == escape) {
    pattern = after;
    return pattern != end && NextWeight(pattern, end) == weight;
  }
  if (element != '_' && element != '[') return NextWeight(pattern, end) == weight;
  pattern = after;
  return element == '_' || InSet(weight, pattern, end);
}

std::string MapCharacters(std::string_view text, char32_t (*map)(char32_t)) {
  std::string result;
  for (const char *at = text.data(), *end = at + text.size(); at != end;) {
    const char32_t character = map(NextCharacter(at, end));
    if (character < 0x80) {
      result += static_cast<char>(character);
    } else {
      result += Encode(character);
    }
  }
  return result;
}

// Compares two words of plain ASCII, whose first `known` bytes are known to weigh the same, into `order`.
// False when either holds another letter.
bool CompareWords(const char* a, const char* b, int known, int& order) {
  static_assert(std::endian::native == std::endian::little);
  std::uint64_t x, y;
  std::memcpy(&x, a, 8);
  std::memcpy(&y, b, 8);
  const std::uint64_t unknown = ~std::uint64_t(0) << (8 * known);
  if (((x | y) & unknown & 0x8080808080808080) != 0) return false;
  order = 0;
  // Bytes that differ may still weigh the same, as a letter and its capital do.
  for (std::uint64_t differ = (x ^ y) & unknown; differ != 0;) {
    const int at = std::countr_zero(differ) / 8;
    const char32_t p = kWeights.of[static_cast<unsigned char>(a[at])];
    const char32_t q = kWeights.of[static_cast<unsigned char>(b[at])];
    if (p != q) {
      order = p < q ? -1 : 1;
      break;
    }
    differ &= ~(std::uint64_t(0xFF) << (8 * at));
  }
  return true;
}

}  // namespace

int CompareText(std::string_view left, std::string_view right) {
  const char *a = left.data(), *a_end = a + left.size();
  const char *b = right.data(), *b_end = b + right.size();
  while (a != a_end && a_end[-1] == ' ') --a_end;
  while (b != b_end && b_end[-1] == ' ') --b_end;
  // Keys mostly share a long beginning of plain ASCII: it is passed over a word at a time, and a last part
  // of equal length is read as the word that ends with it.
  int order = 0;
  while (a_end - a >= 8 && b_end - b >= 8 && CompareWords(a, b, 0, order)) {
    if (order != 0) return order;
    a += 8, b += 8;
  }
  const int rest = int(a_end - a);
  if (rest > 0 && rest < 8 && rest == b_end - b && a_end - left.data() >= 8 && b_end - right.data() >= 8 &&
      CompareWords(a_end - 8, b_end - 8, 8 - rest, order)) {
    return order;
  }
  while (a != a_end && b != b_end) {
    // A byte of plain ASCII is its own character, weighed by the table alone, as short codes mostly are.
    if (((*a | *b) & 0x80) == 0) {
      const char32_t x = kWeights.of[static_cast<unsigned char>(*a++)];
      const char32_t y = kWeights.of[static_cast<unsigned char>(*b++)];
      if (x != y) return x < y ? -1 : 1;
      continue;
    }
    const char32_t x = NextWeight(a, a_end), y = NextWeight(b, b_end);
    if (x != y) return x < y ? -1 : 1;
  }
  return (a != a_end) - (b != b_end);
}

bool Like(std::string_view text, std::string_view pattern, char32_t escape) {
  const char *at = text.data(), *end = at + text.size();
  const char* blanks = at + TrimRight(text).size();
  const char *element = pattern.data(), *pattern_end = element + pattern.size();
  // Where to try again, one character later, when what follows the last "%" does not match.
  const char *retry_element = nullptr, *retry_at = nullptr;
  while (true) {
    if (element != pattern_end && *element == '%' && escape != '%') {
      if (++element == pattern_end) return true;
      retry_element = element;
      retry_at = at;
      continue;
    }
    if (element == pattern_end && at >= blanks) return true;
    if (element != pattern_end && at != end &&
        MatchesElement(NextWeight(at, end), element, pattern_end, escape)) {
      continue;
    }
    if (retry_element == nullptr || retry_at == end) return false;
    NextCharacter(retry_at, end);
    element = retry_element;
    at = retry_at;
  }
}

std::string_view LikePrefix(std::string_view pattern) {
  return pattern.substr(0, pattern.find_first_of("%_["));
}

long FindText(std::string_view text, std::string_view wanted) {
  const char* wanted_end = wanted.data() + wanted.size();
  long position = 0;
  for (const char *start = text.data(), *end = start + text.size(); start != end; ++position) {
    const char *at = start, *next = wanted.data();
    while (at != end && next != wanted_end && NextWeight(at, end) == NextWeight(next, wanted_end)) {
      if (next == wanted_end) return position;
    }
    NextCharacter(start, end);
  }
  return -1;
}

std::string UpperText(std::string_view text) { return MapCharacters(text, Upper); }

std::string LowerText(std::string_view text) { return MapCharacters(text, Lower); }

}  // namespace tsql
