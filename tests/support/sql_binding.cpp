#include "tests/support/sql_binding.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <memory>

#include "platform/database/driver.h"
#include "suite/tsql/engine.h"

namespace {

const QRegularExpression kLiteral(R"(N?'(?:[^']|'')*'|\b\d+(?:\.\d+)?\b)");
// A literal, a bracketed or quoted name, a comment, or a parameter of the driver's.
const QRegularExpression kParameter(
    R"('(?:[^']|'')*'|\[[^\]]*\]|"[^"]*"|--[^\n]*|/\*.*?\*/|(?<![\w:]):(\w+))",
    QRegularExpression::DotMatchesEverythingOption);

// The numbers of the errors by which the engine tells of a name that it cannot resolve.
bool NamesWhatIsMissing(int error) {
  switch (error) {
    case 207:   // Invalid column name
    case 208:   // Invalid object name
    case 2812:  // Could not find stored procedure
    case 195:   // not a recognized function
    case 4104:  // The multi-part identifier could not be bound
    case 8144:  // Procedure has too many arguments
    case 8145:  // not a parameter of the procedure
    case 201:   // Procedure expects a parameter that was not supplied
      return true;
    default:
      return false;
  }
}

// "Invalid object name 'X'." gives X.
QString QuotedName(const QString& message) {
  const qsizetype first = message.indexOf('\'');
  const qsizetype last = message.indexOf('\'', first + 1);
  return first < 0 || last < 0 ? QString() : message.mid(first + 1, last - first - 1);
}

QString LastPart(QString name) {
  name.remove('[').remove(']').remove('"');
  return name.section('.', -1).toUpper();
}

QString WithoutLiteralsAndComments(const QString& sql) {
  static const QRegularExpression kNoise(R"('(?:[^']|'')*'|--[^\n]*|/\*.*?\*/)",
                                         QRegularExpression::DotMatchesEverythingOption);
  QString text = sql;
  return text.replace(kNoise, " '' ");
}

// Whether the run added the column to the table, named as itself or as its view (TBLX and X).
bool AddedTo(const MadeAsTheyWent& made, const QString& table, const QString& column) {
  for (const QString& name : {table, "TBL" + table}) {
    const auto found = made.columns.find(name);
    if (found != made.columns.end() && found->second.contains(column)) return true;
  }
  return false;
}

// Whether the run added the column to a table that the text names.
bool AddedToANamedTable(const MadeAsTheyWent& made, const QString& sql, const QString& column) {
  static const QRegularExpression kName(R"(\b\w+\b)");
  const QString text = WithoutLiteralsAndComments(sql).toUpper();
  for (auto match = kName.globalMatch(text); match.hasNext();)
    if (AddedTo(made, match.next().captured(0), column)) return true;
  return false;
}

}  // namespace

std::vector<LoggedStatement> ReadLoggedStatements(const QString& folder) {
  std::map<QString, LoggedStatement> by_shape;
  for (const QFileInfo& info : QDir(folder).entryInfoList({"*.jsonl"}, QDir::Files, QDir::Name)) {
    QFile file(info.filePath());
    if (!file.open(QIODevice::ReadOnly)) continue;
    QList<QByteArray> lines = file.readAll().split('\n');
    // A worker that a trial kills may leave its last line unfinished: only whole lines count.
    lines.removeLast();
    for (const QByteArray& line : lines) {
      if (line.isEmpty()) continue;
      const QJsonObject entry = QJsonDocument::fromJson(line).object();
      LoggedStatement statement{entry["dialect"].toString(),  entry["test"].toString(),
                                entry["database"].toString(), entry["sql"].toString(),
                                entry["depth"].toInt(),       entry["toy"].toBool()};
      QString shape = statement.sql;
      shape.replace(kLiteral, "0");
      by_shape.try_emplace(
          statement.dialect + (statement.toy ? "\ttoy\t" : "\t") + statement.database + '\t' + shape,
          std::move(statement));
    }
  }
  std::vector<LoggedStatement> statements;
  for (auto& [shape, statement] : by_shape) statements.push_back(std::move(statement));
  return statements;
}

