/*
 * Supplies the count screens with cost type names, project checks and the input block for the
 * accounts of count differences. PrepareCountSettings points a query at SAYIMPRM;
 * CountAccountFields binds its inputs to that query and records them in the caller's
 * CountAccountEdits. The exit handlers read that structure again later, so it has to live as long
 * as the inputs do. A wrong value is answered in one of two ways: the focus is set back, or Abort
 * breaks off the leaving.
 */
#include "stock/counts/screens/count_settings.h"

#include "controls/edits/screen.h"
#include "controls/lookups/lookup_button.h"
#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "database/dataset/xquery.h"
#include "finance/accounting/account_names.h"
#include "forms/links/link_label.h"
#include "platform/ui/focus.h"

namespace {

// The position is the cost type's place in the list, so the order matters more than the numbers:
// 540 stands seventh on purpose of position, and a count of 20 ends with 719 and drops 2703.
constexpr int kCostTypeMessages[] = {701, 702, 703, 704, 705, 706, 540, 707, 708, 709, 710,
                                     711, 712, 713, 714, 715, 716, 717, 718, 719, 2703};

const LookupRequest kAccountLookup{"MUPLAN", {{"HESAP_KODU", 1049}, {"HS_ADI", 1048}}, 1047};

namespace msg {
// Kept positive here and negated where the labels are built, so 93201 reaches Label as -93201; a
// new caption has to follow the same sign.
constexpr int kSurplusDebitAccount = 93201;
constexpr int kSurplusDebitDetail = 93202;
constexpr int kSurplusCreditAccount = 93203;
constexpr int kSurplusCreditDetail = 93204;
constexpr int kShortageDebitAccount = 93205;
constexpr int kShortageDebitDetail = 93206;
constexpr int kShortageCreditAccount = 93207;
constexpr int kShortageCreditDetail = 93208;
constexpr int kDetailHint = 93209;
}  // namespace msg

// An account that is no posting account of the plan sends the focus back; leaving is not stopped.
void AccountLeft(TCustomEdit* edit) {
  // Works on a copy: CountAccountValid rewrites it in the plan's layout, and only a valid account
  // is written back. A wrong one stays in the edit as it was typed.
  QString code = edit->Text().trimmed();
  if (code.isEmpty()) return;
  if (CountAccountValid(code))
    edit->SetText(code);
  else
    SetFocus(edit);
}

// The account as it is typed: a wrong one keeps the focus in the edit.
void AccountTyped(TCustomEdit* edit) {
  // Unlike AccountLeft, the laid out code is dropped here, so the text is not replaced under the
  // user's hands while it changes.
  QString code = edit->Text().trimmed();
  if (!code.isEmpty() && !CountAccountValid(code)) SetFocus(edit);
}

// A wrong detail code keeps the focus, unless the user turns the offsetting off or cancels.
void DetailLeft(TCustomEdit* edit, const CountAccountEdits& edits) {
  if (CountDetailCodeValid(edit->Text())) return;
  // The destination can be null, and so can offset and cancel until the screen sets them; without
  // the first test two nulls would compare equal and let a wrong code pass.
  const QWidget* going = FocusDestination(edit);
  if (going && (going == edits.offset || going == edits.cancel)) return;
  Abort();
}

}  // namespace

bool ProjeKoduVarMi(const QString& code) {
  return QueryExists("SELECT PROJE_KODU FROM PROJE WHERE PROJE_KODU =" + SQLQuotedStr(code));
}

void CountProjectLeft(TCustomEdit* lower, TCustomEdit* upper) {
  const QString code = lower->Text().trimmed();
  if (code.isEmpty()) return;
  // Abort does not return, so an unknown code leaves the upper project untouched. An empty lower
  // code is accepted and also leaves the upper one as it is.
  if (!ProjeKoduVarMi(code)) Abort();
  upper->SetText(code);
  SetFocus(upper);
}

void CountUpperProjectLeft(TCustomEdit* upper) {
  const QString code = upper->Text().trimmed();
  if (!code.isEmpty() && !ProjeKoduVarMi(code)) Abort();
}

const LookupRequest& CountProjectLookup() {
  // Built on the first call and kept until the program ends, so callers may hold on to the
  // reference.
  static const LookupRequest lookup{"PROJE", {{"PROJE_KODU", -201}, {"PROJE_ACIKLAMA", -2144}}, -1851};
  return lookup;
}

