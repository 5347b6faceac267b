#include "finance/papers/paper_numbers.h"

#include "core/baselib/messages.h"
#include "core/baselib/warning.h"
#include "database/dataset/xquery.h"
#include "finance/papers/paper_kinds.h"

namespace {

constexpr int kNoNumberSeries = 937;
constexpr int kCounterDigits = 14;

[[noreturn]] void NoSeries(int kind) {
  ShowError(GetModulMessageText(kNoNumberSeries, kind));
  Abort();
}

QString TakeNumber(int kind, const QString& column) {
  const QString table = NumberTable(kind);
  TXQuery numbers("SELECT SERI, " + column + " FROM " + table);
  const QString series = numbers.Found() ? numbers["SERI"].AsString().trimmed() : QString();
  const QString current = numbers.Found() ? numbers[column].AsString().trimmed() : QString();
  if (series.isEmpty() || current.isEmpty()) NoSeries(kind);
  ExecuteSQL("UPDATE " + table + " SET " + column + " = $0", NextPaperNumber(series, current));
  return current;
}

}  // namespace

QString NextPaperNumber(const QString& series, const QString& current) {
  bool valid = false;
  const qint64 counter = current.mid(1, kCounterDigits).toLongLong(&valid);
  if (!valid) RaiseWarning("'" + current + "' is not a valid integer value");
  if (counter == std::numeric_limits<qint64>::max()) RaiseWarning("Integer overflow");
  return series.left(1) + QString::number(counter + 1).rightJustified(kCounterDigits, '0');
}

PaperNumbers CekSenNoBilgiOku(int kind) {
  TXQuery numbers("SELECT SIRA_NO, ALB_NO, VERB_NO FROM " + NumberTable(kind));
  if (!numbers.Found()) NoSeries(kind);
  return {numbers["SIRA_NO"].AsString().trimmed(), numbers["ALB_NO"].AsString().trimmed(),
          numbers["VERB_NO"].AsString().trimmed()};
}

QString CekSenSeriOku(int kind) {
  TXQuery numbers(TXQuery::SQLWithNoLock("SELECT SERI FROM " + NumberTable(kind)));
  if (!numbers.Found()) NoSeries(kind);
  return numbers["SERI"].AsString().trimmed();
}

void CekSenNoKilitle(int kind) {
  const QString table = NumberTable(kind);
  TXQuery().RecSQLLocked("SELECT * FROM " + table, "TBL" + table, {});
}

QString CekSenSiraNoAl(int kind) { return TakeNumber(kind, "SIRA_NO"); }
QString CekSenAlbNoAl(int kind) { return TakeNumber(kind, "ALB_NO"); }
