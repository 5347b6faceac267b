/*
 * The table here maps each T-SQL function name to its parameter letters, its result type and the
 * C++ that computes it. A caller turns a name into an index with FindBuiltin, reads the entry
 * through Builtins and calls its run with a row of converted arguments. Character positions and
 * lengths are turned into byte offsets by the helpers at the top, because text is kept as UTF-8.
 * Functions that depend on the session or the running frame get them from Execution::Current(), so
 * they need an execution in progress.
 */
#include "suite/tsql/builtins.h"

#include <QRegularExpression>
#include <QSysInfo>
#include <QUuid>
#include <cmath>

#include "suite/tsql/calendar.h"
#include "suite/tsql/collation.h"
#include "suite/tsql/decimal.h"
#include "suite/tsql/error.h"
#include "suite/tsql/parser.h"
#include "suite/tsql/session.h"
#include "suite/tsql/utf8.h"

namespace tsql {
namespace {

constexpr Type kLikeFirst{};
constexpr Type kTextLikeFirst{SqlType::VarChar};
constexpr Type kName{SqlType::VarChar, 128};

Value Text(std::string_view text) { return Value::Text(text); }
Value Integer(std::int64_t number) { return Value::Integer(number); }

// Every floating point result passes here, so SQRT(-1), LOG(0) or an overflowing POWER raises an
// error and no NaN or infinity gets into a value.
Value Real(double number) {
  if (!std::isfinite(number)) Fail(3623, "An invalid floating point operation occurred.");
  return Value::Real(number);
}

Session& CurrentSession() { return Execution::Current().session; }

// Zero is a valid length; only a negative one fails. STR checks its width and scale here too.
std::size_t Length(const Value& count) {
  if (count.AsInteger() < 0)
    Fail(537, "Invalid length parameter passed to the LEFT, RIGHT or SUBSTRING function.");
  return count.AsInteger();
}

// A negative count skips nothing. RIGHT relies on this: for 'abc' and 5 it asks to skip 3 - 5 = -2
// characters and gets the whole text.
std::string_view From(std::string_view text, std::int64_t characters) {
  return text.substr(SkipCharacters(text, std::max<std::int64_t>(characters, 0)));
}

Value Substring(const Row& a) {
  // `start` counts from zero and may be negative, and the part before the text still uses up
  // length: SUBSTRING('abcdef', 0, 3) has start -1 and end 2, which gives 'ab'.
  const std::int64_t start = a[1].AsInteger() - 1, end = std::max<std::int64_t>(start + Length(a[2]), 0);
  // The end is cut off first, while positions still count from the beginning of the whole text.
  return Text(From(std::string_view(a[0].bytes).substr(0, SkipCharacters(a[0].bytes, end)), start));
}

Value Replace(const Row& a) {
  std::string result;
  std::string_view rest = a[0].bytes;
  // `at` counts characters, not bytes. The search goes on behind the match and never looks at
  // inserted text, so replacing 'aa' by 'a' in 'aaa' gives 'aa'.
  for (long at; (at = FindText(rest, a[1].bytes)) >= 0; rest = From(rest, at + CountCharacters(a[1].bytes))) {
    result.append(rest.substr(0, SkipCharacters(rest, at))).append(a[2].bytes);
  }
  return Text(result.append(rest));
}

Value CharIndex(const Row& a) {
  // The search runs on the text behind the skipped characters, so they are added back to the
  // result: CHARINDEX('a', 'banana', 3) skips 2, finds 'a' at 1 in 'nana' and returns 2 + 1 + 1 =
  // 4. Zero means not found.
  const std::int64_t skipped = a.size() > 2 ? std::max<std::int64_t>(a[2].AsInteger() - 1, 0) : 0;
  const long at = FindText(From(a[1].bytes, skipped), a[0].bytes);
  return Integer(at < 0 ? 0 : skipped + at + 1);
}

// A negative count gives NULL. Capping the count before repeating loses nothing, since a text of
// one character already reaches kLongestText with that many copies; longer ones are cut
// afterwards.
Value Repeated(const std::string& text, const Value& count) {
  if (count.AsInteger() < 0) return {};
  return Text(ToQString(text)
                  .repeated(std::min<std::int64_t>(count.AsInteger(), kLongestText))
                  .left(kLongestText)
                  .toStdString());
}

Value Reverse(const Row& a) {
  // UTF-32 has one unit for each code point, so reversing cannot tear apart a UTF-8 sequence or a
  // surrogate pair.
  std::u32string text = ToQString(a[0].bytes).toStdU32String();
  std::ranges::reverse(text);
  return Text(QString::fromStdU32String(text).toStdString());
}

Value Concat(const Row& a) {
  std::string result;
  for (const Value& part : a) result += part.bytes;
  return Text(result);
}

Value Str(const Row& a) {
  const int width = a.size() > 1 ? int(std::min<std::int64_t>(Length(a[1]), kLongestText)) : 10;
  int scale = a.size() > 2 ? int(std::min<std::int64_t>(Length(a[2]), 16)) : 0;
  // Decimals are given up one by one until the number fits: 123.456 with width 5 and scale 2 is
  // first "123.46", six characters, and then "123.5". When even scale 0 is too wide, the loop ends
  // and the result is asterisks, as for 1234 in width 3.
  for (; scale >= 0; --scale) {
    const QString text = QString::number(RoundToScale(a[0].AsReal(), scale), 'f', scale);
    if (text.size() <= width) return Text(text.rightJustified(width).toStdString());
  }
  return Text(std::string(width, '*'));
}

// Digits with a sign, a point, thousands commas or an exponent; not words such as "inf" or "nan".
Value IsNumeric(const Row& a) {
  // Digits may be absent on one side of the point but not on both: "5." and ".5" match, "." does
  // not.
  static const QRegularExpression kNumber(R"(\A\s*[+-]?(\d[\d,]*\.?\d*|\.\d+)([eE][+-]?\d+)?\s*\z)");
  return Integer(kNumber.match(ToQString(a[0].bytes)).hasMatch());
}

Value Round(const Row& a) {
  const bool truncate = a.size() > 2 && a[2].AsInteger() != 0;
  // The clamp comes before the cast, so that a huge scale does not wrap around to another int.
  const int scale = int(std::clamp<std::int64_t>(a[1].AsInteger(), -kMostDigits, kMostDigits));
  return Real((truncate ? TruncateToScale : RoundToScale)(a[0].AsReal(), scale));
}

// The session's first weekday affects only the Week and Weekday parts.
Value Part(DatePart part, const Value& date) {
  return Integer(PartOfMoment(part, date.AsInteger(), CurrentSession().options.first_weekday));
}

// An argument with the parameter letter p arrives as the number of its DatePart.
DatePart PartOf(const Value& number) { return static_cast<DatePart>(number.AsInteger()); }

Value DateFromParts(const Row& a) {
  const auto moment = MomentOfDate(int(a[0].AsInteger()), int(a[1].AsInteger()), int(a[2].AsInteger()));
  if (!moment)
    Fail(289, "Cannot construct data type date, some of the arguments have values which are not valid.");
  return Integer(*moment);
}

Value ObjectId(const Row& a) {
  Execution& execution = Execution::Current();
  ObjectName name;
  try {
    name = Parser(a[0].bytes).ReadName();
  } catch (const EDriverError&) {
    return {};  // no object has such a name
  }
  const auto file = execution.session.FileOf(name, execution.frame->database);
  // An object in the catalog settles the answer: if its kind is not the one asked for, the result
  // is NULL and routines are not searched. They are tried only when the catalog, or the database
  // itself, is not found.
  const auto object = file ? file->GetCatalog().Find(name.name) : nullptr;
  const bool found = object ? a.size() < 2 || KeyOf(TrimRight(a[1].bytes)) == object->kind
                            : execution.session.GetServer().FindRoutine(name.name) != nullptr;
  // The number comes from the name alone, so objects of the same name in two databases share it.
  return found ? Integer(StableHash(name.name)) : Value();
}

Value ServerProperty(const Row& a) {
  static const std::map<std::string, const char*> kProperties = {
      {"PRODUCTVERSION", "16.0.1000.6"}, {"PRODUCTMAJORVERSION", "16"}, {"COLLATION", "Turkish_CI_AS"}};
  // The keys of the map must be in the form that KeyOf gives. An unknown property is NULL, not an
  // error.
  const auto found = kProperties.find(KeyOf(a[0].bytes));
  return found == kProperties.end() ? Value() : Text(found->second);
}

Value SessionContext(const Row& a) {
  const auto& context = CurrentSession().context;
  const auto found = context.find(KeyOf(a[0].bytes));
  return found == context.end() ? Value() : found->second;
}

// An omitted optional argument is absent from the row, which is why functions test a.size() before
// they read it. LEN ignores trailing spaces and DATALENGTH counts them: 2 and 4 for 'ab' followed
// by two spaces.
const Builtin kBuiltins[] = {
    {"LEN", "t", kInt, [](const Row& a) { return Integer(CountCharacters(TrimRight(a[0].bytes))); }},
    {"DATALENGTH", "t", kInt, [](const Row& a) { return Integer(CountCharacters(a[0].bytes)); }},
    {"LTRIM", "t", kTextLikeFirst, [](const Row& a) { return Text(TrimLeft(a[0].bytes)); }},
    {"RTRIM", "t", kTextLikeFirst, [](const Row& a) { return Text(TrimRight(a[0].bytes)); }},
    {"TRIM", "t", kTextLikeFirst, [](const Row& a) { return Text(TrimLeft(TrimRight(a[0].bytes))); }},
    {"UPPER", "t", kTextLikeFirst, [](const Row& a) { return Text(UpperText(a[0].bytes)); }},
    {"LOWER", "t", kTextLikeFirst, [](const Row& a) { return Text(LowerText(a[0].bytes)); }},
    {"SUBSTRING", "tii", kTextLikeFirst, Substring},
    {"LEFT", "ti", kTextLikeFirst, [](const Row& a) { return Substring({a[0], Integer(1), a[1]}); }},
    {"RIGHT", "ti", kTextLikeFirst,
     [](const Row& a) { return Text(From(a[0].bytes, CountCharacters(a[0].bytes) - Length(a[1]))); }},
    {"REVERSE", "t", kTextLikeFirst, Reverse},
    {"REPLACE", "ttt", kText, Replace},
    {"CHARINDEX", "tt|i", kInt, CharIndex},
    {"REPLICATE", "ti", kText, [](const Row& a) { return Repeated(a[0].bytes, a[1]); }},
    {"SPACE", "i", kText, [](const Row& a) { return Repeated(" ", a[0]); }},
    {"CONCAT", "tt*", kText, Concat, true},
    {"CHAR",
     "i",
     {SqlType::Char, 1},
     [](const Row& a) {
       const std::int64_t code = a[0].AsInteger();
       // The range is tested before the cast to uchar, which would turn 256 into 0.
       return code < 0 || code > 255 ? Value() : Text(FromClient(QChar(uchar(code))));
     }},
    {"STR", "f|ii", {SqlType::VarChar, 50}, Str},
    {"ISNUMERIC", "t", kInt, IsNumeric, true},

    {"ROUND", "ni|i", kLikeFirst, Round},
    {"ABS", "n", kLikeFirst,
     [](const Row& a) {
       // Integers stay out of floating point, where those above 2^53 could lose digits.
       return a[0].kind == Value::Kind::Real ? Real(std::fabs(a[0].real)) : Integer(std::abs(a[0].integer));
     }},
    {"SIGN", "n", kLikeFirst,
     [](const Row& a) { return Integer((a[0].AsReal() > 0) - (a[0].AsReal() < 0)); }},
    {"FLOOR", "n", kLikeFirst, [](const Row& a) { return Real(std::floor(a[0].AsReal())); }},
    {"CEILING", "n", kLikeFirst, [](const Row& a) { return Real(std::ceil(a[0].AsReal())); }},
    {"POWER", "nf", kFloat, [](const Row& a) { return Real(std::pow(a[0].AsReal(), a[1].AsReal())); }},
    {"SQRT", "f", kFloat, [](const Row& a) { return Real(std::sqrt(a[0].AsReal())); }},
    {"EXP", "f", kFloat, [](const Row& a) { return Real(std::exp(a[0].AsReal())); }},
    {"LOG", "f", kFloat, [](const Row& a) { return Real(std::log(a[0].AsReal())); }},

    {"GETDATE", "", kDateTime, [](const Row&) { return Integer(CurrentMoment()); }},
    {"YEAR", "d", kInt, [](const Row& a) { return Part(DatePart::Year, a[0]); }},
    {"MONTH", "d", kInt, [](const Row& a) { return Part(DatePart::Month, a[0]); }},
    {"DAY", "d", kInt, [](const Row& a) { return Part(DatePart::Day, a[0]); }},
    {"DATEPART", "pd", kInt, [](const Row& a) { return Part(PartOf(a[0]), a[1]); }},
    {"DATEADD", "pid", kDateTime,
     [](const Row& a) { return Integer(AddToMoment(PartOf(a[0]), a[1].AsInteger(), a[2].AsInteger())); }},
    {"DATEDIFF", "pdd", kInt,
     [](const Row& a) {
       return Integer(MomentDifference(PartOf(a[0]), a[1].AsInteger(), a[2].AsInteger()));
     }},
    {"DATEFROMPARTS", "iii", {SqlType::Date}, DateFromParts},

    {"OBJECT_ID", "t|t", kInt, ObjectId},
    {"SERVERPROPERTY", "t", kName, ServerProperty},
    {"SESSION_CONTEXT", "t", kText, SessionContext},
    {"DB_NAME", "", kName, [](const Row&) { return Text(Execution::Current().frame->database); }},
    {"APP_NAME", "", kName, [](const Row&) { return Text(CurrentSession().application); }},
    {"HOST_NAME", "", kName, [](const Row&) { return Text(QSysInfo::machineHostName().toStdString()); }},
    {"NEWID",
     "",
     {SqlType::Char, 36},
     [](const Row&) { return Text(KeyOf(QUuid::createUuid().toString(QUuid::WithoutBraces))); },
     false,
     true},
    {"SCOPE_IDENTITY", "", {SqlType::BigInt}, [](const Row&) { return CurrentSession().identity; }},
    {"@@IDENTITY", "", {SqlType::BigInt}, [](const Row&) { return CurrentSession().identity; }},
    {"@@ROWCOUNT", "", kInt, [](const Row&) { return Integer(CurrentSession().row_count); }},
    {"@@TRANCOUNT", "", kInt, [](const Row&) { return Integer(CurrentSession().transaction.Depth()); }},
    {"@@SPID", "", kInt, [](const Row&) { return Integer(CurrentSession().id); }},
    {"@@DATEFIRST", "", kInt, [](const Row&) { return Integer(CurrentSession().options.first_weekday); }},
    // UPDATE(column), with the column's position.
    {"UPDATE", "i", kInt,
     [](const Row& a) {
       // The frame must have a transition, as it is dereferenced here.
       return Integer(Execution::Current().frame->transition->Updated(int(a[0].AsInteger())));
     }},
};

}  // namespace

std::span<const Builtin> Builtins() { return kBuiltins; }

// The comparison is exact, so the name must be spelled in upper case as in the table. The index is
// a position in kBuiltins and shifts when an entry is inserted before it.
int FindBuiltin(const std::string& name) {
  const auto found =
      std::ranges::find_if(kBuiltins, [&](const Builtin& builtin) { return name == builtin.name; });
  return found == std::end(kBuiltins) ? -1 : int(found - kBuiltins);
}

}  // namespace tsql
