#pragma once

#include <QList>
#include <QString>

// An UPDATE that takes its values from the matching row of another table, which is named K. Rows without a
// match stay as they are.
struct JoinedUpdate {
  QString table;
  QList<std::pair<QString, QString>> assignments;  // column and value
  QString source;
  QString match;
  QString condition = "1 = 1";  // on `table` alone

  // Also leaves the rows alone that already hold the values, which spares their triggers. For a source with
  // one match at most.
  JoinedUpdate OnlyChanges() const;
  QString Sql() const;
};

// Whether two columns hold the same code, or both none.
QString SameCodeSql(const QString& left, const QString& right);
