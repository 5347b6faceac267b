/*
 * Builds the branch and warehouse range groups and turns what the user entered into a Chosen. Read
 * asks Range for each pair of edits, and Range either gives two numbers, gives no range, or puts
 * the focus in the edit at fault and warns. Groups must have been built before the other methods
 * run, since it fills the control pointers they use.
 */
#include "stock/planning/planning_ranges.h"
#include "core/baselib/messages.h"
#include "core/baselib/warning.h"

#include "controls/edits/check_box.h"
#include "controls/edits/custom_edit.h"
#include "controls/edits/radio_group.h"
#include "core/modules/module_object.h"
#include "platform/ui/containers.h"
#include "platform/ui/focus.h"

namespace {

constexpr int kDetailed = 1855;
constexpr int kCumulative = 1856;
constexpr int kFieldNeeded = -97991;
constexpr int kNotANumber = -93602;

}  // namespace

Node PlanningRanges::Groups(bool branches_enabled) {
  return Column{
      Group("", Fields({
                    {Check("SubeDah", -97773).As(SubeDah)},
                    {Label(-97772).Name("SubeAra_L"), FromTo(Edit("SubeAra__1").Width(6).As(SubeAra__1),
                                                             Edit("SubeAra__2").Width(6).As(SubeAra__2))},
                    {Radio("SubeGrup", {kDetailed, kCumulative}).Columns(2).As(SubeGrup)},
                }))
          .Name("SubeGrupM")
          .As(SubeGrupM)
          .Enabled(branches_enabled),
      Group("", Fields({
                    {Label(-97771).Name("DepoKod_L"), FromTo(Edit("DepoKod__1").Width(6).As(DepoKod__1),
                                                             Edit("DepoKod__2").Width(6).As(DepoKod__2))},
                    {Radio("DepoGrup", {kDetailed, kCumulative}).Columns(2).As(DepoGrup)},
                }))
          .Name("DepoGrupM")
          .As(DepoGrupM)
          .Enabled(GV().Local_Depo),
  };
}

void PlanningRanges::ClearChoices() {
  SubeGrup->SetItemIndex(-1);
  DepoGrup->SetItemIndex(-1);
}

PlanningRanges::Chosen PlanningRanges::Read() const {
  Chosen chosen;
  // Unless the box is ticked the two branch edits are not read at all, so leftover text in them
  // cannot stop a run.
  if (SubeDah->Checked()) {
    chosen.branches = Range(SubeAra__1, SubeAra__2, false);
    chosen.per_branch = SubeGrupM->isEnabled() && SubeGrup->ItemIndex() == 0;
  }
  chosen.warehouses = Range(DepoKod__1, DepoKod__2, true);
  // Index 0 is the detailed button; the cumulative one, no choice (-1) or a disabled group all
  // leave the flag false.
  chosen.per_warehouse = DepoGrupM->isEnabled() && DepoGrup->ItemIndex() == 0;
  return chosen;
}

std::optional<std::pair<int, int>> PlanningRanges::Range(TCustomEdit* first, TCustomEdit* last,
                                                         bool empty_allowed) {
  // One blank edit is enough: 5 with a blank end gives no warehouse range.
  if (empty_allowed && (first->Text().trimmed().isEmpty() || last->Text().trimmed().isEmpty()))
    return std::nullopt;
  std::pair<int, int> range;
  for (auto [edit, value] : {std::pair{first, &range.first}, {last, &range.second}}) {
    bool number = false;
    const QString text = edit->Text().trimmed();
    *value = text.toInt(&number);
    if (number) continue;
    bool on_pages = false;
    // The edit may lie on a page that is not in front, where it could not take the focus, so the
    // page control around it is sought first.
    for (QWidget* parent = edit->parentWidget(); parent && !on_pages; parent = parent->parentWidget())
      if (auto* pages = dynamic_cast<TPageControl*>(parent)) {
        FocusOnFirstPage(*pages, edit);
        on_pages = true;
      }
    if (!on_pages) SetFocus(edit);
    // The range keeps the focus and says why.
    if (text.isEmpty()) RaiseWarning(kFieldNeeded);
    RaiseWarning(kNotANumber, text);
  }
  return range;
}

void FocusOnFirstPage(TPageControl& pages, QWidget* control) {
  pages.SetActivePageIndex(0);
  SetFocus(control);
}
