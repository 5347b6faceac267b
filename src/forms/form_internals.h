#pragma once

#include <QHash>
#include <QPointer>

#include "forms/base_form.h"
#include "forms/services/focus_highlight.h"
#include "forms/services/record_binding.h"

// What the framework keeps for each form; screens have no need of it.
struct FormInternals {
  explicit FormInternals(TBasisKavForm& form) : records(form) {}

  QPointer<QObject> owner;
  // Known from DoCreate on, and still while the form is destroyed.
  QString class_name;
  QString layout_key;

  // Made by ShowModeless: closing it frees it.
  bool owns_itself = false;
  bool was_shown = false;
  bool ready = false;
  bool accepts_import = false;

  RecordBinding records;
  TKavrelFormNavigator* navigator = nullptr;
  bool navigator_enabled = false;
  bool navigator_hidden_by_user = false;

  FocusHighlight highlight;
  bool reports_focus = true;
  // The edit that last got the focus, and its text then: the key that a new record had before it was retyped.
  QPointer<QWidget> entered;
  QString entered_text;

  TPopupMenu* system_menu = nullptr;
  QPointer<QObject> custom_menu;
  int script_engine_id = 0;
  // KFDList: whether the form designer left a control enabled, by its name in capitals.
  QHash<QString, bool> designed_enabled;
};

void UpdateNavigatorVisibility(TBasisKavForm& form);

// Frees a modeless form without asking it, and ends a modal one.
void DestroyForm(TBasisKavForm& form);
