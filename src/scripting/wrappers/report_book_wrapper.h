/*
 * Declares what a script may ask of a report book and of the cell formats it copies. Single values
 * are properties over a Get_ and Set_ pair, while values that belong to a cell, column or sheet
 * take their position as arguments and are reached as invokable methods. Members with an empty or
 * constant inline body accept the call without touching the book. A KavCellFormat is made by
 * GetCellFormat and handed back to SetCellFormat, and it carries its book along so that the two
 * can be matched.
 */
#pragma once

#include <QPointer>

#include "reporting/book/cell_format.h"
#include "scripting/wrappers/wrappers.h"

// Only pointers and references to the book appear here, so the full types are needed just in the
// source file.
class BookView;
class IRaporBook;

// The format of a cell, as a script copies it from one cell to others of the same book.
class KavCellFormat : public TAutomationObject {
  Q_OBJECT
  Q_PROPERTY(QString ObjClassName READ Get_ObjClassName)

 public:
  // The book comes by reference, so a caller has to have one; the format is taken by value and
  // moved in.
  KavCellFormat(const IRaporBook& book, TCellFormat format) : book_(&book), format_(std::move(format)) {}

  Q_INVOKABLE QString Get_ObjClassName() const { return "TCellFormat"; }
  Q_INVOKABLE int GetObject() const { return 0; }

  // Serves to compare identity: SetCellFormat tests this address against its own book.
  const IRaporBook* Book() const { return book_; }
  const TCellFormat& Format() const { return format_; }

 private:
  // Not owned, and not read through by this class.
  const IRaporBook* book_;
  TCellFormat format_;
};

// The report book, reached through its sheet control. Rows and columns count from 1 on the current sheet.
class KavRaporBook : public KavTWinControl {
  Q_OBJECT
  Q_PROPERTY(int Sheet READ Get_Sheet WRITE Set_Sheet)
  Q_PROPERTY(int NumSheet READ Get_NumSheet WRITE Set_NumSheet)
  Q_PROPERTY(QString NumberFormat READ Get_NumberFormat WRITE Set_NumberFormat)
  Q_PROPERTY(int TopRow READ Get_TopRow WRITE Set_TopRow)
  Q_PROPERTY(int MaxRow READ Get_MaxRow WRITE Set_MaxRow)
  Q_PROPERTY(int MaxCol READ Get_MaxCol WRITE Set_MaxCol)
  Q_PROPERTY(QString DefaultFontName READ Get_DefaultFontName WRITE Set_DefaultFontName)
  Q_PROPERTY(int DefaultFontSize READ Get_DefaultFontSize WRITE Set_DefaultFontSize)
  Q_PROPERTY(bool ShowZeroValues READ Get_ShowZeroValues WRITE Set_ShowZeroValues)
  Q_PROPERTY(QString FontName READ Get_FontName WRITE Set_FontName)
  Q_PROPERTY(int FontSize READ Get_FontSize WRITE Set_FontSize)
  Q_PROPERTY(bool FontBold READ Get_FontBold WRITE Set_FontBold)
  Q_PROPERTY(bool FontItalic READ Get_FontItalic WRITE Set_FontItalic)
  Q_PROPERTY(bool FontStrikeOut READ Get_FontStrikeOut WRITE Set_FontStrikeOut)
  Q_PROPERTY(bool FontUnderLine READ Get_FontUnderLine WRITE Set_FontUnderLine)
  Q_PROPERTY(int FontColor READ Get_FontColor WRITE Set_FontColor)
  Q_PROPERTY(QString Title READ Get_Title WRITE Set_Title)
  Q_PROPERTY(int HAlign READ Get_HAlign WRITE Set_HAlign)
  Q_PROPERTY(int VAlign READ Get_VAlign WRITE Set_VAlign)
  Q_PROPERTY(int LastRow READ Get_LastRow WRITE Set_LastRow)
  Q_PROPERTY(int LastCol READ Get_LastCol WRITE Set_LastCol)

 public:
  using KavTWinControl::KavTWinControl;

