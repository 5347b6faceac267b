#include "controls/dialogs/group_input.h"

#include "controls/edits/screen.h"
#include "controls/grids/grid_nodes.h"
#include "core/modules/module_object.h"

TGrInput_Form::TGrInput_Form(const QString& caption, const QString& code_title, const QString& name_title,
                             const QString& table, const QString& code)
    : code_title_(code_title), name_title_(name_title), code_(code) {
  SetCaption(caption);
  groups_.SetTable(table, {"GRUP_KOD"});
  groups_.BeforePost = [this] { StampOwner(); };
}

void TGrInput_Form::BuildScreen() {
  SetContent(Column{
      Fields(groups_,
             {
                 {Label(code_title_), Edit("grup_kod")},
                 {Label(name_title_), Edit("grup_isim").As(name_)},
                 {ShadowEdit("golge_text").OnEnter([this] { SaveAndClose(); })},
             }),
      Grid(groups_, {{"GRUP_KOD", code_title_}, {"GRUP_ISIM", name_title_}}).Name("Grup_Grid"),
  });
  groups_.Open();
  groups_.Insert();
  groups_["GRUP_KOD"] = code_;
}

void TGrInput_Form::DoShow() {
  TKavForm::DoShow();
  SetFocus(name_);
}

void TGrInput_Form::StampOwner() {
  groups_["ISLETME_KODU"] = GV().Isletme_Kodu;
  if (TField* branch = groups_.FindField("SUBE_KODU")) *branch = GV().Kavrel_Sube();
}

void TGrInput_Form::SaveAndClose() {
  // A refused row leaves the user in the name, not in an edit that he cannot see.
  SetFocus(name_);
  groups_.Post();
  SetModalResult(mrOk);
  Close();
}
