#pragma once

#include <QColor>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

enum class XlsxLine { kNone, kThin, kMedium, kDashed, kDotted, kThick, kDouble, kHair };

// The look of a cell. What is left empty or invalid stays as the spreadsheet program has it.
struct XlsxFormat {
  QString font;
  double font_size = 0;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strike_out = false;
  QColor color;
  QColor fill;
  Qt::Alignment alignment;
  bool wrap = false;
  int indent = 0;
  int rotation = 0;
  QString number_format;  // in the file's own notation, such as "#,##0.00"
  XlsxLine left = XlsxLine::kNone;
  XlsxLine top = XlsxLine::kNone;
  XlsxLine right = XlsxLine::kNone;
  XlsxLine bottom = XlsxLine::kNone;
  QColor line_color;

  bool operator==(const XlsxFormat&) const = default;
};

// A format that a workbook knows; the default value is no format.
enum class XlsxStyle { kPlain };

// The size and outline state of a row (in points) or a column (in characters).
struct XlsxBand {
  double size = 0;  // 0: the default
  int level = 0;
  bool hidden = false;
  XlsxStyle style = XlsxStyle::kPlain;
};

struct XlsxRange {
  int top;
  int left;
  int bottom;
  int right;
};

// Writes an xlsx workbook. Rows and columns count from 0, and all calls go to the sheet added last.
// Failures throw Exception; the file is whole only after Close.
class XlsxWriter {
 public:
  static constexpr int kMaxRows = 1'048'576;

  enum class Mode {
    kRowByRow,  // constant memory: a row is final as soon as a later one is touched
    kAnyOrder,
  };

  explicit XlsxWriter(const QString& path, Mode mode = Mode::kRowByRow);
  // A workbook that was not closed leaves no file, and an older file of that name stays as it was.
  ~XlsxWriter();

  // The name is cut, cleaned and numbered as far as the file format demands.
  void AddSheet(const QString& name = {});
  // Equal formats give the same style.
  XlsxStyle Style(const XlsxFormat& format);

  // Numbers, dates and truth values keep their type and NULL is a blank. A text is never a formula.
  void Write(int row, int column, const QVariant& value, XlsxStyle style = {});
  // The same without a variant. The text must fit a cell.
  void WriteNumber(int row, int column, double number, XlsxStyle style);
  void WriteUtf8(int row, int column, const char* text, XlsxStyle style);
  // The result is what a reader sees that does not calculate.
  void WriteFormula(int row, int column, const QString& formula, XlsxStyle style = {}, double result = 0);
  // Joins the cells; the top left one is written like any other. Call it before leaving the range's rows.
  void Merge(const XlsxRange& range);
  void InsertPicture(int row, int column, const QByteArray& png_or_jpeg);

  // Columns are set before the cells are written, and a row before the next one is touched.
  void SetColumn(int column, const XlsxBand& band);
  void SetRow(int row, const XlsxBand& band);
  void SetDefaultRowHeight(double points);
  void SetGroupTitlesAbove();
  void FreezePanes(int rows, int columns);
  void SetAutoFilter(const XlsxRange& range);
  void HideGridLines();
  // A cell that holds 0 shows empty.
  void HideZeros();
  void SetRightToLeft();

  void SetLandscape();
  // On A4 paper, one page wide.
  void FitToPageWidth();
  // In the file's own notation, such as "&R&P". One that is too long for the format is left out.
  void SetPageTexts(const QString& header, const QString& footer);
  void RepeatRowsOnPages(int first, int last);
  void SetPageBreaks(const std::vector<int>& rows);

  void Close();

 private:
  struct Book;
  std::unique_ptr<Book> book_;
};