  Q_INVOKABLE int Get_Sheet() const;
  Q_INVOKABLE void Set_Sheet(int sheet);
  Q_INVOKABLE int Get_NumSheet() const;
  // This book makes its sheets as they are written to.
  Q_INVOKABLE void Set_NumSheet(int) {}
  // True for the current sheet only; with sheet 2 current, 1 and 3 read false.
  Q_INVOKABLE bool Get_SheetSelected(int sheet) const;
  Q_INVOKABLE void Set_SheetSelected(int sheet, bool selected);
  Q_INVOKABLE QString Get_SheetName(int sheet) const;
  Q_INVOKABLE void Set_SheetName(int sheet, const QString& name);
  // Row text is not kept: it reads as empty and a write is dropped.
  Q_INVOKABLE QString Get_RowText(int) const { return {}; }
  Q_INVOKABLE void Set_RowText(int, const QString&) {}
  Q_INVOKABLE QString Get_TextRC(int row, int col) const;
  Q_INVOKABLE void Set_TextRC(int row, int col, const QString& text);
  // Reads the cell's formatted text and not its formula, whereas the write below stores a formula.
  // Get_FormulaRC asks the book for the formula itself.
  Q_INVOKABLE QString Get_FormulaLocalRC(int row, int col) const { return Get_TextRC(row, col); }
  Q_INVOKABLE void Set_FormulaLocalRC(int row, int col, const QString& formula) {
    Set_FormulaRC(row, col, formula);
  }
  Q_INVOKABLE QString Get_FormulaRC(int row, int col) const;
  Q_INVOKABLE void Set_FormulaRC(int row, int col, const QString& formula);
  // Read a number back with Get_TextRC.
  Q_INVOKABLE int Get_NumberRC(int, int) const { return 0; }
  // The format for the number is asked of the book by column; the NumberFormat property is not
  // read for it.
  Q_INVOKABLE void Set_NumberRC(int row, int col, int value);
  Q_INVOKABLE QString Get_NumberFormat() const;
  Q_INVOKABLE void Set_NumberFormat(const QString& format);
  Q_INVOKABLE int Get_TopRow() const;
  Q_INVOKABLE void Set_TopRow(int row);
  Q_INVOKABLE int Get_MaxRow() const;
  Q_INVOKABLE void Set_MaxRow(int rows);
  Q_INVOKABLE int Get_MaxCol() const;
  Q_INVOKABLE void Set_MaxCol(int cols);
  // Falls back to the book's font until a script writes a default.
  Q_INVOKABLE QString Get_DefaultFontName() const;
  Q_INVOKABLE void Set_DefaultFontName(const QString& name);
  Q_INVOKABLE int Get_DefaultFontSize() const;
  Q_INVOKABLE void Set_DefaultFontSize(int size);
  // Gives 0 for a column below 1 or beyond both MaxCol and LastCol.
  Q_INVOKABLE int Get_ColWidth(int col) const;
  Q_INVOKABLE void Set_ColWidth(int col, int width);
  Q_INVOKABLE QJSValue Get_Control();
  Q_INVOKABLE void Set_Control(QObject*) {}
  Q_INVOKABLE bool Get_ShowZeroValues() const;
  Q_INVOKABLE void Set_ShowZeroValues(bool show);
  Q_INVOKABLE QString Get_FontName() const;
  Q_INVOKABLE void Set_FontName(const QString& name);
  Q_INVOKABLE int Get_FontSize() const;
  Q_INVOKABLE void Set_FontSize(int size);
  Q_INVOKABLE bool Get_FontBold() const;
  Q_INVOKABLE void Set_FontBold(bool on);
  Q_INVOKABLE bool Get_FontItalic() const;
  Q_INVOKABLE void Set_FontItalic(bool on);
  Q_INVOKABLE bool Get_FontStrikeOut() const;
  Q_INVOKABLE void Set_FontStrikeOut(bool on);
  Q_INVOKABLE bool Get_FontUnderLine() const;
  Q_INVOKABLE void Set_FontUnderLine(bool on);
  Q_INVOKABLE int Get_FontColor() const;
  Q_INVOKABLE void Set_FontColor(int color);
  Q_INVOKABLE QString Get_Title() const { return {}; }
  Q_INVOKABLE void Set_Title(const QString&) {}
  // This book keeps no alignment of its own.
  Q_INVOKABLE int Get_HAlign() const { return 0; }
  Q_INVOKABLE void Set_HAlign(int) {}
  Q_INVOKABLE int Get_VAlign() const { return 0; }
  Q_INVOKABLE void Set_VAlign(int) {}
  Q_INVOKABLE int Get_LastRow() const;
  // Assigning is accepted and has no effect; the value is read from the book each time.
  Q_INVOKABLE void Set_LastRow(int) {}
  Q_INVOKABLE int Get_LastCol() const;
  Q_INVOKABLE void Set_LastCol(int) {}
  Q_INVOKABLE void SetSelection(int row1, int col1, int row2, int col2);
  // None while nothing is selected.
  Q_INVOKABLE QJSValue GetCellFormat();
  // Only a format that this book gave; any other is refused and nothing changes.
  Q_INVOKABLE void SetCellFormat(QObject* format);

 private:
  // Const because the wrapper is unchanged, yet it hands out a book that can be modified, so
  // getters and setters share it. Finding the book on each call means that no pointer to it is
  // kept here.
  IRaporBook& Book() const;
};
