#pragma once

#include "database/dataset/xquery.h"
#include "forms/child_form.h"

class TCustomEdit;

// Which users belong to which group responsible for price changes; a price code names its group.
class TFrmSorumluGrup : public TFormChild {
 public:
  using TFormChild::TFormChild;

 private:
  void BuildScreen() override;
  void GroupLeft();
  void ShowUserName();

  TXQuery QrySorumluGrup{this};
  TCustomEdit* group_ = nullptr;
  TCustomEdit* user_ = nullptr;
  TCustomEdit* user_name_ = nullptr;
};

// The name of a user of the session's branch; nothing when there is no such user.
std::optional<QString> BranchUserName(int user);
