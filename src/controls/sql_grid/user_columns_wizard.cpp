/*
 * Lets the user add and edit the stored columns of one grid, with a list and an editor over the
 * same records. Moving the focus to the shadow edit posts the record, and posting runs BeforePost,
 * which checks the input, fills in the fields that tie the record to its form and grid, and tries
 * the grid's statement with the new column in it. A failed check aborts the post and leaves the
 * record in the editor.
 */
#include "controls/sql_grid/user_columns_wizard.h"

#include "controls/edits/screen.h"
#include "controls/grids/grid_nodes.h"
#include "controls/lookups/branch_panel.h"
#include "core/baselib/messages.h"
#include "platform/base/exception.h"
#include "platform/data/data_source.h"

namespace {

constexpr int kGridQuery = -7131;
constexpr int kColumnCaption = -7133;
constexpr int kColumnWidth = -7134;
constexpr int kFieldName = -6757;
constexpr int kNumberKind = -2151;
constexpr int kQueryToRun = -7151;
constexpr int kFirstWidth = 50;

// Makes the same list of number kinds for two controls, drop-down items for the list and choices
// for the combo box. The bounds are those to which FillGridExtColumns clamps a stored kind, so a
// new last kind must be changed in both places.
template <typename Item>
std::vector<Item> NumberKinds(Item (*make)(int kind, const QString& caption)) {
  std::vector<Item> items;
  for (int kind = kdstNone; kind <= kdstDovFiyat; ++kind)
    items.push_back(make(kind, GetKDSTypeCaption(static_cast<TKDSType>(kind))));
  return items;
}

GridColumns ListColumns() {
  return {
      {"ISLETME_KODU", -6105},
      {"SUBE_KODU", -783},
      {"FIELDNAME", kFieldName},
      {"COLUMNCAPTION", kColumnCaption},
      {.DataField = "KDS",
       .Title = kNumberKind,
       .GridColumnType = CtypeDropDown,
       .Items =
           NumberKinds<DropDownItem>([](int kind, const QString& text) { return DropDownItem{kind, text}; })},
      {"COLUMNWIDTH", kColumnWidth},
  };
}

}  // namespace

// The temporary manager serves only to build the control name, so that records are stored and
// looked up here under the same key that the grid uses.
TGridCustomColWizard::TGridCustomColWizard(QWidget* grid, const QString& grid_sql)
    : grid_(grid), grid_sql_(grid_sql), control_name_(TGridColumnExtManager(grid).GridControlName()) {
  Tag = -7132;
  CanDoSaveFormLayout = false;
}

void TGridCustomColWizard::BuildScreen() {
  columns_.SetSQL(FormatSQL("SELECT * FROM GRIDCUSTOMCOLUMN WHERE CONTROLNAME=$0", control_name_));
  columns_.SetTable("GRIDCUSTOMCOLUMN", {"INCKEYNO"});
  SetContent(Column{
      Group(kGridQuery, Memo("MemoGridQuery").Lines(3).ReadOnly().With([this](TMemo& memo) {
        memo.SetText(grid_sql_);
      })).Stretch(0),
      Bound(columns_.Source(), Editor()),
      Grid(columns_, ListColumns()).Name("XgGridCustomCol").With([](TKavrelGrid2& list) {
        list.SetCustomColumnsEnabled(false);
      }),
  });
  UseRecords(columns_);
  // Comes after SetContent, because Editor() sets branch_ and the handlers that opening sets off
  // use it.
  OpenColumns();
}

Node TGridCustomColWizard::Editor() {
  const QString example =
      GetMessageText(-7135) +
      "\nSELECT CUSTOMFIELD FROM TABLENAME WHERE TABLENAME.FIELD=" + GetMessageText(kGridQuery) + ".FIELD";
  const auto kinds = NumberKinds<Choice>([](int kind, const QString& text) { return Choice(text, kind); });
  return Column{
      Row{
          Fields({
              {Label(kColumnCaption), Edit("COLUMNCAPTION").Name("edCaption").Width(24)},
              {Label(kFieldName), Edit("FIELDNAME").Name("edFieldName").Width(24)},
              {Label(kNumberKind), Combo("KDS", kinds).Name("cbKds")},
              {Label(kColumnWidth), Integer("COLUMNWIDTH").Name("edWitdh").Beside(Label(-90132))},
          }),
          Use(new TSubeIsletme(columns_)).Name("SubeIsl").As(branch_),
      },
      Group(-90133, Column{Memo("COLUMNQUERY").Name("memoSQLColumn").Lines(4),
                           Label(example).Name("memoTemplate").Wrap()}),
      ShadowEdit("GolgeText").OnEnter([this] { columns_.Post(); }),
  };
}

