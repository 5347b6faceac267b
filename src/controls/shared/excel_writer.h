#pragma once

#include <functional>
#include <map>
#include <vector>

#include "platform/office/xlsx_writer.h"

// The spreadsheet program's own numbers for alignments.
enum TExcelAlignment {
  xlGeneral = 1,
  xlCenter = -4108,
  xlJustify = -4130,
  xlLeft = -4131,
  xlRight = -4152,
  xlTop = -4160,
  xlBottom = -4107,
};

// Builds a workbook cell by cell, in any order, and saves it as xlsx. Rows, columns and sheets count from 1;
// cells and columns are named as in "B7" and "B". A name or a sheet that does not exist throws Exception.
class TExcelWriter {
 public:
  static constexpr int kXlsxFormat = 51;

  // Starts with three empty sheets, of which the first is current. A visible writer opens what it saves.
  explicit TExcelWriter(bool application_visible = false);
  // Starts with the sheets and values of a workbook, but none of its formats and formulas.
  static TExcelWriter OpenByPath(bool application_visible, const QString& full_path);
  // The same for a template, "KEY.xlsx" or "KEY.xls" in the program folder's subfolder named as its library.
  static TExcelWriter OpenByKeyName(bool application_visible, const QString& key_name,
                                    const QString& library);

  // False when the file could not be written. A desktop that runs in a browser is handed the file instead.
  bool SaveAs(const QString& file_path);
  // 0 also means xlsx; no other format can be saved.
  int SaveFormat = kXlsxFormat;

  int SheetsCount() const { return static_cast<int>(sheets_.size()); }
  void ChangeActiveSheet(int sheet);
  void ChangeSheetName(int sheet, const QString& name);
  // The current sheet stays.
  void AddNewSheet(const QString& name = {});
  void CopyRowsFromTo(int first_row, int last_row, int to_row);
  void CopyRowsFromTo(int sheet, int first_row, int last_row, int to_sheet, int to_row);
  // Above the row.
  void InsertPageBreak(int row);

  // A row or a column below 1 is ignored. Numbers and dates are in the user's format.
  void WriteToCell(int row, int column, const QString& value);
  void WriteToCellAsNumber(int row, int column, const QString& value);
  void WriteToCellAsDate(int row, int column, const QString& value);
  std::function<void(int row, int column, XlsxFormat& cell)> OnWritingToCell;

  void MergeCells(const QString& left_top, const QString& right_bottom);
  void SetColumnWidth(int column, double width);
  void SetRowHeight(int row, double height);
  void SetRowsHeight(double height);
  // Also wraps the texts.
  void SetCellAlignment(const QString& left_top, const QString& right_bottom, int horizontal, int vertical);
  void SetCellDataType(const QString& left_top, const QString& right_bottom, const QString& number_format);
  void SetColumnAlignment(const QString& column_name, int horizontal, int vertical);
  void SetColumnDataType(const QString& column_name, const QString& number_format);
  // The formula is that of the first cell; its relative references move with each further one.
  void SetFormulaR1C1(const QString& left_top, const QString& right_bottom, const QString& formula);
  void DrawBorder(const QString& cell_name) { DrawBorder(cell_name, cell_name); }
  void DrawBorder(const QString& left_top, const QString& right_bottom);
  std::function<void(const QString& left_top, const QString& right_bottom)> OnDrawingBorder;
  void AutoFit(const QString& left_top, const QString& right_bottom);
  void SetColumnAutoFit(int column);
  void Group(const QString& left_top, const QString& right_bottom, bool based_rows);
  void SetShowLevel(int level);

 private:
  struct Cell {
    QVariant value;
    QString formula;
    XlsxFormat format;
  };

  // Everything here counts from 0.
  struct Sheet {
    QString name;
    std::map<std::pair<int, int>, Cell> cells;
    std::map<int, XlsxBand> rows;
    std::map<int, XlsxBand> columns;
    std::map<int, XlsxFormat> column_formats;
    std::vector<XlsxRange> merged;
    std::vector<int> page_breaks;
    double row_height = 0;
  };

  Sheet& SheetAt(int sheet);
  Sheet& Current() { return sheets_[current_]; }
  Cell& CellAt(int row, int column);
  void Write(int row, int column, const std::function<QVariant()>& value);
  void ForEachCell(const XlsxRange& range, const std::function<void(Cell&, int row, int column)>& change);
  void FormatColumn(int column, const std::function<void(XlsxFormat&)>& change);
  void FitColumn(int column);
  void Save(const QString& path) const;

  std::vector<Sheet> sheets_;
  int current_ = 0;
  bool visible_;
};
