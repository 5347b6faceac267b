/*
 * Derives two books from IRaporBook and hands out the one asked for. The base class calls back
 * through IsClassic to tell them apart, so the classic flag given to CreateRaporBook settles
 * limits, printing and formats for the life of the book. UseFormulaOneReport holds that choice per
 * thread, and callers change it through the returned reference.
 */
#include <QWidget>

#include "platform/base/format.h"
#include "reporting/book/cell_painter.h"
#include "reporting/book/report_book.h"

namespace {

// The classic book: small sheets, and formats that reach the empty cells of the selection too.
class TRaporBookFormulaOne : public IRaporBook {
 public:
  explicit TRaporBookFormulaOne(QWidget* owner) : IRaporBook(owner) {
    MaxRow = 16384;
    MaxCol = 256;
  }

  bool IsClassic() const override { return true; }

  void SetTextRC(int row, int col, const QString& text) override {
    constexpr int kLongestText = 254;
    // The cell keeps the first 254 UTF-16 units, while the callback gets the whole text, column
    // first.
    PutText(row, col, QStringView(text).left(kLongestText));
    if (OnSetCellValue) OnSetCellValue(col, row, text);
  }
};

// The modern book: sheets without a practical limit, whose numbers take the format of their column's kind.
class TRaporBookDevX : public IRaporBook {
 public:
  // Called here and not in the base constructor, because IsClassic reaches this class's override
  // only once the base part is built.
  explicit TRaporBookDevX(QWidget* owner) : IRaporBook(owner) { ResetPrintSettings(); }

  bool IsClassic() const override { return false; }

  void SetNumberRC(int row, int col, double number) override {
    IRaporBook::SetNumberRC(row, col, number, OnGetNumberFormat ? OnGetNumberFormat(col) : number_format_);
  }

  QString NumberFormat() const override { return number_format_; }
  void SetNumberFormat(const QString& format) override { number_format_ = format; }

  // The range and type passed in are ignored: the selection moves to the whole used area, and all
  // of it is cleared.
  void ClearRange(const CellRange&, TClearType) override {
    SetSelection(1, 1, LastRow(), LastCol());
    IRaporBook::ClearRange(GetSelection(), ctAll);
  }

  void SetColWidthAuto(int, int, int, int) override {
    constexpr int kEmptyColumn = static_cast<int>(12 * BookColumn::kUnitsPerPixel + 0.5);
    BookSheet& sheet = CurrentSheet();
    // The flag makes later calls return at once, so widths changed since the first fit are kept.
    if (sheet.fitted) return;
    for (int col = 1; col <= sheet.LastCol(); ++col) {
      const int width = FittingWidth(Store(), sheet, col, 1, sheet.LastRow());
      sheet.EditColumn(col).width = width > 0 ? width : kEmptyColumn;
    }
    sheet.fitted = true;
    Changed();
  }

  int NextRowPageBreak(int row) override {
    AddRowPageBreak(row + 1);
    return row + 1;
  }

 private:
  QString number_format_ = "#,###,0";
};

}  // namespace

std::unique_ptr<IRaporBook> CreateRaporBook(QWidget* owner, bool classic) {
  if (classic) return std::make_unique<TRaporBookFormulaOne>(owner);
  return std::make_unique<TRaporBookDevX>(owner);
}

bool& UseFormulaOneReport() {
  thread_local bool classic = true;
  return classic;
}
