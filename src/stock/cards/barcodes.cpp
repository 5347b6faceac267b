/*
 * Makes barcodes for stock cards and tells whether a code is already in use. GenerateBarcode takes
 * the series from the settings, starts one above the highest stored number and counts up until
 * IsCodeTaken finds a free code. NextBarcodeInSeries instead continues the column's highest
 * barcode that begins like a sample. The results are only returned, so a number counts as used
 * once a card that carries it is stored.
 */
#include "stock/cards/barcodes.h"

#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/baselib/texts.h"
#include "core/business/stock_code_search.h"
#include "database/cache/parameter_cache.h"
#include "database/dataset/xquery.h"
#include "platform/base/format.h"

namespace {

// Both lengths leave out the check digit, which CheckDigitEkle appends.
constexpr int kEan8Digits = 7;
constexpr int kEan13Digits = 12;

constexpr const char* kCodeFields[] = {"STOK_KODU", "URETICI_KODU", "BARKOD1", "BARKOD2", "BARKOD3"};

// Accepts ASCII digits only, unlike QChar::isDigit, which also takes digits of other scripts.
bool IsDigit(QChar letter) { return letter >= u'0' && letter <= u'9'; }

// Automatic barcodes are the prefix and a number of `length` digits, which is read from position `start`.
struct BarcodeSeries {
  QString prefix;
  int length;
  int start;
};

BarcodeSeries SeriesAfter(const QString& prefix, int length) {
  // SQL counts positions from 1, so after the prefix 869 the number starts at 4.
  return {prefix, length, static_cast<int>(prefix.size()) + 1};
}

std::optional<BarcodeSeries> AutomaticSeries() {
  if (GetPrgParamBool("STOK", "AUTOBARKOD")) {
    const QString setting = ReadPrgParam("STOK", "AUTOBARKOD").trimmed();
    // Without '=' the whole setting is the prefix, and the four digits from position 9 directly
    // follow a prefix of eight characters. With it, 8690=5 gives the prefix 8690 and five digits
    // from position 5.
    if (!setting.contains(u'=')) return BarcodeSeries{setting, 4, 9};
    return SeriesAfter(setting.section(u'=', 0, 0).trimmed(), StrToInt(setting.section(u'=', 1)));
  }
  const ParameterRow parameters = GetCachedQuery(PRM_BARKOD);
  if (!parameters.Yes("YEDEK2")) return std::nullopt;
  return SeriesAfter(parameters.Text("YEDEK5").trimmed(), parameters.Integer("YEDEK7"));
}

qint64 HighestNumber(const BarcodeSeries& series) {
  // Only `length` digits are read, so a check digit behind them does not become part of the
  // number. The cast makes MAX compare numbers and not text.
  const QString digits = SQLSubString("BARKOD1", series.start, series.length);
  const QString number = IsOracle() ? "TO_NUMBER(" + digits + ")" : "CAST(" + digits + " as bigint)";
  const TXQuery highest("SELECT MAX(" + number + ") SONUC FROM TBLSTSABIT" + NoLockHint() +
                        "WHERE BARKOD1 LIKE " + SQLLikePrefix(series.prefix));
  return highest["SONUC"].AsLargeInt();
}

}  // namespace

QString CheckDigitEkle(const QString& code) {
  // Five zeros in front move the first of seven digits to an odd place, so it weighs 3 as EAN-8
  // requires. For 1234567 the sum is 3+2+9+4+15+6+21 = 60, and the digit is 0; the outer % 10
  // keeps a 10 from being appended.
  const QString padded = code.size() == kEan8Digits ? PadLeft(code, kEan13Digits, u'0') : code;
  int sum = 0;
  for (int place = 0; place < padded.size(); ++place)
    if (IsDigit(padded[place])) sum += padded[place].digitValue() * (place % 2 == 0 ? 1 : 3);
  return code + QString::number((10 - sum % 10) % 10);
}

bool TakesCheckDigit(const QString& code) {
  static const QStringList weighed_goods{"27", "28", "29"};
  return code.size() == kEan13Digits || (code.size() == kEan8Digits && !weighed_goods.contains(code.left(2)));
}

bool BarkodDosyadanMi() { return IsBarcodeFromFile(true); }

bool RepeatsOwnCode(const TDataSet& card, const QString& field, const QString& code) {
  return std::ranges::any_of(kCodeFields, [&](const char* other) {
    return field != other && DBCompareStr(card[other].AsString(), code) == 0;
  });
}

bool IsCodeTaken(const TDataSet& card, const QString& field, const QString& code) {
  // The card's own fields are compared first, since they can hold values that are not stored yet.
  // After that, a code that leads back to this same stock counts as free.
  if (RepeatsOwnCode(card, field, code)) return true;
  const QString owner = BuildStokKoduBulSQL(code, {.barcode_table = BarkodDosyadanMi()});
  return !owner.isEmpty() && DBCompareStr(owner, card["STOK_KODU"].AsString()) != 0;
}

QString BarkodOnEki(const QString& barcode) {
  const qsizetype first_digit = std::ranges::find_if(barcode, IsDigit) - barcode.begin();
  // AB12 gives AB. ABC1 stays whole, because its first digit is also its last character.
  return first_digit >= barcode.size() - 1 ? barcode : barcode.left(first_digit);
}

QString SondakiSayiyiArtir(const QString& text) {
  if (text.isEmpty() || !IsDigit(text.back())) return text;
  QString next = text;
  qsizetype place = next.size() - 1;
  while (place >= 0 && next[place] == u'9') next[place--] = u'0';
  // The nines at the end are zeros by now. If no digit stands before them the number grows by one
  // place: AB99 becomes AB100, and 99 becomes 100.
  if (place < 0 || !IsDigit(next[place])) return next.insert(place + 1, u'1');
  next[place] = QChar(next[place].unicode() + 1);
  return next;
}

QString NextBarcodeInSeries(const QString& field, const QString& sample) {
  const QString prefix = BarkodOnEki(sample);
  // MAX compares text here, so the order is numeric only while the numbers have equal width: AB9
  // ranks above AB10. A sample that starts with a digit has an empty prefix, and then the whole
  // column counts.
  QString sql = "SELECT MAX(" + field + ") SONUC FROM TBLSTSABIT" + NoLockHint();
  if (!prefix.isEmpty()) sql += "WHERE " + field + " LIKE " + SQLLikePrefix(prefix);
  return SondakiSayiyiArtir(QueryString(sql).trimmed());
}

QString GenerateBarcode(const TDataSet& card, bool with_check_digit) {
  const std::optional<BarcodeSeries> series = AutomaticSeries();
  if (!series) return {};
  // With the prefix 869, length 4 and highest number 41, the first try is 8690042. A number can
  // still be taken by another code field or stock, hence the loop, which ends only at a free one.
  for (qint64 number = HighestNumber(*series) + 1;; ++number) {
    QString barcode = series->prefix + PadLeft(QString::number(number), series->length, u'0');
    if (with_check_digit) barcode = CheckDigitEkle(barcode);
    if (!IsCodeTaken(card, "BARKOD1", barcode)) return barcode;
  }
}
