#pragma once

#include <functional>

#include "platform/ui/containers.h"

class TCustomEdit;
class TKavSpeedButton;
class TXQuery;

// The business unit and the branch that a record belongs to; -1 in either makes it common to all. The panel
// is hidden until AfterOpen finds both fields in the dataset.
//
//   Use(new TSubeIsletme(cards_)).Name("SubeIsl").As(branch_)
//
// The screen calls the four dataset hooks from its own.
class TSubeIsletme : public TPanel {
 public:
  enum CheckResult { kValid = 0, kBadBusinessUnit = 1, kBadBranch = 2 };

  explicit TSubeIsletme(TXQuery& records, const QString& unit_field = "ISLETME_KODU",
                        const QString& branch_field = "SUBE_KODU");

  // The user's level and place; they start as the session's.
  bool Holdingmi;
  bool Merkezmi;
  int Isletme_Kodu;
  int Sube_Kodu;
  // New records always belong to the session's unit and are common to its branches.
  bool Entegre = false;
  // Runs when a valid branch code has been left, as a screen keyed on the branch looks its record up.
  std::function<void()> OnBranchLeft;

  void AfterOpen();
  void AfterInsert();
  void AfterDataChange();
  CheckResult BeforePost();

  TCustomEdit& IsletmeKodu() const { return *unit_.code; }
  TCustomEdit& SubeKodu() const { return *branch_.code; }

  // The conditions of the two lookups.
  QString IsletmeKisit() const;
  QString SubeKisit() const;

 private:
  struct CodeControls {
    QString field;
    TCustomEdit* code = nullptr;
    TCustomEdit* name = nullptr;
  };

  void BuildControls();
  void SetCodes(int unit, int branch);
  // Both answer whether the code is an active one, or common.
  bool ShowUnit();
  bool ShowBranch();
  void EnableByLevel();
  void UnitLeft();
  void BranchLeft();
  void ExcludeBranches();

  TXQuery& records_;
  CodeControls unit_;
  CodeControls branch_;
  TKavSpeedButton* exclusions_ = nullptr;
  bool attached_ = false;
};
