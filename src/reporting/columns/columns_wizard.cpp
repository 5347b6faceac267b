/*
 * Lets the user edit a ColumnDefinition on three pages: the keys, the query and the added columns.
 * The wizard works on its own copy, to whose two lists the grids are bound. An editor above each
 * grid holds one entry; key_index_ and column_index_ tell whether a commit replaces an entry or
 * adds one. ShowKey and ShowColumn fill the editors, CommitKey and CommitColumn store them, and
 * StartNew brings the grid up to date and empties the editor. The query text stays in its memo
 * until Save, which checks everything before it hands the definition out.
 */
#include "reporting/columns/columns_wizard.h"

#include <QPixmap>

#include "controls/edits/screen.h"
#include "controls/grids/grid_nodes.h"
#include "controls/selection/grid_box.h"
#include "core/baselib/messages.h"
#include "core/baselib/texts.h"
#include "core/support/module_numbers.h"
#include "database/dataset/xquery.h"
#include "platform/base/exception.h"
#include "reporting/columns/column_queries.h"

namespace {

using Wizard = TfrmRaporUserDefinedColumnsWizard;
using Key = TUserDefinedKeyField;

constexpr int kConfirmDelete = -1398;
constexpr int kTooManyKeys = -7210;
constexpr int kTooManyCarriedKeys = -7208;
constexpr int kPieces = -713;
constexpr int kWorkTableMissing = -7211;
constexpr int kQueryFails = -7209;

// New, delete and save.
constexpr ButtonStates kEditingButtons{0, 0, 0, 0, 1, 1, 1, 0};

// The wizard's own texts are the stock module's, whichever module's report offers it.
constexpr int kKeyColumn = 16800;
constexpr int kValuation = 16801;
constexpr int kSearchValue = 16802;
constexpr int kReturnColumn = 16803;
constexpr int kColumnCaption = 16804;
constexpr int kNumberKind = 16805;
constexpr int kQueryField = 16806;
constexpr int kByRule = 16807;
constexpr int kExample = 16808;
constexpr int kLike = 16809;
constexpr int kBold = 16810;
constexpr int kItalic = 16811;
constexpr int kCaptionRule = 16812;
constexpr int kDataRule = 16813;
constexpr int kFieldNotInQuery = 16814;

QString Text(int number) { return GetModulMessageText(number, kStockModule); }

// An item's index is its value.
template <typename Enum>
ComboNode NumberedCombo(const QString& name, Enum last, QString (*text)(Enum)) {
  // Works only for values that run from 0 without gaps. The screens rely on it: they set a combo
  // by its value and cast its index back.
  std::vector<Choice> items;
  for (int value = 0; value <= last; ++value) items.emplace_back(text(static_cast<Enum>(value)), value);
  return Combo(name, items);
}

// Index 0 is the blank entry for no column, and index 28 is "AB".
ComboNode ColumnCombo(const QString& name) { return NumberedCombo(name, kLastLetteredColumn, ColumnLetters); }

// The items must stand in the order of TRuleOperand, since the editors go by their index.
ComboNode RuleOperandCombo(const QString& name) {
  return Combo(name,
               {{OperandText(rEqual), rEqual}, {OperandText(rNotEqual), rNotEqual}, {Text(kLike), rLike}});
}

void AddColor(TKavComboBox& box, const QString& hex) {
  QPixmap swatch(box.iconSize());
  swatch.fill(HexToColor(hex));
  // The user sees the "#", but the value is the bare hex text that TResultField stores.
  box.AddItem('#' + hex, hex);
  box.setItemIcon(box.count() - 1, swatch);
}

ComboNode ColorCombo(const QString& name) {
  return Combo(name).Width(14).With([](TKavComboBox& box) {
    for (const char* hex : {"000000", "800000", "008000", "808000", "000080", "800080", "008080", "808080",
                            "C0C0C0", "FF0000", "00FF00", "FFFF00", "0000FF", "FF00FF", "00FFFF", "FFFFFF"})
      AddColor(box, hex);
  });
}

// A grid also moves by itself, to the first row that it gets; that must not load the editor.
bool IsInUse(const QWidget& grid) {
  const QWidget* active = ParentForm(&grid)->ActiveControl();
  // The focus may be in a widget inside the grid, so its children count as well.
  return active == &grid || grid.isAncestorOf(active);
}

template <typename Item>
void Store(std::vector<Item>& items, int index, const Item& item) {
  // A negative index adds the item. Any other must be an index of the list, as it is not checked
  // here.
  if (index < 0)
    items.push_back(item);
  else
    items[index] = item;
}

}  // namespace

