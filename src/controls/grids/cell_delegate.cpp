/*
 * Paints the grid's cells and creates their editors. The view counts rows as they are shown,
 * groups included, while the cells are addressed by record, so each entry point first translates
 * its row through rows_; mixing up the two numbers reaches the wrong record. From there a group
 * goes to PaintGroup and a record to PaintRecord, which fills the cell before PaintContent draws
 * by column type. An editor carries its cell and its starting text as properties, which the table
 * can read when it commits.
 */
#include "controls/grids/cell_delegate.h"

#include <QComboBox>
#include <QHeaderView>
#include <QPainter>

#include "controls/grids/grid.h"
#include "controls/grids/grid_table.h"
#include "platform/base/variant.h"
#include "platform/ui/guard.h"

namespace {

constexpr int kGroupIndent = 16;

QColor LineColor(const QPalette& palette) {
  return Blend(palette.base().color(), palette.text().color(), 0.11);
}

// A tint rather than the full highlight, so that the colours of the texts stay readable.
QColor SelectedColor(const QColor& background, const QPalette& palette, bool focused) {
  return Blend(background, palette.color(QPalette::Active, QPalette::Highlight), focused ? 0.30 : 0.16);
}

void PaintCheckBox(QPainter& painter, const QStyleOptionViewItem& cell, bool checked, bool enabled) {
  const QStyle& style = *cell.widget->style();
  QStyleOptionViewItem box = cell;
  const int side = style.pixelMetric(QStyle::PM_IndicatorWidth);
  box.rect = QStyle::alignedRect(cell.direction, Qt::AlignCenter, {side, side}, cell.rect);
  // The state is set anew, so that the cell's own flags, such as selected or focused, do not
  // change the look of the box.
  box.state = checked ? QStyle::State_On : QStyle::State_Off;
  box.state.setFlag(QStyle::State_Enabled, enabled);
  style.drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, &painter, cell.widget);
}

void PaintButton(QPainter& painter, const QStyleOptionViewItem& cell, const QRect& rect,
                 const QString& text) {
  QStyleOptionButton button;
  button.initFrom(cell.widget);
  button.state = QStyle::State_Enabled | QStyle::State_Raised;
  // The right and bottom pixels are left to the grid lines.
  button.rect = rect.adjusted(1, 0, -1, -1);
  button.text = text;
  cell.widget->style()->drawControl(QStyle::CE_PushButton, &button, &painter, cell.widget);
}

}  // namespace

bool HasEditor(TKavrel_GridColumType type) {
  return type != CtypeBoolean && type != CtypeImage && type != CtypeButton;
}

// A combo box gives the data behind its current item and not its text, so an OnCreateEditor that
// returns one must store the values as item data. The text of any other editor is parsed by its
// column's rules.
QVariant EditorValue(const QWidget& editor, const GridCells& cells, int column) {
  if (const auto* list = dynamic_cast<const QComboBox*>(&editor)) return list->currentData();
  return cells.Parse(column, GetControlText(&editor));
}

// A part slightly wider than the cell is high, at its right end: a cell 100 wide and 20 high gives
// the last 22 pixels.
QRect ButtonPartOf(const QRect& cell) { return cell.adjusted(cell.width() - cell.height() - 2, 0, 0, 0); }

QColor Blend(const QColor& base, const QColor& tint, double share) {
  // A share of 0 gives the base and 1 the tint; from 255 to 0, a share of 0.11 gives 226. The
  // result has no transparency, whatever the two colours had, and CoversCell relies on that.
  const auto mix = [share](int from, int to) { return static_cast<int>(from + (to - from) * share); };
  return {mix(base.red(), tint.red()), mix(base.green(), tint.green()), mix(base.blue(), tint.blue())};
}

void PaintHeading(QPainter& painter, const QRect& rect, const QPalette& palette) {
  const QColor face = palette.color(QPalette::Window);
  const QColor line = Blend(face, palette.color(QPalette::WindowText), 0.16);
  painter.fillRect(rect, face);
  // Only the bottom and right edges get a line, so that neighbouring headings share one instead of
  // doubling it.
  painter.fillRect(rect.left(), rect.bottom(), rect.width(), 1, line);
  painter.fillRect(rect.right(), rect.top(), 1, rect.height(), line);
}

