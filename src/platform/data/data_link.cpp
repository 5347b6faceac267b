/*
 * Carries the changes of a data source to a control, and the control's value back to the dataset.
 * The source calls UpdateState when its state changes and HandleEvent for the other events; both
 * lead to virtual methods, which in TDataLink run the matching callback. TFieldDataLink overrides
 * them to bring its field pointer and its marks up to date before it passes the call on.
 */
#include "platform/data/data_link.h"

#include "platform/base/scope_exit.h"

TDataLink::~TDataLink() {
  if (source_) Unbind();
}

void TDataLink::Unbind() {
  std::erase(source_->links_, this);
  // A walk in ForEachLink sees by this count that the links changed, and then skips those no
  // longer bound. Without it a destroyed link could still be visited.
  ++source_->link_changes_;
}

void TDataLink::SetDataSource(TDataSource* source) {
  if (source == source_) return;
  if (source_) Unbind();
  source_ = nullptr;
  // With no source the state reads as inactive, so the control sees the old source close before
  // the new one opens, even when both are active.
  UpdateState();
  source_ = source;
  if (source_) {
    source_->links_.push_back(this);
    ++source_->link_changes_;
  }
  UpdateState();
}

void TDataLink::SetReadOnly(bool read_only) {
  read_only_ = read_only;
  UpdateState();
}

void TDataLink::UpdateState() {
  const TDataSetState state = source_ ? source_->State() : dsInactive;
  const bool active = state != dsInactive;
  const bool editing = (state == dsEdit || state == dsInsert) && !read_only_;
  // Both flags are stored before either callback runs, so that a handler never meets a new active_
  // beside an old editing_.
  const bool active_changed = std::exchange(active_, active) != active;
  const bool editing_changed = std::exchange(editing_, editing) != editing;
  if (active_changed) ActiveChanged();
  if (editing_changed) EditingChanged();
}

void TDataLink::HandleEvent(DataEvent event, TField* field) {
  if (!active_) return;
  if (event == DataEvent::kDataSetChange) DataSetChanged();
  if (event == DataEvent::kScroll) DataSetScrolled();
  if (event == DataEvent::kRecordChange && !updating_) RecordChanged(field);
  if (event == DataEvent::kUpdateRecord) UpdateRecord();
}

bool TDataLink::Edit() {
  if (source_ && !read_only_) source_->Edit();
  // The source's Edit has reached UpdateState by now if it started anything, so this tells whether
  // the edit really began.
  return editing_;
}

void TDataLink::UpdateRecord() {
  if (updating_) return;
  // While the control writes, HandleEvent keeps record changes from it and a nested call returns
  // at once. The mark is taken back even when the write throws.
  const QScopedValueRollback updating(updating_, true);
  UpdateData();
}

void TDataLink::Disconnected() { active_ = editing_ = false; }

void TDataLink::ActiveChanged() {
  if (OnActiveChange) OnActiveChange();
}

void TDataLink::EditingChanged() {
  if (OnEditingChange) OnEditingChange();
}

void TDataLink::DataSetChanged() {
  if (OnDataSetChange) OnDataSetChange();
}

void TDataLink::DataSetScrolled() {
  if (OnScroll) OnScroll();
}

void TDataLink::RecordChanged(TField* field) {
  if (OnRecordChange) OnRecordChange(field);
}

void TDataLink::UpdateData() {
  if (OnUpdateData) OnUpdateData();
}

bool TDataLink::FocusControl(TField&) { return false; }

void TFieldDataLink::SetFieldName(const QString& name) {
  field_name_ = name;
  // Versions start at 1, so 0 matches none and BindField has to look the new name up.
  bound_version_ = 0;
  BindField();
  Reset();
}

void TFieldDataLink::BindField() {
  if (!Active() || field_name_.isEmpty()) {
    field_ = nullptr;
    return;
  }
  // A field that bears the link's own name was found by the dataset's own look-up, not under a table's
  // name before it: while the dataset keeps its fields, the same look-up finds it again.
  const quint64 version = DataSet()->FieldsVersion();
  if (field_ && bound_version_ == version) return;
  field_ = DataSet()->FindField(field_name_);
  const bool own_name = field_ && (field_->FieldName() == field_name_ ||
                                   field_->FieldName().compare(field_name_, Qt::CaseInsensitive) == 0);
  bound_version_ = own_name ? version : 0;
}

bool TFieldDataLink::CanModify() const { return !ReadOnly() && field_ && field_->CanModify(); }

bool TFieldDataLink::Edit() {
  if (!CanModify()) return false;
  // The start of an edit reports a change of the whole row, which would reset this link and lose
  // what is being typed.
  const QScopedValueRollback starting(starting_edit_, true);
  return TDataLink::Edit();
}

void TFieldDataLink::Reset() {
  modified_ = false;
  if (OnDataChange) OnDataChange();
}

void TFieldDataLink::Disconnected() {
  TDataLink::Disconnected();
  field_ = nullptr;
  modified_ = false;
  user_changed_ = false;
}

void TFieldDataLink::ActiveChanged() {
  BindField();
  user_changed_ = false;
  // The change of the row that follows shows it, unless an edit that is starting keeps what is typed.
  if (!Active() || !RowFollows() || starting_edit_) Reset();
  TDataLink::ActiveChanged();
}

void TFieldDataLink::EditingChanged() {
  if (!Editing()) modified_ = user_changed_ = false;
  TDataLink::EditingChanged();
}

void TFieldDataLink::DataSetChanged() {
  BindField();
  if (!starting_edit_) Reset();
  TDataLink::DataSetChanged();
}

void TFieldDataLink::DataSetScrolled() {
  user_changed_ = false;
  Reset();
  TDataLink::DataSetScrolled();
}

void TFieldDataLink::RecordChanged(TField* field) {
  if ((!field || field == field_) && !starting_edit_) Reset();
  TDataLink::RecordChanged(field);
}

void TFieldDataLink::UpdateData() {
  // A control that was not modified writes nothing, so a post leaves its field alone.
  if (!modified_) return;
  if (field_) TDataLink::UpdateData();
  // The field may have cut or reformatted what it was given.
  Reset();
}

bool TFieldDataLink::FocusControl(TField& field) {
  return &field == field_ && OnFocusControl && OnFocusControl();
}
