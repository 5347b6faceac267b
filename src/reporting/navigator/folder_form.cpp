/*
 * Shows the service's folders as a tree in a modal dialog and answers with the selected one.
 * LoadFolders fills both folders_ and the tree, whose items carry an index into folders_, so the
 * two must change together. AddFolder creates a folder on the service and then loads everything
 * again.
 */
#include "reporting/navigator/folder_form.h"

#include <QTreeWidget>

#include "controls/dialogs/input_box.h"
#include "controls/edits/screen.h"
#include "core/baselib/messages.h"
#include "core/support/module_numbers.h"
#include "forms/base_form.h"
#include "platform/ui/guard.h"
#include "platform/ui/popup_menu.h"

namespace {

constexpr int kFolderName = -7002;
constexpr int kNewFolder = -9637;
constexpr int kIndexRole = Qt::UserRole;

class TfrmNavigatorFolder : public TBasisKavForm {
 public:
  TfrmNavigatorFolder(TWebNavigatorClient& client, int current_id)
      : TBasisKavForm({.text_modul = kCommonModule}), client_(client), first_id_(current_id) {
    Tag = -9636;
    CanDoSaveFormLayout = false;
  }

  // Empty without a selection, so pressing OK with nothing selected ends like a cancel.
  std::optional<WebFolder> Selected() const {
    const QList<QTreeWidgetItem*> items = tree_->selectedItems();
    if (items.isEmpty()) return {};
    return folders_[items.front()->data(0, kIndexRole).toInt()];
  }

 private:
  void BuildScreen() override {
    SetContent(Column{
        Use(new QTreeWidget).Name("dxDBTreeView1").As(tree_),
        Buttons{Button("NewBtn", kNewFolder, kbtnAdd).OnClick([this] { AddFolder(); }), Spacer(),
                Button("SelBtn", -9638, kbtnOk).Result(mrOk), CancelButton("CancelBtn")},
    });
    tree_->setHeaderHidden(true);
    Connect(tree_, &QTreeWidget::itemDoubleClicked, this, [this] { SetModalResult(mrOk); });
    auto& menu = *new TPopupMenu(this, "WebFolderSelectPopup");
    menu.Add("AddNewFolder1", GetMessageText(kNewFolder), [this] { AddFolder(); }, "folder-new");
    menu.AttachTo(*tree_);
    LoadFolders(first_id_);
  }

  void LoadFolders(int selected_id) {
    // On failure folders_ keeps its old content and the tree is not yet cleared, so the indexes in
    // its items still fit.
    if (!client_.GetWebFolders(folders_)) return ShowError(client_.LastError());
    tree_->clear();
    QHash<int, QTreeWidgetItem*> items;
    for (int index = 0; const WebFolder& folder : folders_) {
      // Parents come first in the list, so a parent's item already exists here; a folder whose
      // parent has no item goes to the top level.
      auto* item =
          new QTreeWidgetItem(items.value(folder.parentId, tree_->invisibleRootItem()), {folder.name});
      item->setData(0, kIndexRole, index++);
      items[folder.id] = item;
    }
    tree_->expandAll();
    // An id that is not in the list gives a null item, and no folder is preselected.
    tree_->setCurrentItem(items.value(selected_id));
  }

  void AddFolder() {
    const int parent_id = Selected() ? Selected()->id : WebFolder::kRoot;
    const QString name = ShowInputBox({.caption = GetMessageText(kFolderName)}).toString().trimmed();
    if (name.isEmpty()) return;
    if (!client_.AddWebFolder(parent_id, name)) return ShowError(client_.LastError());
    // AddWebFolder does not give back the new id, so the parent is selected instead.
    LoadFolders(parent_id);
  }

  TWebNavigatorClient& client_;
  const int first_id_;
  std::vector<WebFolder> folders_;
  QTreeWidget* tree_ = nullptr;
};

}  // namespace

std::optional<WebFolder> ChooseNavigatorFolder(TWebNavigatorClient& client, int current_id) {
  TfrmNavigatorFolder form(client, current_id);
  return form.ShowModal() == mrOk ? form.Selected() : std::nullopt;
}
