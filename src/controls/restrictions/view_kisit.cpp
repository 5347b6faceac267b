/*
 * Lets the user edit a Restriction in two grids, conditions on one page and sort order on the
 * other, with a readable sentence below. The grids' sources read and write model_ directly, and
 * the columns of the condition grid are the values of Restriction::Cell in order. Edits in the
 * grids end in Changed, which repairs the connectors and repaints; replacing the model ends in
 * Reload, which renews sources and choice lists. Activate has to come before stored text is
 * loaded, as its names are resolved against the dataset's fields.
 */
#include "controls/restrictions/view_kisit.h"

#include "controls/edits/screen.h"
#include "controls/grids/grid_nodes.h"
#include "controls/grids/grid_texts.h"
#include "platform/data/dataset.h"
#include "platform/system/registry.h"
#include "platform/ui/guard.h"
#include "platform/ui/icons.h"
#include "platform/ui/popup_menu.h"

namespace {

using enum Restriction::Cell;

constexpr char kSettingsKey[] = "Software\\Kavrel\\9.0\\ViewKisit";
constexpr char kShowSentence[] = "SHOWSQL";
constexpr int kSentenceImageSize = 24;
// Stands for an operator not chosen yet; 0 would be otEquals.
constexpr int kNoOperator = -1;
constexpr int kValueWidth = 90;
constexpr QColor kLockedColor(0xC0, 0xDC, 0xC0);
constexpr QColor kInactiveText(0x80, 0x80, 0x80);

enum OrderColumn { kTicked, kOrderField, kDirection };

GridColumn Choices(int title, const QString& fallback, std::vector<DropDownItem> items = {}) {
  return {.Title = MenuCaption(title, fallback),
          .GridColumnType = CtypeDropDown,
          .EnableEditing = true,
          .Items = std::move(items)};
}

void MakePlain(TGrid& grid) {
  grid.CanArrange = grid.LayoutFromRegistry = grid.ShowDefaultPopUp = false;
  grid.SetMultiSelect(false);
}

}  // namespace

TTypeOfField DataTypeToKavEdtType(TFieldType type) {
  if (IsIntegerType(type)) return taInteger;
  if (IsFloatType(type)) return taDouble;
  return IsStringType(type) || IsBlobType(type) ? taString : taByte;
}

namespace {

// The condition rows are numbered at their left, where a row is taken to be dragged.
class NumberedGrid : public TGrid {
 public:
  explicit NumberedGrid(QWidget* parent) : TGrid(parent) { SetIndicatorSample("9999"); }

  QString RowLabel(int record) const override { return QString::number(record + 1); }
  bool HasRowLabels() const override { return true; }
};

}  // namespace

WidgetNode<TViewKisit> ViewKisit(const QString& name) {
  return WidgetNode<TViewKisit>([](const BuildContext& context) { return new TViewKisit(context.parent); })
      .Name(name);
}

// Holds a reference to the view's model. Activate and DeActivate assign a new model to the same
// object, so the reference stays good while the view lives.
class TViewKisit::ConditionSource : public GridSource {
 public:
  explicit ConditionSource(Restriction& model) : model_(model) {}

  int RecordCount() const override { return static_cast<int>(model_.conditions.size()); }

  QVariant Value(int row, int column) const override {
    const Restriction::Condition& condition = model_.conditions[row];
    // An inactive cell looks empty while the model keeps its value: a second value typed for
    // "between" comes back when the user leaves that operator and returns to it.
    if (!model_.IsActive(row, static_cast<Restriction::Cell>(column))) return {};
    // A row without a field yet shows an empty cell.
    const QVariant field = condition.field == Restriction::kNoField ? QVariant() : QVariant(condition.field);
    const QVariant cells[] = {
        condition.connector, condition.negated ? 1 : 0, field, condition.op ? *condition.op : kNoOperator,
        condition.value1,    condition.value2};
    return cells[column];
  }

  void SetValue(int row, int column, const QVariant& value) override {
    Restriction::Condition& condition = model_.conditions[row];
    if (column == kConnector) condition.connector = static_cast<Restriction::Connector>(value.toInt());
    if (column == kNegation) condition.negated = value.toBool();
    if (column == kOperator && value == kNoOperator) condition.op.reset();
    if (column == kOperator && value != kNoOperator) condition.op = static_cast<TOperatorType>(value.toInt());
    if (column == kValue1) condition.value1 = value.toString();
    if (column == kValue2) condition.value2 = value.toString();
    if (column == kField) SetField(row, value.toInt());
  }