void PaintArrow(QPainter& painter, const QRect& rect, Qt::ArrowType direction, const QColor& color) {
  // The triangle points down around the origin, so the painter moves to the middle of the
  // rectangle before it turns. Turning is clockwise, which makes 90 degrees point left.
  static constexpr QPointF kDown[] = {{-4, -2}, {4, -2}, {0, 2.5}};
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.translate(QRectF(rect).center());
  painter.rotate(direction == Qt::UpArrow      ? 180
                 : direction == Qt::LeftArrow  ? 90
                 : direction == Qt::RightArrow ? -90
                                               : 0);
  painter.setPen(Qt::NoPen);
  painter.setBrush(color);
  painter.drawPolygon(kDown, std::size(kDown));
  painter.restore();
}

void PaintText(QPainter& painter, const QRect& cell, Qt::Alignment alignment, const QString& text,
               const TGrid* measured_by, const TextLayouts* layouts) {
  if (text.isEmpty()) return;
  const QRect room = cell.adjusted(kCellPadding, 0, -kCellPadding, 0);
  // A text of one line that is known to fit with room to spare is not laid out once more to be cut.
  constexpr int kSpare = 2;
  const auto plain = [](QChar c) {
    return c >= u' ' && c != QChar(0x9c) && c != QChar::LineSeparator && c != QChar::ParagraphSeparator;
  };
  // Without measured_by nothing is known to fit, and the text goes through elidedText, which
  // returns it unchanged if there is room. So does a text with a tab or a line break in it.
  const bool fits = measured_by && std::ranges::all_of(text, plain) &&
                    measured_by->TextWidth(painter.font(), text) + kSpare <= room.width();
  // Such a text is drawn as it was laid out when it was measured, or for another look of its cell.
  if (fits && layouts) return layouts->Draw(painter, room, alignment, text);
  painter.drawText(
      room, static_cast<int>(alignment | Qt::AlignVCenter) | Qt::TextSingleLine,
      fits ? text : painter.fontMetrics().elidedText(text, Qt::ElideRight, room.width(), Qt::TextSingleLine));
}

CellDelegate::CellDelegate(TGrid& grid, const GridCells& cells, const GridRows& rows, GridTable& table)
    : QStyledItemDelegate(&table), grid_(grid), cells_(cells), rows_(rows), table_(table) {}

void CellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
  // The index is checked against the rows and columns as they are now, since fewer may be left
  // than the view still asks for.
  if (index.row() >= rows_.Count() || index.column() >= cells_.ColumnCount()) return;
  const GridRows::Row row = rows_.At(index.row());
  const QRect& rect = option.rect;
  painter->save();
  Quietly([&] {
    if (row.kind == GridRows::Kind::kGroup) PaintGroup(*painter, option, index, row.index);
    if (row.kind == GridRows::Kind::kRecord && row.index < cells_.RecordCount())
      PaintRecord(*painter, option, index, row.index);
  });
  // Pens, fonts and the clip of a group's caption would otherwise carry over into the next cell.
  painter->restore();
  // The line comes last, over the fill and over anything that OnCustomDrawCell has drawn there.
  painter->fillRect(rect.left(), rect.bottom(), rect.width(), 1, LineColor(option.palette));
}

void CellDelegate::PaintRecord(QPainter& painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index, int record) const {
  const GridColumn& column = cells_.columns[index.column()];
  const CellStyle style = grid_.StyleOf(record, index.column());
  const QPalette& palette = table_.palette();
  const QRect& rect = option.rect;
  const bool focused = table_.hasFocus();

  const QColor background = Background(style, index.row(), index.column());
  // Selection goes before the gradient, and its tint is mixed into the cell's own background, so a
  // coloured cell can still be told apart in a selected row.
  if (table_.IsRowSelected(index.row())) {
    painter.fillRect(rect, SelectedColor(background, palette, focused));
  } else if (column.DrawGradient) {
    QLinearGradient fading(rect.topLeft(), rect.topRight());
    fading.setStops({{0, background}, {1, palette.base().color()}});
    painter.fillRect(rect, fading);
  } else {
    painter.fillRect(rect, background);
  }
  painter.fillRect(rect.right(), rect.top(), 1, rect.height(), LineColor(palette));

  QFont font = column.Font.value_or(option.font);
  // The style can add bold but not take it away from a column whose font has it.
  if (style.bold) font.setBold(true);
  painter.setFont(font);
  painter.setPen(style.text.isValid() ? style.text : palette.text().color());
  PaintContent(painter, option, record, index.column());
  if (grid_.OnCustomDrawCell) grid_.OnCustomDrawCell(painter, rect, record, index.column());

  if (focused && index == table_.currentIndex()) {
    painter.setPen(palette.color(QPalette::Active, QPalette::Highlight));
    painter.setBrush(Qt::NoBrush);
    // An outline reaches one pixel beyond the size it is given. In a cell 100 by 20 it ends at
    // column 99 and row 18, which leaves row 19 to the line that paint draws afterwards.
    painter.drawRect(rect.adjusted(0, 0, -1, -2));
  }
}

