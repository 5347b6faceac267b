#pragma once

#include <QWidget>
#include <functional>

class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;
struct TMenuItem;

// The side bar's group of the programs of other modules.
inline constexpr auto kOtherModulesMenu = "DigerModuller_Mi";

// The desktop's side bar: the menu as a tree, and a field that searches it by title or number.
class ProgramPanel : public QWidget {
 public:
  ProgramPanel();

  // The user chose the menu item of that name.
  std::function<void(const QString& item_name)> OnChosen;
  // The user pressed Esc.
  std::function<void()> OnLeave;

  // The module's menu, then the programs of other modules that it serves, which are numbered
  // "module/program".
  void SetMenu(const TMenuItem& menu, const TMenuItem& other_modules);
  void StartSearch();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int NumberColumnWidth(const QString& widest) const;
  void Search(const QString& text);
  void Choose(QTreeWidgetItem* item);

  QLineEdit* search_;
  QTreeWidget* tree_;
};
