/*
 * Declares a panel that lists archived results and hands the one to be opened to its owner.
 */
#pragma once

#include <memory>

#include "platform/ui/containers.h"

class TKavrelCxGrid;
struct TRaporSonuc;
class TRaporSonucEng;

// The archived results of a report.
class HistoryPage : public TPanel {
 public:
  HistoryPage();
  ~HistoryPage() override;

  // Reads the list anew.
  void ShowResults(int draft_number);
  // Called without a check, so it must be set before a result can be opened.
  std::function<void(const TRaporSonuc&)> OnOpen;

 private:
  void FillGrid();
  void SelectAll();
  void OpenSelected();
  void DeleteSelected();
  void UpdateControls();

  // Null until the first ShowResults().
  std::unique_ptr<TRaporSonucEng> archive_;
  TKavrelCxGrid* grid_ = nullptr;
  QWidget* open_ = nullptr;
  QWidget* delete_ = nullptr;
};