SchemaNames NamesOf(tsql::Connection& database) {
  SchemaNames names;
  QStringList objects;
  const std::unique_ptr<DbCursor> rows =
      database.Open("SELECT UPPER(name) FROM sys.objects WHERE type IN ('U', 'V', 'SN')");
  while (rows->Next()) objects << QString::fromUtf8(rows->Bytes(0));
  for (const QString& object : objects) {
    QSet<QString>& columns = names[object];
    try {
      for (const tsql::CatalogColumn& column : database.ColumnsOf(object))
        columns.insert(column.column.name.toUpper());
    } catch (const EDriverError&) {
      // A view that does not compile has its own check (CheckSchema); its name is enough here.
    }
  }
  return names;
}

QString SchemaFault(tsql::Connection& database, const QString& sql, const MadeAsTheyWent& made,
                    const QStringList& databases) {
  DbParameters parameters;
  QSet<QString> named;
  for (auto match = kParameter.globalMatch(sql); match.hasNext();) {
    const QString name = match.next().captured(1);
    if (!name.isEmpty() && !named.contains(name.toUpper())) {
      named.insert(name.toUpper());
      parameters.push_back({name, QVariant()});
    }
  }
  try {
    database.Execute("SET NOEXEC ON");
    database.Execute(sql, parameters);
    database.Execute("SET NOEXEC OFF");
  } catch (const EDriverError& error) {
    database.Execute("SET NOEXEC OFF");
    if (!NamesWhatIsMissing(error.NativeError())) return {};
    const QString quoted = QuotedName(error.Message()).remove('[').remove(']');
    const QString name = LastPart(quoted);
    if (error.NativeError() == 208) {
      if (name.startsWith('#') || made.tables.contains(name)) return {};
      // DB..TABLE of a database that a test made beside its company.
      const QString other = quoted.section('.', 0, 0).toUpper();
      if (quoted.contains('.') && !databases.contains(other, Qt::CaseInsensitive)) {
        const std::unique_ptr<DbCursor> found =
            database.Open("SELECT COUNT(*) FROM sys.objects WHERE name = :NAME", {{"NAME", name}});
        // Its columns are those of the company's table of that name.
        if (found->Next() && found->Integer(0) > 0) {
          const QRegularExpression prefix(
              R"(\[?\b)" + QRegularExpression::escape(other) + R"(\b\]?\s*\.\s*(?:\[?\w+\]?\s*)?\.)",
              QRegularExpression::CaseInsensitiveOption);
          const QString own = QString(sql).remove(prefix);
          return own == sql ? QString() : SchemaFault(database, own, made, databases);
        }
      }
    }
    if (error.NativeError() == 207 && AddedToANamedTable(made, sql, name)) return {};
    return error.Message();
  }
  return {};
}

