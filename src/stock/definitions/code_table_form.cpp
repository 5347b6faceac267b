/*
 * Builds the code-and-name entry screen shared by simple code tables, and puts the stock group and
 * code 1 to 5 tables on it. TStokKod1Form::BuildScreen sets up its query and event handlers first,
 * then hands both to ShowGrupForm, which lays out the controls and opens the records. From then on
 * the dataset events run through the Arrange methods to the branch panel. A save goes through the
 * code check and the branch check in BeforePost, and a delete through a search for the code in
 * STSABIT.
 */
#include "stock/definitions/code_table_form.h"

#include "controls/edits/screen.h"
#include "controls/grids/grid_nodes.h"
#include "controls/lookups/branch_panel.h"
#include "core/baselib/messages.h"
#include "core/baselib/warning.h"
#include "platform/base/text.h"
#include "platform/ui/focus.h"

namespace code_tables {
// The last three numbers are the message numbers of the form, code and name captions, in that
// order. The second text is put straight into a statement on STSABIT, so it must be a column of
// that table.
const StockCodeTable kGroups{"STGRUP", "GRUP_KODU", 23, 521, 828};
const StockCodeTable kCode1{"STOKKOD1", "KOD_1", 25, 522, 682};
const StockCodeTable kCode2{"STOKKOD2", "KOD_2", 27, 523, 684};
const StockCodeTable kCode3{"STOKKOD3", "KOD_3", 1758, 1749, 1750};
const StockCodeTable kCode4{"STOKKOD4", "KOD_4", 1759, 1751, 1752};
const StockCodeTable kCode5{"STOKKOD5", "KOD_5", 1760, 1753, 1754};
}  // namespace code_tables

namespace {

constexpr int kCodeInUse = 1159;
constexpr int kCodeNeeded = -97991;

}  // namespace

QString WithoutFirstAmpersand(const QString& caption) {
  QString text = caption;
  if (const qsizetype at = text.indexOf('&'); at >= 0) text.remove(at, 1);
  return text;
}

void TGrup1Form::ShowGrupForm(const Captions& captions, const QString& code_field, const QString& name_field,
                              TXQuery& records) {
  SetCaption(WithoutFirstAmpersand(captions.form));
  // The panel fills these two itself.
  records.DefDBValExceptions = "ISLETME_KODU;SUBE_KODU";
  SetContent(Column{
      Fields(records,
             {
                 {Label(captions.code).Name("grup_kod_l"), Edit(code_field).Name("grup_kod").As(code_)},
                 {Label(captions.name).Name("grup_isim_l"), Edit(name_field).Name("grup_isim").As(name_)},
             })
          .Name("pnlUst"),
      Use(new TSubeIsletme(records)).Name("SubeIsl").As(branch_),
      // Tabbing on from the last field saves.
      ShadowEdit("golge_text").OnEnter([&records] {
        // Entering the shadow edit while just browsing has nothing to save, hence the state test.
        if (records.State() == dsInsert || records.State() == dsEdit) records.Post();
      }),
      Grid(records, {{code_field, TurkishUpper(captions.code)}, {name_field, TurkishUpper(captions.name)}})
          .Name("GrupGrid")
          .As(grid_)
          .Stretch(),
  });
  // The records open last because opening fires AfterOpen, which already uses branch_, and that is
  // set while the content is built.
  UseRecords(records);
  records.Open();
}

void TGrup1Form::ArrangeAfterOpen() { branch_->AfterOpen(); }

void TGrup1Form::ArrangeAfterInsert() { branch_->AfterInsert(); }

void TGrup1Form::ArrangeAfterDataChange(const TField* field) {
  // Only a change that names no single field is passed on; edits of one field do not reach the
  // panel.
  if (!field) branch_->AfterDataChange();
}

