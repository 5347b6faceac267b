/*
 * Edits the unit and branch codes of a dataset's record, shows their names and limits the choice
 * to the user's level. Opening, inserting and leaving the unit lead to AfterDataChange, which
 * shows both names and then sets what is enabled. AfterOpen must come first, since the other hooks
 * return at once until it has found both fields. BeforePost checks the codes in the record, not
 * the texts on the screen.
 */
#include "controls/lookups/branch_panel.h"

#include "controls/edits/screen.h"
#include "controls/lookups/branch_exclusion.h"
#include "controls/lookups/lookup_button.h"
#include "core/baselib/switches.h"
#include "core/modules/module_object.h"
#include "database/dataset/xquery.h"
#include "platform/base/exception.h"

namespace {

constexpr int kCommonCode = -1;

constexpr int kCommonText = 1404;
constexpr int kAccountsModule = 5;
constexpr int kUnitCaption = 1808;
constexpr int kBranchCaption = 1809;
constexpr int kExclusionsCaption = 2021;

const LookupRequest kUnitLookup{"TBLISLETMELER",
                                {{"ISLETME_KODU", {kAccountsModule, 1845}}, {"ADI", {kAccountsModule, 1849}}},
                                {kAccountsModule, 1831}};
const LookupRequest kBranchLookup{
    "TBLSUBELER",
    {{"SUBE_KODU", {kAccountsModule, 1051}}, {"UNVAN", {kAccountsModule, 1753}}},
    {kAccountsModule, 1721}};

// No row gives nullopt, which keeps a missing record apart from one whose name is empty.
std::optional<QString> FirstText(const QString& sql) {
  const TXQuery query(SQLWithNoLock(sql));
  return query.Found() ? std::optional(query.Field(0).AsString()) : std::nullopt;
}

std::optional<QString> ActiveUnitName(int unit) {
  return FirstText(FormatSQL("SELECT ADI FROM TBLISLETMELER WHERE ISLETME_KODU = #0 AND AKTIF = 'E'", unit));
}

std::optional<QString> ActiveBranchTitle(int unit, int branch) {
  return FirstText(
      FormatSQL("SELECT UNVAN FROM TBLSUBELER WHERE SUBE_KODU = #0 AND ISLETME_KODU = #1 AND AKTIF = 'E'",
                branch, unit));
}

bool IsCommon(const TCustomEdit& code) { return code.AsInteger() == kCommonCode; }

}  // namespace

TSubeIsletme::TSubeIsletme(TXQuery& records, const QString& unit_field, const QString& branch_field)
    : Holdingmi(GV().HoldingMi()),
      Merkezmi(GV().MerkezMi),
      Isletme_Kodu(GV().Isletme_Kodu),
      Sube_Kodu(GV().Kavrel_Sube()),
      records_(records),
      unit_{unit_field},
      branch_{branch_field} {
  BuildControls();
  hide();
}

void TSubeIsletme::BuildControls() {
  const QString common = Msg(kStockModule, kCommonText);
  // Both codes get the same line of controls: the edit, the button that makes the code common, and
  // the name.
  const auto code = [&](CodeControls& controls, const QString& name, const QString& common_button,
                        TNotifyEvent make_common) {
    return Integer(controls.field)
        .Name(name)
        .As(controls.code)
        .Beside(ToolButton(common_button, common, kbtnSelectAll).IconOnly().OnClick(std::move(make_common)))
        .Beside(Description(name + "Ack").As(controls.name));
  };
  const auto unit =
      code(unit_, "IsletmeKodu", "IsletmelerdeOrtakBtn", [this] { SetCodes(kCommonCode, kCommonCode); })
          .Lookup([this] { return kUnitLookup.Where(IsletmeKisit()); }, [this](auto&) { UnitLeft(); },
                  "IsletmeKoduRhb")
          .OnExit([this] { UnitLeft(); });
  // The condition is passed as a lambda, so it is worked out when the lookup asks for it and
  // follows the unit entered by then. The common button here keeps the unit, while the unit's own
  // button makes both codes common.
  const auto branch = code(branch_, "SubeKodu", "SubelerdeOrtakBtn",
                           [this] { SetCodes(unit_.code->AsInteger(), kCommonCode); })
                          .Lookup([this] { return kBranchLookup.Where(SubeKisit()); },
                                  [this](auto&) { BranchLeft(); }, "SubeKoduRhb")
                          .OnExit([this] { BranchLeft(); });
  Fill(*this,
       Fields({
           {Label(Msg(kAccountsModule, kUnitCaption)), unit},
           {Label(Msg(kAccountsModule, kBranchCaption)), branch},
           {ToolButton("SubeKoduHaric_L", Msg(kAccountsModule, kExclusionsCaption), kbtnBranch)
                .As(exclusions_)
                .OnClick([this] { ExcludeBranches(); })},
       }),
       &records_.Source());
}

QString TSubeIsletme::IsletmeKisit() const {
  // The common code -1 is kept out of the list; the button beside the edit sets it.
  const QString active = "AKTIF = 'E' AND ISLETME_KODU > -1";
  return Holdingmi ? active : active + FormatSQL(" AND ISLETME_KODU = #0", Isletme_Kodu);
}

