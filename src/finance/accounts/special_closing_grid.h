#pragma once

#include "controls/grids/list_grid.h"
#include "finance/accounts/special_closing_rows.h"

// A side of the special closing form: its movements, which a double click selects.
class TClosingGrid : public TKavrelCxGrid {
 public:
  using TKavrelCxGrid::TKavrelCxGrid;

  TNotifyEvent OnChoose;
  void DblClick() override {
    if (OnChoose) OnChoose();
  }
};

std::vector<ListProperty<TGridKayit>> ClosingRowProperties();
