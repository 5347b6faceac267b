/*
 * Shows the grid's columns in a modal list, in the header's order from left to right, with a tick
 * for each visible one. The grid holds the state: a tick or a move goes to it at once, and the
 * list is then filled again from what the grid reports. columns_ runs in step with the list's
 * items, so an item's index leads to its logical column.
 */
#include "controls/grids/column_customization.h"

#include <QHeaderView>
#include <QTableView>

#include "controls/edits/screen.h"
#include "controls/grids/grid.h"
#include "controls/grids/grid_texts.h"
#include "platform/base/scope_exit.h"

namespace {

constexpr int kMoveUp = -1916;
constexpr int kMoveDown = -1917;
constexpr int kClose = -9303;

class ColumnCustomization : public TForm {
 public:
  explicit ColumnCustomization(TGrid& grid) : grid_(grid) {
    setObjectName("ColumnCustomization");
    SetCaption(GridText("Customization"));
  }

 protected:
  void BuildScreen() override {
    SetContent(Column{
        Label(GridText("Columns")),
        CheckList("lbColumns").As(list_).OnChange([this] { Apply(); }).Stretch(),
        Buttons{Button("btnUp", MenuCaption(kMoveUp, "Move Up")).OnClick([this] { Move(-1); }),
                Button("btnDown", MenuCaption(kMoveDown, "Move Down")).OnClick([this] { Move(1); }), Spacer(),
                Button("CloseBtn", MenuCaption(kClose, "Close"), kbtnClose).Result(mrClose)},
    });
    Fill(0);
  }

 private:
  // The columns that the user may see, from left to right.
  void Fill(int current) {
    // Keeps Apply from passing ticks on to the grid while the list is only partly filled.
    const QScopedValueRollback filling(filling_, true);
    const QHeaderView& header = *grid_.Table().horizontalHeader();
    const std::vector<int> shown = grid_.VisibleColumns();
    columns_.clear();
    QStringList titles;
    for (int position = 0; position < header.count(); ++position) {
      const int column = header.logicalIndex(position);
      if (column >= grid_.ColumnCount() || !grid_.ColumnAt(column).ColVisible) continue;
      columns_.push_back(column);
      titles << grid_.ColumnAt(column).Title;
    }
    list_->SetItems(titles);
    for (int item = 0; item < std::ssize(columns_); ++item)
      list_->SetChecked(item, std::ranges::count(shown, columns_[item]) > 0);
    // The clamp gives 0 for an empty list, and the last item if fewer are left than before.
    list_->SetItemIndex(std::clamp(current, 0, std::max(list_->count() - 1, 0)));
  }

  void Apply() {
    if (filling_) return;
    // With no tick left nothing is passed on, and the Fill below sets the tick again from the
    // grid.
    const bool any = std::ranges::any_of(std::views::iota(0, list_->count()),
                                         [this](int item) { return list_->Checked(item); });
    if (any)
      for (int item = 0; item < std::ssize(columns_); ++item)
        grid_.HideColumn(columns_[item], !list_->Checked(item));
    Fill(list_->ItemIndex());
  }

  void Move(int step) {
    const int item = list_->ItemIndex();
    const int neighbour = item + step;
    if (item < 0 || neighbour < 0 || neighbour >= std::ssize(columns_)) return;
    // The target is the neighbour's place in the header, not in the list. With a column left out
    // between them, items 0 and 1 may stand at places 0 and 2, and the move then goes to 2.
    grid_.MoveColumn(columns_[item], grid_.Table().horizontalHeader()->visualIndex(columns_[neighbour]));
    Fill(neighbour);
  }

  TGrid& grid_;
  TDBCheckListBox* list_ = nullptr;
  std::vector<int> columns_;
  bool filling_ = false;
};

}  // namespace

void ShowColumnCustomization(TGrid& grid) { ColumnCustomization(grid).ShowModal(); }
