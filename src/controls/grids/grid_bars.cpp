/*
 * Stacks the bars and the table in one vertical layout, in which the table alone stretches, and
 * keeps the search edit outside that layout, over the table's viewport. The grid holds the state:
 * clicks and typing are passed to it, and Refresh reads the filter, the find text and the groups
 * back from it. Keys in both edits arrive through eventFilter, which hands them to UseFindKey or
 * CloseSearch. The footer takes its cell positions from the table, so it is repainted when columns
 * scroll, resize or move.
 */
#include "controls/grids/grid_bars.h"

#include <QPainter>
#include <QScrollBar>
#include <QToolButton>

#include "controls/grids/cell_delegate.h"
#include "controls/grids/grid.h"
#include "controls/grids/grid_header.h"
#include "controls/grids/grid_table.h"
#include "controls/grids/grid_texts.h"
#include "platform/ui/guard.h"
#include "platform/ui/icons.h"

namespace {

class Footer : public QWidget {
 public:
  Footer(TGrid& grid, GridTable& table) : QWidget(&grid), grid_(grid), table_(table) {}

  QSize sizeHint() const override { return {0, fontMetrics().height() + 2 * kCellPadding}; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    // For a height of 20 this rectangle runs from row -20 to row 0, so only its last row falls
    // inside the footer.
    PaintHeading(painter, rect().adjusted(0, -height(), 1, 1 - height()), palette());
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    // Column positions count from the viewport's left edge, which may lie right of the footer's
    // own. The clip keeps a column scrolled partly out of view from painting beyond the viewport.
    const QRect room(table_.viewport()->x(), 0, table_.viewport()->width(), height());
    painter.setClipRect(room);
    Quietly([&] {
      for (const int column : grid_.VisibleColumns()) {
        const QRect cell(room.left() + table_.columnViewportPosition(column), 0, table_.columnWidth(column),
                         height());
        PaintText(painter, cell, Qt::AlignRight,
                  grid_.CellData().FooterText(column, grid_.FooterValue(column)));
      }
    });
  }

 private:
  TGrid& grid_;
  GridTable& table_;
};

QWidget* NewBar(TGrid& grid) {
  auto* bar = new QWidget(&grid);
  auto* layout = new QHBoxLayout(bar);
  layout->setContentsMargins(kCellPadding, 3, kCellPadding, 3);
  layout->setSpacing(kCellPadding);
  return bar;
}

QToolButton* NewButton(QWidget* bar, const QString& text, TNotifyEvent on_click) {
  auto* button = new QToolButton(bar);
  // A single ampersand would mark a shortcut and vanish, so "A&B" is passed on as "A&&B".
  button->setText(QString(text).replace('&', "&&"));
  button->setFocusPolicy(Qt::NoFocus);
  Connect(button, &QToolButton::clicked, button, std::move(on_click));
  bar->layout()->addWidget(button);
  return button;
}

}  // namespace

GridBars::GridBars(TGrid& grid, GridTable& table)
    : grid_(grid),
      table_(table),
      group_box_(NewBar(grid)),
      find_(new QLineEdit(&grid)),
      footer_(new Footer(grid, table)),
      filter_bar_(NewBar(grid)),
      filter_text_(new QLabel(filter_bar_)),
      search_(new QLineEdit(&table)) {
  auto* layout = new QVBoxLayout(&grid);
  layout->setContentsMargins({});
  layout->setSpacing(0);
  for (QWidget* part : std::initializer_list<QWidget*>{group_box_, find_, &table, footer_, filter_bar_}) {
    layout->addWidget(part, part == &table);
    // A hidden part takes no room in the layout.
    if (part != &table) part->hide();
  }

  NewButton(filter_bar_, "✕", [this] { grid_.ClearFilter(); })->setAutoRaise(true);
  // A filter value that looks like markup is shown as it was typed.
  filter_text_->setTextFormat(Qt::PlainText);
  // The label's wish for width is ignored, so a long filter cannot widen the grid.
  filter_text_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  filter_bar_->layout()->addWidget(filter_text_);

  find_->setObjectName("FindEdit");
  search_->setObjectName("KavEdit");
  search_->hide();
  for (QLineEdit* edit : {find_, search_}) {
    edit->setFocusPolicy(Qt::ClickFocus);
    edit->installEventFilter(this);
  }
  // textEdited reports the user's typing but not setText, so Refresh can write to the edit without
  // calling the grid back.
  Connect(find_, &QLineEdit::textEdited, this, [this](const QString& text) { grid_.SetFindText(text); });

  const auto repaint_footer = [this] { footer_->update(); };
  Connect(table.horizontalScrollBar(), &QScrollBar::valueChanged, this, repaint_footer);
  Connect(&table.Header(), &QHeaderView::sectionResized, this, repaint_footer);
  Connect(&table.Header(), &QHeaderView::sectionMoved, this, repaint_footer);
}

void GridBars::Refresh() {
  const QString filters = grid_.FilterText();
  filter_text_->setText(filters);
  filter_bar_->setVisible(!filters.isEmpty());
  // Setting the text moves the cursor to its end, so an equal text is left alone while the user
  // types.
  if (find_->text() != grid_.Arrangement().find) find_->setText(grid_.Arrangement().find);
  if (GroupBoxShown()) FillGroupBox();
  RefreshFooter();
}