// The definition is taken by value, so the caller's own stays as it was until OnSaveItem delivers
// the new one.
Wizard::TfrmRaporUserDefinedColumnsWizard(ColumnDefinition definition) : definition_(std::move(definition)) {
  Tag = -7132;
}

template <typename Control>
Control& Wizard::Get(const QString& name) const {
  // The names are those that the page functions give, so a renamed control must be renamed in each
  // Get, too. A control of another type throws std::bad_cast.
  return dynamic_cast<Control&>(*FindComponent(name));
}

QString Wizard::TextOf(const QString& edit) const { return Get<TCustomEdit>(edit).Text(); }

// No selection, -1, counts as 0: the blank column, or the first value of an enumeration.
int Wizard::IndexOf(const QString& combo) const { return std::max(Get<TKavComboBox>(combo).ItemIndex(), 0); }

void Wizard::BuildScreen() {
  // Must come first: building the content fills pages_, the buttons and the grids, which the lines
  // below use.
  SetContent(Column{
      Tabs{Page(-90610, KeysPage()).Name("TabSorguAnahtar"), Page(-90611, QueryPage()).Name("TabKolonSorgu"),
           Page(-90612, ColumnsPage()).Name("TabKolonTanım")}
          .Name("pgKolonTanım")
          .As(pages_),
      Buttons{Button("btnBack", "").As(back_).OnClick([this] { Back(); }),
              Button("btnNext", "").As(next_).OnClick([this] { Next(); })},
  });
  pages_->OnChange = [this] { ShowPageButtons(); };
  Get<TMemo>("MemoSQL").SetText(definition_.QueryText.trimmed());
  // Bound to the list inside definition_, not to a copy. Columns and enumerations are shown as
  // letters and texts; a column that was never set, -1, shows as blank.
  key_grid_->BindToList(
      definition_.UserDefinedKeyFieldList,
      {{"ColumnUsedQueryDesc", [](const Key& key) { return ColumnLetters(key.ColumnUsedQuery); }},
       {"ValuationTypeDesc", [](const Key& key) { return ValuationText(key.ValuationType); }},
       {"SearchOperandDesc", [](const Key& key) { return OperandText(key.SearchOperand); }},
       {"SearchValue", &Key::SearchValue},
       {"ReturnValueColumnDesc", [](const Key& key) { return ColumnLetters(key.ReturnValueColumn); }}});
  column_grid_->BindToList(
      definition_.ResultFields,
      {{"FieldName", &TResultField::FieldName},
       {"Caption", &TResultField::Caption},
       {"KDSTypeDesc", [](const TResultField& field) { return GetKDSTypeCaption(field.KDSType); }},
       {"Rule", &TResultField::Rule}});
  UseRecordCommands(kEditingButtons);
  ShowPageButtons();
  // Empties the editor of the columns page. DoShow calls StartNew, which deals only with the page
  // that is open.
  ShowColumn(kNew);
}

