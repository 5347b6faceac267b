#pragma once

#include <QString>
#include <QVariant>
#include <memory>

class TXQuery;

// A row of a parameter table, copied out of its query: cheap to pass, and safe on any thread. Columns
// are named in any case. Without a row every column is NULL; a column that the query lacks throws.
class ParameterRow {
 public:
  // No row and no columns.
  ParameterRow();
  // Takes all rows of an open query and stands on the first.
  explicit ParameterRow(TXQuery& query);
  // The result of a statement on the session's database.
  static ParameterRow Read(const QString& sql);

  bool Found() const;
  bool Has(const QString& column) const;
  // Whether the table lacks the column: the query has none, or only the empty stand-in of an optional one.
  bool Lacks(const QString& column) const;

  QVariant Value(const QString& column) const;
  QString Text(const QString& column) const;
  int Integer(const QString& column) const;
  double Float(const QString& column) const;
  double Date(const QString& column) const;
  // The first character, or `fallback` when the column is empty.
  QChar Letter(const QString& column, QChar fallback = u'H') const;
  bool Yes(const QString& column) const { return Letter(column) == u'E'; }

  // For the few results with several rows.
  int RowCount() const;
  ParameterRow Row(int index) const;

 private:
  int IndexOf(const QString& column) const;
  struct Rows;

  std::shared_ptr<const Rows> rows_;
  int index_ = 0;
};
