/*
 * Edits the rows of RISKLIMALZEMEGRUBU: a group code with its warning, design number, ticked
 * documents and branch. Leaving the code field finds the group or starts a new row, and the shadow
 * edit posts it. The row stores only the design's number; name and description are unbound edits,
 * filled by ShowDesign from the number, by the choice in the lookup, or by DesignNameLeft, which
 * goes from a typed name to the number. CheckBeforePost has the last word and puts the focus on
 * the field it refuses.
 */
#include "stock/definitions/risky_materials_form.h"

#include "controls/edits/screen.h"
#include "controls/grids/grid_nodes.h"
#include "controls/lookups/branch_panel.h"
#include "controls/lookups/lookup_button.h"
#include "core/baselib/warning.h"
#include "core/support/module_numbers.h"
#include "platform/ui/focus.h"

namespace {

constexpr int kDesignsModule = 29;

namespace msg {
constexpr int kGroupCode = 1057;
constexpr int kCodeNeeded = -97991;
constexpr int kGroupName = -3749;
constexpr int kWarning = 3383;
constexpr int kDesign = 1292;
constexpr int kDesignName = 16707;
constexpr int kGroupLookup = 1872;
constexpr int kWarnOn = 16539;
constexpr int kPurchaseNote = 16540;
constexpr int kIssueVoucher = 16541;
constexpr int kFreeProduction = 16542;
constexpr int kSalesNote = 16543;
constexpr int kQualityControl = 16544;
constexpr int kWarehouseTransfer = 16545;
constexpr int kProductionFlow = 16546;
constexpr int kReceiptVoucher = 16547;
}  // namespace msg

// The place of the CLC_DZNADI column in the grid, counted from 0; it must follow any change in the
// order of the grid's columns.
constexpr int kDesignNameColumn = 4;

const LookupRequest kGroupLookup{
    "RISKLIMALZEMEGRUBU", {{"GRUP_KODU", msg::kGroupCode}, {"GRUP_ADI", msg::kGroupName}}, msg::kGroupLookup};
// The order of these columns matters: the handler of the choice takes the name as item 1 and the
// description as item 2.
const LookupRequest kDesignLookup{"DIZAYNSABITEKR",
                                  {{"DIZAYNNO", {kDesignsModule, 492}},
                                   {"DZNADI", {kDesignsModule, 33}},
                                   {"DZNACIK", {kDesignsModule, 493}},
                                   {"DIZAYNTIPI", {kDesignsModule, 50}}},
                                  {kDesignsModule, 160},
                                  "DIZAYNTIPI=109"};

struct Design {
  QString name;
  QString description;
};

// Takes the number as text, as the grid and DesignNumber both hand it over so. Text that is no
// whole number, the empty text included, gives no design and costs no query.
std::optional<Design> FindDesign(const QString& number) {
  bool is_number = false;
  const int design = number.trimmed().toInt(&is_number);
  if (!is_number) return std::nullopt;
  const TXQuery found(SQLWithNoLock("SELECT DZNADI,DZNACIK FROM DIZAYNSABITEKR WHERE DIZAYNNO=#0"), design);
  if (!found.Found()) return std::nullopt;
  return Design{found.Field(0).AsString(), found.Field(1).AsString()};
}

void Refuse(QWidget* control) {
  SetFocus(control);
  Abort();
}

}  // namespace