// The shadow edit stands after the inputs and commits the key when it gets the focus; CommitKey
// then sends the focus back to the first input. Entering the grid loads its focused row even if
// the row has not changed.
Node Wizard::KeysPage() {
  return Column{
      Fields({
          {Label(Text(kKeyColumn)), ColumnCombo("cbSorgudaKulKol")},
          {Label(Text(kValuation)),
           NumberedCombo("cbDegerTip", vUpForward, ValuationText).OnChange([this] { EnableInputs(); })},
          {Label(Text(kSearchValue)),
           NumberedCombo("cbValue0", rNotEqual, OperandText).Beside(Edit("neSearchValue0").Width(24))},
          {Label(Text(kReturnColumn)), ColumnCombo("cbCallBackValue")},
      }),
      ShadowEdit("golge_text0").OnEnter([this] { CommitKey(); }),
      ToolBar{ToolButton("btnnewAnahtar", -90613, kbtnAdd).OnClick([this] { StartNew(); })},
      ListGrid({{"ColumnUsedQueryDesc", Text(kKeyColumn)},
                {"ValuationTypeDesc", Text(kValuation)},
                {"SearchOperandDesc", -90614},
                {"SearchValue", Text(kSearchValue)},
                {"ReturnValueColumnDesc", Text(kReturnColumn)}})
          .Name("cxGridAnahtar")
          .As(key_grid_)
          .OnEnter([this] { ShowKey(key_grid_->FocusedRecord()); })
          .OnFocusRowChanged([this] {
            // Without the test, a move that the grid makes by itself would replace what the user
            // is typing.
            if (IsInUse(*key_grid_)) ShowKey(key_grid_->FocusedRecord());
          }),
  };
}

// The memo is the only place of the query text while the wizard is open; InsertKeyName adds to it.
Node Wizard::QueryPage() { return Column{Label(Text(kExample)), Memo("MemoSQL").Stretch(1)}; }

Node Wizard::ColumnsPage() {
  // Names its combos by adding "Col" and "Operand": "cbDataRule" gives "cbDataRuleCol" and
  // "cbDataRuleOperand". ShowColumn and CommitColumn build the same names.
  const auto rule = [](const QString& combos, const QString& value) {
    return ColumnCombo(combos + "Col")
        .Beside(RuleOperandCombo(combos + "Operand"))
        .Beside(Edit(value).Width(20));
  };
  return Column{
      Fields({
          {Label(Text(kQueryField)), Edit("edSorguSaha").Width(24)},
          {Label(Text(kColumnCaption)), Edit("edColCaption").Width(24)},
          {Label(Text(kNumberKind)), NumberedCombo("cbKdsType", kdstDovFiyat, GetKDSTypeCaption)},
          {Label(-90615), ColorCombo("cbColor")
                              .Beside(Check("chkBold", Text(kBold)))
                              .Beside(Check("chkItalic", Text(kItalic)))},
          {Check("chkBasimRule", Text(kByRule)).OnChange([this] { EnableInputs(); })},
      }),
      Group(Text(kByRule), Fields({
                               {Label(Text(kCaptionRule)), rule("cbBaslikRule", "edKolonBaslikBasValue")},
                               {Label(Text(kDataRule)), rule("cbDataRule", "edDataRuleValue")},
                           }))
          .Name("GrpBasimRule"),
      ShadowEdit("Golge_Text2").OnEnter([this] { CommitColumn(); }),
      ToolBar{ToolButton("btnNewResultField", -90613, kbtnAdd).OnClick([this] { StartNew(); })},
      ListGrid({{"FieldName", Text(kQueryField)},
                {"Caption", Text(kColumnCaption)},
                {"KDSTypeDesc", Text(kNumberKind)},
                {.DataField = "Rule", .Title = Text(kByRule), .GridColumnType = CtypeBoolean}})
          .Name("cxGridCol")
          .As(column_grid_)
          .OnEnter([this] { ShowColumn(column_grid_->FocusedRecord()); })
          .OnFocusRowChanged([this] {
            // As on the keys page, only a row change made while the grid has the focus loads the
            // editor.
            if (IsInUse(*column_grid_)) ShowColumn(column_grid_->FocusedRecord());
          }),
  };
}

// Opens with an empty entry and the focus in its first input.
void Wizard::DoShow() {
  TBasisKavForm::DoShow();
  StartNew();
}

void Wizard::RecordCommand(TKavDS command) {
  const int page = pages_->ActivePageIndex();
  // The query page has no entries, so the record buttons do nothing there.
  if (page == kQueryPage) return;
  // The save button stores only the entry in the editor, just as the shadow edit does. The
  // definition as a whole leaves the wizard through Save.
  if (command == ndsPost)
    page == kKeysPage ? CommitKey() : CommitColumn();
  else if (command == ndsDelete)
    DeleteSelected();
  else if (command == ndsInsert)
    StartNew();
}

