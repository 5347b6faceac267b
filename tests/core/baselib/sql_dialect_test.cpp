#include "core/baselib/sql_dialect.h"

#include <gmock/gmock.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <random>

#include "core/session/session.h"
#include "platform/base/exception.h"
#include "platform/base/format.h"

namespace {

class SqlDialect : public testing::Test {
 protected:
  SqlDialect() { session.FormatDate = "mm/dd/yyyy"; }

  TBasisClass session;
};

TEST_F(SqlDialect, WritesForBothServers) {
  session.SirketYili = 2025;
  const TDateTime day = EncodeDate(2024, 1, 31);
  const TDateTime time = EncodeTime(9, 5, 7);
  const struct {
    std::function<QString()> text;
    const char* sql_server;
    const char* oracle;
  } cases[] = {
      {[&] { return DateTimeToSQL(0); }, "NULL", "NULL"},
      {[&] { return DateTimeToSQL(day); }, "'01/31/2024'", "'2024-01-31'"},
      {[&] { return DateTimeToSQL(day + time); }, "'01/31/2024 09:05:07'",
       "To_Date('2024-01-31 09:05:07','YYYY-MM-DD hh24:mi:ss')"},
      {[&] { return DateTimeToSQL(time); }, "'09:05:07'", "To_Date('09:05:07','HH24:MI:SS')"},
      {[&] { return DateTimeToSQLLiteral(true, day + time); }, "'01/31/2024 09:05'", "'2024-01-31 09:05:07'"},
      {[&] { return DateTimeToSQLLiteral(false, 0); }, "''", "''"},
      {[&] { return SQLStrToDateStr(SQLDateFromStr("31.01.2024")); }, "31.01.2024", "31.01.2024"},
      {[&] { return NormalizeDateStr("01/31/2024"); }, "31.01.2024", ""},
      {[&] { return NormalizeDateStr("01/31/202"); }, "", ""},
      {[&] { return NormalizeDateStr("0a/31/2024"); }, "", ""},
      {[&] { return NormalizeDateStr("2024-01-31"); }, "", "31.01.2024"},
      {[&] { return QString::number(DBCompareStr(" a", "B ") > 0); }, "0", "1"},
      {[&] { return QString::number(DBCompareStr("ı", "I") != 0); }, "0", "1"},
      {[&] { return SQLIsNull("A", ftString); }, " IsNull(A,  '' ) ", " NVL(A,  CHR(0) ) "},
      {[&] { return SQLValueLiteral("", ftDate); }, "''", " '1900-01-01' "},
      {[&] { return SQLSubString("A", 1, 5); }, " SubString(A,1,5) ", " SubStr(A,1,5) "},
      {[&] { return SQLTableName("Kavrel", "doviz "); }, "Kavrel..YTLDOVIZ", "Kavrel.YTLDOVIZ"},
      {[&] { return TranslateTurkishChars("ĞğİıŞşÇ"); }, "ÐðÝýÞþÇ", "ĞğİıŞşÇ"},
      {[&] { return TranslateTurkishChars("AD='Işık'"); }, "AD='Iþýk'", "AD='Işık'"},
      {[&] { return TranslateTurkishChars("AD='Çay'"); }, "AD='Çay'", "AD='Çay'"},
  };
  for (const auto& each : cases) {
    session.DataBaseType = dtMsSQL;
    EXPECT_EQ(each.text(), each.sql_server);
    session.DataBaseType = dtOracle;
    EXPECT_EQ(each.text(), each.oracle);
  }
}

TEST_F(SqlDialect, OnlyNumbersGoUnquoted) {
  EXPECT_EQ(FloatToSQLStr(-3), "-3.0");
  EXPECT_EQ(FloatToSQLStr(1234567.1), "1234567.1");
  EXPECT_EQ(SQLValueLiteral("1.234,5", ftFloat), "1234.5");
  EXPECT_EQ(SQLValueLiteral("12", ftInteger), "12");
  EXPECT_EQ(SQLValueLiteral("1,5", ftBCD), "1.5");
  EXPECT_EQ(SQLValueLiteral("O'Brien", ftString), "'O''Brien'");
  EXPECT_THROW(SQLValueLiteral("1 OR 1=1", ftInteger), EConvertError);
  EXPECT_THROW(FloatToSQLStr(qQNaN()), EConvertError);
}

// Statements write a number's shortest exact text rounded half up to 14 decimals, less the idle zeros at the
// end but one: all of its digits, up to the 17th.
TEST_F(SqlDialect, NumbersAreWrittenFromTheirShortestExactText) {
  const auto general = [](double value) {
    std::array<char, 40> shortest{};
    const std::string scientific(
        shortest.data(),
        std::to_chars(shortest.begin(), shortest.end(), std::abs(value), std::chars_format::scientific).ptr);
    std::string digits = scientific.substr(0, scientific.find('e'));
    std::erase(digits, '.');
    const int exponent = std::stoi(scientific.substr(scientific.find('e') + 1));
    std::string text = exponent >= 0 ? digits.substr(0, exponent + 1) : "0";
    if (exponent >= 0 && std::ssize(text) < exponent + 1) text.append(exponent + 1 - text.size(), '0');
    text += '.';
    text += exponent >= 0 ? (std::ssize(digits) > exponent + 1 ? digits.substr(exponent + 1) : "")
                          : std::string(-exponent - 1, '0') + digits;
    text.append(15, '0');
    const size_t point = text.find('.');
    const bool up = text[point + 15] >= '5';
    text.resize(point + 15);
    text.erase(point, 1);
    for (size_t digit = text.size(); up && digit-- > 0;) {
      text[digit] = text[digit] == '9' ? '0' : char(text[digit] + 1);
      if (text[digit] != '0') break;
      if (digit == 0) text.insert(0, "1");
    }
    text.insert(text.size() - 14, ".");
    while (text.size() > 1 && text[0] == '0' && text[1] != '.') text.erase(0, 1);
    while (text.back() == '0' && text[text.size() - 2] != '.') text.pop_back();
    return QString::fromStdString((value < 0 && text != "0.0" ? "-" : "") + text);
  };
  EXPECT_EQ(FloatToSQLStr(99999999999999.99), "99999999999999.98");
  EXPECT_EQ(FloatToSQLStr(12345678901234.56), "12345678901234.56");
  EXPECT_EQ(FloatToSQLStr(1234567.123456789), "1234567.123456789");
  std::vector<double> values{0.0,
                             -0.0,
                             1,
                             0.1 + 0.2,
                             0.999999999999999,
                             0.9999999999999949,
                             5e-15,
                             6e-15,
                             -4e-15,
                             1e-9,
                             1e15,
                             123456789.125,
                             99999999999.99999,
                             1e300,
                             -1e-300,
                             std::numeric_limits<double>::denorm_min(),
                             std::numeric_limits<double>::max()};
  std::mt19937_64 random(7);
  for (int i = 0; i < 20'000; ++i) {
    const double scale = std::pow(10.0, std::uniform_int_distribution(-16, 18)(random));
    values.push_back(std::uniform_real_distribution(-1.0, 1.0)(random) * scale);
    values.push_back(std::round(values.back() * 100) / 100);
  }
  for (const double value : values) ASSERT_EQ(FloatToSQLStr(value), general(value)) << value;
  session.FormatFloat = ',';
  EXPECT_EQ(FloatToSQLStr(-12.5), "-12,5");
}

TEST_F(SqlDialect, SelectsTheParametersOfTheCompanyAndItsBranch) {
  session.DataBaseName = "DEMO";
  session.DefaultDBValues = {"SUBE_KODU=2", ""};
  EXPECT_EQ(GetPaketParamWhere("STOK"),
            " WHERE PAKETNO = 0 AND SIRKET_KODU = 'DEMO' AND (SUBE_KODU IN (-1,2) ) AND GRUPKOD = 'STOK'");
}

}  // namespace
