#pragma once

#include <QJsonValue>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

#include "reporting/book/cell_format.h"
#include "reporting/book/print_settings.h"

class BookSheet;
class BookView;
class CellStore;
class QDialog;
class QPageSize;
class QPrinter;
class QWidget;
struct BookStyle;

// What Write makes of a name whose extension names no format.
enum TBookFileType { bftBook = 1, bftText = 3, bftSpreadsheet = 4, bftHtml = 9, bftPdf = 10 };
enum TClearType { ctAll = 1, ctFormats, ctValues };

// The sheets that a report is written to, shown, printed and exported from. Rows, columns and sheets count
// from 1 throughout, and cell operations go to the current sheet. It belongs to the user-interface thread.
class IRaporBook : public TPrintSettings {
 public:
  virtual ~IRaporBook();

  // The classic book has small sheets, page layouts and text-mode layouts, and writes no PDF.
  virtual bool IsClassic() const = 0;

  // After SetTextRC and SetNumberRC.
  std::function<void(int col, int row, const QString& value)> OnSetCellValue;
  std::function<QJsonValue(bool is_template)> OnGetNavigatorColumnsInfo;
  std::function<void(int row, int col)> OnRaporBookDblClick;
  // The cell under the pointer; 0 and 0 for none.
  std::function<void(int row, int col)> MouseMoveEvent;
  std::function<void()> OnMouseDown;
  // The report form answers these: a column's number format, and whether the user may use the clipboard.
  std::function<QString(int col)> OnGetNumberFormat;
  std::function<bool()> OnGetEditRight;

  bool AllowDelete = true;
  bool AllowDesigner = true;
  bool AllowEditHeaders = true;
  bool AllowFormulas = true;
  bool AllowInCellEditing = true;
  QString PdfPassWord;
  // Every sheet, and every printed page, begins with the title row.
  bool BaslikBas = false;
  int MaxRow = 0;
  int MaxCol = 0;

  // Cells

  virtual void SetTextRC(int row, int col, const QString& text);
  virtual void SetNumberRC(int row, int col, double number);
  // With a format of its own, such as "#,##0.00"; an empty one keeps the cell's.
  void SetNumberRC(int row, int col, double number, const QString& format);
  // The "=" may be left out. Throws for what is no formula, and the cell stays as it was.
  void SetFormulaRC(int row, int col, const QString& formula);
  // The value as text, and as the cell shows it.
  QString TextRC(int row, int col) const;
  QString FormattedTextRC(int row, int col) const;
  double NumberRC(int row, int col) const;
  bool IsNumberRC(int row, int col) const;
  QString FormulaRC(int row, int col) const;
  // 0 for an empty sheet.
  int LastRow() const;
  int LastCol() const;
  // At least 1.
  int LastColOfRow(int row) const;
  virtual void ClearRange(const CellRange& range, TClearType type = ctAll);

  // Sheets

  int NumSheets() const;
  int Sheet() const { return sheet_; }
  // Both add the sheets that are missing.
  void SetSheet(int sheet);
  void SetNumSheets(int count);
  // The new sheet becomes the current one.
  void AddSheet();
  QString SheetName(int sheet) const;
  void SetSheetName(int sheet, const QString& name);

  // The selection, and its format

  void SetSelection(int row1, int col1, int row2, int col2);
  const CellRange& GetSelection() const { return selection_; }
  void SetActiveCell(int row, int col) { SetSelection(row, col, row, col); }
  // The focused cell.
  int Row() const { return row_; }
  int Col() const { return col_; }

  BookFont GetFont() const { return FontRC(row_, col_); }
  BookFont FontRC(int row, int col) const;
  void SetFont(const BookFont& font);
  void SetFontName(const QString& name);
  void SetFontSize(int size);
  void SetFontBold(bool bold);
  void SetFontItalic(bool italic);
  void SetFontUnderline(bool underline);
  void SetFontStrikeout(bool strikeout);
  void SetFontColor(TBookColor color);
  void SetAlignment(int horizontal, bool word_wrap = false, int vertical = vaUnchanged);
  // Lines are 0 none, 1 thin, 2 medium; -1 leaves one as it is. The outline goes round the whole selection.
  void SetBorder(int outline, int left = -1, int right = -1, int top = -1, int bottom = -1);
  TCellFormat GetCellFormat() const { return CellFormatRC(row_, col_); }
  TCellFormat CellFormatRC(int row, int col) const;
  void SetCellFormat(const TCellFormat& format);
  void ResetAllCellFormat();
  // The classic book formats the selection; the other only keeps the text.
  virtual QString NumberFormat() const;
  virtual void SetNumberFormat(const QString& format);
  QString ColNumberFormat(int col) const;
  void SetColNumberFormat(int col, const QString& format);
  // Any other change, without moving the selection. A range that reaches MaxRow also formats cells to come.
  void ChangeStyle(const CellRange& range, const std::function<void(BookStyle&)>& change);

