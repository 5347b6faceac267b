#pragma once

#include <QPointer>

#include "controls/grids/grid.h"
#include "scripting/wrappers/wrappers.h"

// A column of one of the grids, by its place; once the grid is gone the column is too. What a kind of grid
// keeps no value for reads as a constant and ignores its write.
class KavTGridColumn : public TAutomationObject {
  Q_OBJECT
  Q_PROPERTY(int Alignment READ Get_Alignment WRITE Set_Alignment)
  Q_PROPERTY(int Color READ Get_Color WRITE Set_Color)
  Q_PROPERTY(bool ColMaxWidth READ Get_ColMaxWidth WRITE Set_ColMaxWidth)
  Q_PROPERTY(QString DataField READ Get_DataField WRITE Set_DataField)
  Q_PROPERTY(int Width READ Get_Width WRITE Set_Width)
  Q_PROPERTY(QString Title READ Get_Title WRITE Set_Title)
  Q_PROPERTY(int KDSType READ Get_KDSType WRITE Set_KDSType)
  Q_PROPERTY(bool ColVisible READ Get_ColVisible WRITE Set_ColVisible)
  Q_PROPERTY(bool ColEnabled READ Get_ColEnabled WRITE Set_ColEnabled)
  Q_PROPERTY(bool DrawGradient READ Get_DrawGradient WRITE Set_DrawGradient)
  Q_PROPERTY(bool DrawOddColor READ Get_DrawOddColor WRITE Set_DrawOddColor)
  Q_PROPERTY(bool EnableEditing READ Get_EnableEditing WRITE Set_EnableEditing)

 public:
  // Of the classic string grid, of the string grid on the newer grid, and of the list grid.
  enum Family { kStrColumn, kStrColumn2, kCxColumn };
  KavTGridColumn(TGrid& grid, int column, Family family) : grid_(&grid), column_(column), family_(family) {}

  Q_INVOKABLE int Get_Alignment() const;
  Q_INVOKABLE void Set_Alignment(int value);
  Q_INVOKABLE int Get_Color() const;
  Q_INVOKABLE void Set_Color(int value);
  Q_INVOKABLE bool Get_ColMaxWidth() const;
  Q_INVOKABLE void Set_ColMaxWidth(bool value);
  Q_INVOKABLE QString Get_DataField() const;
  Q_INVOKABLE void Set_DataField(const QString& value);
  Q_INVOKABLE QJSValue Get_Font();
  Q_INVOKABLE int Get_Width() const;
  Q_INVOKABLE void Set_Width(int value);
  Q_INVOKABLE QString Get_Title() const;
  Q_INVOKABLE void Set_Title(const QString& value);
  Q_INVOKABLE int Get_KDSType() const;
  Q_INVOKABLE void Set_KDSType(int value);
  Q_INVOKABLE bool Get_ColVisible() const;
  Q_INVOKABLE void Set_ColVisible(bool value);
  Q_INVOKABLE bool Get_ColEnabled() const;
  Q_INVOKABLE void Set_ColEnabled(bool value);
  Q_INVOKABLE bool Get_DrawGradient() const;
  Q_INVOKABLE void Set_DrawGradient(bool value);
  Q_INVOKABLE bool Get_DrawOddColor() const;
  Q_INVOKABLE void Set_DrawOddColor(bool value);
  Q_INVOKABLE bool Get_EnableEditing() const;
  Q_INVOKABLE void Set_EnableEditing(bool value);

 private:
  TGrid& Grid() const;
  const GridColumn& Column() const;
  GridColumn& EditColumn();

  QPointer<TGrid> grid_;
  int column_;
  Family family_;
};

// The classic string grid (TStrGrid) and its query-bound grid (TKavrelGrid).
class KavTStrGrid : public KavTWinControl {
  Q_OBJECT
  Q_PROPERTY(int Col READ Get_Col WRITE Set_Col)
  Q_PROPERTY(int ColCount READ Get_ColCount WRITE Set_ColCount)
  Q_PROPERTY(int DefaultRowHeight READ Get_DefaultRowHeight WRITE Set_DefaultRowHeight)
  Q_PROPERTY(int FixedCols READ Get_FixedCols WRITE Set_FixedCols)
  Q_PROPERTY(int FixedRows READ Get_FixedRows WRITE Set_FixedRows)
  Q_PROPERTY(int LeftCol READ Get_LeftCol WRITE Set_LeftCol)
  Q_PROPERTY(int Row READ Get_Row WRITE Set_Row)
  Q_PROPERTY(int RowCount READ Get_RowCount WRITE Set_RowCount)
  Q_PROPERTY(int TopRow READ Get_TopRow WRITE Set_TopRow)

 public:
  using KavTWinControl::KavTWinControl;

