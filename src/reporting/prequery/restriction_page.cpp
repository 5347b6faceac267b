#include "reporting/prequery/restriction_page.h"

#include <QScopedValueRollback>

#include "core/session/session.h"
#include "platform/ui/popup_menu.h"
#include "reporting/prequery/field_list.h"
#include "reporting/prequery/restriction_editor.h"

namespace {

struct BracketItem {
  const char* name;
  const char* caption;
  Bracket bracket;
};

constexpr BracketItem kBracketItems[] = {
    {"mnParAc", "(", Bracket::kOpen},        {"mnAndParAc", "And (", Bracket::kAndOpen},
    {"mnOrParAc", "Or (", Bracket::kOrOpen}, {"mnNotParAc", "Not (", Bracket::kNotOpen},
    {"mnNotParKapat", ")", Bracket::kClose},
};

bool CanAppend(Bracket bracket, const std::vector<RestrictionEntry>& entries) {
  const bool after_plain_opening = !entries.empty() && entries.back().bracket == Bracket::kOpen;
  if (bracket == Bracket::kOpen) return entries.empty() || after_plain_opening;
  if (bracket == Bracket::kNotOpen) return after_plain_opening;
  if (entries.empty() || entries.back().Opens()) return false;
  return bracket != Bracket::kClose ||
         std::ranges::count_if(entries, &RestrictionEntry::Opens) >
             std::ranges::count(entries, Bracket::kClose, &RestrictionEntry::bracket);
}

}  // namespace

QString RestrictionCaption(const ReportSelection& selection, const RestrictionEntry& entry) {
  if (!entry.IsBracket()) return selection.Field(entry.field).caption;
  return std::ranges::find(kBracketItems, entry.bracket, &BracketItem::bracket)->caption;
}

RestrictionPage::RestrictionPage(ReportSelection& selection) : selection_(selection) {
  BuildControls();
  BuildBracketMenu();
  editor_->OnClosed = [this](const RestrictionEntry* entry) { EditorClosed(entry); };
  UpdateControls();
}

void RestrictionPage::BuildControls() {
  const auto remove_on_delete = [this](TListBox& list) {
    list.OnKeyDown = [this](const QKeyEvent& key) {
      return IsKey(key, Qt::Key_Delete) && (RemoveEntry(), true);
    };
  };
  const auto show_current = [this] {
    if (!filling_) editor_->ShowEntry(entries_->ItemIndex());
  };
  const Node bracket_bar = ToolBar{ToolButton("tbParBasla", "(...").As(open_bracket_).OnClick([this] {
                                     brackets_->PopupBelow(*open_bracket_);
                                   }),
                                   ToolButton("tbParBitir", "...)").As(close_bracket_).OnClick([this] {
                                     Append({.bracket = Bracket::kClose});
                                   })}
                               .Name("tbParantez")
                               .Visible(Session().Ver302());

  Fill(*this,
       Row{
           Row{
               ActionList(-90309, ListBox("SahaLB").As(fields_), [this] { AddField(); }),
               Column{Spacer(), Button("IncBtn1", -90310, kbtnNext).OnClick([this] { AddField(); }),
                      Button("ExcBtn1", -90311, kbtnPrior).As(remove_).OnClick([this] { RemoveEntry(); }),
                      bracket_bar, Spacer()},
               ActionList(-90312,
                          ListBox("KisitLB").As(entries_).OnChange(show_current).With(remove_on_delete),
                          [this] { EditEntry(); }),
           }
               .As(lists_)
               .Stretch(3),
           Use(new RestrictionEditor(selection_)).As(editor_).Stretch(2),
       });
}

void RestrictionPage::BuildBracketMenu() {
  brackets_ = new TPopupMenu(this, "pmParantez");
  for (const BracketItem& item : kBracketItems)
    brackets_->Add(item.name, item.caption, [this, &item] { Append({.bracket = item.bracket}); });
}

void RestrictionPage::ShowFields() {
  QStringList captions;
  for (const ReportField& field : selection_.fields) captions.append(field.caption);
  ShowItems(*fields_, captions, 0);
}

void RestrictionPage::ShowRestrictions(int current) {
  QStringList captions;
  for (const RestrictionEntry& entry : selection_.restrictions)
    captions.append(RestrictionCaption(selection_, entry));
  {
    const QScopedValueRollback filling(filling_, true);
    ShowItems(*entries_, captions, current);
  }
  // Those that keep the report button disabled stand out.
  for (int row = 0; const RestrictionEntry& entry : selection_.restrictions) {
    QFont font = entries_->font();
    font.setItalic(!entry.IsBracket() && entry.kind == RestrictionKind::kNone);
    entries_->item(row++)->setFont(font);
  }
  editor_->ShowEntry(entries_->ItemIndex());
  UpdateControls();
}

bool RestrictionPage::IsEditing() const { return editor_->IsOpen(); }

void RestrictionPage::Append(const RestrictionEntry& entry) {
  if (entries_->count() >= ReportSelection::kMaxRestrictions) return;
  selection_.restrictions.push_back(entry);
  ShowRestrictions(entries_->count());
}

void RestrictionPage::AddField() {
  if (fields_->ItemIndex() >= 0) Append({.field = fields_->ItemIndex()});
}

void RestrictionPage::RemoveEntry() {
  const int index = entries_->ItemIndex();
  if (index < 0) return;
  selection_.restrictions.erase(selection_.restrictions.begin() + index);
  ShowRestrictions(index);
}

void RestrictionPage::EditEntry() {
  const int index = entries_->ItemIndex();
  if (index < 0 || selection_.restrictions[index].IsBracket()) return;
  editor_->OpenEntry(index);
  UpdateControls();
}

void RestrictionPage::EditorClosed(const RestrictionEntry* entry) {
  const int index = entries_->ItemIndex();
  if (entry) selection_.restrictions[index] = *entry;
  lists_->setEnabled(true);
  SetFocus(entries_);
  ShowRestrictions(index);
}

void RestrictionPage::UpdateControls() {
  lists_->setEnabled(!IsEditing());
  remove_->setEnabled(!selection_.restrictions.empty());
  close_bracket_->setEnabled(CanAppend(Bracket::kClose, selection_.restrictions));
  for (int item = 0; QAction * action : brackets_->actions())
    action->setEnabled(CanAppend(kBracketItems[item++].bracket, selection_.restrictions));
  if (OnChange) OnChange();
}
