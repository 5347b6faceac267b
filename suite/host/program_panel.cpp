/*
 * Shows a menu as a tree in a side bar and narrows it while the user types. SetMenu turns the menu
 * into tree items, each keeping its Name under kItemName; Search then only hides, expands and
 * selects those items and never rebuilds them. Keys typed in the field or the tree both pass
 * through eventFilter, so Return acts on the tree's selection while the focus stays in the field.
 * Clicks and Return both end in Choose, which resets the search before it hands the name to
 * OnChosen.
 */
#include "suite/host/program_panel.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "forms/menu/menu_item.h"
#include "platform/ui/control.h"
#include "platform/ui/guard.h"
#include "suite/host/theme.h"
#include "suite/host/user_session.h"
#include "suite/siblings/language.h"

namespace {

enum TreeColumn { kTitle, kNumber };
constexpr int kItemName = Qt::UserRole;

constexpr auto kSearchStyle = R"(
  QLineEdit { background: #2c394e; color: white; border: 1px solid #2c394e; border-radius: 5px; padding: 4px; }
  QLineEdit:focus { border-color: #5b93ea; })";

constexpr auto kScrollBarStyle = R"(
  QScrollBar { background: #1e2838; width: 8px; }
  QScrollBar::handle { background: #46556d; border-radius: 3px; min-height: 30px; margin: 1px; }
  QScrollBar::add-line, QScrollBar::sub-line { height: 0; }
  QScrollBar::add-page, QScrollBar::sub-page { background: none; })";

QPalette SideBarPalette(QPalette palette) {
  for (const auto role : {QPalette::Window, QPalette::Base}) palette.setColor(role, theme::kSideBar);
  for (const auto role : {QPalette::WindowText, QPalette::Text}) {
    // Without a group this sets the color for the disabled state too, so the muted color has to
    // come after it.
    palette.setColor(role, theme::kSideBarText);
    palette.setColor(QPalette::Disabled, role, theme::kSideBarMutedText);
  }
  palette.setColor(QPalette::PlaceholderText, theme::kSideBarMutedText);
  return palette;
}

QString IconOf(const TMenuItem& top_menu) {
  if (top_menu.Name == "Kayit_Mi") return "document-edit";
  if (top_menu.Name == kOtherModulesMenu) return "view-grid";
  return top_menu.Name == "StandartRaporlar_Mi" ? "view-statistics" : "run-build";
}

// Lower case without accents, so that "sayim" finds "Sayım" on any keyboard.
QString Folded(const QString& text) {
  // Decomposing splits an accented letter into its base and a mark, which the next line drops. The
  // dotless ı has no decomposition and is replaced by hand: "IŞIK" and "ışık" both become "isik".
  QString folded = text.normalized(QString::NormalizationForm_D).toLower().replace(u'ı', u'i');
  return folded.removeIf([](QChar letter) { return letter.isMark(); });
}

// A submenu's own Enabled is not looked at: one program that can be opened, at any depth, is
// enough.
bool LeadsToAProgram(const TMenuItem& item) {
  return item.Items.empty() ? item.Enabled : std::ranges::any_of(item.Items, LeadsToAProgram);
}

QTreeWidgetItem* AddItem(QTreeWidgetItem& parent, const TMenuItem& source, int row_height) {
  // Constructed under its parent, the item is in the tree at once; setFirstColumnSpanned has no
  // effect on an item outside a tree.
  auto* item = new QTreeWidgetItem(&parent, {source.Caption});
  item->setSizeHint(kTitle, {0, row_height});
  item->setToolTip(kTitle, source.Caption);
  item->setData(kTitle, kItemName, source.Name);
  // A submenu can be looked into even when none of its programs can be opened.
  if (source.Items.empty()) {
    item->setDisabled(!source.Enabled);
    item->setText(kNumber, QString::number(ParseMenuItemName(source.Name).program));
    item->setTextAlignment(kNumber, Qt::AlignRight | Qt::AlignVCenter);
    item->setForeground(kNumber, theme::kSideBarMutedText);
  }
  // A submenu has no number: its title may take the number's room too.
  if (!source.Items.empty()) item->setFirstColumnSpanned(true);
  for (const TMenuItem& child : source.Items) AddItem(*item, child, row_height);
  // A top-level item reports no parent, although it was built under the invisible root, so it
  // keeps its normal color even when nothing below it can be opened.
  if (item->parent() && !LeadsToAProgram(source)) item->setForeground(kTitle, theme::kSideBarMutedText);
  return item;
}

// Shows the programs that hold every word, and what leads to them. Answers whether anything is left.
bool Filter(QTreeWidgetItem& item, const QStringList& words) {
  bool shown = false;
  // The |= keeps every child visited; a short-circuiting || would leave the later ones with the
  // visibility of the previous search.
  for (int i = 0; i < item.childCount(); ++i) shown |= Filter(*item.child(i), words);
  // Only programs are matched, not submenu titles. A word must be part of the title or the whole
  // number: "12" finds number 12 but not 120, unless the title holds "12". With no words all_of is
  // true, so everything comes back.
  if (item.childCount() == 0) {
    const QString title = Folded(item.text(kTitle));
    shown = std::ranges::all_of(
        words, [&](const QString& word) { return title.contains(word) || item.text(kNumber) == word; });
  }
  item.setHidden(!shown);
  // A search opens every level to show its finds; without words only the top level stays open.
  item.setExpanded(!words.isEmpty() || !item.parent());
  return shown;
}

}  // namespace

ProgramPanel::ProgramPanel() : search_(new QLineEdit), tree_(new QTreeWidget) {
  setPalette(SideBarPalette(palette()));
  setAutoFillBackground(true);

  search_->setObjectName("ProgramSearch");
  search_->setPlaceholderText(Localized("Program ara (Ctrl+Shift+K)", "Find a program (Ctrl+Shift+K)"));
  search_->addAction(TintedIcon("edit-find", theme::kSideBarMutedText), QLineEdit::LeadingPosition);
  search_->setStyleSheet(kSearchStyle);
  search_->installEventFilter(this);
  Connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) { Search(text); });

  tree_->setObjectName("ProgramTree");
  tree_->setColumnCount(2);
  tree_->setHeaderHidden(true);
  tree_->setFrameShape(QFrame::NoFrame);
  tree_->setIndentation(14);
  tree_->setUniformRowHeights(true);
  // Choose already toggles a submenu on a click, so the tree's own toggle on a double click is
  // turned off.
  tree_->setExpandsOnDoubleClick(false);
  tree_->setAllColumnsShowFocus(true);
  tree_->header()->setStretchLastSection(false);
  tree_->header()->setSectionResizeMode(kTitle, QHeaderView::Stretch);
  tree_->header()->resizeSection(kNumber, NumberColumnWidth("00000"));
  tree_->verticalScrollBar()->setStyleSheet(kScrollBarStyle);
  tree_->installEventFilter(this);
  Connect(tree_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { Choose(item); });

  auto* head = new QVBoxLayout;
  head->setContentsMargins(12, 12, 12, 8);
  head->setSpacing(12);
  head->addWidget(BrandBanner());
  head->addWidget(search_);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins({});
  column->setSpacing(0);
  // Until here the banner and the field have no parent; adding their layout makes the panel their
  // owner.
  column->addLayout(head);
  column->addWidget(tree_);
}

// The room of a cell that shows the widest number, as the style draws a cell: its margins beside the text.
int ProgramPanel::NumberColumnWidth(const QString& widest) const {
  QStyleOptionViewItem cell;
  cell.initFrom(tree_);
  // The style counts the text into the size only when this flag is set.
  cell.features = QStyleOptionViewItem::HasDisplay;
  cell.text = widest;
  cell.font = tree_->font();
  cell.fontMetrics = tree_->fontMetrics();
  return tree_->style()->sizeFromContents(QStyle::CT_ItemViewItem, &cell, {}, tree_).width();
}

// Appends to the tree without clearing it, so a second call would show the menus twice.
void ProgramPanel::SetMenu(const TMenuItem& menu, const TMenuItem& other_modules) {
  QFont bold = font();
  bold.setBold(true);
  std::vector<TMenuItem> tops = ProgramMenus(menu);
  if (!other_modules.Items.empty()) tops.push_back(other_modules);
  for (const TMenuItem& top : tops) {
    QTreeWidgetItem* item = AddItem(*tree_->invisibleRootItem(), top, fontMetrics().height() + 10);
    item->setFont(kTitle, bold);
    item->setIcon(kTitle, TintedIcon(IconOf(top), theme::kSideBarText));
    item->setExpanded(true);
  }
  if (other_modules.Items.empty()) return;
  tree_->header()->resizeSection(kNumber, NumberColumnWidth("00/000"));
  // The other modules were pushed last, so their group is the last top-level item.
  QTreeWidgetItem& group = *tree_->topLevelItem(tree_->topLevelItemCount() - 1);
  for (int i = 0; i < group.childCount(); ++i) {
    const auto [module, program] = ParseMenuItemName(group.child(i)->data(kTitle, kItemName).toString());
    // Replaces the bare program number that AddItem wrote. Filter compares with this text, so
    // program 34 of module 12 is found by "12/34", not by "34" alone.
    group.child(i)->setText(kNumber, QString("%1/%2").arg(module).arg(program));
  }
}

void ProgramPanel::StartSearch() {
  show();
  search_->setFocus();
  search_->selectAll();
}

void ProgramPanel::Search(const QString& text) {
  const QStringList words = Folded(text).split(' ', Qt::SkipEmptyParts);
  for (int i = 0; i < tree_->topLevelItemCount(); ++i) Filter(*tree_->topLevelItem(i), words);
  tree_->clearSelection();
  if (words.isEmpty()) return;

  using Items = QTreeWidgetItemIterator;
  QTreeWidgetItem* best = nullptr;
  // The first visible program that can be opened is the fallback; one whose number equals the
  // first word replaces it, so "12" prefers program 12 to an earlier title containing "12".
  // Without a match best stays null and Return has nothing to choose.
  for (Items at(tree_, Items::NotHidden | Items::NoChildren | Items::Enabled); *at; ++at)
    if (!best || (*at)->text(kNumber) == words.first()) best = *at;
  tree_->setCurrentItem(best, kTitle, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void ProgramPanel::Choose(QTreeWidgetItem* item) {
  if (!item || item->isDisabled()) return;
  if (item->childCount() > 0) return item->setExpanded(!item->isExpanded());
  const QString name = item->data(kTitle, kItemName).toString();
  // Clearing the field runs Search at once, which brings hidden rows back and moves the item, so
  // scrolling to it comes after.
  search_->clear();
  tree_->scrollToItem(item);
  tree_->clearSelection();
  // Called without a check: OnChosen must be set before the user can choose, as an empty
  // std::function throws.
  OnChosen(name);
}

bool ProgramPanel::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  const auto& key = static_cast<QKeyEvent&>(*event);
  if (IsKey(key, Qt::Key_Return)) {
    Guarded([this] { Choose(tree_->selectedItems().value(0)); });
  } else if (IsKey(key, Qt::Key_Escape)) {
    search_->clear();
    Fire(OnLeave);
  } else if (watched == search_ && (IsKey(key, Qt::Key_Down) || IsKey(key, Qt::Key_Up))) {
    // The event comes through this filter again with the tree as watched, falls to the last branch
    // and so reaches the tree, which moves the selection.
    QApplication::sendEvent(tree_, event);
  } else {
    return false;
  }
  return true;
}