// The cell's own colour, or else the row's: the odd rows' tint where its column shows it, or the base.
QColor CellDelegate::Background(const CellStyle& style, int row, int column) const {
  if (style.background.isValid()) return style.background;
  const QColor base = table_.palette().base().color();
  // The row is the one on the screen, group rows included, so the stripes alternate whatever the
  // order of the records; the first row has none.
  if (!cells_.columns[column].DrawOddColor || row % 2 == 0) return base;
  return grid_.OddRowColor.isValid() ? grid_.OddRowColor : Blend(base, table_.palette().text().color(), 0.03);
}

// A record's cell is filled first: a selected one with a tint of the highlight, which is opaque as any
// blend is, another with its background, unless that fades into the base.
bool CellDelegate::CoversCell(int row, int column) const {
  if (row < 0 || row >= rows_.Count() || column < 0 || column >= cells_.ColumnCount()) return false;
  const GridRows::Row at = rows_.At(row);
  if (at.kind != GridRows::Kind::kRecord || at.index >= cells_.RecordCount()) return false;
  // These tests follow the order in which PaintRecord chooses its fill, and a change there has to
  // be made here as well.
  if (table_.IsRowSelected(row)) return true;
  return !cells_.columns[column].DrawGradient &&
         Background(grid_.StyleOf(at.index, column), row, column).alpha() == 255;
}

void CellDelegate::PaintContent(QPainter& painter, const QStyleOptionViewItem& option, int record,
                                int column) const {
  QRect room = option.rect;
  // Types that fill the cell by themselves return from the switch. The others take their button or
  // arrow off the room and go on to the text.
  switch (cells_.Type(column)) {
    case CtypeBoolean:
      return PaintCheckBox(painter, option, cells_.Checked(record, column), grid_.CanEdit(record, column));
    case CtypeButton:
      return PaintButton(painter, option, room, cells_.columns[column].Title);
    case CtypeImage: {
      const QVariant value = cells_.Value(record, column);
      // A value that is neither an icon nor a pixmap gives an empty icon, which paints nothing.
      const QIcon icon = value.typeId() == QMetaType::QIcon ? value.value<QIcon>() : value.value<QPixmap>();
      return icon.paint(&painter, room.adjusted(2, 2, -2, -2));
    }
    case CtypeButtonEdit:
      // The button disappears only where the column allows editing but this cell does not; a
      // column without editing keeps it.
      if (cells_.columns[column].EnableEditing && !grid_.CanEdit(record, column)) break;
      PaintButton(painter, option, ButtonPartOf(room), "…");
      room.setRight(ButtonPartOf(room).left());
      break;
    case CtypeDropDown:
      if (!grid_.CanEdit(record, column)) break;
      PaintArrow(painter, ButtonPartOf(room), Qt::DownArrow, option.palette.placeholderText().color());
      // PaintText takes the padding off again, so the text may run right up to the arrow's part.
      room.setRight(ButtonPartOf(room).left() + kCellPadding);
      break;
    default:
      break;
  }
  const QString text = cells_.Text(record, column);
  // Only rows of one line have their text cut with an ellipsis; taller rows wrap it.
  if (table_.LinesPerRow() == 1)
    return PaintText(painter, room, cells_.Alignment(column), text, &grid_, &grid_.MeasuredLayouts());
  painter.drawText(room.adjusted(kCellPadding, 0, -kCellPadding, 0),
                   static_cast<int>(cells_.Alignment(column) | Qt::AlignVCenter) | Qt::TextWordWrap, text);
}

