#pragma once

#include "platform/ui/containers.h"
#include "reporting/data/report_selection.h"

class RestrictionEditor;
class TKavSpeedButton;
class TListBox;
class TPopupMenu;

// Edits the restrictions of a selection: the fields, the list of conditions and brackets, and their editor.
class RestrictionPage : public TPanel {
 public:
  explicit RestrictionPage(ReportSelection& selection);

  // To be called after changing the selection's fields, and its restrictions.
  void ShowFields();
  void ShowRestrictions(int current = 0);

  bool IsEditing() const;
  // The restrictions have changed, or the editor has opened or closed.
  TNotifyEvent OnChange;

 private:
  void BuildControls();
  void BuildBracketMenu();
  void Append(const RestrictionEntry& entry);
  void AddField();
  void RemoveEntry();
  void EditEntry();
  void EditorClosed(const RestrictionEntry* entry);
  void UpdateControls();

  ReportSelection& selection_;
  TListBox* fields_ = nullptr;
  TListBox* entries_ = nullptr;
  QWidget* lists_ = nullptr;
  QWidget* remove_ = nullptr;
  TKavSpeedButton* open_bracket_ = nullptr;
  TKavSpeedButton* close_bracket_ = nullptr;
  TPopupMenu* brackets_ = nullptr;
  RestrictionEditor* editor_ = nullptr;
  bool filling_ = false;
};

// An entry's text in the list: its field's caption, or its bracket.
QString RestrictionCaption(const ReportSelection& selection, const RestrictionEntry& entry);
