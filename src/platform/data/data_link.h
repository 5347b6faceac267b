#pragma once

#include <QString>
#include <functional>

#include "platform/data/data_source.h"

// What a control holds to follow a data source. A grid sets the events and reads rows with ValueAt.
class TDataLink {
 public:
  TDataLink() = default;
  TDataLink(const TDataLink&) = delete;
  virtual ~TDataLink();

  TDataSource* DataSource() const { return source_; }
  void SetDataSource(TDataSource* source);
  TDataSet* DataSet() const { return source_ ? source_->DataSet() : nullptr; }
  bool Active() const { return active_; }
  bool Editing() const { return editing_; }
  bool ReadOnly() const { return read_only_; }
  void SetReadOnly(bool read_only);

  // Asks the dataset to start editing; true when it is editing afterwards.
  virtual bool Edit();
  // Has the control write what it holds into the dataset.
  void UpdateRecord();

  std::function<void()> OnActiveChange;
  std::function<void()> OnEditingChange;
  // The rows, or the fields themselves, may all be different.
  std::function<void()> OnDataSetChange;
  // Only the current row is another.
  std::function<void()> OnScroll;
  // A field of the current row changed; null for all of them.
  std::function<void(TField*)> OnRecordChange;
  // Write the control's value now. Raising refuses the value, and the post that asked for it.
  std::function<void()> OnUpdateData;

 protected:
  // The dataset or the source is being destroyed; no event may fire.
  virtual void Disconnected();
  virtual void ActiveChanged();
  virtual void EditingChanged();
  virtual void DataSetChanged();
  virtual void DataSetScrolled();
  virtual void RecordChanged(TField* field);
  virtual void UpdateData();
  // True when the link's control took the focus for the field.
  virtual bool FocusControl(TField& field);
  // True while the link becomes active with a state that a change of the whole row follows at once.
  bool RowFollows() const { return source_ && source_->row_follows_; }

 private:
  friend class TDataSource;

  void UpdateState();
  void HandleEvent(DataEvent event, TField* field);
  // Takes the link out of its source's links.
  void Unbind();

  TDataSource* source_ = nullptr;
  bool active_ = false;
  bool editing_ = false;
  bool read_only_ = false;
  bool updating_ = false;
};

// Binds a control to one field. The control's part:
//   show the field         in OnDataChange
//   before it takes input  if (!link.Edit()) refuse; afterwards link.Modified()
//   write the field        in OnUpdateData, which runs only after Modified: on a post, and on UpdateRecord
//   when it is left        link.UpdateRecord()
//   on Esc                 link.Reset()
class TFieldDataLink : public TDataLink {
 public:
  const QString& FieldName() const { return field_name_; }
  void SetFieldName(const QString& name);
  // Null while the dataset is closed or lacks the field.
  TField* Field() const { return field_; }
  bool CanModify() const;

  // Starting to edit does not fire OnDataChange for this link, so what is being typed stays.
  bool Edit() override;
  void Modified() { modified_ = true; }
  bool IsModified() const { return modified_; }
  // The user changed the field, by a click or a pick, in the edit that goes on: kept once the field is
  // written, forgotten when the edit ends or another row is shown.
  void NoteUserChange() { user_changed_ = true; }
  bool UserChanged() const { return user_changed_; }
  // Forgets what was typed and shows the field again.
  void Reset();

  std::function<void()> OnDataChange;
  // Takes the focus if the control can; answers whether it did.
  std::function<bool()> OnFocusControl;

 protected:
  void Disconnected() override;
  void ActiveChanged() override;
  void EditingChanged() override;
  void DataSetChanged() override;
  void DataSetScrolled() override;
  void RecordChanged(TField* field) override;
  void UpdateData() override;
  bool FocusControl(TField& field) override;

 private:
  void BindField();

  QString field_name_;
  TField* field_ = nullptr;
  // The dataset's fields version when field_ was found, if it stays the one found while that stands.
  quint64 bound_version_ = 0;
  bool modified_ = false;
  bool user_changed_ = false;
  bool starting_edit_ = false;
};
