/*
 * Maintains the units of measure in STBIRIM for one code of a chosen kind. The kind in cbTip and
 * the code in neKod form the condition built by KindAndCode, which selects the rows shown, limits
 * the unit lookup and tests whether a unit exists. Changing either one reopens the list through
 * ShowUnits. Typing a unit then moves to its row or starts a new one, and CheckBeforePost refuses
 * incomplete rows.
 */
#include "stock/units/stock_units_form.h"
#include "core/baselib/messages.h"

#include <QScopedValueRollback>

#include "controls/edits/combo_box.h"
#include "controls/edits/screen.h"
#include "controls/grids/grid_nodes.h"
#include "controls/lookups/lookup.h"
#include "controls/lookups/lookup_button.h"
#include "core/baselib/sql_dialect.h"
#include "platform/ui/focus.h"

namespace {

namespace msg {
constexpr int kStockCode = 506;
constexpr int kGroupCode = 1057;
constexpr int kCode1 = 522;
constexpr int kCode2 = 523;
constexpr int kCode3 = 1749;
constexpr int kCode4 = 1751;
constexpr int kCode5 = 1753;
constexpr int kUnit = 2072;
constexpr int kDescription = 592;
constexpr int kNumerator = 1779;
constexpr int kDenominator = 1780;
constexpr int kNetWeight = 2070;
constexpr int kGrossWeight = 2071;
constexpr int kWidth = 1368;
constexpr int kLength = 1369;
constexpr int kHeight = -52;
constexpr int kCodes = 649;
constexpr int kUnits = 757;
}  // namespace msg

constexpr int kGroupCodeKind = 1;
// The position is the item index of cbTip, so both lists must keep the same order: item 4, code 3,
// is stored as "3". The group code at index 1 is stored as an empty text.
const char* const kLetters[] = {"S", "", "1", "2", "3", "4", "5"};

// Moves the focus first, because Abort leaves by an exception.
void Refuse(QWidget* control) {
  SetFocus(control);
  Abort();
}

}  // namespace

// An index outside the list, such as -1 for no selection, gives an empty text, the same as the
// group code.
QString TfrmStokBr::KindLetter(int kind) {
  return kind >= 0 && kind < std::ssize(kLetters) ? kLetters[kind] : QString();
}

// The reverse of KindLetter: "S" gives 0 and "3" gives 4. An empty or unknown letter falls back to
// the group code.
int TfrmStokBr::KindOf(const QString& letter) {
  if (letter.isEmpty()) return kGroupCodeKind;
  for (int kind = 0; kind < std::ssize(kLetters); ++kind)
    if (letter == kLetters[kind]) return kind;
  return kGroupCodeKind;
}

void TfrmStokBr::BuildScreen() {
  StBirimQ.TableName = "STBIRIM";
  StBirimQ.SetMasterFields({"TIP", "KOD", "OLCUBIRIMI"});
  StBirimQ.BeforePost = [this] { CheckBeforePost(); };
  StBirimQ.AfterInsert = [this] { FillNewRow(); };
  StBirimQ.AfterCancel = [this] {
    if (StBirimQ.State() == dsInsert) FillNewRow();
  };
  StBirimQ.AfterPost = [this] { SetFocus(OlcuBirimi); };
  StBirimQ.AfterDelete = [this] { SetFocus(OlcuBirimi); };

  const auto quantity = [](const char* field) { return Number(field, kdstMiktar).Width(12); };
  SetContent(Column{
      Fields({
          {Label(-97863), Combo("cbTip", {msg::kStockCode, msg::kGroupCode, msg::kCode1, msg::kCode2,
                                          msg::kCode3, msg::kCode4, msg::kCode5})
                              .Index(kGroupCodeKind)
                              .As(cbTip)
                              .OnChange([this] { ShowUnits(); })},
          {Label(-97910),
           Edit("neKod").Width(25).As(neKod).Button("NRKod", [this] { ChooseCode(); }).OnExit([this] {
             ShowUnits();
           })},
      }),
      Group("", Fields(StBirimQ,
                       {
                           {Label(-97539), Edit("OLCUBIRIMI")
                                               .Name("OlcuBirimi")
                                               .As(OlcuBirimi)
                                               .Button("NROlcuBirimi", [this] { ChooseUnit(); })
                                               .OnExit([this] { UnitLeft(); })},
                           {Label(-97510), Edit("ACIKLAMA").Name("Aciklama")},
                           {Label(-97925), quantity("PAY").Name("Pay").As(Pay)},
                           {Label(-97924), quantity("PAYDA").Name("Payda").As(Payda)},
                           {Label(-97862), quantity("NETAGIRLIK").Name("NetAgirlik")},
                           {Label(-97861), quantity("BRUTAGIRLIK").Name("BrutAgirlik")},
                           {Label(-97923), quantity("EN").Name("En")},
                           {Label(-97922), quantity("BOY").Name("Boy")},
                           {Label(-97860), quantity("YUKSEKLIK").Name("Yukseklik")},
                       })
                    .Columns(2))
          .Name("UnitPanel")
          .As(UnitPanel),
      ShadowEdit("golgetext").OnEnter([this] {
        // The focus leaves the shadow edit before the post, so a refusal can still move it to the
        // missing value.
        SetFocus(OlcuBirimi);
        if (StBirimQ.State() == dsInsert || StBirimQ.State() == dsEdit) StBirimQ.Post();
      }),
      Grid(StBirimQ, {{"OLCUBIRIMI", msg::kUnit},
                      {.DataField = "ACIKLAMA", .Title = msg::kDescription, .TakesSpareRoom = true},
                      {"PAY", msg::kNumerator},
                      {"PAYDA", msg::kDenominator},
                      {"NETAGIRLIK", msg::kNetWeight},
                      {"BRUTAGIRLIK", msg::kGrossWeight},
                      {"EN", msg::kWidth},
                      {"BOY", msg::kLength},
                      {"YUKSEKLIK", msg::kHeight},
                      {"TIP", -97927},
                      {"KOD", -97910}})
          .Name("xgStBirim")
          .Stretch()
          .OnDblClick([this] { SetFocus(OlcuBirimi); }),
  });
  UseRecords(StBirimQ);
  // Nothing can be typed until ShowUnits has a code to attach the units to.
  UnitPanel->setEnabled(false);
}

