/*
 * Shows branches as a check list and turns the ticks into exclusion rows for one code, or into a
 * list of branch codes for the caller. Both entry points read the branches into a vector, which
 * the dialog holds by reference and changes when OK is clicked. EditBranchExclusions then stores
 * the vector in TBLKODHARICHAR, while ChooseExcludedBranches writes nothing.
 */
#include "controls/lookups/branch_exclusion.h"

#include "controls/edits/screen.h"
#include "core/baselib/messages.h"
#include "core/modules/module_object.h"
#include "core/support/module_numbers.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "forms/kav_form.h"

namespace {

constexpr int kDialogCaption = -2574;

struct Branch {
  int code;
  QString description;
  bool excluded;
};

// The active branches but the head offices; 32767 is no real branch.
std::vector<Branch> ReadBranches(const QString& table, const QString& code) {
  // The table and code stand in the join, not in the WHERE, so a branch without an exclusion row
  // is still listed; its TABLENAME is then null and reads below as not excluded. MERKEZMI has its
  // own null test because a null would fail the comparison with 'E'.
  QString sql = FormatSQL(
      "SELECT ISLETME.ADI, SUBE.UNVAN, SUBE.SUBE_KODU, MERKEZMI, TABLENAME FROM TBLSUBELER SUBE"
      " INNER JOIN TBLISLETMELER ISLETME ON (SUBE.ISLETME_KODU = ISLETME.ISLETME_KODU)"
      " LEFT OUTER JOIN TBLKODHARICHAR HARIC ON (HARIC.TABLENAME=$0 AND HARIC.SUBE_KODU=SUBE.SUBE_KODU AND "
      "KOD = $1)"
      " WHERE (MERKEZMI <> 'E' OR MERKEZMI IS NULL) AND (SUBE.SUBE_KODU NOT IN (-1, 32767)) AND "
      "SUBE.AKTIF='E'",
      table, code);
  // A session in unit 3 sees the branches of unit 3; unit -1 lifts the limit.
  if (!GV().HoldingMi()) sql += FormatSQL("\nAND (#0 = -1 OR SUBE.ISLETME_KODU = #0)", GV().Isletme_Kodu);

  std::vector<Branch> branches;
  for (auto& row : TXQuery(sql + "\nORDER BY SUBE.SUBE_KODU")) {
    const QString description = row["ADI"].AsString() + " " + GetModulMessageText(16838, kStockModule) +
                                " : " + row["SUBE_KODU"].AsString() + " - " + row["UNVAN"].AsString();
    branches.push_back({row["SUBE_KODU"].AsInteger(), description, !row["TABLENAME"].AsString().isEmpty()});
  }
  return branches;
}

void WriteExclusions(const QString& table, const QString& code, const std::vector<Branch>& branches) {
  Transaction transaction;
  for (const Branch& branch : branches) {
    // Deleting first keeps a branch that stays ticked from getting a second row. The rows of
    // branches that were not listed are left alone.
    ExecuteSQL("DELETE FROM TBLKODHARICHAR WHERE TABLENAME = $0 AND KOD = $1 AND SUBE_KODU = #2", table, code,
               branch.code);
    if (branch.excluded)
      ExecuteSQL("INSERT INTO TBLKODHARICHAR (TABLENAME,KOD,SUBE_KODU) VALUES ($0,$1,#2)", table, code,
                 branch.code);
  }
  transaction.Commit();
}

class TfrmSubeKisit : public TKavForm {
 public:
  explicit TfrmSubeKisit(std::vector<Branch>& branches) : branches_(branches) { Tag = kDialogCaption; }

 private:
  void BuildScreen() override {
    SetContent(Column{
        CheckList("cbSubeList").As(list_).With([](QWidget& list) { list.setMinimumWidth(420); }),
        Buttons{OkButton().Default().OnClick([this] { TakeChecks(); }), CancelButton()},
    });
    for (const Branch& branch : branches_) {
      list_->AddItem(branch.description);
      list_->SetChecked(list_->count() - 1, branch.excluded);
    }
  }

  void TakeChecks() {
    // The list was filled in the vector's order, so an index means the same branch in both.
    for (int index = 0; index < list_->count(); ++index) branches_[index].excluded = list_->Checked(index);
  }

  std::vector<Branch>& branches_;
  TDBCheckListBox* list_ = nullptr;
};

}  // namespace

void EditBranchExclusions(const QString& table, const QString& code) {
  const QString stored_table = "TBL" + table;
  std::vector<Branch> branches = ReadBranches(stored_table, code);
  if (TfrmSubeKisit(branches).ShowModal() == mrOk) WriteExclusions(stored_table, code, branches);
}

std::optional<QList<int>> ChooseExcludedBranches(const QString& table) {
  std::vector<Branch> branches = ReadBranches("TBL" + table, {});
  for (Branch& branch : branches) branch.excluded = false;
  // A cancel gives nullopt, while OK with no ticks gives an empty list; callers can tell the two
  // apart.
  if (TfrmSubeKisit(branches).ShowModal() != mrOk) return std::nullopt;
  QList<int> chosen;
  for (const Branch& branch : branches)
    if (branch.excluded) chosen << branch.code;
  return chosen;
}
