#include "controls/user_fields/user_field_tables.h"

#include "controls/user_fields/user_field.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/warning.h"
#include "database/dataset/connection_table.h"
#include "database/dataset/select_text.h"
#include "database/dataset/xquery.h"
#include "database/driver/driver_query.h"
#include "platform/base/string_list.h"
#include "platform/base/text.h"

namespace {

constexpr int kBadName = -9701;

QString FromActiveFields(const UserFieldTables& tables) {
  return QString(
             " FROM %1,%2 WHERE TABLOADI = $0 AND %2.TIP = %3 AND AKTIF = 'E' AND %1.TIP=%2.TIP"
             " AND %1.ALANADI=%2.ALANADI")
      .arg(tables.FieldTableName, tables.FieldDefTableName, QString::number(tables.FieldDefModuleType));
}

// Place 0 holds a field's query; the other places hold its fixed values.
QString ValueRowsSql(const UserFieldTables& tables, const QString& columns, const QString& comparison) {
  return SQLWithNoLock("SELECT " + columns + " FROM " + tables.FieldDefValTableName + " WHERE " +
                       tables.WhereTypeCons() + "AND GOSTERSIRASI" + comparison +
                       "0 AND ALANADI = $0 ORDER BY GOSTERSIRASI");
}

// It may be qualified, as "DBO.STGRUP" is.
QString StoredName(const TField& field) {
  const QString name = AsciiUpper(field.AsString().trimmed());
  for (const QString& part : name.split('.'))
    if (!IsIdentifier(part)) RaiseWarning(kBadName, name);
  return name;
}

void Send(const QString& sql) {
  TKavrelBaseDbCommand command(SessionConnection());
  command.SetSQL(sql);
  command.ExecSQL();
}

}  // namespace

QString UserFieldTables::WithSuffix(const QString& name) const {
  return FieldSuffix.isEmpty() ? name : name + '_' + FieldSuffix;
}

QString UserFieldTables::WhereTypeCons() const { return QString(" (TIP = %1) ").arg(FieldDefModuleType); }

int UserFieldTables::CountFields() const {
  return QueryInt(SQLWithNoLock("SELECT COUNT(*)" + FromActiveFields(*this)),
                  WithSuffix(AsciiUpper(TableName)));
}

TCRMKulAlanListe UserFieldTables::ReadFields(const QStringList& columns) const {
  const QString sql = QString(
                          "SELECT %2.ALANADI, ALANTIPI, BASLIK, COMPONENTTIP, GOSTERSIRASI, ZORUNLU, "
                          "%2.ONDEGER, %1.C_YEDEK1 CIZGILIMI, %2.UZUNLUK, SUTUNSAY, GRUPBASLIK, LINK, "
                          "LINKDATA, ONDEGERDINAMIK, EKREHBER, TUS, SIRA")
                          .arg(FieldTableName, FieldDefTableName) +
                      FromActiveFields(*this) + " ORDER BY GOSTERSIRASI";
  TCRMKulAlanListe fields;
  for (const auto& row : TXQuery(SQLWithNoLock(sql), WithSuffix(AsciiUpper(TableName)))) {
    if (IndexOfText(columns, WithSuffix(row["ALANADI"].AsString())) < 0) continue;
    TCRMKulAlanNesne& field = fields.KulAlanEkle(TCRMKulAlanNesne::Of(row));
    field.SutunSay = row["SUTUNSAY"].AsInteger();
    field.GrupBaslik = row["GRUPBASLIK"].AsString();
    field.Link = row["LINK"].IsYes();
    field.LinkData = row["LINKDATA"].AsString();
    field.OndegerDinamik = row["ONDEGERDINAMIK"].IsYes();
    field.EkRehber = row["EKREHBER"].IsYes();
    field.Tus = row["TUS"].AsInteger();
    field.Sira = row["SIRA"].AsInteger();
  }
  return fields;
}

QList<UserFieldTables::FixedChoice> UserFieldTables::FixedChoices(const QString& field) const {
  QList<FixedChoice> choices;
  for (const auto& row : TXQuery(ValueRowsSql(*this, "DEGER, GOSTERSIRASI", "<>"), field))
    choices.append({row["DEGER"].AsString(), row["GOSTERSIRASI"].AsInteger()});
  return choices;
}

QString UserFieldTables::ChoiceQuery(const QString& field) const {
  const TXQuery stored(ValueRowsSql(*this, "TABLEVIEWNAME,COLUMNNAME,KISITSQL,SIRALAMASQL", "="), field);
  if (!stored.Found()) return {};
  QString sql =
      "SELECT DISTINCT " + StoredName(stored["COLUMNNAME"]) + " FROM " + StoredName(stored["TABLEVIEWNAME"]);
  if (const QString condition = stored["KISITSQL"].AsString().trimmed(); !condition.isEmpty())
    sql += " WHERE (" + condition + ")";
  if (const QString order = stored["SIRALAMASQL"].AsString().trimmed(); !order.isEmpty())
    sql += " ORDER BY " + order;
  return sql;
}

QString OracleParseBlock(const QString& sql) {
  return "DECLARE CURSOR_RES NUMBER; BEGIN CURSOR_RES := DBMS_SQL.OPEN_CURSOR; DBMS_SQL.PARSE(CURSOR_RES," +
         QuotedStr(sql) + ",DBMS_SQL.NATIVE); DBMS_SQL.CLOSE_CURSOR(CURSOR_RES); END;";
}

void CompileChoiceQuery(const QString& sql) {
  RequireReadOnlySelect(sql);
  if (IsOracle()) return Send(OracleParseBlock(sql));
  Send("SET NOEXEC ON");
  try {
    Send(sql);
  } catch (...) {
    Send("SET NOEXEC OFF");
    throw;
  }
  Send("SET NOEXEC OFF");
}
