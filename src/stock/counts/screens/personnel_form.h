#pragma once

#include <memory>

#include "database/dataset/xquery.h"
#include "forms/child_form.h"
#include "forms/links/form_link.h"

class QWidget;
class TCustomEdit;
class TKavComboBox;
class TPersonelBaglantisi;
struct LookupChoice;
struct LookupRequest;

// The people who count stock and check counts, by workplace and registration number. When the payroll
// program is installed beside the stock module, registration numbers, names and duties come from it.
class TfrmPersonel : public TFormChild {
 public:
  explicit TfrmPersonel(const FormOrigin& origin = {});
  ~TfrmPersonel() override;

  QStringList GetLogKeyData() override;

 private:
  void BuildScreen() override;
  void KeyLeft();
  void FillFromPayroll(const QString& workplace, const QString& registration);
  void WorkplaceLeft();
  void StationLeft();
  void AccountLeft();
  void CheckBeforePost();
  void Inserted();
  void Scrolled();
  void SetNameEditable(bool editable);
  bool FromPayroll() const;

  LookupRequest RegistrationLookup() const;
  LookupRequest WorkplaceLookup() const;
  void RegistrationChosen(const LookupChoice& choice);
  void WorkplaceChosen(const LookupChoice& choice);
  TKavFormLink GroupLink() const;

  TXQuery personnel_{this};
  std::unique_ptr<TPersonelBaglantisi> payroll_;
  bool from_registration_ = false;  // the screen inserts a record by itself
  TCustomEdit* workplace_ = nullptr;
  TCustomEdit* registration_ = nullptr;
  QWidget* grid_ = nullptr;
  TCustomEdit* name_ = nullptr;
  TCustomEdit* group_ = nullptr;
  TCustomEdit* station_ = nullptr;
  TCustomEdit* account_ = nullptr;
  TCustomEdit* account_name_ = nullptr;
  TKavComboBox* source_ = nullptr;
};
