/*
 * Carries a script's reads and writes of a report book over to the IRaporBook behind the wrapped
 * BookView. Each method hands its work to Call as a lambda and finds the book anew through Book(),
 * so nearly all state lives in the book. The exception is the default font name and size, which
 * are also stored on the root object. A cell format leaves through GetCellFormat and returns
 * through SetCellFormat, which checks that it came from the same book.
 */
#include "scripting/wrappers/report_book_wrapper.h"

#include "core/baselib/warning.h"
#include "reporting/book/book_view.h"
#include "reporting/book/report_book.h"

namespace {

// Given to RaiseWarning when SetCellFormat gets something other than a cell format of this book.
constexpr int kFormatOfAnotherBook = -94404;
// Keys of the properties that hold the script's defaults. A key never written reads as an invalid
// QVariant, which is how the getters tell unset from empty.
constexpr char kDefaultFontName[] = "kavDefaultFontName";
constexpr char kDefaultFontSize[] = "kavDefaultFontSize";

}  // namespace

IRaporBook& KavRaporBook::Book() const { return RootAs<BookView>().Book(); }

int KavRaporBook::Get_Sheet() const {
  return Call([&] { return Book().Sheet(); });
}
void KavRaporBook::Set_Sheet(int sheet) {
  Call([&] { Book().SetSheet(sheet); });
}
int KavRaporBook::Get_NumSheet() const {
  return Call([&] { return Book().NumSheets(); });
}
bool KavRaporBook::Get_SheetSelected(int sheet) const {
  return Call([&] { return Book().Sheet() == sheet; });
}
void KavRaporBook::Set_SheetSelected(int sheet, bool selected) {
  Call([&] {
    // Writing false does nothing; a sheet is left only by selecting another. With three sheets, 1
    // to 3 switch, while 0 and 4 are ignored.
    if (selected && sheet >= 1 && sheet <= Book().NumSheets()) Book().SetSheet(sheet);
  });
}
QString KavRaporBook::Get_SheetName(int sheet) const {
  return Call([&] { return Book().SheetName(sheet); });
}
void KavRaporBook::Set_SheetName(int sheet, const QString& name) {
  Call([&] {
    if (sheet > 0) Book().SetSheetName(sheet, name);
  });
}
QString KavRaporBook::Get_TextRC(int row, int col) const {
  return Call([&] { return Book().FormattedTextRC(row, col); });
}
void KavRaporBook::Set_TextRC(int row, int col, const QString& text) {
  Call([&] { Book().SetTextRC(row, col, text); });
}
QString KavRaporBook::Get_FormulaRC(int row, int col) const {
  return Call([&] { return Book().FormulaRC(row, col); });
}
void KavRaporBook::Set_FormulaRC(int row, int col, const QString& formula) {
  Call([&] {
    // An Exception from the book is replaced by one fixed text, so its own message does not reach
    // the script. The throw stays inside the lambda and so still passes through Call.
    try {
      Book().SetFormulaRC(row, col, formula);
    } catch (const Exception&) {
      throw Exception("Invalid Formulas");
    }
  });
}
void KavRaporBook::Set_NumberRC(int row, int col, int value) {
  Call([&] {
    IRaporBook& book = Book();
    // A handler set on the book chooses the format, and the column's own format is then not
    // consulted. Either way only the column is passed, not the row.
    const QString format = book.OnGetNumberFormat ? book.OnGetNumberFormat(col) : book.ColNumberFormat(col);
    book.SetNumberRC(row, col, value, format);
  });
}
QString KavRaporBook::Get_NumberFormat() const {
  return Call([&] { return Book().NumberFormat(); });
}
void KavRaporBook::Set_NumberFormat(const QString& format) {
  Call([&] {
    // An empty format is ignored, so this cannot clear the current one.
    if (!format.isEmpty()) Book().SetNumberFormat(format);
  });
}
int KavRaporBook::Get_TopRow() const {
  return Call([&] { return Book().TopRow(); });
}
void KavRaporBook::Set_TopRow(int row) {
  Call([&] { Book().SetTopRow(row); });
}
int KavRaporBook::Get_MaxRow() const {
  return Call([&] { return Book().MaxRow; });
}
void KavRaporBook::Set_MaxRow(int rows) {
  Call([&] { Book().MaxRow = rows; });
}
int KavRaporBook::Get_MaxCol() const {
  return Call([&] { return Book().MaxCol; });
}
void KavRaporBook::Set_MaxCol(int cols) {
  Call([&] { Book().MaxCol = cols; });
}
QString KavRaporBook::Get_DefaultFontName() const {
  return Call([&] {
    const QVariant stored = Root().property(kDefaultFontName);
    // A name the script wrote wins, even an empty one; until then the book's font answers.
    return stored.isValid() ? stored.toString() : BookFont().name;
  });
}
void KavRaporBook::Set_DefaultFontName(const QString& name) {
  Call([&] {
    Root().setProperty(kDefaultFontName, name);
    Book().SetDefaultFontName(name);
    // The new default also becomes the current font name at once. Set_DefaultFontSize has no
    // matching step.
    Book().SetFontName(name);
  });
}
int KavRaporBook::Get_DefaultFontSize() const {
  return Call([&] {
    const QVariant stored = Root().property(kDefaultFontSize);
    return stored.isValid() ? stored.toInt() : BookFont().size;
  });
}
void KavRaporBook::Set_DefaultFontSize(int size) {
  Call([&] {
    Root().setProperty(kDefaultFontSize, size);
    Book().SetDefaultFontSize(size);
  });
}
// A column exists as the book's columns do, used or not: a script may size its columns before it fills them.
int KavRaporBook::Get_ColWidth(int col) const {
  return Call([&] {
    // The larger bound counts: with MaxCol 10 and LastCol 12, columns 1 to 12 give their width,
    // and 0 or 13 give 0.
    return col >= 1 && col <= std::max(Book().MaxCol, Book().LastCol()) ? Book().ColWidth(col) : 0;
  });
}
void KavRaporBook::Set_ColWidth(int col, int width) {
  Call([&] { Book().SetColWidth(col, width); });
}
QJSValue KavRaporBook::Get_Control() {
  return Call([&] { return ToScript(CreateScriptWrapper(*Book().Control())); });
}
bool KavRaporBook::Get_ShowZeroValues() const {
  return Call([&] { return Book().ShowZeroValues(); });
}
void KavRaporBook::Set_ShowZeroValues(bool show) {
  Call([&] { Book().SetShowZeroValues(show); });
}
QString KavRaporBook::Get_FontName() const {
  return Call([&] { return Book().GetFont().name; });
}
void KavRaporBook::Set_FontName(const QString& name) {
  Call([&] { Book().SetFontName(name); });
}
int KavRaporBook::Get_FontSize() const {
  // The size is cut to a signed 16-bit number: 12 stays 12, but 65535 reads as -1.
  return Call([&] { return static_cast<int>(static_cast<qint16>(Book().GetFont().size)); });
}
void KavRaporBook::Set_FontSize(int size) {
  Call([&] { Book().SetFontSize(size); });
}
bool KavRaporBook::Get_FontBold() const {
  return Call([&] { return Book().GetFont().bold; });
}
void KavRaporBook::Set_FontBold(bool on) {
  Call([&] { Book().SetFontBold(on); });
}
bool KavRaporBook::Get_FontItalic() const {
  return Call([&] { return Book().GetFont().italic; });
}
void KavRaporBook::Set_FontItalic(bool on) {
  Call([&] { Book().SetFontItalic(on); });
}
bool KavRaporBook::Get_FontStrikeOut() const {
  return Call([&] { return Book().GetFont().strikeout; });
}
void KavRaporBook::Set_FontStrikeOut(bool on) {
  Call([&] { Book().SetFontStrikeout(on); });
}
bool KavRaporBook::Get_FontUnderLine() const {
  return Call([&] { return Book().GetFont().underline; });
}
void KavRaporBook::Set_FontUnderLine(bool on) {
  Call([&] { Book().SetFontUnderline(on); });
}
int KavRaporBook::Get_FontColor() const {
  return Call([&] { return static_cast<int>(Book().GetFont().color); });
}
void KavRaporBook::Set_FontColor(int color) {
  Call([&] { Book().SetFontColor(static_cast<TBookColor>(color)); });
}
int KavRaporBook::Get_LastRow() const {
  return Call([&] { return Book().LastRow(); });
}
int KavRaporBook::Get_LastCol() const {
  return Call([&] { return Book().LastCol(); });
}
void KavRaporBook::SetSelection(int row1, int col1, int row2, int col2) {
  Call([&] {
    IRaporBook& book = Book();
    book.BeginUpdate();
    book.SetSelection(row1, col1, row2, col2);
    book.EndUpdate();
  });
}
QJSValue KavRaporBook::GetCellFormat() {
  return Call([&] {
    const IRaporBook& book = Book();
    // A row or column below 1 means no selection. Otherwise the first corner stands for the whole
    // range: rows 2 to 5 and columns 3 to 4 give the format of row 2, column 3.
    if (book.GetSelection().row1 < 1 || book.GetSelection().col1 < 1) return QJSValue(QJSValue::NullValue);
    return ToScript(
        new KavCellFormat(book, book.CellFormatRC(book.GetSelection().row1, book.GetSelection().col1)));
  });
}
void KavRaporBook::SetCellFormat(QObject* format) {
  Call([&] {
    const auto* cell_format = qobject_cast<KavCellFormat*>(format);
    // The cast gives null for null and for an object of another class, so that test must come
    // before Book() is called on the result. Books are compared by address, not by content.
    if (!cell_format || cell_format->Book() != &Book()) RaiseWarning(kFormatOfAnotherBook);
    Book().SetCellFormat(cell_format->Format());
  });
}