  // The classic book's font for cells that have no format.
  void SetDefaultFontName(const QString& name);
  void SetDefaultFontSize(int size);
  int DefaultFontCharSet() const;
  void SetDefaultFontCharSet(int char_set);

  // Rows and columns. The classic book counts widths in 1/256 of a character, the other in pixels; heights
  // are in twips.

  int ColWidth(int col) const;
  void SetColWidth(int col, int width) { SetColWidth(col, col, width); }
  void SetColWidth(int col1, int col2, int width);
  // A first row of -1 means all rows. The modern book fits the whole sheet, and only if it has changed.
  virtual void SetColWidthAuto(int row1, int col1, int row2, int col2);
  void SetRowHeight(int row1, int row2, int height);
  void SetRowHeightAuto(int row1, int row2) { SetRowHeight(row1, row2, 0); }
  void SetRowHidden(int row1, int row2, bool hidden);
  void SetColHidden(int col1, int col2, bool hidden);
  // These four act on the selection.
  void InsertRow();
  void InsertColumn();
  void DeleteRows();
  void DeleteColumns();

  // The row, or column, begins a page.
  void AddRowPageBreak(int row);
  void RemoveRowPageBreak(int row);
  bool IsRowPageBreak(int row) const;
  // The classic book finds the first break after the row, or 0; the other adds one there.
  virtual int NextRowPageBreak(int row);
  void AddColPageBreak(int col);
  void RemoveColPageBreak(int col);

  // The view

  // Made when it is first asked for.
  QWidget* Control();
  // A book shows its changes by itself, a few times a second; the end of an update also works out the
  // formulas.
  void BeginUpdate() {}
  void EndUpdate();
  void Refresh();
  int TopRow() const;
  void SetTopRow(int row);
  int ViewScale() const { return view_scale_; }
  void SetViewScale(int percent);
  bool ShowZeroValues() const;
  void SetShowZeroValues(bool show);
  // Above and left of the focused cell.
  void FreezePanel(bool freeze);
  void SetFixedRowsAndCols(int rows, int cols);
  int FixedRows() const;
  int FixedCols() const;

  void EditCut();
  void EditCopy();
  void EditPaste();
  void EditClear(TClearType type);
  void ClearClipboard();
  // What the user typed: a number, a text, or a formula in his own notation.
  void EnterValue(int row, int col, const QString& typed);
  void FindDlg();
  void ReplaceDlg();
  void FormatCellsDlg();

  // Paper and files. Failures throw.

  void ResetPrintSettings();
  // Throws ENothingToPrint for an empty book. False when the user cancelled.
  bool FilePrintEx(bool show_dialog, bool whole_book = true);
  void FilePrintPreview();
  void FilePrintSetupDlg();
  // Of all sheets.
  int PageCount();
  QPrinter& Printer();

  // An empty name asks for one.
  void ExportToPDF(const QString& file_name);
  // Writes the format that the extension names. CSV and text hold the current sheet, the others all.
  void Write(const QString& path, int file_type = bftSpreadsheet);
  // Both put ".vts" in place of the name's extension.
  void SaveToFile(const QString& file_name);
  void LoadFromFile(const QString& file_name);
  // xlsx, xltx, xls, xlt, csv, txt, htm, html, xml, pdf; empty for the classic book.
  QString GetSaveDialogFilter() const;

  QString ExportToWebNavigatorData();
  QString ExportToWebNavigatorTemplate();

  // The cells themselves, for the view and the file writers.
  CellStore& Store() const { return *store_; }
  BookSheet& CurrentSheet() const;
  // After a change that was made there.
  void Changed();

 protected:
  explicit IRaporBook(QWidget* owner);

  void PutText(int row, int col, QStringView text);

 private:
  friend class BookView;

  void ChangeSelection(const std::function<void(BookStyle&)>& change) { ChangeStyle(selection_, change); }
  CellRange UsedPartOf(const CellRange& range) const;
  BookView& View();
  bool HasEditRight() const;
  TPrintSettings PageSettings() const;
  QPageSize Paper() const;
  bool AskPrinter(QDialog&& dialog);
  // 0 for all sheets.
  void PrintPages(int sheet);

  QPointer<QWidget> owner_;
  std::unique_ptr<CellStore> store_;
  std::unique_ptr<QPrinter> printer_;
  QPointer<QWidget> view_;
  bool refresh_pending_ = false;
  int sheet_ = 1;
  CellRange selection_;
  int row_ = 1;
  int col_ = 1;
  int view_scale_ = 100;
};

// The owner is the window of the book's dialogs, and may be null.
std::unique_ptr<IRaporBook> CreateRaporBook(QWidget* owner, bool classic);

// Whether the report forms that this thread makes get the classic book.
bool& UseFormulaOneReport();
