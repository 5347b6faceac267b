#include "forms/links/link_selection.h"

#include "controls/edits/screen.h"
#include "controls/grids/grid_nodes.h"
#include "controls/lookups/lookup.h"
#include "core/baselib/messages.h"
#include "core/rights/program_list.h"
#include "core/session/session.h"
#include "forms/kav_form.h"
#include "forms/links/link_catalogue.h"
#include "platform/ui/popup_menu.h"

namespace {

constexpr int kModuleColumn = 0;

bool HasLookup(int modul, int program) {
  return LookupOf(TKavFormlinkFactory::GetLinkAction(modul, program));
}

class TfrmLinkFormSelection : public TKavForm {
 public:
  TfrmLinkFormSelection() { Tag = -6149; }

  TKavLinkInfo choice;

 private:
  void BuildScreen() override {
    SetContent(Column{
        Edit("FindPanel")
            .As(find_)
            .With([](auto& edit) { edit.setPlaceholderText(GetMessageText(-9004)); })
            .OnChange([this] { grid_->SetFindText(find_->Text()); }),
        ListGrid({{"ModInfo", -547}, {"ProgNo", -579}, {"ProgName", -557}})
            .Name("grdModules")
            .As(grid_)
            .OnDblClick([this] { Choose(); }),
        Buttons{OkButton().OnClick([this] { Choose(); }), CancelButton()},
    });
    // The number is filled up with blanks, so that module 4 sorts before module 12.
    const auto modul = [](const TWidgetRights& row) {
      return QString("%1-%2").arg(row.ModNo, 3).arg(row.ModName);
    };
    grid_->BindToList(
        programs_.List,
        {{"ModInfo", modul}, {"ProgNo", &TWidgetRights::ProgNo}, {"ProgName", &TWidgetRights::ProgName}});
    // The programs are grouped by their module, every group open.
    grid_->GroupBy({kModuleColumn});
    grid_->ExpandGroups(true);
    grid_->PopupMenu().Add("miExpand1", GetMessageText(-4710), [this] { grid_->ExpandGroups(true); });
    grid_->PopupMenu().Add("miCollapse1", GetMessageText(-4711), [this] { grid_->ExpandGroups(false); });
    resize(487, 595);
  }

  // Nothing that happens here is the calling program's doing.
  void Activate() override {
    TKavForm::Activate();
    Session().SetKavrel_Modul(-1);
    Session().SetKavrel_Program(-1);
  }

  void Choose() {
    const int record = grid_->FocusedRecord();
    if (record < 0) return SetModalResult(mrNone);
    const TWidgetRights& row = programs_.List[record];
    choice = {row.ProgName, TKavFormlinkFactory::GetLinkAction(row.ModNo, row.ProgNo)};
    SetModalResult(mrOk);
  }

  TModuleEngine programs_{HasLookup};
  TCustomEdit* find_ = nullptr;
  TKavrelCxGrid* grid_ = nullptr;
};

}  // namespace

TKavLinkInfo SelectLinkTarget() {
  TfrmLinkFormSelection dialog;
  const int result = dialog.ShowModal();
  dialog.SetLocalMPNoToGlobal();
  return result == mrOk ? dialog.choice : TKavLinkInfo();
}

QStringList ShowActionLookup(TKavLinkAction action) {
  const LinkLookup* lookup = LookupOf(action);
  if (!lookup) return {};
  LookupRequest request{lookup->table, {}, {lookup->caption_modul, lookup->caption}, LookupWhere(*lookup)};
  if (lookup->own_branch_only) request = request.Where(Session().WhereXValue());
  for (const LinkLookup::Column& column : lookup->columns)
    request.columns.push_back({column.name, {column.caption_modul, column.caption}, column.type});
  return OpenLookup(request).row;
}