QString TSubeIsletme::SubeKisit() const {
  QString condition = "AKTIF = 'E' AND SUBE_KODU <> -1";
  if (!Holdingmi && !Merkezmi) condition += FormatSQL(" AND SUBE_KODU = #0", Sube_Kodu);
  // For a session in unit 2, branch 5, with the unit left empty: a holding user gets no limit, a
  // Merkezmi user gets unit 2, and others get unit 2 and branch 5. An entered unit replaces the 2.
  if (!Holdingmi || !unit_.code->IsEmpty())
    condition +=
        FormatSQL(" AND ISLETME_KODU = #0", unit_.code->IsEmpty() ? Isletme_Kodu : unit_.code->AsInteger());
  return condition;
}

void TSubeIsletme::AfterOpen() {
  attached_ = records_.Active() && records_.FindField(unit_.field) && records_.FindField(branch_.field);
  setVisible(attached_);
  AfterDataChange();
}

void TSubeIsletme::AfterInsert() {
  if (!attached_) return;
  // For a session in unit 2, branch 5, with the parameter on, a holding user starts at -1/-1 and a
  // Merkezmi user at 2/-1. Without it, or for other users, the record starts at 2/5. Entegre gives
  // 2/-1 in each case.
  const bool common = (Holdingmi || Merkezmi) && GetPrgParamBool("GENEL", "ISLETMEDESUBEDEORTAK");
  SetCodes(common && Holdingmi && !Entegre ? kCommonCode : Isletme_Kodu,
           common || Entegre ? kCommonCode : Sube_Kodu);
}

void TSubeIsletme::AfterDataChange() {
  if (!attached_) return;
  ShowUnit();
  ShowBranch();
  EnableByLevel();
}

TSubeIsletme::CheckResult TSubeIsletme::BeforePost() {
  if (!attached_) return kValid;
  const int unit = records_[unit_.field].AsInteger();
  const int branch = records_[branch_.field].AsInteger();
  // The branch must be active and belong to this very unit. The unit is looked up even when it is
  // -1, so a common record passes only if TBLISLETMELER has an active row for -1.
  if (branch != kCommonCode && !ActiveBranchTitle(unit, branch)) return kBadBranch;
  return ActiveUnitName(unit) ? kValid : kBadBusinessUnit;
}

void TSubeIsletme::SetCodes(int unit, int branch) {
  records_[unit_.field] = unit;
  records_[branch_.field] = branch;
  // AfterDataChange writes no field, so this refresh cannot come back here.
  AfterDataChange();
}

// An empty code answers false just as an unknown one does, so the callers test for empty
// themselves.
bool TSubeIsletme::ShowUnit() {
  std::optional<QString> name;
  if (IsCommon(*unit_.code))
    name = Msg(kStockModule, kCommonText);
  else if (!unit_.code->IsEmpty())
    name = ActiveUnitName(unit_.code->AsInteger());
  unit_.name->SetText(name.value_or(""));
  return name.has_value();
}

bool TSubeIsletme::ShowBranch() {
  std::optional<QString> title;
  if (IsCommon(*branch_.code))
    title = Msg(kStockModule, kCommonText);
  else if (!branch_.code->IsEmpty())
    title = ActiveBranchTitle(unit_.code->AsInteger(), branch_.code->AsInteger());
  branch_.name->SetText(title.value_or(""));
  return title.has_value();
}

void TSubeIsletme::EnableByLevel() {
  const bool above_branch = Holdingmi || Merkezmi;
  // A common unit leaves no branch to choose, so the branch is locked with it. Exclusions make
  // sense just for a code common to the branches, so their button needs branch -1.
  unit_.code->setEnabled(Holdingmi && !Entegre);
  branch_.code->setEnabled(above_branch && !IsCommon(*unit_.code));
  exclusions_->setEnabled(above_branch && IsCommon(*branch_.code) && records_.Active());
}

void TSubeIsletme::UnitLeft() {
  if (unit_.code->IsEmpty()) return;
  if (!ShowUnit()) Abort();
  // A common unit takes the branch to -1 with it. Another change of unit leaves the branch code,
  // so branch 5 of unit 2 loses its name under unit 3, and BeforePost answers kBadBranch.
  if (IsCommon(*unit_.code) && !IsCommon(*branch_.code)) records_[branch_.field] = kCommonCode;
  AfterDataChange();
}

void TSubeIsletme::BranchLeft() {
  // ShowBranch runs before the test for empty, so that an emptied code also clears its name. An
  // empty code then goes on to OnBranchLeft as a valid one does.
  if (!ShowBranch() && !branch_.code->IsEmpty()) Abort();
  EnableByLevel();
  if (OnBranchLeft) OnBranchLeft();
}

void TSubeIsletme::ExcludeBranches() {
  // The key is the first word of the first master field: "KOD DESC" gives "KOD". A record whose
  // key is still blank opens no dialog.
  const QString key_field = records_.MasterFields().value(0).section(' ', 0, 0);
  const QString code = records_[key_field].AsString().trimmed();
  if (!code.isEmpty()) EditBranchExclusions(records_.TableName, code);
}
