#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>
#include <bit>
#include <vector>

#include "platform/data/field_type.h"

// How the values of a column are held.
enum class CellKind : quint8 { kInteger, kBoolean, kFloat, kDateTime, kText, kBytes };

CellKind CellKindOf(TFieldType type);

// The value as the variant of the kind; NULL stays NULL, and so does a blank text given for a number or a
// date. Raises EConvertError.
QVariant CoerceToKind(const QVariant& value, CellKind kind);

// Rows of typed cells: eight bytes a cell, and all texts in one block. Rows and columns count from 0 and
// are not checked. The typed readers and writers must match the kind of their column.
class RowStore {
 public:
  RowStore() = default;
  explicit RowStore(std::vector<CellKind> kinds);

  int RowCount() const { return row_count_; }
  int ColumnCount() const { return column_count_; }
  CellKind Kind(int column) const { return kinds_[column]; }

  bool IsNull(int row, int column) const { return Cell(row, column) == kNullCell; }
  qint64 Integer(int row, int column) const { return Cell(row, column); }
  double Float(int row, int column) const { return std::bit_cast<double>(Cell(row, column)); }
  // Valid until the store is next written; empty for NULL.
  QStringView Text(int row, int column) const;
  QByteArray Bytes(int row, int column) const;
  // Any cell; invalid for NULL.
  QVariant Value(int row, int column) const;

  // False when no text cell holds the part; a quick test before looking at each.
  bool MayHoldText(QStringView part) const { return texts_.contains(part); }

  // New rows are all NULL.
  int AppendRow();
  void InsertRow(int row);
  void RemoveRow(int row);
  void Clear();
  // A store of the same kinds that holds only that row; it shares this one's memory when this holds no other.
  RowStore RowCopy(int row) const;
  // Row i becomes the former row order[i].
  void Reorder(const std::vector<int>& order);

  void SetNull(int row, int column) { Put(row, column, kNullCell); }
  void SetInteger(int row, int column, qint64 value) { Put(row, column, value); }
  void SetFloat(int row, int column, double value) { Put(row, column, std::bit_cast<qint64>(value)); }
  void SetText(int row, int column, QStringView text);
  void SetUtf8(int row, int column, QByteArrayView text);
  void SetBytes(int row, int column, const QByteArray& bytes);
  // Any cell, through CoerceToKind.
  void SetValue(int row, int column, const QVariant& value);

 private:
  // The bits of a not-a-number that no arithmetic yields; as an integer, far beyond any key or amount.
  static constexpr qint64 kNullCell = 0x7FF4'5A3C'96E1'D2B7;

  qsizetype Place(int row, int column) const { return qsizetype{row} * column_count_ + column; }
  qint64 Cell(int row, int column) const { return cells_.constData()[Place(row, column)]; }
  void Put(int row, int column, qint64 cell) { cells_.data()[Place(row, column)] = cell; }

  void PutText(int row, int column, qsizetype offset);

  std::vector<CellKind> kinds_;
  int column_count_ = 0;
  int row_count_ = 0;
  QList<qint64> cells_;
  QString texts_;
  QList<QByteArray> blobs_;
};
