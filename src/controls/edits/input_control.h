#pragma once

#include <QVariant>

#include "platform/data/data_link.h"
#include "platform/ui/control.h"

// What every control that holds a value shares. Bound to a field, it follows the current row: the user's
// change starts editing, and leaving the control or posting the row writes the field.
class TInputControl : public TControl {
 public:
  virtual QString Text() const = 0;
  // On a bound control this counts as the user's change: it starts editing and reaches the field.
  virtual void SetText(const QString& text) = 0;

  // Keeps the user from changing the value; code still may.
  bool ReadOnly() const { return read_only_; }
  virtual void SetReadOnly(bool read_only) { read_only_ = read_only; }

  void Bind(TDataSource* source, const QString& field_name);
  bool IsBound() const { return link_.DataSource(); }
  TDataSource* DataSource() const { return link_.DataSource(); }
  const QString& DataField() const { return link_.FieldName(); }
  // Null while unbound or while the dataset is closed.
  TField* Field() const { return link_.Field(); }
  TFieldDataLink& DataLink() { return link_; }

  // Writes what the user has entered into the field now.
  void UpdateRecord();
  // Whether the user changed the bound field by a click, a pick or typing in the edit that goes on; what
  // he types into an edit shows in the edit itself.
  virtual bool UserChanged() const { return link_.UserChanged(); }

  TNotifyEvent OnChange;

 protected:
  explicit TInputControl(QWidget& widget);

  // The field may be null.
  virtual void ShowField() = 0;
  virtual void WriteField(TField& field) = 0;

  // To be called for each change of the value. False, with the field shown again, when the dataset will not
  // be edited; what its events throw goes on to the caller.
  bool BeginChange();
  // Writes a finished change, such as a click, at once; a refusal shows the field again and is thrown on.
  void CommitChange();

  bool IsModified() const { return link_.IsModified(); }
  void NoteUserChange() { link_.NoteUserChange(); }
  void DoExit() override;

 private:
  QWidget& widget_;
  TFieldDataLink link_;
  bool read_only_ = false;
};
