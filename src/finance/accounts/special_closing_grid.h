#pragma once

#include "controls/grids/list_grid.h"
#include "finance/accounts/special_closing_rows.h"
#include "platform/ui/control.h"

// A side of the special closing form: its movements, which a double click or the space bar selects.
class TClosingGrid : public TKavrelCxGrid {
 public:
  using TKavrelCxGrid::TKavrelCxGrid;

  TNotifyEvent OnChoose;
  void DblClick() override {
    if (OnChoose) OnChoose();
  }

 protected:
  bool TableKeyDown(const QKeyEvent& key) override {
    if (!IsKey(key, Qt::Key_Space)) return TKavrelCxGrid::TableKeyDown(key);
    DblClick();
    return true;
  }
};

std::vector<ListProperty<TGridKayit>> ClosingRowProperties();