  Q_INVOKABLE int Get_Col() const;
  Q_INVOKABLE void Set_Col(int value);
  Q_INVOKABLE int Get_ColCount() const;
  Q_INVOKABLE void Set_ColCount(int value);
  Q_INVOKABLE int Get_DefaultRowHeight() const;
  Q_INVOKABLE void Set_DefaultRowHeight(int value);
  Q_INVOKABLE int Get_FixedCols() const;
  Q_INVOKABLE void Set_FixedCols(int value);
  // The title row is the only fixed row.
  Q_INVOKABLE int Get_FixedRows() const { return 1; }
  Q_INVOKABLE void Set_FixedRows(int) {}
  Q_INVOKABLE int Get_LeftCol() const;
  Q_INVOKABLE void Set_LeftCol(int value);
  Q_INVOKABLE int Get_Row() const;
  Q_INVOKABLE void Set_Row(int value);
  Q_INVOKABLE int Get_RowCount() const;
  Q_INVOKABLE void Set_RowCount(int value);
  Q_INVOKABLE int Get_TopRow() const;
  Q_INVOKABLE void Set_TopRow(int value);
  Q_INVOKABLE QString Get_Cells(int col, int row) const;
  Q_INVOKABLE void Set_Cells(int col, int row, const QString& value);
  Q_INVOKABLE QJSValue Get_StrColumn(int index);
};

// The classic grid of a query's rows (TKavrelGrid): its cells and its query.
class KavTXGrid : public KavTStrGrid {
  Q_OBJECT
  Q_PROPERTY(bool Active READ Get_Active WRITE Set_Active)
  Q_PROPERTY(bool IntegratedWithQuery READ Get_IntegratedWithQuery WRITE Set_IntegratedWithQuery)

 public:
  using KavTStrGrid::KavTStrGrid;

  Q_INVOKABLE QJSValue Get_Sql();
  Q_INVOKABLE bool Get_Active() const;
  Q_INVOKABLE void Set_Active(bool value);
  Q_INVOKABLE bool Get_IntegratedWithQuery() const;
  Q_INVOKABLE void Set_IntegratedWithQuery(bool value);
  // The script query that the grid shows; none when it shows another.
  Q_INVOKABLE QJSValue Get_SourceCQuery();
  Q_INVOKABLE void Set_SourceCQuery(const QJSValue& query);
};

// The string grid on the newer grid (TStrGrid2) and its query-bound grid (TKavrelGrid2).
class KavTcxStrGrid : public KavTWinControl {
  Q_OBJECT
  Q_PROPERTY(int Col READ Get_Col WRITE Set_Col)
  Q_PROPERTY(int ColCount READ Get_ColCount WRITE Set_ColCount)
  Q_PROPERTY(int DefaultRowHeight READ Get_DefaultRowHeight WRITE Set_DefaultRowHeight)
  Q_PROPERTY(int FixedCols READ Get_FixedCols WRITE Set_FixedCols)
  Q_PROPERTY(int LeftCol READ Get_LeftCol WRITE Set_LeftCol)
  Q_PROPERTY(int Row READ Get_Row WRITE Set_Row)
  Q_PROPERTY(int RowCount READ Get_RowCount WRITE Set_RowCount)
  Q_PROPERTY(int TopRow READ Get_TopRow WRITE Set_TopRow)

 public:
  using KavTWinControl::KavTWinControl;

  // The column that a script wrote; the grid's own focus is not moved.
  Q_INVOKABLE int Get_Col() const;
  Q_INVOKABLE void Set_Col(int value);
  Q_INVOKABLE int Get_ColCount() const;
  // Adds columns "Column0"... up to the count; never removes one.
  Q_INVOKABLE void Set_ColCount(int value);
  Q_INVOKABLE int Get_DefaultRowHeight() const { return -1; }
  Q_INVOKABLE void Set_DefaultRowHeight(int) {}
  Q_INVOKABLE int Get_FixedCols() const { return -1; }
  Q_INVOKABLE void Set_FixedCols(int) {}
  Q_INVOKABLE int Get_LeftCol() const { return -1; }
  Q_INVOKABLE void Set_LeftCol(int) {}
  Q_INVOKABLE int Get_Row() const;
  Q_INVOKABLE void Set_Row(int value);
  Q_INVOKABLE int Get_RowCount() const;
  // The rows follow the data.
  Q_INVOKABLE void Set_RowCount(int) {}
  Q_INVOKABLE int Get_TopRow() const { return -1; }
  Q_INVOKABLE void Set_TopRow(int) {}
  Q_INVOKABLE QString Get_Cells(int col, int row) const;
  Q_INVOKABLE void Set_Cells(int col, int row, const QString& value);
  // By the column's display order, counted from 1; none when no column has it.
  Q_INVOKABLE QJSValue Get_StrColumn(int index);
};

// The newer grid of a query's rows (TKavrelGrid2).
class KavTcxXGrid : public KavTcxStrGrid {
  Q_OBJECT
  Q_PROPERTY(bool Active READ Get_Active WRITE Set_Active)
  Q_PROPERTY(bool IntegratedWithQuery READ Get_IntegratedWithQuery WRITE Set_IntegratedWithQuery)

 public:
  using KavTcxStrGrid::KavTcxStrGrid;