void TfrmRiskliMalzeme::BuildScreen() {
  SetUpQuery();
  SetContent(Column{
      Row{GroupFields(), WarnedScreens()},
      Use(new TSubeIsletme(qryRMG)).Name("SubeIsl").As(branch_),
      ShadowEdit("GOLGE_TEXT").OnEnter([this] {
        // While the user is only browsing there is nothing to post, so the state is tested first.
        if (qryRMG.State() == dsInsert || qryRMG.State() == dsEdit) qryRMG.Post();
      }),
      Grid(qryRMG,
           {{"GRUP_KODU", msg::kGroupCode},
            {"GRUP_ADI", msg::kGroupName},
            {"UYARI_MESAJI", msg::kWarning},
            {"DIZAYNKODU", msg::kDesign},
            {.Title = msg::kDesignName, .Sortable = false, .Filterable = false, .Name = "CLC_DZNADI"}})
          .Name("grdRMG")
          .As(grid_)
          .Stretch()
          .With([this](TKavrelGrid2& grid) {
            // The design's name is no column of the table, so it is looked up for each record the
            // grid writes; an unknown design leaves the cell empty.
            grid.OnWriteData = [&grid](int record) {
              const std::optional<Design> design = FindDesign(grid.Value(record, "DIZAYNKODU").toString());
              grid.SetValue(record, kDesignNameColumn, design ? design->name : QString());
            };
            grid.AfterNavigate = [this] {
              if (!code_->IsEmpty()) SetFocus(code_);
            };
          }),
  });
  UseRecords(qryRMG);
  branch_->AfterOpen();
  // Opened after the content is built, because the query's handlers use the edits and the branch
  // panel that the building sets.
  qryRMG.Open();
}

// The design's name and description are unbound, so typing a name changes no field of the row
// until DesignNameLeft sets the number.
Node TfrmRiskliMalzeme::GroupFields() {
  return Fields(
      qryRMG,
      {
          {Label(msg::kGroupCode),
           Edit("GRUP_KODU").As(code_).Lookup(kGroupLookup, "GrupKoduReh").OnExit([this] { CodeLeft(); })},
          {Label(msg::kGroupName), Edit("GRUP_ADI")},
          {Label(msg::kWarning), Edit("UYARI_MESAJI")},
          {Label(msg::kDesign),
           Row{
               Integer("DIZAYNKODU")
                   .Width(8)
                   .As(design_code_)
                   .Lookup(
                       kDesignLookup,
                       [this](const LookupChoice& choice) {
                         design_name_->SetText(choice[1]);
                         design_description_->SetText(choice[2]);
                       },
                       "DizaynKoduReh"),
               Edit("DizaynAdi").Unbound().Width(25).As(design_name_).OnExit([this] { DesignNameLeft(); }),
               Edit("DizaynAck").Unbound().ReadOnly().Width(35).As(design_description_),
           }},
      });
}

Node TfrmRiskliMalzeme::WarnedScreens() {
  // Each box is a column of the group's own row, so a further document takes a column in the table
  // as well as a box here.
  return Group(msg::kWarnOn, Bound(qryRMG, Fields({
                                                      {Check("ALIS_IRS", msg::kPurchaseNote)},
                                                      {Check("AMBAR_CF", msg::kIssueVoucher)},
                                                      {Check("SUSK", msg::kFreeProduction)},
                                                      {Check("SATIS_IRS", msg::kSalesNote)},
                                                      {Check("KALITE_KK", msg::kQualityControl)},
                                                      {Check("DAT", msg::kWarehouseTransfer)},
                                                      {Check("UAK", msg::kProductionFlow)},
                                                      {Check("AMBAR_GF", msg::kReceiptVoucher)},
                                                  })
                                               .Columns(2)));
}

void TfrmRiskliMalzeme::SetUpQuery() {
  qryRMG.SetTable("RISKLIMALZEMEGRUBU", {"GRUP_KODU"});
  qryRMG.AfterOpenOpr = aoInsert;
  qryRMG.AfterInsertOpr = aiInsert;
  qryRMG.AfterUpdateOpr = auInsert;
  qryRMG.AfterDeleteOpr = adInsert;
  // The panel fills these two.
  qryRMG.DefDBValExceptions = "ISLETME_KODU;SUBE_KODU";
  qryRMG.AfterOpen = [this] { branch_->AfterOpen(); };
  qryRMG.AfterInsert = [this] {
    SetFocus(code_);
    // The two design edits are unbound and would keep the texts of the row shown before, so they
    // are emptied by hand.
    design_name_->Clear();
    design_description_->Clear();
    branch_->AfterInsert();
  };
  qryRMG.Source().OnDataChange = [this](const TField* field) {
    // No field means a change of the whole record, and then both the design and the branch are
    // shown anew.
    if (!field || field->FieldName() == "DIZAYNKODU") ShowDesign();
    if (!field || field->FieldName() == "SUBE_KODU") branch_->AfterDataChange();
  };
  qryRMG.BeforePost = [this] { CheckBeforePost(); };
}

