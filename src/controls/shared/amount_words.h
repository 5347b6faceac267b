#pragma once

#include <QString>

// Amounts in words, as cheques and bank forms print them. Halves round away from zero; an amount of 10^15 or
// more throws EConvertError.

// In Turkish, with the minus word; rounded to a whole number unless decimals is above 0.
QString YaziIle(int decimals, double amount);
// With the session's names of the currency and its fraction: "ONİKİ TL ELLİ KR".
QString YaziIleParaBirimli(double amount);

// These spell the amount without its sign. With a fraction and decimals below 1, all its digits are spelled.
// YaziIleTurkce spells in Azerbaijani when that is the session's language.
QString YaziIleTurkce(bool with_fraction, int decimals, double number);
QString YaziIleAzeri(bool with_fraction, int decimals, double number);
// A negative amount begins with "Minus".
QString YaziIleIng(bool with_fraction, int decimals, double number);

// With thousands separators. whole_zero writes a zero without decimals as "0" rather than as nothing, and
// zero_digits fills the decimals up with zeros; -1 decimals are as many as there are.
QString BuildNumberFormat(int decimals, bool whole_zero, bool zero_digits, double number);
