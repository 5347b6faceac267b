/*
 * Lets the user pick the fields that order a report, and edit the direction and subtotal of an
 * entry. The page writes straight into the caller's selection. Rows of entries_ match
 * selection_.order one to one, while rows of fields_ go through listed_fields_, because some
 * fields are left out. While editing_ is set both lists are disabled, so the entry being edited
 * stays the current one until CloseEditor() ends it.
 */
#include "reporting/prequery/order_page.h"

#include "reporting/prequery/field_list.h"

namespace {

constexpr int kHeadingChars = 24;

}  // namespace

// The selection is held by reference and must outlive the page. The lists stay empty until
// ShowFields() and ShowOrder() are called.
OrderPage::OrderPage(ReportSelection& selection) : selection_(selection) {
  BuildControls();
  UpdateControls();
}

void OrderPage::BuildControls() {
  const Node editor = Column{
      Fields({
          {Label(-90314), Radio("SiralamaRG", {-1241, -1242}).As(direction_)},
          {Label(-90315), Combo("BaslikSaha").As(heading_).Width(kHeadingChars)},
          {Check("DegisTopCB", -90316).As(subtotal_)},
      }),
      Buttons{Button("SiraOKBtn", -23, kbtnOk).OnClick([this] { CloseEditor(true); }),
              Button("SiraCancelBtn", -24, kbtnCancel).OnClick([this] { CloseEditor(false); })},
  };
  Fill(*this,
       Row{
           Row{
               ActionList(-90309, ListBox("OrderSahaLB").As(fields_), [this] { AddField(); }),
               Column{Spacer(), Button("IncBtn2", -90310, kbtnNext).OnClick([this] { AddField(); }),
                      Button("ExcBtn2", -90311, kbtnPrior).As(remove_).OnClick([this] { RemoveEntry(); }),
                      Spacer()},
               ActionList(-90313, ListBox("OrderLB").As(entries_).OnChange([this] { ShowEntry(); }),
                          [this] { EditEntry(); }),
           }
               .As(lists_)
               .Stretch(3),
           Column{
               Group(-1225, editor).Name("SiralamaPanel").As(editor_),
               Group(-90317, Column{Check("KumDokCB", -90318).As(KumDokCB),
                                    Check("KirKaySay", -90319).As(KirKaySay)}),
               Spacer(),
           }
               .Stretch(2),
       });
}

// User-defined fields are not among a report's columns, so they can neither head nor part its groups.
void OrderPage::ShowFields() {
  QStringList captions;
  // The empty first item stands for no heading, so a heading_field of -1 is shown at 0 and one of
  // 2 at 3.
  QStringList headings = {""};
  listed_fields_.clear();
  // The index also counts the fields that are left out. If field 1 of 0, 1 and 2 cannot be listed,
  // listed_fields_ is {0, 2}, and row 1 means field 2.
  for (int index = 0; const ReportField& field : selection_.fields) {
    const bool orderable = selection_.Orderable(index);
    if (field.source != fstFieldTableMatch && orderable) {
      captions.append(field.caption);
      listed_fields_.push_back(index);
    }
    if (field.source == fstStQuery) headings.append(field.caption);
    ++index;
  }
  ShowItems(*fields_, captions, 0);
  heading_->SetItems(headings);
}

void OrderPage::ShowOrder(int current) {
  QStringList captions;
  for (const OrderEntry& entry : selection_.order) captions.append(selection_.Field(entry.field).caption);
  ShowItems(*entries_, captions, current);
  ShowEntry();
  UpdateControls();
}

void OrderPage::AddField() {
  if (fields_->ItemIndex() < 0 || entries_->count() >= ReportSelection::kMaxOrderFields) return;
  const int field = listed_fields_[fields_->ItemIndex()];
  if (std::ranges::count(selection_.order, field, &OrderEntry::field)) return;
  selection_.order.push_back({field});
  // The list has not been refilled yet, so its old count is the index of the new entry.
  ShowOrder(entries_->count());
}

void OrderPage::RemoveEntry() {
  const int index = entries_->ItemIndex();
  if (index < 0) return;
  selection_.order.erase(selection_.order.begin() + index);
  // The heading belongs to the first entry, and the one that moves up must not inherit it.
  if (index == 0) selection_.heading_field = -1;
  // ShowItems() limits the row: after removing the last of three entries, index 2 becomes 1.
  ShowOrder(index);
}

void OrderPage::ShowEntry() {
  const int index = entries_->ItemIndex();
  const OrderEntry entry =
      index >= 0 && index < std::ssize(selection_.order) ? selection_.order[index] : OrderEntry{};
  // Ascending is button 0 and descending button 1; CloseEditor() reads them back the same way.
  direction_->SetItemIndex(!entry.ascending);
  subtotal_->SetChecked(entry.subtotal);
  heading_->SetItemIndex(index == 0 ? selection_.heading_field + 1 : 0);
  heading_->setEnabled(index == 0);
}

void OrderPage::EditEntry() {
  if (entries_->ItemIndex() < 0) return;
  editing_ = true;
  editor_->setEnabled(true);
  SetFocus(direction_);
  UpdateControls();
}

// The index is used unchecked when storing, which relies on EditEntry() not opening the editor
// without a current entry.
void OrderPage::CloseEditor(bool store) {
  const int index = entries_->ItemIndex();
  if (store) {
    selection_.order[index].ascending = direction_->ItemIndex() == 0;
    selection_.order[index].subtotal = subtotal_->Checked();
    if (index == 0) selection_.heading_field = heading_->ItemIndex() - 1;
  }
  editing_ = false;
  // A disabled list cannot take the focus, so this comes before SetFocus() and does not wait for
  // UpdateControls().
  lists_->setEnabled(true);
  SetFocus(entries_);
  // Reloads the controls from the selection, which also discards the edits after a cancel.
  ShowOrder(index);
}

void OrderPage::UpdateControls() {
  const bool ordered = !selection_.order.empty();
  lists_->setEnabled(!editing_);
  editor_->setEnabled(editing_);
  remove_->setEnabled(ordered);
  KumDokCB->setEnabled(ordered);
  KirKaySay->setEnabled(ordered);
  if (OnChange) OnChange();
}