  Q_INVOKABLE QJSValue Get_Sql();
  Q_INVOKABLE void Set_Sql(QObject*) {}
  Q_INVOKABLE bool Get_Active() const;
  Q_INVOKABLE void Set_Active(bool value);
  Q_INVOKABLE bool Get_IntegratedWithQuery() const;
  Q_INVOKABLE void Set_IntegratedWithQuery(bool value);
  Q_INVOKABLE QJSValue Get_SourceCQuery();
  Q_INVOKABLE void Set_SourceCQuery(const QJSValue& query);
};

// The list grid (TKavrelCxGrid) as a grid of cells.
class KavTcxBaseGrid : public KavTWinControl {
  Q_OBJECT
  Q_PROPERTY(int Col READ Get_Col WRITE Set_Col)
  Q_PROPERTY(int ColCount READ Get_ColCount WRITE Set_ColCount)
  Q_PROPERTY(int Row READ Get_Row WRITE Set_Row)
  Q_PROPERTY(int RowCount READ Get_RowCount WRITE Set_RowCount)
  Q_PROPERTY(int FilteredRowCount READ Get_FilteredRowCount WRITE Set_FilteredRowCount)
  Q_PROPERTY(int FixedCols READ Get_FixedCols WRITE Set_FixedCols)
  Q_PROPERTY(int LeftCol READ Get_LeftCol WRITE Set_LeftCol)
  Q_PROPERTY(int TopRow READ Get_TopRow WRITE Set_TopRow)
  Q_PROPERTY(int DefaultRowHeight READ Get_DefaultRowHeight WRITE Set_DefaultRowHeight)

 public:
  using KavTWinControl::KavTWinControl;

  Q_INVOKABLE int Get_Col() const;
  Q_INVOKABLE void Set_Col(int value);
  Q_INVOKABLE int Get_ColCount() const;
  Q_INVOKABLE void Set_ColCount(int value);
  // The list grid has no fixed columns, scroll position or row height of its own.
  Q_INVOKABLE int Get_DefaultRowHeight() const { return -1; }
  Q_INVOKABLE void Set_DefaultRowHeight(int) {}
  Q_INVOKABLE int Get_FixedCols() const { return -1; }
  Q_INVOKABLE void Set_FixedCols(int) {}
  Q_INVOKABLE int Get_LeftCol() const { return -1; }
  Q_INVOKABLE void Set_LeftCol(int) {}
  Q_INVOKABLE int Get_TopRow() const { return -1; }
  Q_INVOKABLE void Set_TopRow(int) {}
  Q_INVOKABLE int Get_Row() const;
  Q_INVOKABLE void Set_Row(int value);
  Q_INVOKABLE int Get_RowCount() const;
  Q_INVOKABLE void Set_RowCount(int value);
  Q_INVOKABLE QString Get_Cells(int col, int row) const;
  Q_INVOKABLE void Set_Cells(int col, int row, const QString& value);
  Q_INVOKABLE QJSValue Get_StrColumn(int index);
  Q_INVOKABLE int Get_FilteredRowCount() const;
  Q_INVOKABLE void Set_FilteredRowCount(int) {}
};

// The list grid with its rows, selection and statement.
class KavTcxKavrelGrid : public KavTcxBaseGrid {
  Q_OBJECT
  Q_PROPERTY(QString SQLText READ Get_SQLText WRITE Set_SQLText)
  Q_PROPERTY(QString FilterText READ Get_FilterText)

 public:
  using KavTcxBaseGrid::KavTcxBaseGrid;

  Q_INVOKABLE void SelectRow(int record);
  Q_INVOKABLE void DeleteRow(int record);
  Q_INVOKABLE void DeSelectRow(int row);
  Q_INVOKABLE QString Get_SQLText() const;
  Q_INVOKABLE void Set_SQLText(const QString& text);
  Q_INVOKABLE void RefreshData();
  Q_INVOKABLE QJSValue Get_SelectedIndexList();
  Q_INVOKABLE QJSValue Get_CheckedIndexList();
  Q_INVOKABLE QString Get_FilterText() const;
  // The list grid runs no statement and has no dataset of its own.
  Q_INVOKABLE QJSValue Get_Sql() { return QJSValue(QJSValue::NullValue); }
  Q_INVOKABLE bool Get_Active() const { return false; }
  Q_INVOKABLE void Set_Active(bool) {}
  Q_INVOKABLE bool Get_IntegratedWithQuery() const { return false; }
  Q_INVOKABLE void Set_IntegratedWithQuery(bool) {}
  Q_INVOKABLE QJSValue Get_SourceCQuery() { return QJSValue(QJSValue::NullValue); }
  Q_INVOKABLE void Set_SourceCQuery(QObject*) {}
  Q_INVOKABLE void Set_Sql(QObject*) {}
  Q_INVOKABLE void Set_SelectedIndexList(QObject*) {}
  Q_INVOKABLE void Set_FilterText(const QString&) {}
};