 private:
  void SetField(int row, int field) {
    Restriction::Condition& condition = model_.conditions[row];
    if (condition.field == field) return;
    // A new field drops negation and values, which were meant for the old one; a parenthesis drops
    // the operator too.
    condition = {
        .connector = condition.connector, .field = field, .op = field >= 0 ? condition.op : std::nullopt};
    // The closing row goes to the very end of the list, behind rows that already follow the
    // opening one. push_back may move the rows in memory, so condition must not be used after it.
    if (field == Restriction::kOpen) model_.conditions.push_back({.field = Restriction::kClose});
  }

  Restriction& model_;
};

class TViewKisit::OrderSource : public GridSource {
 public:
  explicit OrderSource(Restriction& model) : model_(model) {}

  int RecordCount() const override { return static_cast<int>(model_.order.size()); }

  QVariant Value(int row, int column) const override {
    const Restriction::Order& item = model_.order[row];
    if (column == kOrderField) return model_.FieldText(item.field);
    return column == kTicked ? QVariant(item.ticked) : QVariant(item.descending ? 1 : 0);
  }

  // Columns other than kTicked are taken for the direction, which holds as long as the field
  // column is not editable. The drop-down value 1 becomes true, descending.
  void SetValue(int row, int column, const QVariant& value) override {
    (column == kTicked ? model_.order[row].ticked : model_.order[row].descending) = value.toBool();
  }

 private:
  Restriction& model_;
};

TViewKisit::TViewKisit(QWidget* parent) : TPanel(parent) {
  const auto keys = [this](const QKeyEvent& key) { return GridKeyDown(key); };
  const auto grid = [&](auto node) { return node.With(MakePlain).OnKeyDown(keys); };
  const auto mover = [this](const QString& name, const QString& caption, TKavButtonType kind, int step) {
    return ToolButton(name, caption, kind).IconOnly().OnClick([this, step] { MoveRow(step); });
  };
  Fill(*this,
       Column{
           Row{Tabs{Page(MenuCaption(-90121, "Kısıt"),
                         grid(GridNode<NumberedGrid>({}).Name("ncGrid").As(conditions_)))
                        .Name("TS_Where"),
                    Page(MenuCaption(-1225, "Sıralama"), grid(GridNode<TGrid>({}).Name("ncOrder").As(order_)))
                        .Name("TS_Order")}
                   .Name("PC")
                   .As(pages_)
                   .OnChange([this] { ShowState(); }),
               Column{Spacer(),
                      mover("BTN_MoveUp", MenuCaption(-90126, "Yukarı Kaydır"), kbtnUp, -1).As(move_up_),
                      mover("BTN_MoveDown", MenuCaption(-90127, "Aşağı Kaydır"), kbtnDown, 1).As(move_down_),
                      Spacer()}
                   .Name("PAN_MoveUpDown")
                   .Stretch(0)}
               .Stretch(),
           Row{Use(new QLabel).Name("Image").As(sentence_image_),
               Label("").Name("LBL_SQL").Wrap().As(sentence_)}
               .Name("PAN_SQL")
               .As(sentence_panel_),
       });
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  // Values and descriptions are free text, so a "<b>" in one must show as it stands and not be
  // read as markup.
  sentence_->setTextFormat(Qt::PlainText);
  sentence_panel_->setVisible(TRegistry(kSettingsKey).ReadBool(kShowSentence, true));
  SetUpConditions();
  SetUpOrder();
  BuildMenu();
  SetFixFldList({});
}

// The grids read the model for as long as they live.
TViewKisit::~TViewKisit() {
  // Taking the pages down may change the active page, and ShowState would then reach for grids
  // that are going away.
  pages_->OnChange = nullptr;
  // Qt deletes children in the base destructor, after model_ is gone, so the pages have to go
  // here.
  delete pages_;
}

