#pragma once

#include <optional>
#include <utility>

#include "controls/edits/screen.h"

class TGroupBox;
class TRadioGroup;

// The branch and warehouse groups that the planning runs share: a range of branches in place of the
// session's, and a range of warehouses, each kept apart ("Detaylı") or taken together ("Kümüle").
class PlanningRanges {
 public:
  // A range that is no pair of numbers puts the focus in its edit and refuses with a warning that says why;
  // a run throws Refused after its own refusal has put the focus where it belongs.
  struct Refused {};

  struct Chosen {
    std::optional<std::pair<int, int>> branches;
    bool per_branch = false;
    std::optional<std::pair<int, int>> warehouses;
    bool per_warehouse = false;
  };

  Node Groups(bool branches_enabled);
  // Neither group has a choice until the user makes one.
  void ClearChoices();
  Chosen Read() const;

 private:
  // Both edits of a range, as numbers; an empty pair is no range when it may be one.
  static std::optional<std::pair<int, int>> Range(TCustomEdit* first, TCustomEdit* last, bool empty_allowed);

  TGroupBox* SubeGrupM = nullptr;
  TKavCheckBox* SubeDah = nullptr;
  TCustomEdit* SubeAra__1 = nullptr;
  TCustomEdit* SubeAra__2 = nullptr;
  TRadioGroup* SubeGrup = nullptr;
  TGroupBox* DepoGrupM = nullptr;
  TCustomEdit* DepoKod__1 = nullptr;
  TCustomEdit* DepoKod__2 = nullptr;
  TRadioGroup* DepoGrup = nullptr;
};

// Shows the first page and puts the focus in the control.
void FocusOnFirstPage(TPageControl& pages, QWidget* control);
