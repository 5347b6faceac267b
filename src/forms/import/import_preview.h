#pragma once

#include <set>
#include <unordered_map>

#include "forms/import/excel_import.h"
#include "forms/import/import_columns.h"

// The rows of the wizard's preview: how they are made, corrected and checked. A column is an index among the
// offered columns, a position an index among the rows.
class ImportPreview {
 public:
  ImportPreview(std::shared_ptr<ImportRowClass> row_class, std::function<void(TBaseExcel&)> validate);

  // Drops all rows, and takes the columns that the next ones will have.
  void Start(ImportColumns columns, TImportSource source, QJsonObject controls_document);
  void Clear();
  void AddSheetRows(const SheetRows& rows);
  // With the columns' default values.
  void AddFastEntryRow();
  // A row for each line; the pieces between its tabs go to the shown columns.
  void Paste(const QString& text);
  void DeleteRow(int position);
  void EditCell(int position, int column, const QVariant& value);

  ImportRows& Rows() { return rows_; }
  const ImportColumns& Columns() const { return columns_; }
  bool IsShown(int column) const;
  // A value that could not be read stays as it was given.
  QVariant Cell(int position, int column) const;
  bool IsFaulty(int position, int column) const;
  int FaultyRowCount() const;

  // Before an import run: the rows that are not in yet are offered again.
  void ResetRowStatuses();

 private:
  struct RowCells {
    std::vector<QVariant> values;
    std::set<int> faulty;
  };

  // `value_of` gives a shown column's value.
  void AddRow(const std::function<QVariant(int column)>& value_of);
  void SetCell(TBaseExcel& row, int column, const QVariant& given);
  void Store(TBaseExcel& row, const ImportColumn& column, const QVariant& value) const;
  void Judge(TBaseExcel& row) const;
  const RowCells* CellsAt(int position) const;

  std::shared_ptr<ImportRowClass> row_class_;
  std::function<void(TBaseExcel&)> validate_;
  ImportColumns columns_;
  TImportSource source_ = isExcel;
  QJsonObject controls_document_;
  ImportRows rows_;
  // By ListIndex, since the consumer's hooks may drop and reorder rows.
  std::unordered_map<unsigned, RowCells> cells_;
  unsigned last_identifier_ = 0;
};
