#pragma once

#include <memory>

#include "forms/kav_form.h"
#include "services/reminders/reminder.h"

class TCustomEdit;

// What the caller hands the reminder dialog; the users and the days before are the dialog's.
struct THatirlaticiKaydiParam {
  QString Baslik;
  QString Aciklama;
  QList<TDateTime> TarihList;
  int TekrarlamaTipi = 0;
  QString LinkFile;
  QList<int> KullaniciNoSSoUserIdList;
  TOnBeforeSaveReminder OnBeforeSaveReminder;
  TOnAfterSaveSuccessfully OnAfterSaveSuccessfully;
  TOnAfterSaveUnsuccessfully OnAfterSaveUnsuccessfully;
  bool ExitOnOneError = false;
};

// Asks whom to remind and how many days before, then makes the reminders; the caller learns the outcome
// through the events.
class THatirlaticiKaydiFrm : public TKavForm {
 public:
  static std::unique_ptr<THatirlaticiKaydiFrm> AlterCreate(QWidget* owner);

  THatirlaticiKaydiParam HatirlaticiKaydiParam;

 private:
  explicit THatirlaticiKaydiFrm(QWidget* owner);
  void BuildScreen() override;
  bool UseFormNavigator() const override { return false; }
  void ShowUsers();
  void ChooseUsers();
  void Confirm();

  QList<int> users_;
  TCustomEdit* users_text_ = nullptr;
  TCustomEdit* days_ = nullptr;
};
