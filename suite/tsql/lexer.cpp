#include "suite/tsql/lexer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <optional>
#include <span>
#include <utility>

#include "suite/tsql/error.h"
#include "suite/tsql/execution.h"
#include "suite/tsql/utf8.h"

namespace tsql {
namespace {

// What each byte can be, looked up once: a statement that carries its values is read anew at every call.
enum CharClass : unsigned char { kBlank = 1, kDigit = 2, kWordPart = 4 };

constexpr std::array<unsigned char, 256> kCharClasses = [] {
  std::array<unsigned char, 256> classes{};
  for (int c = 0; c <= ' '; ++c) classes[c] = kBlank;
  for (int c = '0'; c <= '9'; ++c) classes[c] = kDigit | kWordPart;
  for (int c = 'A'; c <= 'Z'; ++c) classes[c] = classes[c + 'a' - 'A'] = kWordPart;
  for (const char c : {'_', '#', '$', '@'}) classes[static_cast<unsigned char>(c)] = kWordPart;
  for (int c = 0x80; c < 0x100; ++c) classes[c] = kWordPart;
  return classes;
}();

bool Is(char c, CharClass kind) { return (kCharClasses[static_cast<unsigned char>(c)] & kind) != 0; }

bool IsDigit(char c) { return Is(c, kDigit); }

bool IsWordPart(char c) { return Is(c, kWordPart); }

TypedValue NumberOf(std::string_view text) {
  const char *begin = text.data(), *end = begin + text.size();
  std::int32_t integer = 0;
  if (const auto [stop, error] = std::from_chars(begin, end, integer); error == std::errc() && stop == end) {
    return {Value::Integer(integer), {SqlType::Int, int(text.size())}};
  }
  // A decimal of few digits, as most are, is its digits divided by a power of ten: both are exact in a
  // double, so the quotient is the nearest double, as the general reading finds.
  if (text.size() <= 16) {
    static constexpr double kTens[] = {1e0, 1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7, 1e8,
                                       1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16};
    std::int64_t digits = 0;
    int whole = 0, scale = -1;
    bool leading = true;
    bool plain = true;
    for (const char c : text) {
      if (c == '.' && scale < 0) {
        scale = 0;
      } else if (IsDigit(c)) {
        digits = digits * 10 + (c - '0');
        if (scale >= 0) {
          ++scale;
        } else if (!(leading && c == '0')) {
          leading = false;
          ++whole;
        }
      } else {
        plain = false;
        break;
      }
    }
    if (plain && scale > 0 && whole + scale <= 15)
      return {Value::Real(double(digits) / kTens[scale]),
              {SqlType::Decimal, std::max(1, whole + scale), scale}};
  }
  if (text.starts_with("0x") || text.starts_with("0X")) {
    const QByteArray bytes = QByteArray::fromHex(QByteArray(begin + 2, qsizetype(text.size()) - 2));
    return {{Value::Kind::Blob, 0, 0, bytes.toStdString()}, {SqlType::Blob}};
  }
  double real = 0;
  if (std::from_chars(begin, end, real).ec != std::errc()) {
    Fail(168, "The number '" + std::string(text) + "' is out of range.");
  }
  if (text.find_first_of("eE") != text.npos) return {Value::Real(real), kFloat};
  const std::size_t point = std::min(text.find('.'), text.size());
  const int scale = point == text.size() ? 0 : int(text.size() - point - 1);
  const int whole = int(point - std::min(text.find_first_not_of('0'), point));
  if (whole + scale > kMostDigits) return {Value::Real(real), kFloat};
  const Type type{SqlType::Decimal, std::max(1, whole + scale), scale};
  // A long whole number keeps all its digits, for BIGINT columns.
  std::int64_t big = 0;
  const bool exact = scale == 0 && std::from_chars(begin, end, big).ec == std::errc();
  return {exact ? Value::Integer(big) : Value::Real(real), type};
}

// Where the number that starts at `at` ends.
const char* NumberEnd(const char* at, const char* end) {
  const auto peek = [&](int ahead) { return end - at > ahead ? at[ahead] : '\0'; };
  const auto skip_digits = [&] {
    while (at != end && IsDigit(*at)) ++at;
  };
  if (*at == '0' && (peek(1) == 'x' || peek(1) == 'X')) {
    for (at += 2; std::isxdigit(static_cast<unsigned char>(peek(0)));) ++at;
    return at;
  }
  skip_digits();
  if (peek(0) == '.') {
    ++at;
    skip_digits();
  }
  const int sign = peek(1) == '+' || peek(1) == '-';
  if ((peek(0) == 'e' || peek(0) == 'E') && IsDigit(peek(1 + sign))) {
    at += 1 + sign;
    skip_digits();
  }
  return at;
}

// The value of a quoted text, `text` being what lies between its quotes.
TypedValue TextLiteral(std::string_view text) {
  const bool plain = std::memchr(text.data(), '\'', text.size()) == nullptr;
  Value value{Value::Kind::Text, 0, 0, plain ? std::string(text) : std::string()};
  if (!plain) {
    value.bytes.reserve(text.size());
    for (std::size_t at; (at = text.find('\'')) != text.npos; text.remove_prefix(at + 2))
      value.bytes.append(text.data(), at + 1);
    value.bytes.append(text);
  }
  const Type type = TextType(CountCharacters(value.bytes));
  return {std::move(value), type};
}

// Texts that carry their values inline seldom come again, so the texts of batches with parameters are kept,
// and of the others only those that came twice (below); not too many bytes of either.
constexpr std::size_t kLongestKnownBatch = 16'000;
constexpr std::size_t kMostKnownBatches = 1000;
constexpr std::size_t kMostKnownBytes = 4'000'000;

// The position of the parameter of that name. Parameters mostly come in the order of the statement, so the
// search goes on from the last one found. The name is first compared as it is, since callers mostly write it
// in the same case in both places.
bool SameSpelling(const QString& one, const QString& other) {
  return one.size() == other.size() &&
         (one.constData() == other.constData() ||
          std::memcmp(one.constData(), other.constData(), std::size_t(one.size()) * sizeof(QChar)) == 0);
}

std::size_t ParameterNamed(const QString& name, const DbParameters& parameters, std::size_t& next) {
  if (next >= parameters.size()) next = 0;
  if (!parameters.empty() && SameSpelling(parameters[next].Name(), name)) return next++;
  for (std::size_t tried = 0; tried < parameters.size(); ++tried) {
    const std::size_t position = next++ % parameters.size();
    const QString& given = parameters[position].Name();
    if (given.size() == name.size() &&
        (SameSpelling(given, name) || QString::compare(given, name, Qt::CaseInsensitive) == 0))
      return position;
  }
  Fail("07002", 0, "No value was given for the parameter :" + name.toStdString() + ".");
}

}  // namespace

Token Lexer::Next() {
  // Blanks are passed over here, and the rest of the way only where a comment may start.
  while (at_ != end_ && Is(*at_, kBlank)) ++at_;
  if (at_ != end_ && (*at_ == '-' || *at_ == '/')) SkipBlanksAndComments();
  const char* start = at_;
  const Token::Kind kind = Scan();
  after_list_sign_ = kind == Token::Kind::Symbol && (*start == '(' || *start == ',' || *start == '=');
  return {kind, {start, at_}};
}

void Lexer::Resume(const char* at, const Token& previous) {
  at_ = at;
  after_list_sign_ = previous.kind == Token::Kind::Symbol &&
                     (previous.text[0] == '(' || previous.text[0] == ',' || previous.text[0] == '=');
}

Token::Kind Lexer::Scan() {
  using enum Token::Kind;
  if (at_ == end_) return End;
  const char first = *at_, second = Peek(1);
  // A word, as most tokens are, unless it is the N of a quoted text.
  if (IsWordPart(first) && !IsDigit(first) && !((first == 'N' || first == 'n') && second == '\'')) {
    const char* start = at_++;
    while (at_ != end_ && IsWordPart(*at_)) ++at_;
    if (first == '@' && second != '@') return Variable;
    return after_list_sign_ && at_ - start == 4 && qstrnicmp(start, "NULL", 4) == 0 ? Null : Word;
  }
  if (first == '\'' || ((first == 'N' || first == 'n') && second == '\'')) {
    if (first != '\'') ++at_;
    SkipQuoted('\'');
    return Text;
  }
  if (first == '[' || first == '"') {
    SkipQuoted(first == '[' ? ']' : '"');
    return QuotedName;
  }
  if (IsDigit(first) || (first == '.' && IsDigit(second))) {
    SkipNumber();
    return Number;
  }
  if (IsWordPart(first) || (first == ':' && IsWordPart(second))) {
    const char* start = at_++;
    SkipWord();
    if (first == ':') return Parameter;
    if (first == '@' && second != '@') return Variable;
    return after_list_sign_ && at_ - start == 4 && qstrnicmp(start, "NULL", 4) == 0 ? Null : Word;
  }
  const bool pair = (second == '=' && std::strchr("<>!+-*/", first)) || (first == '<' && second == '>');
  at_ += pair ? 2 : 1;
  return Symbol;
}

void Lexer::SkipBlanksAndComments() {
  while (at_ != end_) {
    if (Is(*at_, kBlank)) {
      ++at_;
    } else if (*at_ == '-' && Peek(1) == '-') {
      while (at_ != end_ && *at_ != '\n' && *at_ != '\r') ++at_;
    } else if (*at_ == '/' && Peek(1) == '*') {
      SkipBlockComment();
    } else {
      return;
    }
  }
}

void Lexer::SkipBlockComment() {
  int depth = 0;
  do {
    if (at_ == end_) Fail(113, "Missing end comment mark '*/'.");
    const int change = *at_ == '/' && Peek(1) == '*' ? 1 : *at_ == '*' && Peek(1) == '/' ? -1 : 0;
    depth += change;
    at_ += change == 0 ? 1 : 2;
  } while (depth > 0);
}

void Lexer::SkipQuoted(char closing) {
  do {
    const void* found = std::memchr(at_ + 1, closing, end_ - at_ - 1);
    if (found == nullptr) Fail(105, "Unclosed quotation mark.");
    at_ = static_cast<const char*>(found) + 1;
  } while (Peek(0) == closing);
}

void Lexer::SkipWord() {
  while (at_ != end_ && IsWordPart(*at_)) ++at_;
}

void Lexer::SkipNumber() { at_ = NumberEnd(at_, end_); }

TypedValue LiteralOf(const Token& token) {
  if (token.kind == Token::Kind::Number) return NumberOf(token.text);
  if (token.kind != Token::Kind::Text) return {};
  const std::string_view quoted = token.text.substr(token.text.find('\''));
  return TextLiteral(quoted.substr(1, quoted.size() - 2));
}

std::string Unquoted(std::string_view text) {
  if (text[0] != '\'' && text[0] != '"' && text[0] != '[') return std::string(text);
  const char closing = text.back();
  text = text.substr(1, text.size() - 2);
  std::string result;
  result.reserve(text.size());
  for (std::size_t at; (at = text.find(closing)) != text.npos; text.remove_prefix(at + 2)) {
    result.append(text.data(), at + 1);
  }
  result.append(text);
  return result;
}

namespace {

// Finds the slots of a text in one pass over its bytes, by the lexer's rules, without making the tokens in
// between, and hands each to `slot` with its value and whether it came after "(", "," or "=": a text with its
// values inline is read anew at every call. After each slot `resume` may tell where the next token starts,
// and after what. False when the text names a parameter after all. The scan may begin at a slot (`from`),
// where the lexer's state is whether the slot came after such a sign (`listed`).
template <typename OnSlot, typename Resume>
bool ScanSlots(std::string_view sql, OnSlot&& slot, Resume&& resume, std::size_t from = 0,
               bool listed = false) {
  const char* const begin = sql.data();
  const char* const end = begin + sql.size();
  const auto peek = [end](const char* at, int ahead) { return end - at > ahead ? at[ahead] : '\0'; };
  bool after_list_sign = listed;  // "(", "," or "=", after which NULL is a value and not syntax
  for (const char* at = begin + from; at != end;) {
    const char first = *at;
    if (Is(first, kBlank)) {
      ++at;
      continue;
    }
    const char second = peek(at, 1);
    if (first == '-' && second == '-') {
      while (at != end && *at != '\n' && *at != '\r') ++at;
      continue;
    }
    if (first == '/' && second == '*') {
      int depth = 0;
      do {
        if (at == end) Fail(113, "Missing end comment mark '*/'.");
        const int change = *at == '/' && peek(at, 1) == '*' ? 1 : *at == '*' && peek(at, 1) == '/' ? -1 : 0;
        depth += change;
        at += change == 0 ? 1 : 2;
      } while (depth > 0);
      continue;
    }
    const char* const start = at;
    const bool listed = std::exchange(after_list_sign, false);
    if (first == '\'' || first == '"' || first == '[' || ((first == 'N' || first == 'n') && second == '\'')) {
      const char* const opening = first == 'N' || first == 'n' ? at + 1 : at;
      const char closing = first == '[' ? ']' : first == '"' ? '"' : '\'';
      at = opening;
      do {
        const void* found = std::memchr(at + 1, closing, end - at - 1);
        if (found == nullptr) Fail(105, "Unclosed quotation mark.");
        at = static_cast<const char*>(found) + 1;
      } while (at != end && *at == closing);
      if (closing != '\'') continue;
      slot(start, at, TextLiteral({opening + 1, std::size_t(at - opening - 2)}), listed);
      at = resume(at, after_list_sign);
      continue;
    }
    if (IsDigit(first) || (first == '.' && IsDigit(second))) {
      at = NumberEnd(at, end);
      slot(start, at, NumberOf({start, std::size_t(at - start)}), listed);
      at = resume(at, after_list_sign);
      continue;
    }
    if (IsWordPart(first) || (first == ':' && IsWordPart(second))) {
      if (first == ':') return false;
      for (++at; at != end && IsWordPart(*at);) ++at;
      if (listed && at - start == 4 && qstrnicmp(start, "NULL", 4) == 0) {
        slot(start, at, TypedValue(), listed);
        at = resume(at, after_list_sign);
      }
      continue;
    }
    if (first == '?') Fail(102, "Incorrect syntax near '?'.");
    const bool pair = (second == '=' && std::strchr("<>!+-*/", first)) || (first == '<' && second == '>');
    at += pair ? 2 : 1;
    after_list_sign = first == '(' || first == ',' || first == '=';
  }
  return true;
}

// A text with its values inline, as most are, puts its literals straight into its shape; nullopt when it
// names a parameter after all.
std::optional<Shape> LiteralShape(std::string_view sql) {
  Shape shape;
  shape.values.reserve(std::min<std::size_t>(sql.size() / 12, 4096));
  std::string text;
  text.reserve(sql.size());
  const char* copied = sql.data();
  const bool literal = ScanSlots(
      sql,
      [&](const char* start, const char* stop, TypedValue value, bool) {
        text.append(copied, start - copied) += '?';
        copied = stop;
        shape.values.push_back(std::move(value));
      },
      [](const char* at, bool) { return at; });
  if (!literal) return std::nullopt;
  text.append(copied, sql.data() + sql.size() - copied);
  shape.text = std::make_shared<const std::string>(std::move(text));
  return shape;
}

}  // namespace

// A long text mostly repeats a few statements with other values, so the bytes between one slot and the next
// are mostly those between two slots some way before: the slots `period` before. Such bytes are passed over
// as they were read there, when the byte after them is as the one that started the next slot there (a digit
// as any digit), for the tokens that end before it decide so by it; the scan goes on after them as it did
// there.
bool FindSlots(std::string_view sql, std::vector<TypedValue>& values, std::vector<SlotPlace>& places) {
  values.reserve(sql.size() / 16);
  places.reserve(sql.size() / 16);
  const char* const base = sql.data();
  const char* const end = base + sql.size();
  std::vector<bool> listed_before;  // of each slot
  listed_before.reserve(sql.size() / 16);
  const auto same_start = [](char a, char b) { return a == b || (IsDigit(a) && IsDigit(b)); };
  // The bytes after slot `i` up to the next, and whether they come again at `at`.
  const auto gap_after = [&](std::size_t i) {
    return std::string_view(base + places[i].offset + places[i].size, base + places[i + 1].offset);
  };
  const auto comes_again = [&](std::string_view gap, std::size_t next, const char* at) {
    return std::size_t(end - at) > gap.size() && std::memcmp(at, gap.data(), gap.size()) == 0 &&
           same_start(at[gap.size()], base[places[next].offset]);
  };
  constexpr std::size_t kFurthestPeriod = 64;
  std::size_t period = 0;
  bool passed_over = false;  // the bytes before the last slot
  const bool literal = ScanSlots(
      sql,
      [&](const char* start, const char* stop, TypedValue value, bool listed) {
        places.push_back({std::uint32_t(start - base), std::uint32_t(stop - start)});
        values.push_back(std::move(value));
        listed_before.push_back(listed);
        const std::size_t last = places.size() - 1;
        if (passed_over || last < 2) return;
        // The bytes before this slot were read: the nearest slot before that they followed gives the period.
        const std::string_view gap = gap_after(last - 1);
        period = 0;
        for (std::size_t distance = 1; distance <= std::min(kFurthestPeriod, last - 1); ++distance) {
          const std::size_t before = last - 1 - distance;
          const SlotPlace& next = places[before + 1];
          if (next.offset - (places[before].offset + places[before].size) == gap.size() &&
              comes_again(gap_after(before), before + 1, gap.data())) {
            period = distance;
            break;
          }
        }
      },
      [&](const char* at, bool& after_list_sign) {
        const std::size_t last = places.size() - 1;
        passed_over = false;
        if (period == 0 || last < period) return at;
        const std::size_t model = last - period;
        const std::string_view gap = gap_after(model);
        if (!comes_again(gap, model + 1, at)) return at;
        passed_over = true;
        after_list_sign = listed_before[model + 1];
        return at + gap.size();
      });
  if (!literal) {
    values.clear();
    places.clear();
  }
  return literal;
}

Shape ShapeOf(std::string_view sql, const DbParameters& parameters) {
  if (parameters.empty()) {
    if (std::optional<Shape> shape = LiteralShape(sql)) return std::move(*shape);
  }
  ShapeCache::Known known = ShapeCache::Read(sql);
  const bool names_parameters = std::ranges::any_of(
      known.parts, [](const ShapeCache::Known::Slot& slot) { return !slot.parameter.isEmpty(); });
  if (!parameters.empty() || names_parameters) {
    Shape shape{known.text, {}};
    ShapeCache::Fill(known, parameters, shape);
    return shape;
  }
  // A text read once gives its literals away rather than copying them.
  Shape shape{known.text, {}};
  shape.values.reserve(known.parts.size());
  for (ShapeCache::Known::Slot& slot : known.parts) shape.values.push_back(std::move(slot.literal));
  return shape;
}

ShapeCache::Known ShapeCache::Read(std::string_view sql) {
  Known known;
  known.parts.reserve(std::min<std::size_t>(sql.size() / 16, 128));
  Lexer lexer(sql);
  std::string text;
  const char* copied = sql.data();
  for (Token token = lexer.Next(); token.kind != Token::Kind::End; token = lexer.Next()) {
    if (token.kind == Token::Kind::Symbol && token.text[0] == '?') Fail(102, "Incorrect syntax near '?'.");
    if (!token.IsSlot()) continue;
    text.append(copied, token.text.data() - copied) += '?';
    copied = token.text.data() + token.text.size();
    if (token.kind == Token::Kind::Parameter) {
      const std::string_view name = token.text.substr(1);
      known.parts.push_back({{}, QString::fromUtf8(name.data(), qsizetype(name.size()))});
    } else {
      known.parts.push_back({LiteralOf(token), {}});
    }
  }
  text.append(copied, sql.data() + sql.size() - copied);
  known.text = std::make_shared<const std::string>(std::move(text));
  return known;
}

void ShapeCache::Fill(Known& known, const DbParameters& parameters, Shape& shape) {
  std::vector<TypedValue>& values = shape.values;
  values.resize(known.parts.size());
  // A parameter that several slots name is converted once: this is where its first slot is in `values`.
  constexpr std::size_t kMostOnStack = 64;
  std::array<int, kMostOnStack> on_stack;
  std::vector<int> on_heap;
  std::span<int> slot_of_parameter(on_stack.data(), parameters.size());
  if (parameters.size() > kMostOnStack) {
    on_heap.resize(parameters.size());
    slot_of_parameter = on_heap;
  }
  std::ranges::fill(slot_of_parameter, -1);
  std::size_t next_parameter = 0;
  for (std::size_t i = 0; i < known.parts.size(); ++i) {
    Known::Slot& slot = known.parts[i];
    if (slot.parameter.isEmpty()) {
      values[i] = slot.literal;
      continue;
    }
    const std::size_t position = ParameterNamed(slot.parameter, parameters, next_parameter);
    // The slot takes the caller's spelling when it owns its characters, which then stay as they are: a
    // caller that gives the same names again is then known by their address.
    const QString& given = parameters[position].Name();
    if (slot.parameter.constData() != given.constData() && given.data_ptr().isMutable() &&
        SameSpelling(slot.parameter, given))
      slot.parameter = given;
    int& first = slot_of_parameter[position];
    if (first < 0) {
      first = int(i);
      FromVariantInto(parameters[position].Value(), values[i]);
    } else {
      values[i] = values[first];
    }
  }
}

void ShapeCache::TakeFrame(std::shared_ptr<Frame>& kept, Shape& shape) const {
  shape.kept_frame = &kept;
  shape.generation = generation_;
  if (!kept) return;
  shape.frame = std::move(kept);
  shape.values = std::move(shape.frame->values);
}

namespace {

// Of a text's length and of some of its bytes: enough to tell most texts apart without reading them whole.
std::uint64_t Fingerprint(std::string_view text) {
  constexpr std::size_t kPiece = 16;
  if (text.size() <= 3 * kPiece) return std::hash<std::string_view>()(text);
  char pieces[3 * kPiece];
  std::memcpy(pieces, text.data(), kPiece);
  std::memcpy(pieces + kPiece, text.data() + text.size() / 2, kPiece);
  std::memcpy(pieces + 2 * kPiece, text.data() + text.size() - kPiece, kPiece);
  return std::hash<std::string_view>()({pieces, sizeof pieces}) ^ text.size();
}

std::uint64_t Fingerprint(const QString& sql) {
  return Fingerprint(
      {reinterpret_cast<const char*>(sql.constData()), std::size_t(sql.size()) * sizeof(QChar)});
}

// A copy that stays as the text is now: shared when the text owns its characters.
QString Kept(const QString& sql) {
  return sql.data_ptr().isMutable() ? sql : QString(sql.constData(), sql.size());
}

// Whether the client's text is the one kept. A client that sends the same text again mostly sends the same
// characters, which the kept copy shares: as long as it does, no one can change them in place.
bool IsKept(const QString& kept, const QString& sql) {
  return kept.size() == sql.size() && (kept.constData() == sql.constData() || kept == sql);
}

}  // namespace

bool LongerThan(const QString& sql, std::size_t bytes, const std::function<const std::string&()>& text) {
  // A character of UTF-16 takes one to three bytes of UTF-8.
  const auto characters = std::size_t(sql.size());
  if (characters > bytes) return true;
  if (characters * 3 <= bytes) return false;
  return text().size() > bytes;
}

Shape ShapeCache::ShapeOf(const QString& sql, const DbParameters& parameters, const Text& text) {
  if (parameters.empty()) return Unparameterised(sql, text);
  if (LongerThan(sql, kLongestKnownBatch, text)) return tsql::ShapeOf(text(), parameters);
  const std::uint64_t key = Fingerprint(sql);
  auto found = known_.find(key);
  if (found == known_.end() || !IsKept(found->second.sql, sql)) {
    Known known = Read(text());
    if (known_.size() >= kMostKnownBatches || bytes_ > kMostKnownBytes) {
      known_.clear();
      bytes_ = 0;
      ++generation_;
    }
    bytes_ += 2 * text().size();
    Entry& entry = known_[key];
    entry = {Kept(sql), std::move(known), {}};
    found = known_.find(key);
  }
  Entry& entry = found->second;
  Shape shape{entry.known.text, {}, &entry.known.batch};
  TakeFrame(entry.frame, shape);
  Fill(entry.known, parameters, shape);
  return shape;
}

namespace {

// How many bytes the two begin with alike: compared a block at a time, as they mostly share most of them.
std::size_t SameStart(std::string_view a, std::string_view b) {
  constexpr std::size_t kBlock = 64;
  const std::size_t size = std::min(a.size(), b.size());
  std::size_t at = 0;
  while (at + kBlock <= size && std::memcmp(a.data() + at, b.data() + at, kBlock) == 0) at += kBlock;
  while (at < size && a[at] == b[at]) ++at;
  return at;
}

}  // namespace

// A text with its values inline that comes once is mostly much like the one before it, as the read of a
// list's written rows, whose keys alone change. Where the two are the same up to a little after one of the
// slots of the last, the scan goes on from that slot, at which the lexer's state is the slot's own: the
// tokens before it are decided by their bytes and the few after each (a number's exponent looks two ahead).
std::optional<Shape> ShapeCache::LiteralShapeOf(std::string_view sql) {
  constexpr std::size_t kLookahead = 3;
  constexpr std::size_t kMostKeptSlots = 64;
  LastLiteral& last = last_literal_;
  const std::size_t same = SameStart(sql, last.text);
  std::size_t alike = 0;  // the slots that lie in the part that is the same
  while (alike < last.places.size() && last.places[alike].offset + kLookahead <= same) ++alike;
  // The scan goes on at the last of them, after the slots before it.
  const std::size_t kept = alike == 0 ? 0 : alike - 1;
  const LastLiteral::Place from = alike == 0 ? LastLiteral::Place{} : last.places[kept];
  std::string text;
  text.reserve(sql.size());
  if (last.shape) text.append(*last.shape, 0, from.shaped);
  std::vector<LastLiteral::Place> places(last.places.begin(), last.places.begin() + std::ptrdiff_t(kept));
  Shape shape;
  shape.values.assign(last.values.begin(), last.values.begin() + std::ptrdiff_t(kept));
  const char* copied = sql.data() + from.offset;
  const bool literal = ScanSlots(
      sql,
      [&](const char* start, const char* stop, TypedValue value, bool listed) {
        text.append(copied, start - copied);
        places.push_back({std::uint32_t(start - sql.data()), std::uint32_t(text.size()), listed});
        text += '?';
        copied = stop;
        shape.values.push_back(std::move(value));
      },
      [](const char* at, bool) { return at; }, from.offset, from.listed);
  if (!literal) return std::nullopt;
  text.append(copied, sql.data() + sql.size() - copied);
  shape.text = std::make_shared<const std::string>(std::move(text));
  if (shape.values.size() <= kMostKeptSlots) {
    last.text.assign(sql);
    last.places = std::move(places);
    last.shape = shape.text;
    last.values = shape.values;
  } else {
    last = {};
  }
  return shape;
}

Shape ShapeCache::ShapeOfLiteral(const std::string& sql) {
  if (std::optional<Shape> shape = LiteralShapeOf(sql)) return std::move(*shape);
  return tsql::ShapeOf(sql, {});
}

// A text is noted when it first comes and its shape kept when it comes again as it was, as the statements of
// a routine and the reads of a setting do; most texts with their values inline come once, and cost only the
// note.
Shape ShapeCache::Unparameterised(const QString& sql, const Text& text) {
  if (LongerThan(sql, kLongestKnownBatch, text)) return tsql::ShapeOf(text(), {});
  if (repeated_.size() >= kMostKnownBatches || repeated_bytes_ > kMostKnownBytes) {
    repeated_.clear();
    repeated_bytes_ = 0;
    ++generation_;
  }
  Repeated& repeated = repeated_[Fingerprint(sql)];
  if (!IsKept(repeated.text, sql)) {
    repeated_bytes_ += 2 * std::size_t(sql.size());
    repeated.text = Kept(sql);
    repeated.shape.reset();
    repeated.values.clear();
    repeated.batch.reset();
    repeated.frame.reset();
    return ShapeOfLiteral(text());
  }
  if (!repeated.shape) {
    Shape shape = ShapeOfLiteral(text());
    repeated_bytes_ += shape.text->size();
    repeated.shape = shape.text;
    repeated.values = shape.values;
    shape.batch = &repeated.batch;
    shape.kept_frame = &repeated.frame;
    shape.generation = generation_;
    return shape;
  }
  Shape shape{repeated.shape, {}, &repeated.batch};
  TakeFrame(repeated.frame, shape);
  shape.values.assign(repeated.values.begin(), repeated.values.end());
  return shape;
}

}  // namespace tsql