void TViewKisit::SetUpConditions() {
  const auto value = [this](int column, int title, const QString& fallback) {
    return GridColumn{
        .Title = MenuCaption(title, fallback),
        .GridColumnType = CtypeString,
        .EnableEditing = true,
        .Width = kValueWidth,
        .OnButtonClick = [=, this](int row) { AskGuide(row, column); },
        .OnCreateEditor =
            [=, this](int row, QWidget* parent) {
              return CreateValueEditor(row, conditions_->CellText(row, column), parent);
            },
    };
  };
  conditions_->SetColumns({
      Choices(-1907, "Ve / Veya",
              {{Restriction::kAnd, ConnectorCaption(Restriction::kAnd)},
               {Restriction::kOr, ConnectorCaption(Restriction::kOr)}}),
      Choices(-1908, "Değil", {{0, ""}, {1, NegationCaption()}}),
      Choices(-1627, "Saha Adı"),
      Choices(-1909, "Operatör"),
      value(kValue1, -1910, "Değer 1"),
      value(kValue2, -1911, "Değer 2"),
  });
  conditions_->EditColumn(kField).TakesSpareRoom = true;
  conditions_->SetSource(std::make_unique<ConditionSource>(model_));
  FillChoices();
  // A locked row keeps its field but stays open for operator and values. Before Activate nothing
  // can be edited.
  conditions_->OnCanEdit = [this](int row, int column) {
    return activated_ && model_.IsActive(row, static_cast<Restriction::Cell>(column)) &&
           !(column == kField && model_.IsLocked(row));
  };
  conditions_->OnGetContentStyle = [this](int row, int column, CellStyle& style) {
    const bool active = model_.IsActive(row, static_cast<Restriction::Cell>(column));
    style.background = !active                ? palette().window().color()
                       : model_.IsLocked(row) ? kLockedColor
                                              : palette().base().color();
    if (!active) style.text = kInactiveText;
  };
  // The next cell of the row is what the user wants to fill in now.
  conditions_->OnCellEdited = [this](int row, int column) {
    Changed();
    // After the field comes the operator, then the first value, and the second for "between".
    // After "is null" the next cell is inactive and the focus stays.
    if (column >= kField && column < kValue2 && conditions_->CanEdit(row, column + 1))
      PostCall(this, [=, this] {
        // This runs later, and by then the user may have gone to another cell, which must keep the
        // focus.
        if (conditions_->FocusedRecord() == row && conditions_->FocusedColumn() == column)
          conditions_->FocusColumn(column + 1);
      });
  };
  conditions_->OnRowDragged = [this](int from, int to) {
    if (!model_.fixed_fields.isEmpty()) return;
    // Exchanges the two rows and does not shift those between: dragging row 0 to 3 brings row 3 to
    // 0 and leaves 1 and 2 alone.
    std::swap(model_.conditions[from], model_.conditions[to]);
    Changed(to);
  };
  conditions_->OnFocusRowChanged = [this] { ShowState(); };
}

void TViewKisit::SetUpOrder() {
  order_->SetColumns({
      {.Title = MenuCaption(-1934, "Onay"), .GridColumnType = CtypeBoolean, .EnableEditing = true},
      {.Title = MenuCaption(-1935, "Saha")},
      Choices(-1225, "Sıralama", {{0, DirectionCaption(false)}, {1, DirectionCaption(true)}}),
  });
  order_->SetSource(std::make_unique<OrderSource>(model_));
  order_->OnCellEdited = [this](int, int) { Changed(); };
  order_->OnDblClick = [this] {
    const int row = order_->FocusedRecord();
    if (order_->FocusedColumn() == kOrderField) order_->EnterValue(row, kTicked, !model_.order[row].ticked);
  };
  order_->OnRowDragged = [this](int from, int to) {
    std::swap(model_.order[from], model_.order[to]);
    Changed(to);
  };
  order_->OnFocusRowChanged = [this] { ShowState(); };
}

// The values in the field list are indexes into Fields(), so the list must be built anew whenever
// model_ gets other fields. Parentheses use the negative constants, which ConditionSource stores
// as the field unchanged.
void TViewKisit::FillChoices() {
  std::vector<DropDownItem> fields;
  for (int field = 0; field < std::ssize(model_.Fields()); ++field)
    fields.push_back({field, model_.FieldText(field)});
  fields.insert(fields.end(), {{Restriction::kOpen, "("}, {Restriction::kClose, ")"}});
  conditions_->EditColumn(kField).Items = std::move(fields);

  std::vector<DropDownItem> operators;
  for (int op = otEquals; op <= otNotNull; ++op)
    if (op != otNone) operators.push_back({op, OperatorCaption(static_cast<TOperatorType>(op))});
  if (UseEmptyOpr) operators.push_back({otNone, " "});
  conditions_->EditColumn(kOperator).Items = std::move(operators);
}

