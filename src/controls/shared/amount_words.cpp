#include "controls/shared/amount_words.h"

#include <array>
#include <cmath>

#include "core/session/session.h"
#include "platform/base/exception.h"
#include "platform/base/format.h"

namespace {

constexpr int kAzerbaijaniLanguage = 4;
constexpr int kMostDigits = 15;

struct Language {
  std::array<const char*, 10> units;
  std::array<const char*, 9> teens;
  std::array<const char*, 10> tens;
  const char* hundred;
  std::array<const char*, 5> groups;
  bool says_one_hundred;
  bool says_one_thousand;
};

constexpr Language kTurkish{
    {"SIFIR", "BİR", "İKİ", "ÜÇ", "DÖRT", "BEŞ", "ALTI", "YEDİ", "SEKİZ", "DOKUZ"},
    {"ONBİR", "ONİKİ", "ONÜÇ", "ONDÖRT", "ONBEŞ", "ONALTI", "ONYEDİ", "ONSEKİZ", "ONDOKUZ"},
    {"", "ON", "YİRMİ", "OTUZ", "KIRK", "ELLİ", "ALTMIŞ", "YETMİŞ", "SEKSEN", "DOKSAN"},
    "YÜZ",
    {"", "BİN", "MİLYON", "MİLYAR", "TRİLYON"},
    false,
    false,
};

constexpr Language kAzerbaijani{
    {"", "BİR", "İKİ", "ÜÇ", "DÖRD", "BEŞ", "ALTI", "YEDDİ", "SƏKKİZ", "DOQQUZ"},
    {"ON BİR", "ON İKİ", "ON ÜÇ", "ONDÖRD", "ONBEŞ", "ON ALTI", "ON YEDDİ", "ON SƏKKİZ", "ON DOQQUZ"},
    {"", "ON ", "İYİRMİ ", "OTUZ ", "QIRX ", "ƏLLİ ", "ALTMIŞ ", "YETMİŞ ", "SƏKSƏN ", "DOXSAN "},
    " YÜZ ",
    {"", " MİN ", " MİLYON ", " MİLYARD ", " TRİLLİON "},
    true,
    true,
};

constexpr Language kEnglish{
    {"Zero", "One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine"},
    {"Eleven", "Twelve", "Thirteen", "Fourteen", "Fifteen", "Sixteen", "Seventeen", "Eighteen", "Nineteen"},
    {"", "Ten", "Twenty", "Thirty", "Forty", "Fifty", "Sixty", "Seventy", "Eighty", "Ninety"},
    "Hundred",
    {"", "Thousand", "Million", "Billion", "Trillion"},
    false,
    true,
};

QString SpellGroup(const Language& language, int value) {
  QString words;
  const int hundreds = value / 100;
  const int rest = value % 100;
  if (hundreds > 1 || (hundreds == 1 && language.says_one_hundred)) words += language.units[hundreds];
  if (hundreds > 0) words += language.hundred;
  if (rest > 10 && rest < 20) return words + language.teens[rest - 11];
  return words + language.tens[rest / 10] + (rest % 10 ? language.units[rest % 10] : "");
}

QString SpellWhole(const Language& language, qint64 value) {
  if (value == 0) return language.units[0];
  QString words;
  for (int group = 0; value > 0; ++group, value /= 1000) {
    const int digits = static_cast<int>(value % 1000);
    if (digits == 0) continue;
    const bool bare = group == 1 && digits == 1 && !language.says_one_thousand;
    words.prepend((bare ? QString() : SpellGroup(language, digits)) + language.groups[group]);
  }
  return words;
}

QString Spell(const Language& language, bool with_fraction, int decimals, double number) {
  number = std::abs(number);
  const QChar separator = FormatSettings().DecimalSeparator;
  const bool has_fraction = with_fraction && number != std::trunc(number);
  const int places = !has_fraction ? 0 : decimals < 1 ? kMostDigits : std::min(decimals, kMostDigits);
  const QString text = FloatToFixed(number, places);
  const QString whole_digits = text.section(separator, 0, 0);
  if (!std::isfinite(number) || whole_digits.size() > kMostDigits)
    throw EConvertError(FloatToStr(number) + " is out of range");
  const qint64 whole = whole_digits.toLongLong();
  const QString words = SpellWhole(language, whole);
  QString digits = text.section(separator, 1);
  // The rounding may have carried into the whole part.
  if (!has_fraction || whole > number) return words;

  while (decimals < 1 && digits.endsWith('0')) digits.chop(1);
  if (&language != &kEnglish) return words + separator + SpellWhole(language, digits.toLongLong());
  QString fraction;
  if (decimals < 1)
    for (const QChar digit : digits) fraction += language.units[digit.digitValue()];
  else if (digits.toLongLong() != 0)
    fraction = SpellWhole(language, digits.toLongLong());
  return words + separator + fraction;
}

}  // namespace

QString YaziIleTurkce(bool with_fraction, int decimals, double number) {
  const bool azerbaijani = CurrentBasisClass && Session().Kavrel_Dil == kAzerbaijaniLanguage;
  return Spell(azerbaijani ? kAzerbaijani : kTurkish, with_fraction, decimals, number);
}

QString YaziIleAzeri(bool with_fraction, int decimals, double number) {
  return Spell(kAzerbaijani, with_fraction, decimals, number);
}

QString YaziIleIng(bool with_fraction, int decimals, double number) {
  if (number == 0) return {};
  return (number < 0 ? "Minus" : "") + Spell(kEnglish, with_fraction, decimals, number);
}

QString YaziIle(int decimals, double amount) {
  return (amount < 0 ? "EKSİ" : "") + YaziIleTurkce(decimals > 0, decimals, amount);
}

QString YaziIleParaBirimli(double amount) {
  // Rounded first, or 1.999 would read as one and a hundred hundredths.
  amount = StrToFloat(FloatToFixed(amount, 2));
  const double whole = std::trunc(amount);
  const QString text = YaziIle(0, whole) + ' ' + Session().TamSayiParaBr + ' ';
  return whole == amount ? text : text + YaziIle(0, (amount - whole) * 100) + ' ' + Session().OndalikParaBr;
}

QString BuildNumberFormat(int decimals, bool whole_zero, bool zero_digits, double number) {
  QString mask = whole_zero && decimals == 0 ? "#,##0" : "#,##";
  if (decimals > 0) mask += "0." + QString(std::min(decimals, kMostDigits), zero_digits ? '0' : '#');
  return FormatFloat(decimals == -1 ? "#,##0.#########" : mask, number);
}
