#include "core/baselib/sql_dialect.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "core/baselib/numbers.h"
#include "core/baselib/periods.h"
#include "core/baselib/texts.h"
#include "core/session/session.h"
#include "platform/base/exception.h"
#include "platform/base/format.h"
#include "platform/base/string_list.h"
#include "platform/base/text.h"

namespace {

constexpr char kSystemDatabase[] = "KAVREL";
constexpr int kSQLDecimals = 14;

// Rows written one after another mostly carry the same few dates, and stamps of the same second, so the
// last ones are remembered. The formats here show no part of a second: values of one second look alike.
QString FormatForSQL(const QString& time_format, TDateTime value) {
  struct Formatted {
    QString format;
    qint64 second = -1;
    QString text;
  };
  constexpr std::size_t kRemembered = 8;
  constexpr double kMillisecondsPerDay = 86'400'000;
  thread_local std::array<Formatted, kRemembered> known;
  thread_local std::size_t next = 0;
  QString format = GetSQLDateFormat();
  if (!time_format.isEmpty()) format += time_format;
  const qint64 second =
      std::isfinite(value) && value > 0 ? std::llround(value * kMillisecondsPerDay) / 1000 : -1;
  if (second >= 0)
    for (const Formatted& each : known)
      if (each.second == second && each.format == format) return each.text;
  const QString text = FormatDateTime(format, value, TFormatSettings::Invariant());
  if (second < 0) return text;
  Formatted& slot = known[next++ % kRemembered];
  slot = {std::move(format), second, text};
  return text;
}

QString TimedLiteral(const QString& time_format, TDateTime value) {
  if (value <= 0) return "''";
  QString text = FormatForSQL(time_format, value);
  if (!IsOracle() && !text.contains('/')) text.replace(FormatSettings().DateSeparator, '/');
  return SQLQuotedStr(text);
}

QString ToDateCall(const QString& text, const QString& format) {
  return "To_Date(" + SQLQuotedStr(text) + ',' + SQLQuotedStr(format) + ')';
}

// A number written the server's way stays as it is, with all its digits; nothing else may enter unquoted.
QString NumberLiteral(const QString& text) {
  return TryStrToFloat(text, TFormatSettings::Invariant()) ? text : FloatToSQLStr(StrToFloat(text));
}

QString CompanyKey() { return IsOracle() ? Session().DB_UserName : Session().DataBaseName; }

char16_t InCodePage1254(char16_t letter) {
  switch (letter) {
    case u'Ğ':
      return 208;
    case u'ğ':
      return 240;
    case u'İ':
      return 221;
    case u'ı':
      return 253;
    case u'Ş':
      return 222;
    case u'ş':
      return 254;
    default:
      return letter;
  }
}

}  // namespace

bool IsMsSQL() { return Session().DataBaseType == dtMsSQL; }

bool IsOracle() { return Session().DataBaseType == dtOracle; }

QString EscapeQuotes(const QString& text) { return QString(text).replace('\'', QStringLiteral("''")); }

QString SQLQuotedStr(const QString& text) { return QuotedStr(text); }

namespace {

// Oracle refuses the escape character before anything that is no wildcard of its own.
QString LikeEscaped(const QString& text) {
  const QStringView special = IsOracle() ? u"!%_" : u"!%_[";
  QString pattern;
  for (const QChar letter : text) {
    if (special.contains(letter)) pattern += u'!';
    pattern += letter;
  }
  return pattern;
}

}  // namespace

QString SQLLikePrefix(const QString& prefix) {
  const QString pattern = LikeEscaped(prefix);
  return SQLQuotedStr(pattern + '%') + (pattern == prefix ? "" : " ESCAPE '!'");
}

QString SQLLikeSuffix(const QString& suffix) {
  const QString pattern = LikeEscaped(suffix);
  return SQLQuotedStr('%' + pattern) + (pattern == suffix ? "" : " ESCAPE '!'");
}

// The number's shortest exact text rounded to 14 decimals, without the idle zeros at the end but one.
// Statements carry prices by the hundred thousand, so the text is made in place, in one piece.
QString FloatToSQLStr(double value) { return SQLNumberOf(value).View().toString(); }