// The two buttons change their meaning with the page. The first one clears the definition on the
// keys page, inserts a key name on the query page and is hidden on the columns page. The second
// moves on, and saves on the last page.
void Wizard::ShowPageButtons() {
  const int page = pages_->ActivePageIndex();
  back_->setVisible(page != kColumnsPage);
  back_->setText(GetMessageText(page == kKeysPage ? -7178 : -7179));
  back_->SetKavButtonType(page == kKeysPage ? kbtnDelete : kbtnAdd);
  next_->setText(GetMessageText(page == kColumnsPage ? -364 : -6245));
  next_->SetKavButtonType(page == kColumnsPage ? kbtnSaveRap : kbtnNext);
}

void Wizard::EnableInputs() {
  Get<QWidget>("GrpBasimRule").setEnabled(Get<TKavCheckBox>("chkBasimRule").Checked());
  // Only a carried key searches for a row and takes its value from another column.
  const bool searches = IndexOf("cbDegerTip") == vUpForward;
  for (const char* name : {"cbValue0", "neSearchValue0", "cbCallBackValue"})
    Get<QWidget>(name).setEnabled(searches);
  if (searches) return;
  // Emptied as well as disabled, because CommitKey reads these inputs whatever the valuation type,
  // and would store a leftover search with a plain key.
  Get<TCustomEdit>("neSearchValue0").SetText({});
  Get<TKavComboBox>("cbValue0").SetItemIndex(rEqual);
}

void Wizard::ShowKey(int index) {
  // Decides what the next CommitKey does: it adds for kNew, and otherwise replaces this entry.
  key_index_ = index;
  const Key key = index == kNew ? Key() : definition_.UserDefinedKeyFieldList.at(index);
  // A new key has column -1, which becomes the blank entry 0.
  Get<TKavComboBox>("cbSorgudaKulKol").SetItemIndex(std::max(key.ColumnUsedQuery, 0));
  Get<TKavComboBox>("cbDegerTip").SetItemIndex(key.ValuationType);
  Get<TKavComboBox>("cbValue0").SetItemIndex(key.SearchOperand);
  Get<TCustomEdit>("neSearchValue0").SetText(key.SearchValue);
  Get<TKavComboBox>("cbCallBackValue").SetItemIndex(std::max(key.ReturnValueColumn, 0));
  // Comes last, as it reads the valuation type that was just set.
  EnableInputs();
}

void Wizard::CommitKey() {
  // The indexes are the values of the enumerations, because NumberedCombo lists them from 0.
  const Key key{.ColumnUsedQuery = IndexOf("cbSorgudaKulKol"),
                .ValuationType = static_cast<TValuationType>(IndexOf("cbDegerTip")),
                .SearchOperand = static_cast<TRuleOperand>(IndexOf("cbValue0")),
                .SearchValue = TextOf("neSearchValue0"),
                .ReturnValueColumn = IndexOf("cbCallBackValue")};
  // A key without a column is not stored. The editor keeps its contents and the focus goes to the
  // missing input.
  if (key.ColumnUsedQuery <= 0) {
    SetFocus(&Get<QWidget>("cbSorgudaKulKol"));
    return;
  }
  auto& keys = definition_.UserDefinedKeyFieldList;
  // Replacing is possible at any time, but adding only below the limit: with ten keys in the list,
  // a new one is dropped and the editor emptied.
  if (key_index_ != kNew || keys.size() < kMostKeyFields) Store(keys, key_index_, key);
  StartNew();
}

