/*
 * Offers two ways to filter a grid's column: a popup with the column's texts to tick, and a dialog
 * with up to two conditions joined by "and" or "or". Both start from the column's present
 * ColumnFilter, change their own part of a copy and hand it back through SetFilter, so the other
 * part is kept. In the popup, texts_ holds everything offered, found_ what the search leaves of
 * it, and ticked_ the choice, which lives apart from the list's items so that it outlasts each new
 * search.
 */
#include "controls/grids/filter_popup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QScreen>
#include <numeric>

#include "controls/grids/grid.h"
#include "controls/grids/grid_texts.h"
#include "platform/base/text.h"
#include "platform/ui/guard.h"
#include "platform/ui/icons.h"

namespace {

// More would be slow to list and useless to read; typing in the search box reaches the rest.
constexpr int kMostListed = 2000;

// The column's different texts in its own order, among the records that the other columns' filters pass.
QStringList DistinctTexts(const TGrid& grid, int column) {
  const GridCells& cells = grid.CellData();
  // The column's own filter is left out, so that texts it now rejects can be ticked again.
  std::vector<RecordTest> tests;
  for (const auto& [other, filter] : grid.Arrangement().filters)
    if (other != column) tests.push_back(CompileFilter(cells, other, filter));

  QSet<QString> seen;
  std::vector<int> firsts;
  for (int record = 0; record < cells.RecordCount(); ++record) {
    if (!std::ranges::all_of(tests, [record](const RecordTest& test) { return test(record); })) continue;
    // The set grows only for a text not met before, so each text is kept once, by the first record
    // that has it. The texts a, b, a in records 0 to 2 give the records 0 and 1.
    const qsizetype known = seen.size();
    seen.insert(cells.Text(record, column));
    if (seen.size() > known) firsts.push_back(record);
  }
  SortRecords(cells, {column}, firsts);
  QStringList texts;
  for (const int record : firsts) texts << cells.Text(record, column);
  return texts;
}

QDialogButtonBox* NewOkCancel() {
  auto* buttons = new QDialogButtonBox;
  buttons->addButton(GridText("OK"), QDialogButtonBox::AcceptRole)->setObjectName("FilterOk");
  buttons->addButton(GridText("Cancel"), QDialogButtonBox::RejectRole);
  return buttons;
}

class ValueList : public QFrame {
 public:
  ValueList(TGrid& grid, int column)
      : QFrame(&grid, Qt::Popup), grid_(grid), column_(column), texts_(DistinctTexts(grid, column)) {
    setObjectName("FilterPopup");
    // The popup deletes itself when it closes, so nobody else has to free it.
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameShape(StyledPanel);
    // Without a filter on texts each one starts ticked.
    ticked_ = grid.FilterOf(column).texts.value_or(QSet<QString>(texts_.begin(), texts_.end()));
    search_->setPlaceholderText(GridText("Find"));
    list_->setUniformItemSizes(true);
    QDialogButtonBox* buttons = NewOkCancel();
    QPushButton* custom = buttons->addButton(GridText("(Custom...)"), QDialogButtonBox::ResetRole);
    auto* layout = new QVBoxLayout(this);
    for (QWidget* part : std::initializer_list<QWidget*>{search_, all_, list_, buttons})
      layout->addWidget(part);
    Fill();

    Connect(search_, &QLineEdit::textChanged, this, [this] { Fill(); });
    // clicked is sent for the user's click but not for setChecked, so ShowAllState can set the box
    // without ticking or clearing the texts found.
    Connect(all_, &QCheckBox::clicked, this, [this](bool ticked) { TickFound(ticked); });
    Connect(list_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
      // The list shows the start of found_ in the same order, so an item's row is its index there.
      Tick(found_[list_->row(item)], item->checkState() == Qt::Checked);
      ShowAllState();
    });
    Connect(buttons, &QDialogButtonBox::accepted, this, [this] { Apply(); });
    Connect(buttons, &QDialogButtonBox::rejected, this, [this] { close(); });
    Connect(custom, &QPushButton::clicked, this, [this] {
      // The popup is gone by the time this runs, so the call belongs to the grid and captures the
      // grid and the column rather than this.
      PostCall(&grid_, [&grid = grid_, column = column_] { EditCustomFilter(grid, column); });
      close();
    });
    search_->setFocus();
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (IsKey(*event, Qt::Key_Return))
      Guarded([this] { Apply(); });
    else if (IsKey(*event, Qt::Key_Down))
      list_->setFocus();
    else
      QFrame::keyPressEvent(event);
  }

 private:
  void Fill() {
    found_.clear();
    for (const QString& text : std::as_const(texts_))
      if (search_->text().isEmpty() || ContainsTurkish(text, search_->text())) found_ << text;
    // Without the blocker each check state set below would run the itemChanged handler, and with
    // it a pass over found_.
    const QSignalBlocker quiet(list_);
    list_->clear();
    for (const QString& text : found_.mid(0, kMostListed)) {
      auto* item = new QListWidgetItem(text.isEmpty() ? GridText("(Blanks)") : text, list_);
      item->setCheckState(ticked_.contains(text) ? Qt::Checked : Qt::Unchecked);
    }
    ShowAllState();
  }

  void ShowAllState() {
    // Texts found beyond the listed ones count too, so the box can be clear while each listed item
    // is ticked. With nothing found it is ticked.
    all_->setChecked(
        std::ranges::all_of(found_, [this](const QString& text) { return ticked_.contains(text); }));
  }