QString TfrmStokBr::KindAndCode() const {
  const QString letter = KindLetter(cbTip->ItemIndex());
  // Rows of the group code's kind may keep an empty or a NULL kind.
  const QString kind = cbTip->ItemIndex() == kGroupCodeKind
                           ? "(Tip = " + SQLQuotedStr("") + " Or Tip Is Null)"
                           : "Tip = " + SQLQuotedStr(letter);
  // The values are quoted into the text, since the condition is also handed to the lookup as plain
  // text.
  return kind + "\nAnd Kod = " + SQLQuotedStr(neKod->Text());
}

// Closes and disables everything first, so an empty code leaves no rows of the previous code
// behind.
void TfrmStokBr::ShowUnits() {
  StBirimQ.Close();
  UnitPanel->setEnabled(false);
  if (neKod->Text().trimmed().isEmpty()) return;
  StBirimQ.SetSQL("Select * From StBirim Where " + KindAndCode());
  UnitPanel->setEnabled(true);
  StBirimQ.Open();
}

void TfrmStokBr::ChooseCode() {
  const LookupChoice chosen =
      OpenLookup({"STBIRIM", {{"DISTINCT KOD", msg::kCodes}, {"TIP", -97927}}, msg::kCodes});
  if (!chosen) return;
  neKod->SetText(chosen.Key());
  // The second lookup column holds the kind. It has to be set along with the code, because the
  // same code may exist under several kinds.
  cbTip->SetItemIndex(KindOf(chosen[1].trimmed()));
  ShowUnits();
}

void TfrmStokBr::ChooseUnit() {
  if (!StBirimQ.Active()) return;
  const LookupChoice chosen = OpenLookup({"STBIRIM",
                                          {{"OLCUBIRIMI", msg::kUnits}, {"ACIKLAMA", msg::kDescription}},
                                          msg::kUnits,
                                          KindAndCode()});
  if (chosen) {
    // A row at rest must be put into edit mode before a field is assigned; a row being inserted or
    // edited already accepts the value.
    if (StBirimQ.State() == dsBrowse) StBirimQ.Edit();
    StBirimQ["OLCUBIRIMI"] = chosen.Key();
  }
  SetFocus(OlcuBirimi);
}

// A unit that the code has already moves to its row; any other is a new row.
void TfrmStokBr::UnitLeft() {
  const QString unit = OlcuBirimi->Text().trimmed();
  if (unit.isEmpty() || !StBirimQ.Active()) return;
  // Holds the flag until the function ends, by return or by exception, so that FillNewRow does not
  // pull the focus back to the field being left.
  const QScopedValueRollback typed(unit_typed_, true);
  if (QueryExists("SELECT 1 FROM STBIRIM WHERE " + KindAndCode() + " And OlcuBirimi = $0", unit)) {
    // An unfinished row is dropped before moving to the existing one.
    if (StBirimQ.State() != dsBrowse) StBirimQ.Cancel();
    // The values follow the order given to SetMasterFields: TIP, KOD, OLCUBIRIMI.
    StBirimQ.FindKey({KindLetter(cbTip->ItemIndex()), neKod->Text(), unit});
    return;
  }
  // A row that is already new keeps its other values and simply takes the typed unit.
  if (StBirimQ.State() == dsInsert) return;
  // Typing a different unit over an existing row must not rename that row, so the edit is undone
  // and a new row started.
  if (StBirimQ.State() == dsEdit) StBirimQ.Cancel();
  StBirimQ.Insert();
  StBirimQ["OLCUBIRIMI"] = unit;
}

// Gives a new row the code and kind on screen, so that it belongs to the list being shown.
void TfrmStokBr::FillNewRow() {
  StBirimQ["KOD"] = neKod->Text();
  StBirimQ["TIP"] = KindLetter(cbTip->ItemIndex());
  if (!unit_typed_) SetFocus(OlcuBirimi);
}

// Each refusal leaves the focus where the value is missing, without a message.
void TfrmStokBr::CheckBeforePost() {
  if (StBirimQ["KOD"].AsString().isEmpty()) Refuse(neKod);
  // An empty kind is valid for the group code, so only the other kinds are checked.
  if (cbTip->ItemIndex() != kGroupCodeKind && StBirimQ["TIP"].AsString().isEmpty()) Refuse(cbTip);
  if (StBirimQ["OLCUBIRIMI"].AsString().trimmed().isEmpty()) Refuse(OlcuBirimi);
  // Zero counts as missing for PAY and likewise for PAYDA, so a new row needs both filled in.
  if (StBirimQ["PAY"].AsFloat() == 0) Refuse(Pay);
  if (StBirimQ["PAYDA"].AsFloat() == 0) Refuse(Payda);
}
