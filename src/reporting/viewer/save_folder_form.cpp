/*
 * Lets the user edit the rows of RAPSVDIR, which give a report folder for a user and a company.
 * The edits and the grid share one dataset, folders_, so moving in the grid changes the edits and
 * refreshes the user's name. Buttons and the shadow edit act on that dataset through Then, and a
 * post first passes CheckBeforePost, which can stop it.
 */
#include "reporting/viewer/save_folder_form.h"

#include <QFileInfo>

#include "controls/edits/screen.h"
#include "controls/grids/grid_nodes.h"
#include "controls/lookups/lookup.h"
#include "controls/lookups/lookup_button.h"
#include "core/baselib/messages.h"
#include "core/session/session.h"
#include "core/support/name_scrambler.h"

namespace {

constexpr int kModule = 14;
constexpr int kProgram = 75;
// These message numbers have a meaning only together with kModule, as in
// GetModulMessageText(caption, kModule).
constexpr int kUser = 1180;
constexpr int kCompany = 1501;
constexpr int kFolder = 1502;
constexpr int kUserLookup = 1503;
constexpr int kCompanyLookup = 1504;

}  // namespace

TRapSaveForm::TRapSaveForm() : TFormChild({.modul = kModule, .program = kProgram, .text_modul = kModule}) {
  Tag = kCaption;
}

void TRapSaveForm::BuildScreen() {
  // Closing the lookup without a choice leaves the edit as it was.
  const auto choose_user = [this] {
    if (const auto user = OpenUserLookup(-568, -580, -591, Session().WhereXValue()))
      user_->SetText(user.Key());
  };
  // Shared by the save button and the shadow edit, so moving on past the folder edit also stores
  // the row. The Editing test makes it harmless to enter the shadow edit while just browsing.
  const TNotifyEvent post = Then([this] {
    if (folders_.Editing()) folders_.Post();
  });
  folders_.SetTable("RAPSVDIR", {"KULL_NO", "SIRKET"});
  SetContent(Column{
      Fields(folders_,
             {
                 {Label(kUser), Edit("KULL_NO")
                                    .Name("KulNo")
                                    .As(user_)
                                    .Button("KullReh", choose_user)
                                    .Beside(Description("KulIsim").As(user_name_))},
                 {Label(kCompany),
                  Edit("SIRKET").Name("Sirket").As(company_).Lookup(
                      LookupRequest{"SIRKETLER30", {{"SIRKET", -99102}}, -99103}, QString("SirketRehBtn"))},
                 {Label(kFolder), Edit("DIZIN").Name("Dizin").As(folder_).Stretch()},
             }),
      ShadowEdit("Golge_Text").OnEnter(post),
      Grid(folders_, {{.DataField = "KULL_NO", .Title = Msg(kModule, kUser), .Width = 108},
                      {.DataField = "SIRKET", .Title = Msg(kModule, kCompany), .Width = 184},
                      {.DataField = "DIZIN", .Title = Msg(kModule, kFolder), .Width = 272}})
          .Name("RapSvDir_Grid")
          .With([](TGrid& grid) { grid.ColumnAutoWidth = false; }),
      Buttons{
          Button("EkleBtn", -359, kbtnAdd).OnClick(Then([this] { folders_.Insert(); })),
          Button("SilBtn", -361, kbtnDelete).OnClick(Then([this] { folders_.Delete(); })),
          Button("OkBtn", -36, kbtnSaveRap).OnClick(post),
          Button("IptBtn", -37, kbtnCancelRap).OnClick(Then([this] { folders_.Cancel(); })),
      },
  });
  // A lookup button's caption is its hint.
  for (const auto& [button, caption] : {std::pair("KullReh", kUserLookup), {"SirketRehBtn", kCompanyLookup}})
    qobject_cast<QWidget*>(FindComponent(button))->setToolTip(GetModulMessageText(caption, kModule));
  // Both hooks are set before Open, so they are in place when the first row arrives.
  folders_.Source().OnDataChange = [this](TField*) { ShowUserName(); };
  folders_.BeforePost = [this] { CheckBeforePost(); };
  folders_.Open();
}

// Captures this and not user_, because BuildScreen makes the first handler while user_ is still
// null. If the action throws, the focus is not moved, so it stays where CheckBeforePost put it.
TNotifyEvent TRapSaveForm::Then(TNotifyEvent action) {
  return [this, action] {
    action();
    SetFocus(user_);
  };
}

// KULLANP holds the name scrambled, so it has to be unscrambled for display.
void TRapSaveForm::ShowUserName() {
  user_name_->SetText(UnscrambleText(QueryString("SELECT KULLANICI_ISIM FROM KULLANP WHERE KULLANICI_NO = #0",
                                                 folders_["KULL_NO"].AsInteger())));
}

// The checks run in the order of the edits and stop at the first that fails: that edit gets the
// focus and Abort ends the post.
void TRapSaveForm::CheckBeforePost() {
  const auto require = [](bool holds, TCustomEdit* edit) {
    if (holds) return;
    SetFocus(edit);
    Abort();
  };
  require(QueryExists("SELECT 1 FROM KULLANP WHERE KULLANICI_NO = #0", folders_["KULL_NO"].AsInteger()),
          user_);
  require(QueryExists("SELECT * FROM SIRKETLER30 WHERE SIRKET=$0", folders_["SIRKET"].AsString()), company_);
  // An existing file is refused too, as is a folder that this computer cannot reach.
  require(QFileInfo(folders_["DIZIN"].AsString()).isDir(), folder_);
}
