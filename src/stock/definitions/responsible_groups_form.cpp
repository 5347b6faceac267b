/*
 * Edits the rows of STOKSORUMGRUP, each of which ties one user number to one group code. Leaving
 * the group field finds a row or starts a new one, the user number is checked against the users of
 * the session's branch, and reaching the shadow edit posts the row. BeforePost repeats the user
 * check and also demands a group. The user's name is not stored here: ShowUserName looks it up
 * when the record or its KULLID changes.
 */
#include "stock/definitions/responsible_groups_form.h"

#include "controls/edits/screen.h"
#include "controls/grids/grid_nodes.h"
#include "controls/lookups/lookup.h"
#include "controls/lookups/lookup_button.h"
#include "core/modules/module_object.h"
#include "core/support/name_scrambler.h"
#include "platform/ui/focus.h"

namespace {

namespace msg {
constexpr int kGroup = 1220;
constexpr int kGroupCode = 1236;
constexpr int kDescription = 592;
constexpr int kUsers = 1399;
constexpr int kUserNumber = 1400;
constexpr int kUserName = 1401;
constexpr int kResponsibleGroup = 1236;
}  // namespace msg

// A group has a row for each of its users, so DISTINCT keeps the list from showing the same code
// and description once per user.
const LookupRequest kGroupLookup{"STOKSORUMGRUP",
                                 {{"DISTINCT SORUMLUGRUP", msg::kGroupCode}, {"ACIKLAMA", msg::kDescription}},
                                 msg::kGroup};

void Refuse(QWidget* control) {
  SetFocus(control);
  Abort();
}

}  // namespace

// Looks for the number within the session's branch, so a user of another branch counts as missing.
// The name is stored scrambled and is turned back before it is returned.
std::optional<QString> BranchUserName(int user) {
  const TXQuery found("SELECT * FROM KULLANP where KULLANICI_NO = #0 and SUBE_KODU=#1", user,
                      GV().Kavrel_Sube());
  if (!found.Found()) return std::nullopt;
  return UnscrambleText(found["KULLANICI_ISIM"].AsString());
}

void TFrmSorumluGrup::BuildScreen() {
  // The key is the pair, so one group can hold many users and one user can be in many groups.
  QrySorumluGrup.SetTable("STOKSORUMGRUP", {"SORUMLUGRUP", "KULLID"});
  QrySorumluGrup.BeforePost = [this] {
    if (QrySorumluGrup["KULLID"].IsNull() || !BranchUserName(QrySorumluGrup["KULLID"].AsInteger()))
      Refuse(user_);
    if (QrySorumluGrup["SORUMLUGRUP"].AsString().trimmed().isEmpty()) Refuse(group_);
    ShowUserName();
  };
  QrySorumluGrup.Source().OnDataChange = [this](const TField* field) {
    // A call without a field means that the record as a whole changed, for instance by moving to
    // another row.
    if (!field || field->FieldName() == "KULLID") ShowUserName();
  };

  const auto choose_user = [this] {
    SetFocus(user_);
    const LookupChoice chosen =
        OpenUserLookup(msg::kUsers, msg::kUserNumber, msg::kUserName, Session().WhereXValue());
    if (chosen) user_->SetText(chosen.Key());
  };
  SetContent(Column{
      Fields(QrySorumluGrup,
             {
                 {Label(msg::kResponsibleGroup), Edit("SORUMLUGRUP")
                                                     .Name("SorumluGrup")
                                                     .As(group_)
                                                     .Lookup(kGroupLookup, "SpeedButton1")
                                                     .OnExit([this] { GroupLeft(); })},
                 {Label(msg::kDescription), Edit("ACIKLAMA")},
                 {Label(msg::kUserNumber), Integer("KULLID")
                                               .Width(6)
                                               .As(user_)
                                               .Button("KulRehberBtn", choose_user)
                                               .OnExit([this] {
                                                 // An empty number may be left here, so that the user
                                                 // can move about the form; BeforePost refuses it.
                                                 if (!user_->IsEmpty() && !BranchUserName(user_->AsInteger()))
                                                   Abort();
                                               })
                                               .Beside(Description("KullName").As(user_name_).Width(30))},
             }),
      ShadowEdit("golgetext").OnEnter([this] {
        if (QrySorumluGrup.State() == dsInsert || QrySorumluGrup.State() == dsEdit) QrySorumluGrup.Post();
        SetFocus(group_);
      }),
      Grid(QrySorumluGrup, {{"SORUMLUGRUP", msg::kResponsibleGroup},
                            {.DataField = "ACIKLAMA", .Title = msg::kDescription, .TakesSpareRoom = true},
                            {"KULLID", msg::kUserNumber}})
          .Name("GrdSorumluGrup")
          .Stretch()
          .OnDblClick([this] {
            SetFocus(group_);
            ShowUserName();
          }),
  });
  UseRecords(QrySorumluGrup);
  // Opened last, as the data change handler writes to user_name_, which is set while the content
  // is built.
  QrySorumluGrup.Open();
}

// A group that has no row yet starts one; an existing one shows its first member, unless a new member is
// being entered.
void TFrmSorumluGrup::GroupLeft() {
  const QString group = group_->Text().trimmed();
  if (group.isEmpty() || QrySorumluGrup.State() == dsInsert) return;
  if (KeepsTypedRecord(*group_, QrySorumluGrup)) return;
  // MIN gives one row even for an unknown group, with null in it. A group with users 7 and 12 goes
  // to the row of user 7.
  const TXQuery first("SELECT MIN(KULLID) FROM STOKSORUMGRUP WHERE SORUMLUGRUP = $0", group);
  if (!first.Field(0).IsNull() && QrySorumluGrup.FindKey({group, first.Field(0).AsInteger()})) return;
  QrySorumluGrup.Insert();
  QrySorumluGrup["SORUMLUGRUP"] = group;
}

void TFrmSorumluGrup::ShowUserName() {
  const TField& user = QrySorumluGrup["KULLID"];
  user_name_->SetText(user.IsNull() ? QString() : BranchUserName(user.AsInteger()).value_or(QString()));
}
