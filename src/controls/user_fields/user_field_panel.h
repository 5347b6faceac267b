#pragma once

#include <memory>

#include "controls/user_fields/user_field.h"
#include "controls/user_fields/user_field_tables.h"
#include "platform/ui/containers.h"
#include "platform/ui/node.h"

class KavrelRegistry;
class QSplitter;

// The editors of a record's user-defined fields, in two columns. It is empty until it is drawn:
//
//   UserFields("pnlDepKulAlan", warehouses_, "TBLSTOKDPEK").As(user_fields_)
//   ...
//   user_fields_->DrawUserDefinedFields();
//   page_->SetTabVisible(user_fields_->UserDefinedFieldCount() > 0);
//
// The editor of field RENK is named "RENK_TBLSTOKDPEK".
class TPnlCRMKulAlan : public TPanel, public UserFieldTables {
 public:
  explicit TPnlCRMKulAlan(QWidget* parent = nullptr);
  ~TPnlCRMKulAlan() override;

  TDataSource* DataSource() const;
  void SetDataSource(TDataSource* source);
  // Put before the field names, for a dataset with a supplementary table.
  QString SuppViewName;

  // Drawing puts the required-field check before the dataset's BeforePost and the defaults before its
  // AfterInsert, so assign those two first. These switch either off, and are refused once it has drawn.
  void SetAttachOnBeforePost(bool attach);
  void SetAttachOnAfterInsert(bool attach);
  // Gets the editor of an empty required field in place of the refusal; the post goes on unless it throws.
  std::function<void(QWidget& editor)> OnKulAlanBeforePostWarning;

  int LeftStart() const { return left_start_; }
  void SetLeftStart(int margin);
  // View only.
  bool Izleme() const { return view_only_; }
  void SetIzleme(bool view_only);

  void DrawUserDefinedFields();
  // Asks the database; drawing does so too.
  int GetUserDefinedFieldCount();
  int UserDefinedFieldCount() const { return field_count_; }
  void GetUserDefinedFields();
  // The columns of the table, in capitals.
  const QStringList& UserDefinedFields() const { return columns_; }
  TCRMKulAlanListe& UserDefinedObj() { return fields_; }

  void SetUserFieldDefaultValues();
  // Focuses and returns the editor of the first required field that is empty; null when there is none.
  QWidget* ControlFieldsMustBeEntered();
  bool HasAnyEnableField() const;
  bool GetVisibleAndAnyEnableField() const;

  // For the Excel import.
  QString Serialize() const { return fields_.JsonData(); }
  bool DataImportValidation(TBaseExcel& row) const { return fields_.DataImportValidation(row); }

  // Tells the user when a stored query for choices was bad; ChoiceErrors has the reasons.
  bool CheckErrorCondition() const;
  const QStringList& ChoiceErrors() const { return choice_errors_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  TDataSet* DataSet() const;
  void ArrangeUserDefinedFields();
  Node Section(const std::vector<TCRMKulAlanNesne*>& fields);
  void HookDataSet();
  void CheckBeforePost();
  void ChangeHook(bool& hook, bool attach) const;
  void RestoreLayout();
  void SaveLayout();

  QPointer<QObject> source_;
  TCRMKulAlanListe fields_;
  QStringList columns_;
  QStringList choice_errors_;
  std::unique_ptr<KavrelRegistry> settings_;
  QSplitter* splitter_ = nullptr;
  int field_count_ = 0;
  int left_start_ = 5;
  bool view_only_ = false;
  bool attach_before_post_ = true;
  bool attach_after_insert_ = true;
  bool hooked_ = false;
  bool was_shown_ = false;
};

WidgetNode<TPnlCRMKulAlan> UserFields(const QString& name, SourceRef source, const QString& table);