void TGrup1Form::ArrangeBeforePost() {
  const TSubeIsletme::CheckResult result = branch_->BeforePost();
  if (result == TSubeIsletme::kValid) return;
  // The place keeps the focus and says why.
  TCustomEdit& place = result == TSubeIsletme::kBadBranch ? branch_->SubeKodu() : branch_->IsletmeKodu();
  SetFocus(&place);
  RaiseWarning(result == TSubeIsletme::kBadBranch ? -97303 : -97304, place.Text().trimmed());
}

TStokKod1Form::TStokKod1Form(const FormOrigin& origin, const StockCodeTable& table)
    : TGrup1Form(origin), KodNo(table.card_column), table_(table) {}

void TStokKod1Form::BuildScreen() {
  stokkod1_InQ.SetTable(table_.table, {"GRUP_KOD"});
  stokkod1_InQ.AfterOpenOpr = aoInsert;
  stokkod1_InQ.AfterInsertOpr = aiInsert;
  stokkod1_InQ.AfterDeleteOpr = adInsert;
  stokkod1_InQ.AfterUpdateOpr = auNext;

  // These handlers have to be in place before ShowGrupForm below, since it opens the query.
  stokkod1_InQ.AfterOpen = [this] { ArrangeAfterOpen(); };
  stokkod1_InQ.AfterInsert = [this] { ArrangeAfterInsert(); };
  stokkod1_InQ.Source().OnDataChange = [this](const TField* field) { ArrangeAfterDataChange(field); };
  stokkod1_InQ.BeforePost = [this] {
    // A blank code is stopped before the branch panel is asked, so the user meets one complaint at
    // a time.
    if (stokkod1_InQ["GRUP_KOD"].AsString().trimmed().isEmpty()) {
      SetFocus(code_);
      Abort();
    }
    ArrangeBeforePost();
  };
  stokkod1_InQ.BeforeDelete = [this] { CheckBeforeDelete(); };
  for (TDataSet::Event* after :
       {&stokkod1_InQ.AfterPost, &stokkod1_InQ.AfterCancel, &stokkod1_InQ.AfterDelete})
    *after = [this] { SetFocus(code_); };

  ShowGrupForm({GetMessageText(table_.form_caption), GetMessageText(table_.code_caption),
                GetMessageText(table_.name_caption)},
               "GRUP_KOD", "GRUP_ISIM", stokkod1_InQ);
  // code_ and grid_ are filled in by ShowGrupForm, so both lines must stay after it.
  code_->OnExit = [this] { CodeLeft(); };
  SetFocus(grid_);
}

// Typing a new code starts a new row, typing an existing one shows it.
void TStokKod1Form::CodeLeft() {
  const QString code = code_->Text().trimmed();
  if (code.isEmpty()) {
    // An empty code is accepted only when the focus goes to the grid or a control inside it, so
    // that a row can be picked there.
    QWidget* going_to = FocusDestination(this);
    if (going_to != grid_ && !(going_to && grid_->isAncestorOf(going_to))) RaiseWarning(kCodeNeeded);
    return;
  }
  if (KeepsTypedRecord(*code_, stokkod1_InQ) || stokkod1_InQ.FindKey({code})) return;
  stokkod1_InQ.Insert();
  // Insert starts an empty record, so the code read beforehand is put into both the field and the
  // edit.
  stokkod1_InQ["GRUP_KOD"] = code;
  code_->SetText(code);
  // The exit handler runs in the middle of a focus change; moving the focus later keeps that
  // change from overriding it.
  CallLater([this] { SetFocus(name_); });
}

// Each table answers only for its own column of the card.
void TStokKod1Form::CheckBeforeDelete() {
  // For the table STOKKOD1 this reads SELECT KOD_1 FROM STSABIT WHERE KOD_1 = $0, the code itself
  // going in as the parameter.
  const QString used = "SELECT " + KodNo + " FROM STSABIT WHERE " + KodNo + " = $0";
  if (!QueryExists(TXQuery::SQLWithNoLock(used), stokkod1_InQ["GRUP_KOD"].AsString())) return;
  ShowError(kCodeInUse);
  Abort();
}
