/*
 * Maintains the table of ABC codes with a few edits above a grid, both on the same query. Leaving
 * the code field decides whether an existing row is brought up or a new one started, and tabbing
 * past the last field stores it and returns to the code for the next entry.
 */
#include "stock/planning/abc_codes_form.h"
#include "core/baselib/messages.h"

#include "controls/edits/screen.h"
#include "controls/grids/grid_nodes.h"
#include "platform/ui/focus.h"

namespace {

namespace msg {
constexpr int kCode = 1671;
constexpr int kCoefficient = 1814;
constexpr int kAmount = 642;
}  // namespace msg

}  // namespace

void TABCFrm::BuildScreen() {
  SetCaption(GetMessageText(30014));
  AbcQuery.setObjectName("AbcQuery");
  AbcQuery.SetTable("STOKABC", {"ABCKODU"});
  AbcQuery.AfterOpenOpr = aoInsert;
  AbcQuery.AfterInsertOpr = aiInsert;
  // The code is stored trimmed, as CodeLeft searches for it.
  AbcQuery.BeforePost = [this] { AbcQuery["ABCKODU"] = ABCKod->Text().trimmed(); };

  SetContent(Column{
      Fields(AbcQuery,
             {
                 {Label(-97903), Edit("ABCKODU").Name("ABCKod").As(ABCKod).OnExit([this] { CodeLeft(); })},
                 {Label(-97608), Number("TUTAR", kdstTutar).Name("Tutar")},
                 {Label(-97765), Number("KATSAYI").Name("Katsayi")},
             }),
      ShadowEdit("GolgeTxt").OnEnter([this] {
        // Post is called only while a row is being entered or changed; the focus goes back in
        // either case.
        if (AbcQuery.State() == dsInsert || AbcQuery.State() == dsEdit) AbcQuery.Post();
        SetFocus(ABCKod);
      }),
      Grid(AbcQuery,
           {{.DataField = "ABCKODU", .Title = msg::kCode, .Alignment = Qt::AlignRight},
            {.DataField = "KATSAYI", .Title = msg::kCoefficient, .Alignment = Qt::AlignRight},
            {.DataField = "TUTAR", .Title = msg::kAmount, .KDSType = kdstTutar, .Alignment = Qt::AlignRight}})
          .Name("ABCGrid")
          .Stretch()
          .OnDblClick([this] { SetFocus(ABCKod); }),
  });
  UseRecords(AbcQuery);
  AbcQuery.Open();
}

// A code that is there comes up for change; any other starts a new row that carries it.
void TABCFrm::CodeLeft() {
  // Taken before Cancel or Insert can change what the edit shows.
  const QString code = ABCKod->Text().trimmed();
  if (KeepsTypedRecord(*ABCKod, AbcQuery)) return;
  if (QueryExists("SELECT 1 FROM STOKABC WHERE ABCKODU = $0", code)) {
    // A row still being entered is dropped before moving to the existing one.
    if (AbcQuery.State() != dsBrowse) AbcQuery.Cancel();
    AbcQuery.FindKey({code});
    return;
  }
  if (AbcQuery.State() == dsInsert) return;
  // Typing an unknown code over an existing row does not rename that row: its edit is dropped and
  // a new row begins.
  if (AbcQuery.State() == dsEdit) AbcQuery.Cancel();
  AbcQuery.Insert();
  AbcQuery["ABCKODU"] = code;
}