void TViewKisit::BuildMenu() {
  auto& menu = *new TPopupMenu(this, "Popup");
  const auto row = [this] { return conditions_->FocusedRecord(); };
  const QList<QAction*> row_items = {
      menu.Add(
          "mnAddRow", MenuCaption(-90122, "Satır Ekle") + "\tInsert",
          [this] { InsertRow(conditions_->RecordCount()); }, "list-add"),
      menu.Add("mnInsRow", MenuCaption(-90123, "Araya Satır Ekle"), [=, this] { InsertRow(row()); }),
      menu.Add(
          "mnDelRow", MenuCaption(-90124, "Satır Sil") + "\tDelete", [this] { DeleteRow(); }, "list-remove"),
      menu.Add("mnClear", MenuCaption(-90125, "Temizle") + "\tBackspace", [this] { ClearCells(); }),
  };
  QAction* up = menu.Add(
      "mnMoveUp", MenuCaption(-90126, "Yukarı Kaydır") + "\tCtrl+↑", [this] { MoveRow(-1); }, "go-up");
  QAction* down = menu.Add(
      "mnMoveDown", MenuCaption(-90127, "Aşağı Kaydır") + "\tCtrl+↓", [this] { MoveRow(1); }, "go-down");
  menu.addSeparator();
  QAction* sentence =
      menu.Add("mnShowSQL", MenuCaption(-90128, "Cümleyi Göster"), [this] { ToggleSentence(); });
  sentence->setCheckable(true);
  // One menu serves both grids, so it is adjusted on opening: row entries show on the condition
  // page alone. Index 1 is the entry that inserts between rows, so the sequence of row_items
  // matters.
  menu.OnPopup = [=, this] {
    for (QAction* item : row_items) item->setVisible(activated_ && OnConditionPage());
    row_items[1]->setEnabled(row() >= 0 && !model_.IsLocked(row()));
    up->setEnabled(CanMove(-1));
    down->setEnabled(CanMove(1));
    sentence->setChecked(!sentence_panel_->isHidden());
  };
  conditions_->SetPopupMenu(menu);
  order_->SetPopupMenu(menu);
}

QWidget* TViewKisit::CreateValueEditor(int row, const QString& text, QWidget* parent) const {
  const Restriction::Condition& condition = model_.conditions[row];
  const TFieldType type = model_.Fields()[condition.field].type;
  // A list for "in" holds commas and perhaps quotes, so it gets a text edit even on a date or
  // number field. For other operators, text that is no date opens the picker on today.
  if (IsDateType(type) && condition.op != otIn) {
    auto* picker = new TDateTimePicker(parent);
    picker->setObjectName("DT");
    picker->SetDateTime(TryStrToDate(text).value_or(Today()));
    return picker;
  }
  auto* edit = new TKavEdit(parent, condition.op == otIn ? taString : DataTypeToKavEdtType(type));
  edit->setObjectName("Edit");
  edit->SetText(text);
  edit->selectAll();
  return edit;
}

void TViewKisit::AskGuide(int row, int column) {
  // Lists are left to typing, as the guide's answer would replace the whole list.
  if (!OnNeedGuide || !conditions_->CanEdit(row, column) || model_.conditions[row].op == otIn) return;
  const QString before = conditions_->CellText(row, column);
  QString value = before;
  OnNeedGuide(model_.Fields()[model_.conditions[row].field], value);
  if (value != before) conditions_->EnterValue(row, column, value);
}

// Puts a value from outside into the focused value cell, and does nothing when the focus is
// elsewhere or the cell cannot be edited.
void TViewKisit::SetLookUpValue(const QString& value) {
  const int row = conditions_->FocusedRecord();
  const int column = conditions_->FocusedColumn();
  if (column >= kValue1 && conditions_->CanEdit(row, column)) conditions_->EnterValue(row, column, value);
}

void TViewKisit::showEvent(QShowEvent* event) {
  // OnNeedGuide may be set after construction, so whether the value cells get a button is decided
  // on showing.
  for (const int column : {kValue1, kValue2})
    conditions_->EditColumn(column).GridColumnType = OnNeedGuide ? CtypeButtonEdit : CtypeString;
  TPanel::showEvent(event);
}

