#pragma once

#include "forms/kav_form.h"

class TCapacityEngine;
class TKavWebBrowser;
class TPageControl;

// The result pages of a capacity run in a window: the summary chart page and the table page on two tabs. A
// station's link on either opens its detail page on the first tab, and the detail page's back link returns.
class TfrmCapacityPages : public TKavForm {
 public:
  explicit TfrmCapacityPages(TCapacityEngine& engine);

  TKavWebBrowser& ChartBrowser() { return *charts_; }
  TKavWebBrowser& TableBrowser() { return *table_; }
  // What the pages asked that is not a page of their own, last first; the window shows no more for it.
  const QStringList& Commands() const { return commands_; }

 private:
  void BuildScreen() override;
  void Handle(const QString& command);

  TCapacityEngine& engine_;
  QStringList commands_;
  TPageControl* pages_ = nullptr;
  TKavWebBrowser* charts_ = nullptr;
  TKavWebBrowser* table_ = nullptr;
};

// Shows the pages of a run modally.
void ShowCapacityPages(TCapacityEngine& engine);