// The caption runs across the row, each cell painting its own stretch; a summary takes its column's cell.
void CellDelegate::PaintGroup(QPainter& painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                              int group_index) const {
  const GridRows::Group& group = rows_.Groups()[group_index];
  const QPalette& palette = table_.palette();
  const QRect& rect = option.rect;
  const QColor face = palette.window().color();
  painter.fillRect(
      rect, table_.IsRowSelected(index.row()) ? SelectedColor(face, palette, table_.hasFocus()) : face);
  QFont font = option.font;
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(palette.windowText().color());

  const int column = index.column();
  const QString summary = cells_.SummaryText(column, rows_.Summary(group_index, column));
  // The section at position 0 is where the caption begins, so a summary there gives way to it.
  if (!summary.isEmpty() && table_.horizontalHeader()->sectionPosition(column) > 0)
    return PaintText(painter, rect, Qt::AlignRight, summary);

  // Each cell draws the entire caption, and the clip leaves only its own stretch of it.
  // Intersecting keeps the clip that the view has set.
  painter.setClipRect(rect, Qt::IntersectClip);
  const QRect line(0, rect.top(), table_.viewport()->width(), rect.height());
  const auto placed = [&](int left, int width) {
    // Positions are those of the whole row, less what is scrolled away: at level 1 and scrolled by
    // 30, the arrow starts at 0 + 16 - 30 = -14. visualRect then mirrors them for right-to-left
    // layouts.
    const int start = left + group.level * kGroupIndent - table_.horizontalHeader()->offset();
    return QStyle::visualRect(option.direction, line, {start, rect.top(), width, rect.height()});
  };
  PaintArrow(painter, placed(0, kGroupIndent), rows_.IsExpanded(group_index) ? Qt::DownArrow : Qt::RightArrow,
             painter.pen().color());
  // The start is moved back by the padding that PaintText adds, so the caption begins right after
  // the arrow's indent. All three texts go in with one arg call, so a "%1" within a title or a
  // group's text is not replaced in turn.
  PaintText(painter, placed(kGroupIndent - kCellPadding, table_.horizontalHeader()->length()), Qt::AlignLeft,
            QString("%1: %2 (%3)")
                .arg(cells_.columns[group.column].Title, group.text, QString::number(group.count)));
}

QWidget* CellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                    const QModelIndex& index) const {
  const int record = rows_.RecordAt(index.row());
  const int column = index.column();
  // It stays null for a cell that cannot be edited, and the view then opens no editor.
  QWidget* editor = nullptr;
  Guarded([&] {
    if (!HasEditor(cells_.Type(column)) || !grid_.CanEdit(record, column)) return;
    const auto& create = cells_.columns[column].OnCreateEditor;
    if (create) {
      editor = create(record, parent);
      // A larger minimum size would keep updateEditorGeometry from fitting the editor into a small
      // cell.
      editor->setMinimumSize(1, 1);
    } else if (cells_.Type(column) == CtypeDropDown) {
      editor = CreateDropDown(parent, record, column);
    } else {
      // A number is offered with all its digits, so that leaving it untouched does not round it.
      const QVariant value = cells_.Value(record, column);
      auto* edit =
          new QLineEdit(cells_.IsNumber(column) ? VarToStr(value) : cells_.Format(column, value), parent);
      edit->setAlignment(cells_.Alignment(column));
      edit->selectAll();
      editor = edit;
    }
    // A persistent index follows its cell when the model moves rows while the editor is open.
    editor->setProperty(kEditedCell, QPersistentModelIndex(index));
    // This is the text that editing starts from. The grid's own editor is asked for it, since a
    // number there shows all its digits and can differ from the cell's text.
    editor->setProperty(kStoredText, create ? cells_.Text(record, column) : GetControlText(editor));
    ControlOf(*editor).OnExit = [&table = table_, editor] { table.CommitOnExit(*editor); };
  });
  return editor;
}

QWidget* CellDelegate::CreateDropDown(QWidget* parent, int record, int column) const {
  constexpr int kListedAtOnce = 20;
  auto* list = new QComboBox(parent);
  list->setMaxVisibleItems(kListedAtOnce);
  for (const DropDownItem& item : cells_.columns[column].Items) list->addItem(item.text, item.value);
  // A value whose text is not among the items gives -1, and the list opens with nothing chosen.
  list->setCurrentIndex(list->findText(cells_.Format(column, cells_.Value(record, column))));
  auto* self = const_cast<CellDelegate*>(this);
  Connect(list, &QComboBox::activated, list, [self, list](int) {
    // A choice is stored at once, without waiting for the focus to leave. The commit must come
    // first, because closing gives up the editor that holds the value.
    emit self->commitData(list);
    emit self->closeEditor(list);
  });
  // The view places and shows the editor only after createEditor has returned, so the popup has to
  // wait. By then the list may be hidden again or already dropped down.
  PostCall(list, [list] {
    if (list->isVisible() && !list->view()->isVisible()) list->showPopup();
  });
  return list;
}

void CellDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                        const QModelIndex&) const {
  // The editor takes the whole cell, including the part where the button or arrow is painted.
  editor->setGeometry(option.rect);
}