void Wizard::ShowColumn(int index) {
  column_index_ = index;
  const TResultField field = index == kNew ? TResultField() : definition_.ResultFields.at(index);
  // Serves both rules; the prefix and the name of the edit tell which controls it fills.
  const auto show_rule = [this](const TDefinedColumnsRule& rule, const QString& combos,
                                const QString& value) {
    Get<TKavComboBox>(combos + "Col").SetItemIndex(rule.Column);
    Get<TKavComboBox>(combos + "Operand").SetItemIndex(rule.Operand);
    Get<TCustomEdit>(value).SetText(rule.Value);
  };
  Get<TCustomEdit>("edSorguSaha").SetText(field.FieldName);
  Get<TCustomEdit>("edColCaption").SetText(field.Caption);
  Get<TKavComboBox>("cbKdsType").SetItemIndex(field.KDSType);
  auto& colors = Get<TKavComboBox>("cbColor");
  // Converted there and back so that the text has the same form as the values in the list and can
  // be found among them.
  const QString color = ColorToHex(HexToColor(field.Color));
  // A stored colour that is not in the palette is added to it; otherwise it could not be selected,
  // and the next commit would lose it.
  if (!colors.Values().contains(color)) AddColor(colors, color);
  colors.SetValue(color);
  Get<TKavCheckBox>("chkBold").SetChecked(field.Bold);
  Get<TKavCheckBox>("chkItalic").SetChecked(field.Italic);
  Get<TKavCheckBox>("chkBasimRule").SetChecked(field.Rule);
  show_rule(field.CaptionRule, "cbBaslikRule", "edKolonBaslikBasValue");
  show_rule(field.DataRule, "cbDataRule", "edDataRuleValue");
  // Opens or closes the rule inputs according to the check box that was set above.
  EnableInputs();
}

void Wizard::CommitColumn() {
  // The counterpart of show_rule, with the same names. The value is trimmed, unlike the search
  // value of a key.
  const auto read_rule = [this](const QString& combos, const QString& value) {
    return TDefinedColumnsRule{IndexOf(combos + "Col"),
                               static_cast<TRuleOperand>(IndexOf(combos + "Operand")),
                               TextOf(value).trimmed()};
  };
  TResultField field{.FieldName = TextOf("edSorguSaha").trimmed(),
                     .Caption = TextOf("edColCaption").trimmed(),
                     .Color = Get<TKavComboBox>("cbColor").Value(),
                     .KDSType = static_cast<TKDSType>(IndexOf("cbKdsType")),
                     .Rule = Get<TKavCheckBox>("chkBasimRule").Checked(),
                     .Bold = Get<TKavCheckBox>("chkBold").Checked(),
                     .Italic = Get<TKavCheckBox>("chkItalic").Checked()};
  // Without the check mark both rules keep their defaults, even if the disabled inputs still hold
  // something.
  if (field.Rule) {
    field.CaptionRule = read_rule("cbBaslikRule", "edKolonBaslikBasValue");
    field.DataRule = read_rule("cbDataRule", "edDataRuleValue");
  }
  // The field name links the column to the query's result, so an entry without one is not stored.
  if (field.FieldName.isEmpty()) {
    SetFocus(&Get<QWidget>("edSorguSaha"));
    return;
  }
  // There is no upper limit here, unlike for the keys.
  Store(definition_.ResultFields, column_index_, field);
  StartNew();
}

void Wizard::StartNew() {
  if (pages_->ActivePageIndex() == kKeysPage) {
    // The grid is updated before the editor is emptied, so whichever row it moves to, the editor
    // ends on kNew and the next commit adds.
    key_grid_->ApplyChanges();
    ShowKey(kNew);
    SetFocus(&Get<QWidget>("cbSorgudaKulKol"));
  } else {
    column_grid_->ApplyChanges();
    ShowColumn(kNew);
    SetFocus(&Get<QWidget>("edSorguSaha"));
  }
}

void Wizard::DeleteSelected() {
  TKavrelCxGrid& grid = pages_->ActivePageIndex() == kKeysPage ? *key_grid_ : *column_grid_;
  const int selected = grid.SelectedIndex();
  // The question is asked only if a row is selected.
  if (selected < 0 || !AskYesNo(kConfirmDelete)) return;
  // Goes through the grid, which is bound to the list. Keys are numbered by their place: without
  // the second of three, the third becomes ANAHTAR2, while the query text stays as it is.
  grid.DeleteRow(selected);
  StartNew();
}

// Does not turn a page back. The button is hidden on the columns page, which leaves these two
// cases.
void Wizard::Back() { pages_->ActivePageIndex() == kKeysPage ? ClearDefinition() : InsertKeyName(); }

// Turns the page without checking it; all checks wait for Save.
void Wizard::Next() {
  const int page = pages_->ActivePageIndex();
  page == kColumnsPage ? Save() : pages_->SetActivePageIndex(page + 1);
}

