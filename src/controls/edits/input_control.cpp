/*
 * Connects a control to its field through link_, which calls ShowField when data changes and
 * WriteField when it wants the value. A change must pass BeginChange first; CommitChange or DoExit
 * then writes it.
 */
#include "controls/edits/input_control.h"

#include "controls/edits/accessible_control.h"
#include "platform/ui/components.h"
#include "platform/ui/focus.h"

TInputControl::TInputControl(QWidget& widget) : widget_(widget) {
  InstallAccessibleControls();
  link_.OnDataChange = [this] { ShowField(); };
  link_.OnUpdateData = [this] { WriteField(*Field()); };
  link_.OnFocusControl = [&widget] { return SetFocus(&widget); };
}

void TInputControl::Bind(TDataSource* source, const QString& field_name) {
  link_.SetDataSource(source);
  link_.SetFieldName(field_name);
  SetShownField(widget_, field_name);
}

void TInputControl::UpdateRecord() {
  // An unmodified control writes nothing, so passing through it leaves the field alone.
  if (IsModified()) link_.UpdateRecord();
}

bool TInputControl::BeginChange() {
  // Without a data source there is nobody to refuse the change.
  if (!IsBound()) return true;
  try {
    if (link_.Edit()) {
      link_.Modified();
      return true;
    }
  } catch (...) {
    link_.Reset();
    throw;
  }
  link_.Reset();
  return false;
}

void TInputControl::CommitChange() {
  try {
    UpdateRecord();
  } catch (...) {
    link_.Reset();
    throw;
  }
}

void TInputControl::DoExit() {
  // If writing throws, the base class's exit is not reached.
  UpdateRecord();
  TControl::DoExit();
}
