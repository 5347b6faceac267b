#include "trade/library/document_numbers.h"

#include "core/baselib/sql_dialect.h"
#include "core/session/session.h"
#include "database/dataset/sql_text.h"
#include "database/dataset/xquery.h"
#include "platform/base/exception.h"

namespace {

// The session under which the last numbers are stored: a pooled connection apart from the document's.
constexpr char kNumberSession[] = "FATNO";

bool CountsAsSeries(QChar series, bool series_in_use) {
  return series_in_use && series >= u'A' && series <= u'Z';
}

QString SeriesCondition(QChar series, bool series_in_use) {
  return CountsAsSeries(series, series_in_use) ? "Seri = " + SQLQuotedStr(QString(series)) : "Seri Is Null";
}

// Slips and transfers share the letter 8: a warehouse issue keeps its numbers in the row of sub-type X, and
// a transfer in the row without one, so that neither reads or moves the other's.
QString SubTypeCondition(TAltFat kind) {
  switch (kind) {
    case afAmbarC:
      return " And AltTip=" + SQLQuotedStr("X");
    case afDepo:
    case afLokalDepo:
      return " And AltTip Is Null";
    default:
      return {};
  }
}

QString KindCondition(TAltFat kind) { return "And Tip = " + SQLQuotedStr(QString(KindLetter(kind))); }

// The branch whose numbers the query reads: its own default value, or the session's.
std::optional<int> BranchOf(const TXQuery& query) {
  const QStringList* sources[] = {&query.DefaultDBValues, &Session().DefaultDBValues};
  for (const QStringList* values : sources) {
    for (const QString& line : *values) {
      const int equals = line.indexOf(u'=');
      if (equals < 0 || line.left(equals).trimmed().compare("SUBE_KODU", Qt::CaseInsensitive) != 0) continue;
      bool ok = false;
      const int branch = line.mid(equals + 1).trimmed().toInt(&ok);
      if (ok) return branch;
      return std::nullopt;
    }
  }
  return std::nullopt;
}

}  // namespace

QString BelgeNoArttir(const QString& number) {
  int start = number.size();
  while (start > 0 && number.at(start - 1).isDigit() && number.at(start - 1) < u'\x80') --start;
  if (start == number.size()) return number.left(kDocumentNumberLength);
  const QString digits = number.mid(start);
  // Add one by hand, so that a run longer than any integer still counts on.
  QString raised = digits;
  int position = raised.size() - 1;
  while (position >= 0 && raised.at(position) == u'9') raised[position--] = u'0';
  if (position < 0)
    raised.prepend(u'1');
  else
    raised[position] = QChar(raised.at(position).unicode() + 1);
  return (number.left(start) + raised).left(kDocumentNumberLength);
}

QString SonFaturaNoOku(TXQuery& query, QChar series, bool series_in_use, TAltFat kind, bool raise) {
  const QChar letter = series.isNull() ? QChar(u' ') : series;
  QString number = (QString(letter) + QString(14, u'0')).left(kDocumentNumberLength);
  const QString sql = "Select Numara From TblFatuNo" + NoLockHint() + "\r\nWhere " + query.WhereXValue() +
                      "\r\nAnd " + SeriesCondition(series, series_in_use) + "\r\n" + KindCondition(kind) +
                      SubTypeCondition(kind);
  if (query.RecSQL(sql)) number = query["Numara"].AsString().left(kDocumentNumberLength);
  if (raise) number = BelgeNoArttir(number);
  if (number.startsWith(u' ')) number[0] = u'0';
  return number;
}

bool SonFaturaNoKaydet(QChar series, bool series_in_use, TAltFat kind, const QString& number) {
  TXQuery query;
  query.SetIPSSessionId(kNumberSession);
  return SonFaturaNoYaz(query, series, series_in_use, kind, number);
}

bool SonFaturaNoYaz(TXQuery& query, QChar series, bool series_in_use, TAltFat kind, const QString& number) {
  try {
    query.SetMasterFields({});
    query.TableName.clear();
    const std::optional<int> branch = BranchOf(query);
    if (!branch) return false;
    const QString stored = number.left(kDocumentNumberLength);
    const QString where = "\r\nWhere " + SeriesCondition(series, series_in_use) + "\r\nAnd " +
                          query.WhereXValue() + "\r\n" + KindCondition(kind) + SubTypeCondition(kind);
    const QString update = "Update TBLFatuNo Set Numara = " + SQLQuotedStr(stored) + where;

    QString columns = "Sube_kodu, Tip, Numara";
    QString values =
        QString::number(*branch) + "," + SQLQuotedStr(QString(KindLetter(kind))) + "," + SQLQuotedStr(stored);
    if (CountsAsSeries(series, series_in_use)) {
      columns += ",Seri";
      values += "," + SQLQuotedStr(QString(series));
    }
    if (kind == afAmbarC) {
      columns += ",AltTip";
      values += "," + SQLQuotedStr("X");
    }
    const QString insert = "Insert InTo TBLFatuNo (" + columns + ") Values(" + values + ")";

    // One statement at a time, and no lock between them: whoever inserts the row first wins, and the other
    // finds it in place and updates it.
    query.Execute(update);
    if (query.RowsAffected() > 0) return true;
    try {
      query.Execute(insert);
      return true;
    } catch (const Exception&) {
      query.Execute(update);
      return query.RowsAffected() > 0;
    }
  } catch (const Exception&) {
    return false;
  }
}