void Wizard::ClearDefinition() {
  if (!AskYesNo(kConfirmDelete)) return;
  // Tells the owner at once, without waiting for Save, and the wizard stays open.
  if (OnDeleteItem) OnDeleteItem();
  // Assigned in place, so that the grids stay bound to the same lists.
  definition_ = {};
  Get<TMemo>("MemoSQL").SetText({});
  // StartNew below refreshes only the keys page, which is open here, so the columns page needs its
  // own update.
  column_grid_->ApplyChanges();
  ShowColumn(kNew);
  StartNew();
}

void Wizard::InsertKeyName() {
  TKavGridBoxParams box{.Caption = GetMessageText(-7180),
                        .Columns = {{.FieldName = "Colon", .Caption = -2609, .Width = 120},
                                    {.FieldName = "AnahtarSaha", .Caption = -7207, .Width = 120}},
                        .ReturnField = "AnahtarSaha",
                        .Width = 550,
                        .Height = 300,
                        .ShowButtons = false,
                        .ApplyBestFit = false,
                        .FormBorderStyle = bsSizeable};
  // The size before the insertion gives the number: the first key is Anahtar1, in the order of the
  // list.
  for (const Key& key : definition_.UserDefinedKeyFieldList)
    box.ListSource.push_back(
        {ColumnLetters(key.ColumnUsedQuery), Format("Anahtar%d", box.ListSource.size() + 1)});
  // The name is added as a new line at the end of the memo, not at the cursor, with the prefix
  // that the database needs: "#Anahtar1" or "XAnahtar1".
  if (KavGridBoxGoster(box) && box.Confirmed() && !box.ResultList.empty())
    Get<TMemo>("MemoSQL").appendPlainText(KeyColumnPrefix() + box.ResultValues().first());
}

void Wizard::Save() {
  // Must precede the check, which opens QueryText and not the memo's contents.
  definition_.QueryText = Get<TMemo>("MemoSQL").Text().trimmed();
  // A refusal ends in Abort, so that OnSaveItem is not called and the dialog stays open.
  CheckDefinition();
  if (OnSaveItem) OnSaveItem(definition_);
  SetModalResult(mrOk);
}

void Wizard::CheckDefinition() {
  const auto& keys = definition_.UserDefinedKeyFieldList;
  // Builds a text of the form message, number, unit.
  const auto at_most = [](int message, int count) {
    return Format("%s %d %s ", GetMessageText(message), count, GetMessageText(kPieces));
  };
  // CommitKey adds no key beyond the limit, but the definition that the wizard was given may hold
  // more.
  if (keys.size() > kMostKeyFields) Refuse(at_most(kTooManyKeys, kMostKeyFields), kKeysPage);
  // Only keys that are carried down count here: three pass, a fourth is refused.
  if (std::ranges::count(keys, vUpForward, &Key::ValuationType) > kMostCarriedKeys)
    Refuse(at_most(kTooManyCarriedKeys, kMostCarriedKeys), kKeysPage);
  // OpenDataQuery adds conditions on "A.", so the work table must have that alias. Case does not
  // matter, but the words must be one space apart.
  if (!AsciiUpper(definition_.QueryText).contains("FROM TBLANAHTARSAHALAR A"))
    Refuse(GetMessageText(kWorkTableMissing), kQueryPage);

  TXQuery result;
  try {
    // Opened without keys, so nothing goes into the work table. The result serves to show that the
    // query runs and which fields it has.
    OpenDataQuery(result, definition_.QueryText, {});
  } catch (const Exception& error) {
    Refuse(GetMessageText(kQueryFails) + kLineBreak + error.Message(), kQueryPage);
  }
  for (const TResultField& field : definition_.ResultFields) {
    // Each added column must find its field in the result, since the writer looks the values up by
    // that name.
    if (!result.FindField(field.FieldName))
      Refuse(Format(Text(kFieldNotInQuery), field.FieldName), kColumnsPage);
  }
}

void Wizard::Refuse(const QString& reason, PageIndex page) {
  // The message comes first, then the page where the cause can be mended. Abort ends the whole
  // Save, so the checks after a refusal do not run.
  ShowInfo(reason);
  pages_->SetActivePageIndex(page);
  Abort();
}