QString OracleNameFault(const SchemaNames& names, const QString& sql, const SchemaNames& system,
                        const MadeAsTheyWent& made) {
  // Oracle's own objects.
  static const QSet<QString> kOracleOwn = {
      "DUAL",         "USER_TABLES",     "USER_TAB_COLUMNS", "USER_VIEWS",
      "USER_OBJECTS", "USER_SEQUENCES",  "USER_TRIGGERS",    "USER_INDEXES",
      "ALL_TABLES",   "ALL_TAB_COLUMNS", "ALL_OBJECTS",      "USER_CONSTRAINTS"};
  static const QRegularExpression kDefinition(
      R"(^\s*(CREATE|ALTER|DROP|BEGIN|DECLARE|COMMENT|TRUNCATE|GRANT)\b)",
      QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression kSource(
      R"(\b(FROM|JOIN|UPDATE|INSERT\s+INTO|MERGE\s+INTO)\s+((?:"?\w+"?\.)*"?[A-Za-z_]\w*"?)(?:\s+(?:AS\s+)?([A-Za-z_]\w*))?(\s*[()])?)",
      QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression kDerived(R"(\)\s+(?:AS\s+)?([A-Za-z_]\w*))");
  static const QRegularExpression kQualified(R"(\b([A-Za-z_]\w*)\.("?[A-Za-z_]\w*"?))");
  static const QSet<QString> kNotAnAlias = {
      "WHERE",  "SET",   "ON",    "INNER", "LEFT",   "RIGHT", "FULL", "JOIN",  "GROUP",   "ORDER", "VALUES",
      "SELECT", "UNION", "CROSS", "OUTER", "HAVING", "USING", "WITH", "START", "CONNECT", "MINUS", "FOR"};
  if (kDefinition.match(sql).hasMatch()) return {};
  const QString text = WithoutLiteralsAndComments(sql);
  // Each alias or name, and the tables that it stands for somewhere in the text; a derived table's alias
  // stands for what no catalogue knows.
  std::map<QString, std::vector<std::pair<QString, const QSet<QString>*>>> tables;
  QSet<QString> derived;
  for (auto match = kDerived.globalMatch(text); match.hasNext();)
    derived.insert(match.next().captured(1).toUpper());
  for (auto match = kSource.globalMatch(text); match.hasNext();) {
    const auto source = match.next();
    const QString full = source.captured(2).remove('"').toUpper();
    const QString table = LastPart(full);
    const QString alias = source.captured(3).toUpper();
    const bool insert = source.captured(1).toUpper().endsWith("INTO");
    const QString after = source.captured(4).trimmed();
    // A function's rows, or a part of one such as EXTRACT(YEAR FROM DATE_COLUMN).
    const bool call = (after == "(" && !insert) || after == ")";
    if (call || table == "SELECT" || kOracleOwn.contains(table) || made.tables.contains(table)) continue;
    const SchemaNames& schema = full.contains('.') && system.contains(table) ? system : names;
    const auto found = schema.find(table);
    if (found == schema.end()) return QString("Invalid object name '%1'.").arg(table);
    tables[table].emplace_back(table, &found->second);
    if (!alias.isEmpty() && !kNotAnAlias.contains(alias)) tables[alias].emplace_back(table, &found->second);
    // INSERT INTO T (A, B): each of the columns.
    if (insert && after == "(") {
      const qsizetype open = source.capturedEnd(0) - 1;
      const qsizetype close = text.indexOf(')', open);
      for (const QString& column : text.mid(open + 1, close - open - 1).split(',')) {
        const QString name = LastPart(column.trimmed());
        if (!name.isEmpty() && !found->second.contains(name) && !AddedTo(made, table, name))
          return QString("Invalid column name '%1' of %2.").arg(name, table);
      }
    }
  }
  for (auto match = kQualified.globalMatch(text); match.hasNext();) {
    const auto reference = match.next();
    const QString alias = reference.captured(1).toUpper();
    const auto table = tables.find(alias);
    if (table == tables.end() || derived.contains(alias)) continue;
    const QString column = LastPart(reference.captured(2));
    const bool known = std::ranges::any_of(table->second, [&](const auto& source) {
      return source.second->contains(column) || AddedTo(made, source.first, column);
    });
    if (!known) return QString("Invalid column name '%1' of %2.").arg(column, table->second.front().first);
  }
  return {};
}

MadeAsTheyWent WhatTheStatementsMake(const std::vector<LoggedStatement>& statements) {
  // A SELECT's INTO comes before its FROM: one after it is another statement's.
  static const QRegularExpression kMade(
      R"(\b(?:CREATE\s+(?:OR\s+REPLACE\s+)?(?:GLOBAL\s+TEMPORARY\s+)?(?:TABLE|VIEW|SYNONYM)|SELECT\s+(?:(?!\b(?:FROM|INSERT|SELECT)\b).)*?\bINTO)\s+((?:\[?\w+\]?\.)*\[?#?\w+\]?))",
      QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
  static const QRegularExpression kAdded(R"(\bALTER\s+TABLE\s+(\S+)\s+ADD\s+([^;]*))",
                                         QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression kColumn(R"((?:^|,)\s*\[?(\w+)\]?\s+\w+)");
  MadeAsTheyWent made;
  for (const LoggedStatement& statement : statements) {
    const QString text = WithoutLiteralsAndComments(statement.sql);
    for (auto match = kMade.globalMatch(text); match.hasNext();)
      made.tables.insert(LastPart(match.next().captured(1)));
    for (auto match = kAdded.globalMatch(text); match.hasNext();) {
      const auto added = match.next();
      QSet<QString>& columns = made.columns[LastPart(added.captured(1))];
      for (auto column = kColumn.globalMatch(added.captured(2)); column.hasNext();)
        columns.insert(column.next().captured(1).toUpper());
      columns.remove("CONSTRAINT");
    }
  }
  return made;
}