SQLNumber SQLNumberOf(double value) {
  if (!std::isfinite(value)) throw EConvertError("A value that is not a finite number cannot be stored");
  // Prices and amounts mostly have two decimals at most. When the number is the nearest double of a whole
  // number of hundredths, its shortest text is that of the hundredths.
  if (const double hundredths = value * 100; std::abs(value) < 1e12 && hundredths == std::trunc(hundredths) &&
                                             std::abs(hundredths) / 100 == std::abs(value)) {
    const qint64 count = std::llabs(qint64(hundredths));
    SQLNumber number;
    char digits[24];
    char* const end = std::to_chars(std::begin(digits), std::end(digits), count / 100).ptr;
    if (value < 0 && count > 0) number.text[number.size++] = u'-';
    for (const char* digit = digits; digit < end; ++digit) number.text[number.size++] = char16_t(*digit);
    number.text[number.size++] = Session().FormatFloat.unicode();
    const int cents = int(count % 100);
    number.text[number.size++] = char16_t(u'0' + cents / 10);
    if (cents % 10 != 0) number.text[number.size++] = char16_t(u'0' + cents % 10);
    return number;
  }
  // The digits of the shortest text that reads back as the same double.
  char scientific[40] = {};
  std::to_chars(scientific, std::end(scientific), std::abs(value), std::chars_format::scientific);
  const char* const e = std::find(std::begin(scientific), std::end(scientific), 'e');
  const int digit_count = scientific[1] == '.' ? int(e - scientific) - 1 : 1;
  const auto significant = [&scientific](int i) { return i == 0 ? scientific[0] : scientific[i + 1]; };
  const int exponent = std::atoi(e + 1);

  // The digits of the integer |value| × 10^14, with room in front for a carry.
  const int position = exponent + 1 + kSQLDecimals;
  const int kept = std::max(position, 0);
  std::array<char, 1 + 310 + kSQLDecimals> digits;
  char* const first = digits.data() + 1;
  for (int i = 0; i < kept; ++i) first[i] = i < digit_count ? significant(i) : '0';
  char* begin = first;
  if (position >= 0 && position < digit_count && significant(position) >= '5') {
    char* digit = first + kept;
    while (digit > first && *(digit - 1) == '9') *--digit = '0';
    if (digit > first)
      ++*(digit - 1);
    else
      *--begin = '1';
  }
  char* const end = first + kept;
  while (begin < end && *begin == '0') ++begin;
  const qsizetype length = end - begin;

  SQLNumber number;
  auto& text = number.text;
  qsizetype& size = number.size;
  static_assert(std::tuple_size_v<decltype(number.text)> >= 1 + 310 + 1 + kSQLDecimals);
  if (value < 0 && length > 0) text[size++] = u'-';
  if (length > kSQLDecimals)
    for (const char* digit = begin; digit < end - kSQLDecimals; ++digit) text[size++] = char16_t(*digit);
  else
    text[size++] = u'0';
  text[size++] = Session().FormatFloat.unicode();
  // The decimals: the zeros in front of a short number, then its digits up to the last that is not a zero.
  const qsizetype leading = std::max<qsizetype>(kSQLDecimals - length, 0);
  const char* const decimals = end - (kSQLDecimals - leading);
  const char* last = end;
  while (last > decimals && *(last - 1) == '0') --last;
  if (last == decimals) {
    text[size++] = u'0';
  } else {
    for (qsizetype i = 0; i < leading; ++i) text[size++] = u'0';
    for (const char* digit = decimals; digit < last; ++digit) text[size++] = char16_t(*digit);
  }
  return number;
}

QString SQLValueLiteral(const QString& text, TFieldType type, bool text_flag) {
  if (!IsNumericType(type))
    return text.isEmpty() && IsOracle() ? SQLEmptyValue(type, text_flag) : SQLQuotedStr(text);
  if (text.trimmed().isEmpty()) return SQLEmptyValue(type, text_flag);
  return type == ftFloat ? FloatToSQLStr(StrToFloatSafe(text)) : NumberLiteral(text);
}

QString VarToSQLText(const QVariant& value) {
  return value.typeId() == QMetaType::QString ? SQLQuotedStr(value.toString()) : VariantToText(value);
}

QString DateTimeToSQLLiteral(bool with_time, TDateTime value) {
  if (!with_time) return DateToSQLLiteral(value);
  return TimedLiteral(IsOracle() ? " HH:NN:SS" : " HH:NN", value);
}

QString DateToSQLLiteral(TDateTime date) { return SQLQuotedStr(DateToSQLStr(date)); }

QString DateTimeSecToSQLLiteral(TDateTime value) { return TimedLiteral(" HH:NN:SS", value); }

QString DateTimeToSQL(TDateTime value) {
  if (value <= 0) return "NULL";
  if (value == std::trunc(value)) return DateToSQLLiteral(value);
  if (value < 1)
    return IsOracle() ? ToDateCall(TimeToHMSStr(value), "HH24:MI:SS") : SQLQuotedStr(TimeToHMSStr(value));
  const QString text = FormatForSQL(" HH:NN:SS", value);
  return IsOracle() ? ToDateCall(text, GetSQLDateFormat() + " hh24:mi:ss") : SQLQuotedStr(text);
}

QString GetSQLDateFormat() {
  if (IsOracle()) return QStringLiteral("YYYY-MM-DD");
  // Without a format every date would be written as an empty text.
  return Session().FormatDate.isEmpty() ? QStringLiteral("mm/dd/yyyy") : Session().FormatDate;
}

QString DateToSQLStr(TDateTime date) { return date > 0 ? FormatForSQL({}, date) : QString(); }

QString SQLDateFromStr(const QString& user_text) { return DateToSQLStr(StrToDate(user_text)); }

QString SQLStrToDateStr(const QString& sql_text) {
  TFormatSettings settings = TFormatSettings::Invariant();
  settings.ShortDateFormat = GetSQLDateFormat();
  settings.DateSeparator = IsOracle() ? '-' : '/';
  return DateToStr(StrToDate(sql_text, settings));
}

