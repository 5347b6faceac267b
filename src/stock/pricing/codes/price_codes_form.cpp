/*
 * Maintains the price codes in a field panel and a grid over one dataset, QryFiyatKod. Leaving the
 * code edit finds the row of that code or starts a new one, and entering the shadow edit after the
 * last field posts it and goes back to the code. SetUpQuery attaches the checks to the dataset
 * itself, so they also cover posts and deletes that do not come from the shadow edit.
 */
#include "stock/pricing/codes/price_codes_form.h"

#include "controls/edits/screen.h"
#include "controls/grids/grid_nodes.h"
#include "controls/lookups/lookup_button.h"
#include "core/baselib/messages.h"
#include "core/baselib/warning.h"
#include "platform/ui/focus.h"

namespace {

namespace msg {
constexpr int kCode = 1202;
constexpr int kCodeLookup = 1212;
constexpr int kDescription = 592;
constexpr int kGroupLookup = 1220;
constexpr int kGroup = 1236;
constexpr int kMargin = -92800;
constexpr int kBound = 1223;
constexpr int kLower = 1224;
constexpr int kUpper = 1225;
constexpr int kVatIncluded = 1226;
constexpr int kUsedOnCards = 1159;
constexpr int kCodeNeeded = -97991;
constexpr int kNotFound = -97366;
}  // namespace msg

const LookupRequest kCodeLookup{
    "STOKFIATKOD", {{"FIYATKODU", msg::kCode}, {"ACIKLAMA", msg::kDescription}}, msg::kCodeLookup};
// DISTINCT is written into the first column because SQL wants it right after SELECT; another
// column put before it would break the statement.
const LookupRequest kGroupLookup{
    "STOKSORUMGRUP",
    {{"DISTINCT SORUMLUGRUP", msg::kGroupLookup}, {"ACIKLAMA", msg::kDescription}},
    msg::kGroup};

}  // namespace

void TFrmFiyatKoduTanmimlari::BuildScreen() {
  SetUpQuery();
  SetContent(Column{
      Fields(QryFiyatKod,
             {
                 {Label(msg::kCode),
                  Edit("FIYATKODU").As(code_).Lookup(kCodeLookup, "FiyatKoduReh").OnExit([this] {
                    CodeLeft();
                  })},
                 {Label(msg::kDescription), Edit("ACIKLAMA")},
                 {Label(msg::kGroup), Edit("SORUMLUGRUP").As(group_).Lookup(kGroupLookup, "SorumluGrupReh")},
                 {Label(msg::kMargin), Number("KARMARJI", kdstOran)},
                 {Label(msg::kBound), Radio("ALT_UST", {{msg::kLower, "A"}, {msg::kUpper, "U"}}).Columns(2)},
                 {Check("SATISFIATKDVDAHIL", msg::kVatIncluded)},
             }),
      ShadowEdit("golgetext").OnEnter([this] {
        // Post runs CheckBeforePost. If that throws, the next line is not reached and the focus is
        // not pulled back to the code.
        if (QryFiyatKod.State() == dsInsert || QryFiyatKod.State() == dsEdit) QryFiyatKod.Post();
        SetFocus(code_);
      }),
      Grid(QryFiyatKod, {{"FIYATKODU", msg::kCode},
                         {.DataField = "ACIKLAMA", .Title = msg::kDescription, .TakesSpareRoom = true},
                         {"SORUMLUGRUP", msg::kGroup},
                         {"KARMARJI", msg::kMargin},
                         {"ALT_UST", msg::kBound},
                         {"SATISFIATKDVDAHIL", msg::kVatIncluded}})
          .Name("GrdFiyatKod")
          .As(grid_)
          .Stretch(),
  });
  UseRecords(QryFiyatKod);
  QryFiyatKod.Open();
}

void TFrmFiyatKoduTanmimlari::SetUpQuery() {
  QryFiyatKod.SetTable("STOKFIATKOD", {"FIYATKODU"});
  QryFiyatKod.SetSQL("SELECT * FROM STOKFIATKOD ORDER BY FIYATKODU");
  // A new row starts with the lower bound chosen, "A" being the value of that radio button, so
  // neither field is left null when the user does not touch it.
  QryFiyatKod.AfterInsert = [this] {
    QryFiyatKod["ALT_UST"] = "A";
    QryFiyatKod["SATISFIATKDVDAHIL"] = "H";
  };
  QryFiyatKod.BeforePost = [this] { CheckBeforePost(); };
  QryFiyatKod.BeforeDelete = [this] { CheckBeforeDelete(); };
}

// Typing a new code starts a new row, typing an existing one shows it.
void TFrmFiyatKoduTanmimlari::CodeLeft() {
  const QString code = code_->Text().trimmed();
  if (code.isEmpty()) {
    // An empty code is accepted only on the way to the grid or a widget inside it, where a row can
    // be picked. With no known destination the warning is raised as well.
    QWidget* going_to = FocusDestination(this);
    if (going_to != grid_ && !(going_to && grid_->isAncestorOf(going_to))) RaiseWarning(msg::kCodeNeeded);
    return;
  }
  // The changes typed into a stored code are not thrown away: the same code keeps them, another one asks.
  if (KeepsTypedRecord(*code_, QryFiyatKod) || QryFiyatKod.FindKey({code})) return;
  QryFiyatKod.Insert();
  QryFiyatKod["FIYATKODU"] = code;
}

// The code is tested again although CodeLeft did so, because a post can come without the code edit
// being left, or after it was left empty for the grid. The group is optional, but one that is
// filled in must exist.
void TFrmFiyatKoduTanmimlari::CheckBeforePost() {
  if (QryFiyatKod["FIYATKODU"].AsString().trimmed().isEmpty()) RefuseAt(code_, msg::kCodeNeeded);
  const QString group = QryFiyatKod["SORUMLUGRUP"].AsString().trimmed();
  if (!group.isEmpty() && !QueryExists("SELECT ACIKLAMA FROM STOKSORUMGRUP WHERE SORUMLUGRUP=$0", group))
    RefuseAt(group_, msg::kNotFound, GetMessageText(msg::kGroup), group);
}

// A code still used by a stock card must stay, or that card would point to nothing. The message
// comes before Abort because nothing after Abort would run.
void TFrmFiyatKoduTanmimlari::CheckBeforeDelete() {
  if (!QueryExists(TXQuery::SQLWithNoLock("SELECT FIYATKODU FROM STSABIT WHERE FIYATKODU = $0"),
                   QryFiyatKod["FIYATKODU"].AsString()))
    return;
  ShowError(msg::kUsedOnCards);
  Abort();
}