// A new code starts a new group, an existing one shows it.
void TfrmRiskliMalzeme::CodeLeft() {
  const QString code = code_->Text().trimmed();
  if (code.isEmpty()) {
    // Leaving an empty code for the grid, or for a widget inside it, is allowed, so that an
    // existing group can be picked there. Any other destination, or none, raises the warning.
    QWidget* going_to = FocusDestination(this);
    if (going_to != grid_ && !(going_to && grid_->isAncestorOf(going_to))) RaiseWarning(msg::kCodeNeeded);
    return;
  }
  // The order counts: FindKey moves to another row, so it is tried only if KeepsTypedRecord has
  // not already settled the matter.
  if (KeepsTypedRecord(*code_, qryRMG) || qryRMG.FindKey({code})) return;
  qryRMG.Insert();
  qryRMG["GRUP_KODU"] = code;
}

// Empty for none; no design has the number 0.
QString TfrmRiskliMalzeme::DesignNumber() const {
  const TField& field = qryRMG["DIZAYNKODU"];
  return field.IsNull() || field.AsInteger() == 0 ? QString() : field.AsString();
}

void TfrmRiskliMalzeme::ShowDesign() {
  const QString number = DesignNumber();
  const std::optional<Design> design = number.isEmpty() ? std::nullopt : FindDesign(number);
  design_name_->SetText(design ? design->name : QString());
  design_description_->SetText(design ? design->description : QString());
  // A number without a design draws the focus back to its field; an empty number is allowed, as a
  // group needs no design.
  if (!number.isEmpty() && !design) SetFocus(design_code_);
}

// The way back from the name to the number. An emptied name drops the design, a known one sets
// number and description, and an unknown one clears both and aborts.
void TfrmRiskliMalzeme::DesignNameLeft() {
  const QString name = design_name_->Text().trimmed();
  if (name.isEmpty()) {
    qryRMG["DIZAYNKODU"].Clear();
    design_description_->Clear();
    return;
  }
  // The whole name must match, not just its beginning; if several designs share it, the first row
  // returned is taken.
  const TXQuery found(SQLWithNoLock("SELECT DIZAYNNO,DZNADI,DZNACIK FROM DIZAYNSABITEKR WHERE DZNADI=$0"),
                      name);
  if (found.Found()) {
    qryRMG["DIZAYNKODU"] = found.Field(0).AsInteger();
    design_description_->SetText(found.Field(2).AsString());
    return;
  }
  design_code_->Clear();
  design_description_->Clear();
  Abort();
}

void TfrmRiskliMalzeme::CheckBeforePost() {
  if (qryRMG["GRUP_KODU"].AsString().trimmed().isEmpty()) Refuse(code_);
  const QString design = DesignNumber();
  // A name left in the edit without a number would be lost on saving, as only the number is
  // stored.
  if (!design_name_->IsEmpty() && design.isEmpty()) Refuse(design_code_);
  // The number is looked up again, since ShowDesign answers an unknown one only by moving the
  // focus and does not stop a post.
  if (!design.isEmpty() && !FindDesign(design)) Refuse(design_code_);
  const TSubeIsletme::CheckResult result = branch_->BeforePost();
  // The panel tells which of its two codes failed; any result other than kValid and kBadBranch
  // leads to the business unit.
  if (result != TSubeIsletme::kValid)
    Refuse(result == TSubeIsletme::kBadBranch ? &branch_->SubeKodu() : &branch_->IsletmeKodu());
}