// The text must have the layout of the format: a position that it lacks, or a part that is no number, gives
// no date.
QString NormalizeDateStr(const QString& sql_text) {
  const QString layout = AsciiUpper(GetSQLDateFormat());
  bool valid = true;
  const auto part = [&](QChar letter) {
    QString digits;
    for (qsizetype i = 0; i < layout.size(); ++i)
      if (layout[i] == letter) {
        if (i >= sql_text.size()) valid = false;
        digits += sql_text.mid(i, 1);
      }
    bool number = false;
    const int value = digits.toInt(&number);
    valid = valid && number;
    return value;
  };
  const int year = part('Y'), month = part('M'), day = part('D');
  const auto date = valid ? TryEncodeDate(year, month, day) : std::nullopt;
  return date ? DateToStr(*date) : QString();
}

QString SQLIsNullFuncName() { return IsMsSQL() ? " IsNull" : IsOracle() ? " NVL" : ""; }

QString SQLIsNull(const QString& expression, TFieldType type) {
  return (IsMsSQL() ? " IsNull(" : " NVL(") + expression + ", " + SQLEmptyValue(type, true) + ") ";
}

QString SQLEmptyValue(TFieldType type, bool text_flag) {
  if (IsNumericType(type)) return " 0 ";
  if (IsMsSQL()) return " '' ";
  if (IsDateType(type)) return ' ' + DateToSQLLiteral(EncodeDate(1900, 1, 1)) + ' ';
  return text_flag ? " CHR(0) " : " '' ";
}

QString SQLNull() { return " NULL "; }

QString SQLToChar(const QString& expression) {
  if (IsMsSQL()) return "CAST(" + expression + " AS VARCHAR)";
  return IsOracle() ? "TO_CHAR(" + expression + ')' : QString();
}

QString SQLConcatOp() { return IsMsSQL() ? " + " : " || "; }

QString SQLSubString(const QString& expression, int start, int length) {
  if (!IsMsSQL() && !IsOracle()) return "  ";
  return Format(" %s(%s,%d,%d) ", IsMsSQL() ? "SubString" : "SubStr", expression, start, length);
}

QString SQLOwnerPrefix() { return IsMsSQL() ? "DBO." : ""; }

QString SQLTableName(const QString& database, const QString& table) {
  if (!IsMsSQL() && !IsOracle()) return {};
  const bool new_lira_currencies = Session().YTLSirket() && SameText(database.trimmed(), kSystemDatabase) &&
                                   SameText(table.trimmed(), "DOVIZ");
  return database + (IsMsSQL() ? ".." : ".") + (new_lira_currencies ? "YTLDOVIZ" : table);
}

QString KavrelTableName(const QString& table) {
  return QString(kSystemDatabase) + (IsMsSQL() ? ".." : ".") + table;
}

QString GetRecipeProcArgsTail() { return IsMsSQL() ? ",1,0,0" : ",0,0"; }

QString DBUpperCase(const QString& text) { return IsOracle() ? text : TurkishUpper(text); }

// Oracle compares text with its case, the other servers without it.
int DBCompareStr(const QString& left, const QString& right) {
  if (IsOracle()) return left.trimmed().compare(right.trimmed());
  return CompareTurkish(left.trimmed(), right.trimmed());
}

QString GetCurrentCompanyName() { return DBUpperCase(CompanyKey()); }

QString TranslateTurkishChars(const QString& text) {
  const TBasisClass& session = Session();
  if (!IsMsSQL() || session.AutoTranslateChar || session.KavrelCulture == ncRussian ||
      session.KavrelCulture == ncUkrayna)
    return text;
  // Copied only from the first letter that changes: statements mostly have none, and a block runs to
  // megabytes.
  const char16_t* const units = reinterpret_cast<const char16_t*>(text.utf16());
  qsizetype first = 0;
  while (first < text.size() && (units[first] < u'Ğ' || InCodePage1254(units[first]) == units[first]))
    ++first;
  if (first == text.size()) return text;
  QString translated = text;
  char16_t* const changed = reinterpret_cast<char16_t*>(translated.data());
  for (qsizetype i = first; i < translated.size(); ++i) changed[i] = InCodePage1254(changed[i]);
  return translated;
}

QString GetPaketParamWhere(const QString& group, const QString& key) {
  const TBasisClass& session = Session();
  const bool by_company = session.KavrelPrg == npDazid;
  QString where = Format(" WHERE PAKETNO = %d AND SIRKET_KODU = %s", session.KavrelPrg,
                         SQLQuotedStr(by_company ? CompanyKey() : kSystemDatabase));
  if (by_company)
    for (const QString& line : session.DefaultDBValues)
      if (!NameOfLine(line).isEmpty())
        where += Format(" AND (%s IN (-1,%s) )", NameOfLine(line), ValueOfLine(line));
  if (!group.isEmpty()) where += " AND GRUPKOD = " + SQLQuotedStr(group);
  if (!key.isEmpty()) where += " AND ANAHTAR = " + SQLQuotedStr(key);
  return where;
}
