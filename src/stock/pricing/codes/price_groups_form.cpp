/*
 * Keeps the price groups in one query over FIATGRUP, which the fields, the branch panel and the
 * grid all share. Leaving the code field moves the query to the typed group or starts a new row,
 * and entering the shadow edit posts it. The query's events drive the panel, which fills in unit
 * and branch and checks them before a post, so the screen is built before the query opens.
 */
#include "stock/pricing/codes/price_groups_form.h"

#include "controls/edits/screen.h"
#include "controls/grids/grid_nodes.h"
#include "controls/lookups/branch_panel.h"
#include "controls/lookups/lookup_button.h"
#include "core/baselib/warning.h"
#include "platform/ui/focus.h"

namespace {

namespace msg {
constexpr int kGroup = 1472;
constexpr int kDescription = 1473;
constexpr int kGroupLookup = 1474;
constexpr int kCodeNeeded = -97991;
}  // namespace msg

const LookupRequest kGroupLookup{
    "FIATGRUP", {{"FGRUP", msg::kGroup}, {"GACIKLAMA", msg::kDescription}}, msg::kGroupLookup};

}  // namespace

void TFGrupForm::BuildScreen() {
  SetUpQuery();
  SetContent(Column{
      Fields(QryFiatGrup,
             {
                 {Label(msg::kGroup),
                  Edit("FGRUP").As(code_).Lookup(kGroupLookup, "FGrupReh").OnExit([this] { CodeLeft(); })},
                 {Label(msg::kDescription), Edit("GACIKLAMA")},
             }),
      Use(new TSubeIsletme(QryFiatGrup)).Name("SubeIsl").As(branch_),
      ShadowEdit("golgetext").OnEnter([this] {
        if (QryFiatGrup.State() == dsInsert || QryFiatGrup.State() == dsEdit) QryFiatGrup.Post();
        SetFocus(code_);
      }),
      Grid(QryFiatGrup, {{"FGRUP", msg::kGroup},
                         {.DataField = "GACIKLAMA", .Title = msg::kDescription, .TakesSpareRoom = true}})
          .Name("GrdFiatGrup")
          .As(grid_)
          .Stretch(),
  });
  UseRecords(QryFiatGrup);
  branch_->AfterOpen();
  QryFiatGrup.Open();
}

void TFGrupForm::SetUpQuery() {
  QryFiatGrup.SetTable("FIATGRUP", {"FGRUP"});
  QryFiatGrup.SetSQL("SELECT * FROM FIATGRUP ORDER BY FGRUP");
  // The panel fills these two.
  QryFiatGrup.DefDBValExceptions = "ISLETME_KODU;SUBE_KODU";
  // These handlers read branch_ when they fire, so they can be set before the panel exists, but
  // branch_ must be filled by the time the query opens.
  QryFiatGrup.AfterOpen = [this] { branch_->AfterOpen(); };
  QryFiatGrup.AfterInsert = [this] { branch_->AfterInsert(); };
  // A null field stands for a change of the whole record, such as a move to another row.
  QryFiatGrup.Source().OnDataChange = [this](const TField* field) {
    if (!field || field->FieldName() == "SUBE_KODU" || field->FieldName() == "ISLETME_KODU")
      branch_->AfterDataChange();
  };
  QryFiatGrup.BeforePost = [this] { CheckBeforePost(); };
}

// Typing a new group starts a new row, typing an existing one shows it.
void TFGrupForm::CodeLeft() {
  const QString code = code_->Text().trimmed();
  if (code.isEmpty()) {
    // An empty code is let through when the focus goes to the grid or something inside it, so a
    // row can be picked without typing.
    QWidget* going_to = FocusDestination(this);
    if (going_to != grid_ && !(going_to && grid_->isAncestorOf(going_to))) RaiseWarning(msg::kCodeNeeded);
    return;
  }
  if (KeepsTypedRecord(*code_, QryFiatGrup) || QryFiatGrup.FindKey({code})) return;
  // Insert comes first: it fires AfterInsert for the panel and gives the code a new row to land
  // in.
  QryFiatGrup.Insert();
  QryFiatGrup["FGRUP"] = code;
}

// A unit or branch that is not active is pointed out, and the group is kept all the same.
void TFGrupForm::CheckBeforePost() {
  if (QryFiatGrup["FGRUP"].AsString().trimmed().isEmpty()) {
    SetFocus(code_);
    Abort();
  }
  const TSubeIsletme::CheckResult result = branch_->BeforePost();
  // Just the focus moves here; with no Abort the post goes on.
  if (result != TSubeIsletme::kValid)
    SetFocus(result == TSubeIsletme::kBadBranch ? &branch_->SubeKodu() : &branch_->IsletmeKodu());
}