void TViewKisit::Activate(TDataSet& dataset, const QStringList& descriptions, const QString& prefix) {
  if (!dataset.Active()) dataset.Open();
  // Fixed fields belong to the view and not to the dataset, so they are carried into the new
  // model; rows and order start afresh.
  const QStringList fixed = model_.fixed_fields;
  model_ = Restriction(dataset, descriptions, prefix);
  model_.fixed_fields = fixed;
  activated_ = true;
  Reload();
}

void TViewKisit::DeActivate() {
  // exchange leaves a blank model behind and returns the old one, whose fixed fields then go into
  // the blank one.
  model_.fixed_fields = std::exchange(model_, {}).fixed_fields;
  activated_ = false;
  Reload();
}

QStringList TViewKisit::GetFieldList() const {
  QStringList names;
  for (const Restriction::Field& field : model_.Fields()) names << field.name;
  return names;
}

// Fills the last row if it has no field yet, else adds one. With otNone just the field is set,
// which suits a parenthesis. Changed is not called, so a filter added by code neither sets
// changed_ nor fires OnChangeData.
void TViewKisit::AddFilter(const QString& field, TOperatorType op, const QString& value1,
                           const QString& value2) {
  if (model_.conditions.back().field != Restriction::kNoField) model_.conditions.emplace_back();
  Restriction::Condition& condition = model_.conditions.back();
  condition.field = model_.FindField(field);
  if (op != otNone) condition = {condition.connector, false, condition.field, op, value1, value2};
  model_.UpdateConnectors();
  conditions_->RecordsChanged();
  ShowState();
}

// A value still being typed lives in the editor, so it is posted before the model is handed out.
const Restriction& TViewKisit::Model() {
  conditions_->PostEditor();
  order_->PostEditor();
  return model_;
}

void TViewKisit::SetXMLData(const QString& xml) {
  // Without a dataset there are no fields, and the stored names would not be found.
  if (!activated_) return;
  model_.SetXMLData(xml);
  Reload();
}

void TViewKisit::SetFullData(const QString& text) {
  if (!activated_) return;
  model_.SetFullData(text);
  Reload();
}

void TViewKisit::SetShowWhereTab(bool shown) {
  show_where_ = shown;
  // One page has to stay: hiding the conditions while the order is hidden brings the order back.
  show_order_ = show_order_ || !shown;
  ShowTabs();
}

void TViewKisit::SetShowOrderTab(bool shown) {
  show_order_ = shown;
  show_where_ = show_where_ || !shown;
  ShowTabs();
}

void TViewKisit::ShowTabs() {
  pages_->PageAt(0)->SetTabVisible(show_where_);
  pages_->PageAt(1)->SetTabVisible(show_order_);
  pages_->SetActivePageIndex(show_where_ ? 0 : 1);
}

void TViewKisit::SetValueColWidth(int width) {
  for (const int column : {kValue1, kValue2}) conditions_->EditColumn(column).Width = width;
}

// Without fixed fields the rows are moved by dragging them; with them only the buttons move a row, since a
// drag would carry a fixed row away.
void TViewKisit::SetFixFldList(const QStringList& field_names) {
  model_.fixed_fields = field_names;
  for (QWidget* button : {move_up_, move_down_}) button->setVisible(!field_names.isEmpty());
  // Other rows are locked now, and a locked row without an operator takes no connector.
  model_.UpdateConnectors();
  conditions_->RecordsChanged();
  ShowState();
}

bool TViewKisit::OnConditionPage() const { return pages_->ActivePageIndex() == 0; }

TGrid& TViewKisit::CurrentGrid() const { return OnConditionPage() ? *conditions_ : *order_; }

// A recognised key returns true even if it changes nothing, such as Ctrl+Up on the first row.
// Insert, Delete and Backspace are recognised on the condition page alone.
bool TViewKisit::GridKeyDown(const QKeyEvent& key) {
  if (!activated_) return false;
  if (IsKey(key, Qt::Key_Up, Qt::ControlModifier))
    MoveRow(-1);
  else if (IsKey(key, Qt::Key_Down, Qt::ControlModifier))
    MoveRow(1);
  else if (OnConditionPage() && IsKey(key, Qt::Key_Insert))
    InsertRow(conditions_->RecordCount());
  else if (OnConditionPage() && IsKey(key, Qt::Key_Delete))
    DeleteRow();
  else if (OnConditionPage() && IsKey(key, Qt::Key_Backspace))
    ClearCells();
  else
    return false;
  return true;
}

