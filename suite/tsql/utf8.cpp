/*
 * Converts between Qt's UTF-16 and the UTF-8 used elsewhere, and holds the small text tools built
 * on it: keys, quoting, joining, splitting, counting and hashing. Most tools work on bytes, which
 * is sound for ASCII separators and quotes because no byte of a longer UTF-8 character is below
 * 0x80. FromClient also replaces six letters, so ToQString does not always give back the text that
 * went in.
 */
#include "suite/tsql/utf8.h"

#include <cstdint>
#include <cstring>

namespace tsql {
namespace {

bool IsContinuation(char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

std::string FromClient(const QString& text) {
  std::string result;
  FromClient(text, result);
  return result;
}

void FromClient(const QString& text, std::string& result) {
  // Most texts are ASCII, whose characters are their own bytes: one pass copies them and finds out.
  const qsizetype size = text.size();
  result.resize(size);
  const char16_t* in = QStringView(text).utf16();
  char* out = result.data();
  char16_t seen = 0;
  for (qsizetype i = 0; i < size; ++i) {
    // The bits of all characters are gathered, so the result stays below 0x80 only if each
    // character does.
    seen |= in[i];
    out[i] = char(in[i]);
  }
  if (seen < 0x80) return;
  // Otherwise the text is written again into the same memory, its length in UTF-8 counted first. A
  // surrogate without its pair becomes "?", as Qt writes it.
  const auto paired = [&](qsizetype i) {
    // A high surrogate at the very end has no partner, and the first test keeps the read inside
    // the text.
    return i + 1 < size && QChar::isHighSurrogate(in[i]) && QChar::isLowSurrogate(in[i + 1]);
  };
  std::size_t bytes = 0;
  // This pass must take the same branches as the writing one below, which stores through a bare
  // pointer and relies on the exact size.
  for (qsizetype i = 0; i < size; ++i) {
    const char16_t c = in[i];
    if (c < 0x80) {
      bytes += 1;
    } else if (c < 0x800) {
      bytes += 2;
    } else if (!QChar::isSurrogate(c)) {
      bytes += 3;
    } else if (paired(i)) {
      bytes += 4;
      ++i;
    } else {
      bytes += 1;
    }
  }
  result.resize(bytes);
  out = result.data();
  for (qsizetype i = 0; i < size; ++i) {
    char32_t c = in[i];
    if (c < 0x80) {
      *out++ = char(c);
      continue;
    }
    // The replacements are below 0x800 too, so the two bytes counted for them are right. For
    // example 0xDE becomes 0x15E and is written as C5 9E.
    if (c < 0x800) {
      // Code page 1254's letters, which Latin-1 reads as others.
      switch (c) {
        case 0xD0:
          c = 0x11E;
          break;  // Ğ
        case 0xDD:
          c = 0x130;
          break;  // İ
        case 0xDE:
          c = 0x15E;
          break;  // Ş
        case 0xF0:
          c = 0x11F;
          break;  // ğ
        case 0xFD:
          c = 0x131;
          break;  // ı
        case 0xFE:
          c = 0x15F;
          break;  // ş
        default:
          break;
      }
      *out++ = char(0xC0 | c >> 6);
      *out++ = char(0x80 | (c & 0x3F));
    } else if (!QChar::isSurrogate(c)) {
      *out++ = char(0xE0 | c >> 12);
      *out++ = char(0x80 | (c >> 6 & 0x3F));
      *out++ = char(0x80 | (c & 0x3F));
    } else if (paired(i)) {
      // Both halves make one character of four bytes: D83D DE00 is U+1F600, written as F0 9F 98
      // 80. The extra step skips the second half.
      c = QChar::surrogateToUcs4(in[i], in[i + 1]);
      ++i;
      *out++ = char(0xF0 | c >> 18);
      *out++ = char(0x80 | (c >> 12 & 0x3F));
      *out++ = char(0x80 | (c >> 6 & 0x3F));
      *out++ = char(0x80 | (c & 0x3F));
    } else {
      *out++ = '?';
    }
  }
}

QString ToQString(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

namespace {

// Only a to z change, whatever the locale. Other letters keep their bytes, so names that differ in
// the case of "ş" have different keys.
std::string InCapitals(std::string key) {
  for (char *at = key.data(), *end = at + key.size(); at != end; ++at) {
    if (*at >= 'a' && *at <= 'z') *at -= 'a' - 'A';
  }
  return key;
}

}  // namespace

std::string KeyOf(std::string_view name) { return InCapitals(std::string(name)); }

// Goes through FromClient, so the replaced letters are in the key as well.
std::string KeyOf(const QString& name) { return InCapitals(FromClient(name)); }

std::string Quoted(std::string_view text, char quote) {
  std::string result(1, quote);
  // Each quote inside is copied and then doubled: it's becomes 'it''s'.
  for (std::size_t at; (at = text.find(quote)) != text.npos; text.remove_prefix(at + 1)) {
    result.append(text.substr(0, at + 1)) += quote;
  }
  result.append(text) += quote;
  return result;
}

std::string Join(const std::vector<std::string>& parts, std::string_view separator) {
  std::string result;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) result += separator;
    result += parts[i];
  }
  return result;
}

std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  // Empty text has no parts at all, whereas a separator at the end leaves an empty last part: "a,"
  // split at the comma gives "a" and "".
  if (text.empty()) return parts;
  parts.reserve(8);
  for (std::size_t at; (at = text.find(separator)) != text.npos; text.remove_prefix(at + 1)) {
    parts.emplace_back(text.data(), at);
  }
  parts.emplace_back(text);
  return parts;
}

std::string_view TrimLeft(std::string_view text) {
  // For text of blanks alone the search returns npos, which the minimum turns into the size, so
  // the result is empty.
  return text.substr(std::min(text.find_first_not_of(' '), text.size()));
}

// If there are only blanks, npos + 1 wraps around to 0 and the result is empty.
std::string_view TrimRight(std::string_view text) { return text.substr(0, text.find_last_not_of(' ') + 1); }

// Needs at least one byte, since the first is read without a look at the end. A stray continuation
// byte is returned as its own value, so the position moves on in every case.
char32_t NextCharacter(const char*& at, const char* end) {
  const auto first = static_cast<unsigned char>(*at++);
  if (first < 0xC0) return first;
  // The mask keeps the payload bits of the lead byte. For C5 9E that is 5, and 5 << 6 | 0x1E gives
  // 0x15E.
  char32_t character = first & (first < 0xE0 ? 0x1F : first < 0xF0 ? 0x0F : 0x07);
  while (at != end && IsContinuation(*at)) character = character << 6 | (*at++ & 0x3F);
  return character;
}

std::string Encode(char32_t character) { return QString::fromUcs4(&character, 1).toStdString(); }

std::size_t CountCharacters(std::string_view text) {
  // Eight bytes at a time while they are ASCII, as they mostly are.
  std::size_t count = 0, at = 0;
  for (std::uint64_t eight; at + 8 <= text.size(); at += 8) {
    std::memcpy(&eight, text.data() + at, 8);
    // A high bit in any of the eight bytes ends the fast loop, and the slow one takes over from
    // the start of these eight.
    if ((eight & 0x8080808080808080ULL) != 0) break;
    count += 8;
  }
  // Every character has exactly one byte that is not a continuation, so "ağaç" with its six bytes
  // counts as 4.
  for (const char byte : text.substr(at)) count += (byte & 0xC0) != 0x80;
  return count;
}

// Returns an offset in bytes: skipping 2 characters of "ağaç" gives 3. If the text has fewer
// characters, the result is its size.
std::size_t SkipCharacters(std::string_view text, std::size_t count) {
  const char* at = text.data();
  for (const char* end = at + text.size(); count > 0 && at != end; --count) NextCharacter(at, end);
  return at - text.data();
}

int StableHash(std::string_view text) {
  std::uint32_t hash = 2166136261U;  // FNV-1a
  for (const char byte : text) hash = (hash ^ static_cast<unsigned char>(byte)) * 16777619U;
  // The shift clears the sign bit and the last bit is then set, so the result is positive and
  // never 0.
  return static_cast<int>(hash >> 1 | 1);
}

}  // namespace tsql
