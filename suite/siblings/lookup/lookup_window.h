#pragma once

#include <QTimer>

#include "controls/lookups/lookup_request.h"
#include "platform/ui/form.h"
#include "suite/siblings/lookup/lookup_list.h"

class TCustomEdit;
class TGrid;
class TKavComboBox;
class TKavLabel;

// The lookup window. The user types into the search edit and moves in the list without leaving it; Enter
// takes the row, Insert ticks one of several, and Ctrl+Tab goes to the next list.
class LookupWindow : public TForm {
 public:
  enum class Mode { kOne, kSeveral, kView };
  using Lists = std::vector<std::unique_ptr<LookupList>>;

  LookupWindow(const QString& caption, Lists lists, Mode mode, QStringList preselected = {});
  ~LookupWindow() override;

  // Shows it. The row's values are in the order of the list's columns.
  LookupChoice Choose();

 private:
  class Rows;

  void BuildScreen() override;
  bool KeyDown(const QKeyEvent& key) override;

  LookupList& List() const { return *lists_[list_index_]; }
  void ShowList(int index);
  void Search();
  void SortAsGrid();
  void ReadMoreIfNeeded();
  void Read();
  void FocusKey(const QString& key);
  void Step(int rows);
  void Tick(int record, bool ticked);
  void ShowCount();
  void Accept();
  QStringList TextsOf(int record) const;

  Lists lists_;
  Mode mode_;
  QStringList preselected_;
  int list_index_ = 0;
  RowQuery query_;
  std::vector<QVariantList> rows_;
  bool has_more_ = false;
  // The ticked keys, in the order of ticking; they outlast searches.
  QStringList ticked_;
  QHash<QString, QStringList> ticked_rows_;
  LookupChoice choice_;
  QTimer typing_pause_;

  TCustomEdit* search_ = nullptr;
  TKavComboBox* list_chooser_ = nullptr;
  TGrid* grid_ = nullptr;
  TKavLabel* count_ = nullptr;
};