void TGridCustomColWizard::OpenColumns() {
  columns_.RightChecking = false;
  columns_.DefDBValExceptions = "ISLETME_KODU;SUBE_KODU";
  columns_.AfterInsert = [this] {
    // Above zero, so a new record passes the width check in BeforePost unchanged.
    columns_["COLUMNWIDTH"] = kFirstWidth;
    columns_["KDS"] = kdstNone;
    branch_->AfterInsert();
  };
  columns_.AfterOpen = [this] { branch_->AfterOpen(); };
  columns_.Source().OnDataChange = [this](TField*) { branch_->AfterDataChange(); };
  columns_.BeforePost = [this] { BeforePost(); };
  columns_.Open();
}

// Puts the focus on the control that needs input and then leaves by Abort, so only the first
// failed check is reported.
void TGridCustomColWizard::Require(bool given, const QString& control) {
  if (given) return;
  SetFocus(dynamic_cast<QWidget*>(FindComponent(control)));
  Abort();
}

void TGridCustomColWizard::BeforePost() {
  // Blanks alone count as empty.
  Require(!columns_["COLUMNCAPTION"].AsString().trimmed().isEmpty(), "edCaption");
  Require(!columns_["FIELDNAME"].AsString().trimmed().isEmpty(), "edFieldName");
  Require(columns_["COLUMNWIDTH"].AsInteger() > 0, "edWitdh");
  const TSubeIsletme::CheckResult place = branch_->BeforePost();
  Require(place == TSubeIsletme::kValid, place == TSubeIsletme::kBadBranch ? "SubeKodu" : "IsletmeKodu");
  // A grid on another kind of form, or on none, is stored with -1 for both numbers.
  const auto* form = dynamic_cast<const TBasisKavForm*>(ParentForm(grid_));
  columns_["MODUL_NO"] = form ? form->KavMdlNo() : -1;
  columns_["PROGRAM_NO"] = form ? form->KavPrgNo() : -1;
  columns_["CONTROLNAME"] = control_name_;
  // Last, because it runs the statement on the database; the cheaper checks have passed by then.
  CheckAgainstTheGrid();
}

void TGridCustomColWizard::CheckAgainstTheGrid() {
  TGridColumnExtManager manager(grid_);
  manager.FillGridExtColumns();
  TGridColumnExt* entry =
      columns_.State() == dsInsert ? nullptr : manager.FindbyInckeyno(columns_["INCKEYNO"].AsInteger());
  // A new record is tried as an additional column. So is an edited one that the fill did not
  // return, such as a record of another branch.
  if (!entry) entry = &manager.Entries.emplace_back();
  // The values still unsaved replace the stored ones. Name and query are enough, as caption, width
  // and kind do not enter the statement. The pointer stays valid because Entries does not change
  // again before the trial.
  entry->FieldName = columns_["FIELDNAME"].AsString();
  entry->Query = columns_["COLUMNQUERY"].AsString();

  QString refusal;
  // Shows the user the full merged statement before it is run.
  manager.OnBeforeValidateSQL = [](QString& sql) {
    ShowError(GetMessageText(kQueryToRun) + kLineBreak + kLineBreak + sql);
  };
  manager.OnCustomColumnsException = [&refusal](const QString& error) { refusal = error; };
  // The returned statement is not needed: a refusal arrives through the handler above, which must
  // therefore be set before this call. With two stored columns and a new one, all three are tried
  // together, so a fault in a stored column also stops this post.
  manager.UpdateSQLText(grid_sql_);
  if (refusal.isEmpty()) return;
  ShowInfo(refusal);
  Abort();
}
