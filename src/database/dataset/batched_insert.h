#pragma once

#include <QString>
#include <QStringList>

// New rows of one table, sent together: on SQL Server many to a statement, on Oracle, which takes one row
// to a VALUES list, one by one. Each row is the text of its parenthesised values, built with FormatSQL.
//
//   BatchedInsert cells("INSERT INTO ASORTITRA (AKOD, MIKTAR) VALUES ");
//   cells.Add(FormatSQL("($0, #1)", code, quantity));
//   cells.Flush();
class BatchedInsert {
 public:
  explicit BatchedInsert(QString head) : head_(std::move(head)) {}

  void Add(const QString& values);
  // Sends what was added since the last flush.
  void Flush();
  bool IsEmpty() const { return rows_.isEmpty(); }

 private:
  QString head_;
  QStringList rows_;
};
