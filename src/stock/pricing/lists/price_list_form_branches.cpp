// The branches page of a detailed list.
#include "controls/edits/screen.h"
#include "controls/grids/grid_nodes.h"
#include "stock/pricing/lists/price_list_form.h"
#include "stock/pricing/lists/price_list_form_support.h"

namespace {

namespace msg {
constexpr int kChoose = 2856;
constexpr int kBusinessUnit = 1907;
constexpr int kBranch = 1588;
}  // namespace msg

// Keeps a reference to the editor's own rows, not a copy, so a tick in the grid goes straight to
// the row the editor holds. The editor must therefore outlive the source.
class BranchSource : public GridSource {
 public:
  explicit BranchSource(std::vector<std::unique_ptr<TSubeSecimData>>& rows) : rows_(rows) {}
  int RecordCount() const override { return int(rows_.size()); }
  QVariant Value(int record, int column) const override { return SubeDataValue(rows_, record, column); }
  void SetValue(int record, int column, const QVariant& value) override {
    SetSubeDataValue(rows_, record, column, value);
  }

 private:
  std::vector<std::unique_ptr<TSubeSecimData>>& rows_;
};

}  // namespace

Node TFrmStokFiyatYonetim::BranchPage() {
  // The label is the one ShowStepInfo(0) fills. The tick must remain the first column, because
  // OnCanEdit and CheckAll both address it as column 0.
  return Column{
      Label("").Name("pnlInfoStokFiyat1").As(info_[0]),
      Buttons{
          Button("tbSubeTumunuSec", -97531).OnClick([this] { ChooseAllBranches(true); }),
          Button("tbSubeTumunuKaldir", -97537).OnClick([this] { ChooseAllBranches(false); }),
          Spacer(),
      },
      ListGrid({{.Title = msg::kChoose,
                 .GridColumnType = CtypeBoolean,
                 .FooterKind = fkCount,
                 .FooterFormat = price_list_form::CountFooter(),
                 .EnableEditing = true,
                 .Width = 60},
                {.Title = msg::kBusinessUnit, .Width = 80},
                {.Title = msg::kBranch, .Width = 80},
                {.Title = -97536, .Width = 160, .TakesSpareRoom = true}})
          .Name("cxSubeSecim")
          .As(branch_grid_)
          .Stretch(),
  };
}

// Only the branches that may be changed are chosen or let go.
void TFrmStokFiyatYonetim::ChooseAllBranches(bool chosen) {
  // Both buttons begin by clearing the editable rows, so a branch the user may not change keeps
  // its tick either way. Choosing then ticks column 0 through the grid.
  for (auto& row : editor_->SubeRows())
    if (row->IsEditable) row->Secim = false;
  if (chosen) branch_grid_->CheckAll(0, true);
  branch_grid_->ApplyChanges();
}

void TFrmStokFiyatYonetim::BindBranches() {
  // Called after LoadSubeler, so that the grid shows the branches just read.
  branch_grid_->SetSource(std::make_unique<BranchSource>(editor_->SubeRows()));
}
