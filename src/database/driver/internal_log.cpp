/*
 * Builds and sends the call that stores one business event through a stored procedure, in the
 * dialect of the session's database. Nothing is sent when the session keeps no change logs, and
 * detail entries also need the program switch.
 */
#include "database/driver/internal_log.h"

#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"

namespace {

constexpr int kExtraTexts = 6;

QString LogDocument(QString text) {
  // CDATA ends at the first "]]>", so one inside the text is split over two sections: "a]]>b"
  // becomes sections holding "a]]" and ">b", which an XML parser reads back as "a]]>b".
  return "<KAVREL_LOG><INFO><![CDATA[" + text.replace("]]>", "]]]]><![CDATA[>") + "]]></INFO></KAVREL_LOG>";
}

QString XmlArgument(const QString& xml) {
  return IsOracle() ? "XMLTYPE(" + SQLQuotedStr(xml) + ')' : SQLQuotedStr(xml);
}

}  // namespace

QString InternalLogSQL(const QString& source, const QString& text, const QStringList& extras) {
  QStringList arguments{SQLQuotedStr(source), "'O'", XmlArgument(LogDocument(text)), "NULL",
                        XmlArgument(Session().GetExecutedSQLInfo(true))};
  // The procedure gets six extra texts whatever the caller gave: value() yields an empty text for
  // a missing one, and a seventh is dropped.
  for (int i = 0; i < kExtraTexts; ++i) arguments << SQLQuotedStr(extras.value(i));
  if (IsOracle()) return "BEGIN\r\nKSP_INTERNALLOGISLE(" + arguments.join(u',') + " );\r\nEND;";
  return IsMsSQL() ? "EXEC \r\n KSP_INTERNALLOGISLE " + arguments.join(u',') : QString();
}

bool WriteInternalLog(const QString& source, const QString& text, const QStringList& extras) {
  if (!Session().Log_Tutulacak) return false;
  TXQuery query;
  query.DDLStatement = true;
  query.Execute(InternalLogSQL(source, text, extras));
  return true;
}

bool IsDetailLogOn() {
  static const QString kSection = QStringLiteral("GENEL"), kSwitch = QStringLiteral("DETAYLOG");
  return GetPrgParamBool(kSection, kSwitch);
}

void WriteDetailLog(const QString& source, const QString& detail) {
  if (IsDetailLogOn()) WriteInternalLog(source, " DetayLog | " + detail);
}

void SetDetailLog(TXKavSet& query, bool force) { query.SetDirectLog(force || IsDetailLogOn()); }
