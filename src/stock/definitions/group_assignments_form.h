#pragma once

#include <optional>

#include "database/dataset/xquery.h"
#include "forms/child_form.h"

class TCustomEdit;
class TKavrelGrid2;
struct GroupAssignmentTables;

// Which cards a group assignment screen lists under further group codes.
enum class GroupAssignmentKind { kStocks = 1, kCurrentAccounts = 2 };

// Puts stocks, or current accounts, into further group codes, beside the one on their cards.
class TStGrup2Form : public TFormChild {
 public:
  TStGrup2Form(const FormOrigin& origin, GroupAssignmentKind kind);

 private:
  void BuildScreen() override;
  void ShowNames();
  void CheckBeforePost();
  std::optional<QString> CardName(const QString& code) const;
  std::optional<QString> GroupName(const QString& code) const;

  const GroupAssignmentTables& tables_;
  TXQuery StGrup2Q{this};
  TCustomEdit* code_ = nullptr;
  TCustomEdit* name_ = nullptr;
  TCustomEdit* group_ = nullptr;
  TCustomEdit* group_name_ = nullptr;
};
