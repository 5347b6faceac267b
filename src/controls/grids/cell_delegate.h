#pragma once

#include <QStyledItemDelegate>

#include "controls/grids/grid_column.h"
#include "controls/grids/text_layouts.h"

struct CellStyle;
class GridCells;
class GridRows;
class GridTable;
class TGrid;

// Paints a grid's cells straight from its source, and makes their editors.
class CellDelegate : public QStyledItemDelegate {
 public:
  CellDelegate(TGrid& grid, const GridCells& cells, const GridRows& rows, GridTable& table);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                        const QModelIndex& index) const override;
  void setEditorData(QWidget*, const QModelIndex&) const override {}
  void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                            const QModelIndex&) const override;
  // Whether painting the cell at the row and column first fills the whole of its place with one opaque
  // colour, so that nothing that lay there before shows.
  bool CoversCell(int row, int column) const;

 private:
  QColor Background(const CellStyle& style, int row, int column) const;
  void PaintRecord(QPainter& painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                   int record) const;
  void PaintContent(QPainter& painter, const QStyleOptionViewItem& option, int record, int column) const;
  void PaintGroup(QPainter& painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                  int group) const;
  QWidget* CreateDropDown(QWidget* parent, int record, int column) const;

  TGrid& grid_;
  const GridCells& cells_;
  const GridRows& rows_;
  GridTable& table_;
};

// The room at each side of a cell's text.
inline constexpr int kCellPadding = 5;

// The properties of an editor: the index of its cell, and its text as the cell has it.
inline constexpr char kStoredText[] = "storedText";
inline constexpr char kEditedCell[] = "editedCell";

bool HasEditor(TKavrel_GridColumType type);
// Throws EConvertError for a text that is no value of the column.
QVariant EditorValue(const QWidget& editor, const GridCells& cells, int column);
// Where the small button of a CtypeButtonEdit cell lies.
QRect ButtonPartOf(const QRect& cell);

QColor Blend(const QColor& base, const QColor& tint, double share);
void PaintHeading(QPainter& painter, const QRect& rect, const QPalette& palette);
void PaintArrow(QPainter& painter, const QRect& rect, Qt::ArrowType direction, const QColor& color);
// One line, cut with an ellipsis where it does not fit. A grid that is given measures the text for it; a text
// that fits is laid out once in the layouts given.
void PaintText(QPainter& painter, const QRect& cell, Qt::Alignment alignment, const QString& text,
               const TGrid* measured_by = nullptr, const TextLayouts* layouts = nullptr);

// For what runs while painting, when no message can be shown.
template <typename Function>
void Quietly(Function&& function) noexcept {
  try {
    function();
  } catch (...) {
    return;
  }
}
