// The pop-up menu's operations on the whole bordro: the bulk entry and the changes of giver, entry date and
// project.
#include <QScopeGuard>

#include "controls/edits/custom_edit.h"
#include "controls/grids/grid_nodes.h"
#include "core/baselib/messages.h"
#include "core/modules/module_object.h"
#include "finance/papers/bordro_changes.h"
#include "finance/papers/code_change_form.h"
#include "finance/papers/paper_entry_form.h"
#include "finance/papers/paper_kinds.h"
#include "finance/papers/paper_prompts.h"
#include "platform/base/format.h"
#include "platform/ui/components.h"
#include "platform/ui/popup_menu.h"

namespace {

constexpr int kOwnChequesTexts = 10;

}  // namespace

// Adds the four operations and ties the menu to the grid. Which of them can be used is decided
// each time the menu opens, because it depends on the paper shown at that moment.
void TMusGiris::BuildMenu() {
  auto& menu = *new TPopupMenu(this, "PopupMenu1");
  // Wraps an operation so that the session's module and program are set back to this form's
  // afterwards. The guard does so on an exception too; otherwise whatever the operation had set
  // there would stay in force for the form's next work.
  const auto run = [this](void (TMusGiris::*operation)()) {
    return [this, operation] {
      const auto restore = qScopeGuard([this] {
        Session().SetKavrel_Modul(kind_);
        Session().SetKavrel_Program(kPaperEntryProgram);
      });
      (this->*operation)();
    };
  };
  QAction* bulk = menu.Add("opluekGirii1", Text(1096), run(&TMusGiris::BulkEntry));
  QAction* giver =
      menu.Add("VerenKoduDeiiklii1", kind_ == kCustomerCheques ? Text(1243) : GetMessageText(-97580),
               run(&TMusGiris::ChangeGiver));
  QAction* project =
      menu.Add("TopluProjeKoduDegisikligi", GetMessageText(-97579), run(&TMusGiris::ChangeProject));
  QAction* entry_date = menu.Add("mnGirTarihDegis", GetMessageText(-97578), run(&TMusGiris::ChangeEntryDate));
  // The handler outlives this method, so it holds copies of the action pointers and not references
  // to the local variables.
  menu.OnPopup = [=, this] {
    const bool inserting = papers_.State() == dsInsert;
    // This looks at the shown paper alone, not at the others of the bordro.
    const bool locked = papers_["SC_SONDUR"].AsString() == "O" || papers_["SC_YERI"].AsString() != "P";
    // The count is read from the totals' field; a blank one counts as no papers.
    const bool papers = StrToIntDef(count_->Text(), 0) > 0;
    bulk->setEnabled(papers && !inserting && !locked);
    giver->setEnabled(papers && !inserting && !giver_->Text().trimmed().isEmpty() && !locked &&
                      !integration_locked_);
    project->setEnabled(papers && GV().Proje_Uygulamasi && !locked && !integration_locked_);
    entry_date->setEnabled(!locked && !inserting);
  };
  FindComponent<TKavrelGrid2>(*this, "CekSenet")->SetPopupMenu(menu);
}

// Inside the class the plain name means this method, so the type of the entry needs the leading
// colons.
void TMusGiris::BulkEntry() {
  ::BulkEntry entry;
  if (!TopluCSGir(kind_, kPaperEntryProgram, entry)) return;
  // Both numbers are read before the work starts, as ShowAgain closes the dataset they come from.
  // The other changes do the same.
  const QString bordro = papers_["SC_ALB_NO"].AsString();
  const QString paper = papers_["SC_NO"].AsString();
  // The copies stand unposted until the bordro is completed again, as after the other changes.
  completed_ = false;
  // After a failure the bordro is loaded again as the table now holds it, and the error then goes
  // on to the caller.
  try {
    TopluKayitOlustur(kind_, paper, entry);
  } catch (const std::exception&) {
    ShowAgain(bordro, paper);
    throw;
  }
  ShowAgain(bordro, paper);
}

// Reloads the bordro and returns to the paper that was shown, so that the form does not keep
// values from before the change.
void TMusGiris::ShowAgain(const QString& bordro, const QString& paper) {
  OpenBordro(bordro);
  // OpenBordro begins a new paper when it finds no rows, and then there is no saved paper to look
  // for.
  if (papers_.State() == dsInsert) return;
  papers_.FindKey({paper});
  OldPaper();
}

// The bordro is completed again on its new giver, without asking.
void TMusGiris::ChangeGiver() {
  // Nothing has been asked or changed yet, so a refusal leaves the bordro as it was.
  if (GV().Mh_Hes_Ent && !CheckFormIntegrationEntry(this, true)) return;
  const QString bordro = papers_["SC_ALB_NO"].AsString();
  const QString paper = papers_["SC_NO"].AsString();
  const QString old_code = giver_->Text().trimmed();
  TfrmKodDegis dialog(kind_, kPaperEntryProgram, old_code, u'C', papers_["DOVTIP"].AsInteger());
  if (dialog.ShowModal() != mrOk) return;
  // The order matters from here on: the change is written, the bordro loses its completed mark,
  // the rows are read again, and FinishBordro then works on the new giver.
  BordroVerenKoduDegistir(kind_, bordro, old_code, dialog.NewCode(), papers_["AS_C"].AsString());
  completed_ = false;
  ShowAgain(bordro, paper);
  FinishBordro(false);
}

void TMusGiris::ChangeEntryDate() {
  TDateTime date = 0;
  // The dialog starts from the present entry date and returns the new one in date. Giving up here
  // or at the question below writes nothing.
  if (!GirisTarihDegistir(kind_, date, false, papers_["SC_GIRTRH"].AsDateTime())) return;
  if (!AskYesNo(GetMessageText(-98972) + GetMessageText(-1427))) return;
  const QString bordro = papers_["SC_ALB_NO"].AsString();
  const QString paper = papers_["SC_NO"].AsString();
  BordroGirisTarihiDegistir(kind_, bordro, date);
  completed_ = false;
  ShowAgain(bordro, paper);
}

void TMusGiris::ChangeProject() {
  QString code;
  // The code comes back through the argument; as with the date, the change is made only after the
  // question is answered with yes.
  if (!ProjeKoduOku(code)) return;
  if (!AskYesNo(GetModulMessageText(1147, kOwnChequesTexts) + GetMessageText(-1427))) return;
  const QString bordro = papers_["SC_ALB_NO"].AsString();
  const QString paper = papers_["SC_NO"].AsString();
  BordroProjeKoduDegistir(kind_, bordro, code);
  completed_ = false;
  ShowAgain(bordro, paper);
}