void GridBars::RefreshFooter() {
  footer_->setVisible(std::ranges::any_of(grid_.CellData().columns, [](const GridColumn& column) {
    return column.ColVisible && column.FooterKind != fkNone;
  }));
  footer_->update();
}

void GridBars::RepaintFooter() {
  if (footer_->isVisible()) footer_->update();
}

void GridBars::ShowGroupBox(bool shown) {
  group_box_->setVisible(shown);
  if (shown) FillGroupBox();
}

// isVisible would also be false while the grid itself is not on screen; isHidden tells whether the
// box itself was hidden.
bool GridBars::GroupBoxShown() const { return !group_box_->isHidden(); }

bool GridBars::GroupBoxHolds(const QPoint& global) const {
  return GroupBoxShown() && group_box_->rect().contains(group_box_->mapFromGlobal(global));
}

void GridBars::FillGroupBox() {
  auto* layout = static_cast<QHBoxLayout*>(group_box_->layout());
  // Taking an item out of the layout leaves its widget alive, so the widget is disposed of
  // separately; the closing stretch has none.
  while (const std::unique_ptr<QLayoutItem> item{layout->takeAt(0)}) {
    if (!item->widget()) continue;
    item->widget()->hide();
    // A button whose click leads here must outlive its own handler, so deletion waits for the
    // event loop.
    item->widget()->deleteLater();
  }
  for (const int column : grid_.Arrangement().groups) {
    NewButton(group_box_, grid_.ColumnAt(column).Title + "  ✕", [this, column] {
      grid_.SetGrouped(column, false);
    })->setToolTip(GridText("Remove from grouping"));
  }
  if (grid_.Arrangement().groups.empty()) {
    auto* invitation = new QLabel(GridText("Drag a column header here to group by that column"));
    invitation->setEnabled(false);
    invitation->setMargin(kCellPadding);
    invitation->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    layout->addWidget(invitation, 1);
  }
  layout->addStretch();
}

void GridBars::OpenFind() {
  // The edit is reused, so the icon is added at the first opening only.
  if (find_->actions().isEmpty()) find_->addAction(ThemeIcon("edit-find"), QLineEdit::LeadingPosition);
  find_->setPlaceholderText(GridText("Find"));
  find_->show();
  find_->setFocus();
  find_->selectAll();
}

// Escape drops the find text, while Down and Return keep it; all three move the focus to the
// table. The bar stays in view as long as the grid has a find text. Other keys are left to the
// edit.
bool GridBars::UseFindKey(const QKeyEvent& key) {
  const bool closes = IsKey(key, Qt::Key_Escape);
  if (!closes && !IsKey(key, Qt::Key_Down) && !IsKey(key, Qt::Key_Return)) return false;
  table_.setFocus();
  if (closes) grid_.SetFindText({});
  find_->setVisible(!grid_.Arrangement().find.isEmpty());
  return true;
}

void GridBars::OpenSearch(int column, const QString& text) {
  constexpr int kNarrowest = 120;
  const QRect room = table_.viewport()->geometry();
  const int width = std::max(table_.columnWidth(column), kNarrowest);
  // In a viewport 300 wide, a column 80 wide at 250 gets an edit 120 wide, moved left to 180 to
  // fit. The inner max keeps the upper bound from falling below 0, which clamp does not allow.
  const int left = std::clamp(table_.columnViewportPosition(column), 0, std::max(room.width() - width, 0));
  search_column_ = column;
  search_->setGeometry(room.left() + left, room.top(), width,
                       table_.verticalHeader()->defaultSectionSize() + 2);
  search_->setText(text);
  search_->show();
  search_->raise();
  search_->setFocus();
}

void GridBars::CloseSearch(bool search) {
  // The column is cleared first: moving the focus below sends a FocusOut that posts another close,
  // which then finds -1 and does not search again.
  const int column = std::exchange(search_column_, -1);
  if (column < 0) return;
  // When the user has already moved to another control, the focus stays there.
  if (search_->window()->focusWidget() == search_) table_.setFocus();
  search_->hide();
  if (search && !search_->text().trimmed().isEmpty()) grid_.OnKavEditExit(column, search_->text());
}

bool GridBars::eventFilter(QObject* watched, QEvent* event) {
  bool used = false;
  Guarded([&] {
    if (watched == search_ && event->type() == QEvent::FocusOut) {
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      // A context menu or a switch to another window takes the focus only for a while, so the edit
      // stays open.
      if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
        PostCall(this, [this] { CloseSearch(true); });
    }
    if (event->type() != QEvent::KeyPress) return;
    const auto& key = *static_cast<QKeyEvent*>(event);
    if (watched == find_) {
      used = UseFindKey(key);
      return;
    }
    used = IsKey(key, Qt::Key_Return) || IsKey(key, Qt::Key_Tab) || IsKey(key, Qt::Key_Escape);
    if (used) CloseSearch(key.key() != Qt::Key_Escape);
  });
  return used;
}