QStringList CountCostTypes(int count) {
  QStringList types;
  // Reads the table without a bounds check: count may be at most 21. Zero gives an empty list.
  for (int i = 0; i < count; ++i) types.append(GetMessageText(kCostTypeMessages[i]));
  return types;
}

bool CountAccountValid(QString& code) {
  // The layout step comes first because the query compares the whole code, so it must already be
  // in the form in which the plan stores it.
  if (!HesapKoduSeviyeDuzenle(code)) return false;
  const TXQuery account("SELECT HESAP_KODU, AGM FROM MUPLAN\nWhere HESAP_KODU = $0", code);
  return account.Found() && account["AGM"].AsString() == "M";
}

bool CountDetailCodeValid(const QString& code) {
  // Tests for a substring of the digit row: "5", "123" and "90" pass, while "13" and "21" fail.
  // The explicit empty test is needed because every string contains the empty one.
  return !code.isEmpty() && QStringLiteral("1234567890").contains(code);
}

void PrepareCountSettings(TXQuery& settings) {
  settings.SetTable("SAYIMPRM", {"FAZLABORCMKOD", "FAZLAALACMKOD", "FAZLABORCDKOD", "FAZLAALACDKOD",
                                 "ESKIBORCMKOD", "ESKIALACMKOD", "ESKIBORCDKOD", "ESKIALACDKOD"});
  settings.SetSQL("SELECT * FROM SAYIMPRM");
  settings.AfterOpenOpr = aoFirst;
}

// Set edits.older before calling: the captions and the shortage credit account are decided while
// the nodes are built, whereas the detail inputs look at it each time they are left.
Node CountAccountFields(TXQuery& settings, CountAccountEdits& edits) {
  // The handler captures the pointer member by reference, not its present value, which is still
  // null here and is filled in through As.
  const auto account = [](const char* name, TCustomEdit*& edit, const char* button) {
    return Edit(name).Width(20).As(edit).Lookup(kAccountLookup, button).OnExit([&edit] {
      AccountLeft(edit);
    });
  };
  const auto detail = [&edits](const char* name, TCustomEdit*& edit) {
    return Edit(name).Width(2).MaxLength(1).As(edit).OnExit([&edit, &edits] {
      if (edits.older) DetailLeft(edit, edits);
    });
  };
  // The count processing links the account captions to the account plan.
  const auto account_label = [&edits](int caption, const char* name) {
    LabelNode label = Label(-caption);
    if (!edits.older) label.Link(ActMuplan, name);
    return label;
  };
  return Column{
      Fields(settings,
             {
                 {account_label(msg::kSurplusDebitAccount, "FAZLABORCMKOD"),
                  account("FAZLABORCMKOD", edits.SFBM, "SFBMRehber")},
                 {Label(-msg::kSurplusDebitDetail), detail("FAZLABORCDKOD", edits.SFBD)},
                 {account_label(msg::kSurplusCreditAccount, "FAZLAALACMKOD"),
                  account("FAZLAALACMKOD", edits.SFAM, "SFAMRehber")},
                 {Label(-msg::kSurplusCreditDetail), detail("FAZLAALACDKOD", edits.SFAD)},
                 {account_label(msg::kShortageDebitAccount, "ESKIBORCMKOD"),
                  account("ESKIBORCMKOD", edits.SEBM, "SEBMRehber")},
                 {Label(-msg::kShortageDebitDetail), detail("ESKIBORCDKOD", edits.SEBD)},
                 {account_label(msg::kShortageCreditAccount, "ESKIALACMKOD"),
                  edits.older ? Edit("ESKIALACMKOD")
                                    .Width(20)
                                    .As(edits.SEAM)
                                    .Lookup(kAccountLookup, "SEAMRehber")
                                    .OnChange([&edits] { AccountTyped(edits.SEAM); })
                              : account("ESKIALACMKOD", edits.SEAM, "SEAMRehber")},
                 {Label(-msg::kShortageCreditDetail), detail("ESKIALACDKOD", edits.SEAD)},
             })
          .Columns(2),
      Label(-msg::kDetailHint),
  };
}