bool TViewKisit::CanMove(int step) const {
  const int row = CurrentGrid().FocusedRecord();
  if (!activated_ || row < 0 || row + step < 0 || row + step >= CurrentGrid().RecordCount()) return false;
  // A locked row cannot be moved, nor can the row below it go up past it. With row 0 locked, row 1
  // may not go up but row 2 may.
  return !OnConditionPage() || (!model_.IsLocked(row) && (step > 0 || !model_.IsLocked(row + step)));
}

void TViewKisit::MoveRow(int step) {
  // Posts an open editor before the swap, since its text belongs to the row where it was typed.
  Model();
  if (!CanMove(step)) return;
  const int row = CurrentGrid().FocusedRecord();
  if (OnConditionPage())
    std::swap(model_.conditions[row], model_.conditions[row + step]);
  else
    std::swap(model_.order[row], model_.order[row + step]);
  Changed(row + step);
}

void TViewKisit::InsertRow(int row) {
  // Without a focused row the index is -1, and the new row goes to the top.
  model_.conditions.emplace(model_.conditions.begin() + std::max(row, 0));
  Changed(row);
  conditions_->FocusColumn(kField);
}

void TViewKisit::DeleteRow() {
  const int row = conditions_->FocusedRecord();
  if (row < 0 || model_.IsLocked(row)) return;
  model_.conditions.erase(model_.conditions.begin() + row);
  // The model must keep one row, so deleting the last one leaves a blank.
  if (model_.conditions.empty()) model_.conditions.emplace_back();
  Changed(std::min(row, conditions_->RecordCount() - 1));
}

void TViewKisit::ClearCells() {
  const int row = conditions_->FocusedRecord();
  if (row < 0) return;
  // Clears from the focused cell to the right end, on a locked row from the operator at the
  // earliest, so that its field stays. With the focus on the first value, both values go and the
  // operator remains.
  const int from = std::max<int>(conditions_->FocusedColumn(), model_.IsLocked(row) ? kOperator : kConnector);
  Restriction::Condition& condition = model_.conditions[row];
  // Changed fills a needed connector in again, so clearing an "or" gives "and".
  if (from <= kConnector) condition.connector = Restriction::kNoConnector;
  if (from <= kNegation) condition.negated = false;
  if (from <= kField) condition.field = Restriction::kNoField;
  if (from <= kOperator) condition.op.reset();
  if (from <= kValue1) condition.value1.clear();
  condition.value2.clear();
  Changed();
}

void TViewKisit::ToggleSentence() {
  // isHidden tells the panel's own setting, while isVisible would also be false when the view
  // around it is not shown.
  sentence_panel_->setVisible(sentence_panel_->isHidden());
  TRegistry(kSettingsKey).WriteBool(kShowSentence, !sentence_panel_->isHidden());
}

void TViewKisit::Changed(int row_to_focus) {
  // Connectors come before the repaint, since a moved or deleted row may have changed which rows
  // need one. A negative row_to_focus leaves the focus alone.
  model_.UpdateConnectors();
  changed_ = true;
  CurrentGrid().RecordsChanged();
  if (row_to_focus >= 0) CurrentGrid().FocusRecord(row_to_focus);
  ShowSentence();
  PostCall(this, [this] { ShowState(); });
  if (OnChangeData && OnConditionPage()) OnChangeData();
}

// Serves a model replaced as a whole, which is no edit by the user: changed_ is cleared and
// OnChangeData stays silent. The field choices must follow, because their indexes point into the
// new fields.
void TViewKisit::Reload() {
  changed_ = false;
  conditions_->SetSource(std::make_unique<ConditionSource>(model_));
  order_->SetSource(std::make_unique<OrderSource>(model_));
  FillChoices();
  conditions_->FocusColumn(kField);
  order_->FocusColumn(kOrderField);
  ShowState();
}

void TViewKisit::ShowState() {
  ShowSentence();
  move_up_->setEnabled(CanMove(-1));
  move_down_->setEnabled(CanMove(1));
}

// The picture beside the sentence tells at a glance whether the restriction says anything.
void TViewKisit::ShowSentence() {
  // The readable text converts no value, so a half-typed date does not throw here.
  sentence_->setText(OnConditionPage() ? model_.UserSQLTxt() : model_.UserOrderTxt());
  const QIcon icon = ThemeIcon(sentence_->text().isEmpty() ? "dialog-question" : "dialog-information");
  sentence_image_->setPixmap(icon.pixmap(kSentenceImageSize));
}