  void Tick(const QString& text, bool ticked) {
    if (ticked)
      ticked_.insert(text);
    else
      ticked_.remove(text);
  }

  void TickFound(bool ticked) {
    // Reaches the texts that were found but not listed as well; Fill then shows the new ticks.
    for (const QString& text : std::as_const(found_)) Tick(text, ticked);
    Fill();
  }

  void Apply() {
    ColumnFilter filter = grid_.FilterOf(column_);
    // Ticks that the search hides do not count: with a, b and c ticked and a search that finds
    // only a, the filter lets a through alone.
    filter.texts = QSet<QString>(found_.begin(), found_.end()).intersect(ticked_);
    // A choice of 3 texts out of 3 is stored as no filter on texts, so that a text which appears
    // later is not shut out. With none ticked the set stays, empty.
    if (filter.texts->size() == texts_.size()) filter.texts.reset();
    grid_.SetFilter(column_, filter);
    close();
  }

  TGrid& grid_;
  int column_;
  QStringList texts_;
  QStringList found_;
  QSet<QString> ticked_;
  QLineEdit* search_ = new QLineEdit;
  QCheckBox* all_ = new QCheckBox(GridText("(All)"));
  QListWidget* list_ = new QListWidget;
};

// An operator and its operand; no operator is no condition.
class ConditionRow : public QHBoxLayout {
 public:
  ConditionRow(const GridCells& cells, int column, const std::optional<FilterCondition>& condition) {
    using enum FilterOperator;
    // The blank item carries no data, which is how Condition knows that no operator is chosen.
    operators_->addItem({});
    for (int index = 0; index <= static_cast<int>(kNextYear); ++index) {
      const auto op = static_cast<FilterOperator>(index);
      // Relies on the order of the enumerators: those from kYesterday on are for date columns,
      // those from kLike up to there for columns without a magnitude, and the ones before kLike
      // for each column.
      const bool fits =
          op >= kYesterday ? cells.Type(column) == CtypeDate : op < kLike || !cells.HasMagnitude(column);
      if (fits) operators_->addItem(OperatorText(op), index);
    }
    addWidget(operators_);
    addWidget(operand_, 1);
    Connect(operators_, &QComboBox::currentIndexChanged, this,
            [this] { operand_->setEnabled(!Condition() || NeedsOperand(Condition()->op)); });
    if (!condition) return;
    // An operator that is not offered for this column is not found, and the index of -1 leaves the
    // box without a choice.
    operators_->setCurrentIndex(operators_->findData(static_cast<int>(condition->op)));
    operand_->setText(condition->operand);
  }

  std::optional<FilterCondition> Condition() const {
    if (!operators_->currentData().isValid()) return {};
    const auto op = static_cast<FilterOperator>(operators_->currentData().toInt());
    return FilterCondition{op, NeedsOperand(op) ? operand_->text() : QString()};
  }

 private:
  QComboBox* operators_ = new QComboBox;
  QLineEdit* operand_ = new QLineEdit;
};

}  // namespace

void OpenFilterPopup(TGrid& grid, int column, const QPoint& at) {
  auto* popup = new ValueList(grid, column);
  const QSize size = popup->sizeHint();
  const QRect screen = grid.screen()->availableGeometry();
  // Keeps the popup on the screen: for a right edge of 1919, a width of 300 and a click at 1900,
  // it opens at 1619. If it is larger than the screen, the left and top edges win.
  popup->move(std::max(screen.left(), std::min(at.x(), screen.right() - size.width())),
              std::max(screen.top(), std::min(at.y(), screen.bottom() - size.height())));
  popup->show();
}

void EditCustomFilter(TGrid& grid, int column) {
  ColumnFilter filter = grid.FilterOf(column);
  const auto& given = filter.conditions;
  QDialog dialog(&grid);
  dialog.setWindowTitle(GridText("Custom Filter"));
  // With no conditions yet, the first row starts from a default FilterCondition, while the second
  // starts blank.
  auto* first = new ConditionRow(grid.CellData(), column, given.empty() ? FilterCondition{} : given[0]);
  auto* second =
      new ConditionRow(grid.CellData(), column, given.size() > 1 ? std::optional(given[1]) : std::nullopt);
  auto* joint = new QComboBox;
  joint->addItems({GridText("and"), GridText("or")});
  // false selects item 0, "and", and true item 1, "or"; the result is read back below by the same
  // order.
  joint->setCurrentIndex(filter.any_condition);
  QDialogButtonBox* buttons = NewOkCancel();
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(new QLabel(GridText("Show rows where:") + ' ' + grid.ColumnAt(column).Title));
  // The rows have no parent until they are added; from here on the dialog owns them and their
  // widgets.
  layout->addLayout(first);
  layout->addWidget(joint, 0, Qt::AlignLeft);
  layout->addLayout(second);
  layout->addWidget(new QLabel(QString("_ : %1\n% : ").arg(GridText("to represent any single character")) +
                               GridText("to represent any series of characters")));
  layout->addWidget(buttons);
  if (dialog.exec() != QDialog::Accepted) return;

  filter.conditions.clear();
  // A row without an operator adds nothing, so two blank rows remove the column's conditions.
  for (const ConditionRow* row : {first, second})
    if (const auto condition = row->Condition()) filter.conditions.push_back(*condition);
  filter.any_condition = joint->currentIndex() == 1;
  grid.SetFilter(column, filter);
}
