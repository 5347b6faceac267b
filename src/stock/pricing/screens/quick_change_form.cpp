/*
 * Builds the screens on which a user sets up a bulk change of table rows: which rows it covers, in
 * what order, and which fields get what value. The set-up lives in change_, and a row of an entry
 * list has the same index as its entry there. Adding a field appends a bare entry, a double click
 * or the space bar opens its editor, and OK checks the input and writes it back. Apply or
 * ApproveEach then hands change_ to the code that runs the update. The stock form replaces change_
 * when another table is chosen; the price list form sends a copy request along with it.
 */
#include "stock/pricing/screens/quick_change_form.h"

#include <QKeyEvent>
#include <QLabel>
#include <QRegularExpressionValidator>
#include <QToolButton>

#include "controls/edits/buttons.h"
#include "controls/edits/check_box.h"
#include "controls/edits/combo_box.h"
#include "controls/edits/custom_edit.h"
#include "controls/edits/list_box.h"
#include "controls/edits/radio_group.h"
#include "controls/edits/screen.h"
#include "controls/grids/grid_nodes.h"
#include "controls/lookups/branch_exclusion.h"
#include "controls/lookups/lookup.h"
#include "controls/lookups/lookup_button.h"
#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/versions.h"
#include "core/baselib/warning.h"
#include "core/rights/date_locks.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"
#include "platform/base/format.h"
#include "platform/ui/containers.h"
#include "platform/ui/focus.h"
#include "platform/ui/guard.h"
#include "platform/ui/popup_menu.h"
#include "reporting/viewer/form_help.h"
#include "stock/pricing/screens/approved_change.h"
#include "stock/pricing/screens/card_quick_change.h"

namespace {

namespace msg {
constexpr int kAnd = -1216;
constexpr int kOr = -1217;
constexpr int kIs = -1218;
constexpr int kIsNot = -1219;
constexpr int kComparisons = -1230;  // to -1236
constexpr int kNoRounding = -1493;   // -1494 down, -1495 up
constexpr int kRounding = -95203;
// The position in this array is what counts: StoreChange casts the combo's index straight to
// QuickCalculation, so the order here has to follow that enum.
constexpr int kCalculations[] = {2440, 642, 2441, 1531};
constexpr int kDone = 501;            // of module 100
constexpr int kChoicesNeeded = 502;   // of module 100
constexpr int kNothingChanged = 503;  // of module 100
constexpr int kFailed = -439;
// The radio index over these captions becomes choice_, which selects the table in StockQuickChange
// and StokHizliDegistir, so reordering them would change another table than the one shown.
constexpr int kTables[] = {1875, 1876, 2141};
constexpr int kPurchase = 510;
constexpr int kSale = 509;
constexpr int kGroup = 1472;
constexpr int kGroupName = 1473;
constexpr int kGroupCode = 1474;
constexpr int kSelection = -2389;
constexpr int kValues = -26;
constexpr int kNoBranchValues = -6664;
constexpr int kNoSuchBranch = -6665;
constexpr int kStockCaption = -96177;
constexpr int kBadNewStart = -97965;
constexpr int kBadOldStart = -97966;
}  // namespace msg

const LookupRequest kGroupLookup{
    "FIATGRUP", {{"FGRUP", msg::kGroupCode}, {"GACIKLAMA", msg::kGroupName}}, msg::kGroup};

// Runs parallel to the edits in mask_ and to request_.mask: entry i is the table against which the
// code in edit i is checked.
const char* const kMaskTables[] = {"STGRUP", "STOKKOD1", "STOKKOD2", "STOKKOD3", "STOKKOD4", "STOKKOD5"};

// A time is restricted and set like a date.
bool IsDateField(TFieldType type) { return type == ftDate || type == ftTime || type == ftDateTime; }

// Gives both the menu captions and the rows of the restriction list. Every marker not named here
// comes out as ")", a field entry too, so callers must sort out kFieldEntry first.
QString ParenthesisText(QuickParenthesis marker) {
  switch (marker) {
    case kOpen:
      return "(";
    case kAndOpen:
      return "And (";
    case kOrOpen:
      return "Or (";
    case kNotOpen:
      return "Not (";
    default:
      return ")";
  }
}

// The values that a field holds in a table.
class TDispDataForm : public TKavForm {
 public:
  TDispDataForm(const QString& table, const QuickField& field) : table_(table), field_(field) {
    Tag = msg::kValues;
  }

 private:
  // The grid pointer is filled by As() while the content is set, so the query can be given to it
  // only after SetContent.
  void BuildScreen() override {
    SetContent(Column{
        SqlGrid({{field_.name, field_.caption}}).Name("DataDisp_Grid").As(grid_).Stretch(),
        Buttons{Spacer(), CloseButton()},
    });
    resize(420, 480);
    // Table and field name go into the statement as plain text, so both must be identifiers from
    // the set-up and not something typed. DISTINCT lists a value once, however many rows hold it.
    grid_->SetSQL("select DISTINCT " + field_.name + " FROM " + table_);
    grid_->Refresh();
  }

  QString table_;
  QuickField field_;
  TKavrelGrid2* grid_ = nullptr;
};

}  // namespace

THizliDegForm::THizliDegForm(const FormOrigin& origin) : TKavForm(origin) {}

// Creates the pages and binds their controls to the members through As(). Everything after
// SetContent relies on those members, and the rest of the class finds other controls by the names
// given here, so a renamed control must be renamed in those lookups as well.
void THizliDegForm::BuildScreen() {
  std::vector<Choice> comparisons;
  // Runs from -1230 for i = 0 to -1236 for i = 6. The combo index is later cast to
  // QuickComparison, so the messages must stand in the order of that enum.
  for (int i = 0; i < 7; ++i) comparisons.emplace_back(msg::kComparisons - i);
  std::vector<Choice> calculations(std::begin(msg::kCalculations), std::end(msg::kCalculations));
  // The derived form's own page is fetched first, so it stands ahead of the restriction, order and
  // change pages.
  std::vector<PageNode> pages = FirstPages();
  pages.push_back(
      Page(-97848,
           Column{
               Row{ListBox("SahaLB1").As(SahaLB1),
                   Column{Button("IncBtn1", 30012).OnClick([this] { AddChosen(SahaLB1, true); }),
                          Button("ExcBtn1", -97845).OnClick([this] {
                            const int at = KisitLB->ItemIndex();
                            if (at < 0) return;
                            // The list row and the entry share one index, and ShowRestrictions
                            // rebuilds the rows afterwards, which also brings the parenthesis
                            // buttons up to date.
                            change_.restrictions.erase(change_.restrictions.begin() + at);
                            ShowRestrictions();
                          }),
                          ToolBar{
                              ToolButton("tbParBasla", "(...").As(tbParBasla).OnClick([this] {
                                AddParenthesis(kOpen);
                              }),
                              ToolButton("tbParBitir", "  ...)").As(tbParBitir).OnClick([this] {
                                AddParenthesis(kClose);
                              }),
                          }
                              .Name("tbParantez")
                              .As(tbParantez),
                          Spacer()},
                   ListBox("KisitLB").As(KisitLB).OnKeyDown([this](const QKeyEvent& key) {
                     return SpaceOpens(key, [this] { KisitLBDblClick(); });
                   })},
               Fields(
                   {{Label(""), Combo("KisitTurCombo", comparisons).Index(0).As(KisitTurCombo).OnExit([this] {
                       KisitTurComboExit();
                     })},
                    {Label(""),
                     Row{Edit("Value1").As(Value1).Button("RehBtn1", [this] { PickValue(Value1); }),
                         Date("Tarih1").As(Tarih1).Visible(false).OnExit([this] { DateLeft(Tarih1); })}},
                    {Label(-1216).Name("VeLabel"),
                     Row{Edit("Value2").As(Value2).Button("rehBtn2", [this] { PickValue(Value2); }),
                         Date("Tarih2").As(Tarih2).Visible(false).OnExit([this] { DateLeft(Tarih2); })}},
                    {Label(""),
                     Radio("AndOrRadioGroup", {msg::kAnd, msg::kOr}).Columns(2).Index(0).As(AndOrRadioGroup)},
                    {Label(""),
                     Radio("NotRadioGroup", {msg::kIs, msg::kIsNot}).Columns(2).Index(0).As(NotRadioGroup)},
                    {Label(""),
                     Row{Button("OKBtn1", -44).OnClick([this] { StoreRestriction(); }),
                         Button("CancelBtn1", Msg(255, 25)).OnClick([this] { CancelActions1(); })}}})
                   .Columns(3),
           })
          .Name("KisitTabSheet"));
  pages.push_back(Page(-97847, Row{ListBox("OrderSahaLB").As(OrderSahaLB),
                                   Column{Button("BitBtn1", 30012).OnClick([this] {
                                            const int field = OrderSahaLB->ItemIndex();
                                            // At most three order fields are taken; a fourth is
                                            // ignored without a message.
                                            if (field < 0 || change_.order.size() >= 3) return;
                                            // The pair holds the field index and the direction,
                                            // true unless the second radio choice is set. The
                                            // radio group is read even while it is disabled, so a
                                            // new field takes the direction last shown there.
                                            change_.order.emplace_back(field, SiralamaRG->ItemIndex() != 1);
                                            OrderLB->AddItem(OrderSahaLB->Text());
                                          }),
                                          Button("BitBtn2", -97845).OnClick([this] {
                                            const int at = OrderLB->ItemIndex();
                                            if (at < 0) return;
                                            change_.order.erase(change_.order.begin() + at);
                                            // takeItem removes the row from the list and leaves
                                            // its ownership with the caller, so it has to be
                                            // deleted here.
                                            delete OrderLB->takeItem(at);
                                          }),
                                          Radio("SiralamaRG", {-1241, -1242}).Index(0).As(SiralamaRG),
                                          Row{Button("SiraOkBtn", -44).OnClick([this] { SiraOkBtnClick(); }),
                                              Button("SiraCancelBtn", Msg(255, 25)).OnClick([this] {
                                                EnableOrderEditor(false);
                                              })},
                                          Button("BrowseBtn3", -97844).OnClick([this] {
                                            const int at = OrderLB->ItemIndex();
                                            if (at >= 0 && at < int(change_.order.size()))
                                              BrowseData(change_.LookupTable(change_.order[at].first),
                                                         change_.restriction_fields[change_.order[at].first]);
                                          }),
                                          Spacer()},
                                   ListBox("OrderLB").As(OrderLB).OnKeyDown([this](const QKeyEvent& key) {
                                     return SpaceOpens(key, [this] { OrderLBDblClick(); });
                                   })})
                      .Name("TabSheet1"));
  pages.push_back(
      Page(-97846,
           Column{
               Row{ListBox("SahaLB2").As(SahaLB2),
                   Column{Button("IncBtn2", 30012).OnClick([this] { AddChosen(SahaLB2, false); }),
                          Button("ExcBtn2", -97845).OnClick([this] {
                            const int at = ChangeLB->ItemIndex();
                            if (at < 0) return;
                            // The chosen branches are kept apart from the entry, in
                            // excluded_branches, so they must be emptied along with it. The test
                            // has to come before the erase, because it reads the entry.
                            if (change_.IsExcludedBranches(change_.changes[at].field)) {
                              change_.excluded_branches.clear();
                              OnayButton1->setEnabled(true);
                            }
                            change_.changes.erase(change_.changes.begin() + at);
                            ShowChanges();
                          }),
                          Button("BrowseBtn2", -97844).OnClick([this] {
                            const int at = ChangeLB->ItemIndex();
                            if (at < 0) return;
                            const int field = change_.changes[at].field;
                            // This field has no column values to list, so a message takes the
                            // place of the grid.
                            if (change_.IsExcludedBranches(field)) return ShowInfo(msg::kNoBranchValues);
                            BrowseData(change_.table, change_.change_fields[field]);
                          }),
                          Spacer()},
                   ListBox("ChangeLB").As(ChangeLB).OnKeyDown([this](const QKeyEvent& key) {
                     return SpaceOpens(key, [this] { ChangeLBDblClick(); });
                   })},
               Fields({{Label(-97843), Combo("AccordingCombo").As(AccordingCombo)},
                       {Label(-97918), Combo("HesapTipiCombo", calculations).As(HesapTipiCombo)},
                       {Label(-97829),
                        Row{Edit("ConstValueEdit").As(ConstValueEdit).OnExit([this] { ConstantLeft(); }),
                            Button("ConstValRehBtn", "...").As(ConstValRehBtn).Visible(false).OnClick([this] {
                              ChooseBranches();
                            }),
                            Date("SabitTarih").As(SabitTarih).Visible(false)}},
                       {Label(-97993),
                        Radio("YuvarTip", {msg::kNoRounding, msg::kNoRounding - 1, msg::kNoRounding - 2})
                            .Columns(3)
                            .Index(0)
                            .As(YuvarTip)},
                       {Label(msg::kRounding), Combo("YuvarlaCombo").Editable().As(YuvarlaCombo)},
                       {Label(""),
                        Row{Button("OKBtn2", -44).OnClick([this] { StoreChange(); }),
                            Button("CancelBtn2", Msg(255, 25)).OnClick([this] { CancelBtn2Click(); })}}})
                   .Columns(2),
           })
          .Name("ChangeTabSheet"));
  SetContent(Column{
      Tabs(pages).Name("HizDegPageControl").As(pages_),
      Buttons{Spacer(), Button("OnayButton1", -97842).As(OnayButton1).OnClick([this] { ApproveEach(); }),
              Button("ChangeBtn1", -97841).OnClick([this] { Apply(); }),
              Button("CancelButton1", -97840).OnClick([this] { Close(); }),
              Button("HelpButton1", -97839, kbtnHelp).OnClick([] { AktifFormYardimGoster(); })}
          .Name("BottomPanel"),
  });
  resize(900, 560);
  YuvarlaCombo->SetItems(QuickSteps(Session().Ver302()));
  pmParantez = new TPopupMenu(this, "pmParantez");
  // The first item of each pair becomes the action's object name. ParantezDurumuAyarla and
  // AddParenthesis find the actions by exactly these names, so a change here has to be made there
  // too.
  const std::pair<const char*, QuickParenthesis> openings[] = {
      {"mnParAc", kOpen}, {"mnAndParAc", kAndOpen}, {"mnOrParAc", kOrOpen}, {"mnNotParAc", kNotOpen}};
  for (const auto& [name, marker] : openings)
    pmParantez->Add(name, ParenthesisText(marker), [this, marker] { AddParenthesis(marker); });
  pmParantez->Add("mnNotParKapat", ")", [this] { AddParenthesis(kClose); })->setVisible(false);
  tbParBasla->setMenu(pmParantez);
  // In this mode the arrow opens the menu while the button itself still sends its click, which
  // adds a plain "(".
  tbParBasla->setPopupMode(QToolButton::MenuButtonPopup);
  tbParantez->setVisible(IsVersionAtLeast(9, 0, 16) && Session().Kavrel_Modul != 301);
  Connect(ChangeLB, &QListWidget::itemDoubleClicked, this, [this] { ChangeLBDblClick(); });
  Connect(KisitLB, &QListWidget::itemDoubleClicked, this, [this] { KisitLBDblClick(); });
  Connect(OrderLB, &QListWidget::itemDoubleClicked, this, [this] { OrderLBDblClick(); });
  Connect(SahaLB1, &QListWidget::itemDoubleClicked, this, [this] { AddChosen(SahaLB1, true); });
  Connect(SahaLB2, &QListWidget::itemDoubleClicked, this, [this] { AddChosen(SahaLB2, false); });
  // Going through the button's click keeps the limit of three fields in one place.
  Connect(OrderSahaLB, &QListWidget::itemDoubleClicked, this, [this] { Child("BitBtn1")->click(); });
  // Several fields can be marked and added at once; AddChosen walks over the whole selection.
  for (QListWidget* list : {SahaLB1, SahaLB2}) list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // The editors start closed.
  Tarih2->setVisible(false);
  findChild<QWidget*>("VeLabel")->setVisible(false);
  // Closing the editors also sets the enabled state of the lists and buttons around them, so it
  // must wait until all pages exist.
  EnableRestrictionEditor(false);
  EnableChangeEditor(false);
  EnableOrderEditor(false);
  // Reads the field lists of change_, which the derived constructors have filled by the time the
  // screen is built.
  ShowFields();
}

// Gives null when no button has that name. The callers use the result unchecked, so the name must
// match one from BuildScreen exactly.
QAbstractButton* THizliDegForm::Child(const char* name) const { return findChild<QAbstractButton*>(name); }

// Returns true only when a bare space was pressed and the editor's handler ran; with Ctrl, Shift
// or another modifier the key is left alone.
bool THizliDegForm::SpaceOpens(const QKeyEvent& key, const std::function<void()>& open) {
  if (key.key() != Qt::Key_Space || key.modifiers() != Qt::NoModifier) return false;
  open();
  return true;
}

// The row number in either field list is the field's index in change_, because ShowFields fills
// the lists in that order. With rows 1 and 4 marked, two entries are added, for fields 1 and 4. A
// field may be added more than once.
void THizliDegForm::AddChosen(TListBox* list, bool restriction) {
  std::vector<int> chosen;
  for (int i = 0; i < list->count(); ++i)
    if (list->item(i)->isSelected()) chosen.push_back(i);
  // With nothing marked, the current row counts as chosen.
  if (chosen.empty() && list->ItemIndex() >= 0) chosen.push_back(list->ItemIndex());
  for (const int field : chosen) restriction ? AddRestriction(field) : AddChange(field);
}

// Used to keep the approval button off when the restriction editor closes while such an entry is
// still among the changes.
bool THizliDegForm::HasExcludedBranches() const {
  return std::ranges::any_of(
      change_.changes, [this](const QuickChangeEntry& e) { return change_.IsExcludedBranches(e.field); });
}

// Switches two groups of controls against each other. While the editor is open, the lists, the add
// and remove buttons and the run buttons are locked, because OK looks up its entry again by the
// list's current row: a row changed meanwhile would send the values to another entry.
void THizliDegForm::EnableRestrictionEditor(bool open) {
  for (QWidget* control : std::initializer_list<QWidget*>{
           SahaLB1, KisitLB, Child("IncBtn1"), Child("ExcBtn1"), Child("ChangeBtn1"), Child("CancelButton1")})
    control->setEnabled(!open);
  OnayButton1->setEnabled(!open && !HasExcludedBranches());
  // The change page is locked for the same time, and EnableChangeEditor does the reverse, so the
  // two editors cannot be open together.
  if (auto* page = findChild<QWidget*>("ChangeTabSheet")) page->setEnabled(!open);
  for (QWidget* control :
       std::initializer_list<QWidget*>{KisitTurCombo, Value1, Value2, Tarih1, Tarih2, AndOrRadioGroup,
                                       NotRadioGroup, Child("OKBtn1"), Child("CancelBtn1")})
    control->setEnabled(open);
}

// The second value, and its "ve", only for BETWEEN.
void THizliDegForm::ShowSecondValue(bool between, bool date) {
  findChild<QWidget*>("VeLabel")->setVisible(between);
  Value2->setVisible(between && !date);
  Tarih2->setVisible(between && date);
}

// Opens the editor on a field entry; a parenthesis has nothing to edit and is passed over. An
// entry already stored comes back with its values, a bare one with the defaults.
void THizliDegForm::KisitLBDblClick() {
  const int at = KisitLB->ItemIndex();
  if (at < 0 || at >= int(change_.restrictions.size()) || change_.restrictions[at].marker != kFieldEntry)
    return;
  const QuickRestriction& entry = change_.restrictions[at];
  const QuickField& field = change_.restriction_fields.at(entry.field);
  EnableRestrictionEditor(true);
  // The first entry has no condition before it to be joined to. This has to follow
  // EnableRestrictionEditor, which has just enabled the radio group.
  AndOrRadioGroup->setEnabled(at != 0);
  const bool date = IsDateField(field.type);
  Value1->setVisible(!date);
  Tarih1->setVisible(date);
  // StoreRestriction refuses an empty first value, so an empty value1 marks an entry that was
  // added but not yet filled in. The edits get typed1 and typed2, because for dates value1 and
  // value2 hold the SQL form.
  const bool complete = !entry.value1.isEmpty();
  KisitTurCombo->SetItemIndex(complete ? entry.comparison : 0);
  (date ? Tarih1 : Value1)->SetText(complete ? entry.typed1 : QString());
  (date ? Tarih2 : Value2)->SetText(complete ? entry.typed2 : QString());
  AndOrRadioGroup->SetItemIndex(complete && !entry.and_ ? 1 : 0);
  NotRadioGroup->SetItemIndex(complete && entry.negated ? 1 : 0);
  ShowSecondValue(complete && entry.comparison == qcBetween, date);
  SetFocus(KisitTurCombo);
}

// The value edits take the field's kind and length; BETWEEN asks for a second value.
void THizliDegForm::KisitTurComboExit() {
  const int at = KisitLB->ItemIndex();
  if (at < 0 || at >= int(change_.restrictions.size()) || change_.restrictions[at].marker != kFieldEntry)
    return;
  // With no comparison chosen, the first one is taken, so the index is valid from here on.
  if (KisitTurCombo->ItemIndex() < 0) KisitTurCombo->SetItemIndex(0);
  const QuickField& field = change_.restriction_fields.at(change_.restrictions[at].field);
  const bool date = IsDateField(field.type);
  for (TCustomEdit* edit : {Value1, Value2}) {
    TypeEdit(*edit, field);
  }
  Value1->setVisible(!date);
  Tarih1->setVisible(date);
  ShowSecondValue(KisitTurCombo->ItemIndex() == qcBetween, date);
  TCustomEdit* first = date ? Tarih1 : Value1;
  // The focus is still on its way to another control, so the move to the value edit is put off
  // until that has finished. When the user is heading for the cancel button the focus is left
  // alone, or cancelling would be pulled back into the edit.
  if (FocusDestination(this) != Child("CancelBtn1")) CallLater([first] { SetFocus(first); });
}

// Sets what may be typed, not whether it is complete: an empty text or a lone "-" passes both
// number patterns. The final check comes when the entry is stored.
void THizliDegForm::TypeEdit(TCustomEdit& edit, const QuickField& field) {
  // The range test relies on the whole-number kinds standing next to each other in TFieldType. For
  // ftFloat both "12.5" and "-12,5" can be typed.
  if (field.type >= ftSmallint && field.type <= ftWord)
    edit.setValidator(new QRegularExpressionValidator(QRegularExpression("-?\\d*"), &edit));
  else if (field.type == ftFloat)
    edit.setValidator(new QRegularExpressionValidator(QRegularExpression("-?\\d*([.,]\\d*)?"), &edit));
  else
    edit.setValidator(nullptr);
  // Only a string field passes on its size as the limit; the other kinds pass 0.
  edit.SetMaxLength(field.type == ftString ? field.size : 0);
}

// Closes the editor without touching the entry. StoreRestriction ends here as well, so the entry
// read below may be the one just stored.
void THizliDegForm::CancelActions1() {
  EnableRestrictionEditor(false);
  const int at = KisitLB->ItemIndex();
  const bool between = at >= 0 && at < int(change_.restrictions.size()) &&
                       !change_.restrictions[at].value1.isEmpty() &&
                       change_.restrictions[at].comparison == qcBetween;
  // The second value stays visible when the current entry is a filled-in BETWEEN, and is hidden in
  // all other cases.
  if (!between) ShowSecondValue(false, false);
}

// Unlike the other two editors, this one locks neither the lists nor the other pages.
void THizliDegForm::EnableOrderEditor(bool open) {
  for (QWidget* control :
       std::initializer_list<QWidget*>{SiralamaRG, Child("SiraOkBtn"), Child("SiraCancelBtn")})
    control->setEnabled(open);
}

// The stored direction is turned back into a radio index: true gives 0, false gives 1.
void THizliDegForm::OrderLBDblClick() {
  const int at = OrderLB->ItemIndex();
  if (at < 0 || at >= int(change_.order.size())) return;
  EnableOrderEditor(true);
  SiralamaRG->SetItemIndex(change_.order[at].second ? 0 : 1);
}

// Writes the direction to the current row's entry. Without a valid row the editor just closes.
void THizliDegForm::SiraOkBtnClick() {
  const int at = OrderLB->ItemIndex();
  if (at >= 0 && at < int(change_.order.size())) change_.order[at].second = SiralamaRG->ItemIndex() == 0;
  EnableOrderEditor(false);
}

// The counterpart of EnableRestrictionEditor for the change page: the lists and the restriction
// page are locked while a change is being edited, since StoreChange finds its entry by the current
// row of ChangeLB.
void THizliDegForm::EnableChangeEditor(bool open) {
  for (QWidget* control :
       std::initializer_list<QWidget*>{SahaLB2, ChangeLB, Child("IncBtn2"), Child("ExcBtn2")})
    control->setEnabled(!open);
  if (auto* page = findChild<QWidget*>("KisitTabSheet")) page->setEnabled(!open);
  for (QWidget* control :
       std::initializer_list<QWidget*>{AccordingCombo, HesapTipiCombo, ConstValueEdit, SabitTarih, YuvarTip,
                                       YuvarlaCombo, Child("OKBtn2"), Child("CancelBtn2")})
    control->setEnabled(open);
  // The branch chooser's button is shown by ChangeLBDblClick for one kind of field, so closing has
  // to hide it again before another field is edited.
  if (!open) ConstValRehBtn->setVisible(false);
}

void THizliDegForm::CancelBtn2Click() {
  EnableChangeEditor(false);
  ConstValueEdit->Clear();
  const int at = ChangeLB->ItemIndex();
  // ChooseBranches writes to change_ at once and does not wait for OK, so cancelling has to empty
  // the list. The entry itself stays in the list of changes.
  if (at >= 0 && at < int(change_.changes.size()) && change_.IsExcludedBranches(change_.changes[at].field))
    change_.excluded_branches.clear();
}

// Fills the field lists so that row i is field i; AddChosen and the order page take the row number
// as the field index. Sorting or filtering these lists would break that.
void THizliDegForm::ShowFields() {
  QStringList restrictions, changes;
  for (const QuickField& field : change_.restriction_fields) restrictions << field.caption;
  for (const QuickField& field : change_.change_fields) changes << field.caption;
  SahaLB1->SetItems(restrictions);
  OrderSahaLB->SetItems(restrictions);
  SahaLB2->SetItems(changes);
  QStringList numbers;
  // This combo leaves out the fields that are not numbers, so its index is not a field index.
  // StoreChange goes back to the field by its caption.
  for (const QuickField& field : change_.change_fields)
    if (IsNumberField(field.type)) numbers << field.caption;
  AccordingCombo->SetItems(numbers);
  ShowRestrictions();
  ShowChanges();
}

// Rebuilds the list with one row for each entry, parentheses included. A field entry shows its
// caption, followed by the first value once it is stored: caption "Code" with value 12 reads "Code
// 12". Callers that need a current row set it again afterwards.
void THizliDegForm::ShowRestrictions() {
  QStringList items;
  for (const QuickRestriction& entry : change_.restrictions) {
    // The marker must be tested first, since a parenthesis entry refers to no field.
    if (entry.marker != kFieldEntry)
      items << ParenthesisText(entry.marker);
    else
      items << change_.restriction_fields.at(entry.field).caption +
                   (entry.value1.isEmpty() ? "" : " " + entry.value1);
  }
  KisitLB->SetItems(items);
  ParantezDurumuAyarla();
}

// Which parenthesis may follow the last entry.
void THizliDegForm::ParantezDurumuAyarla() {
  const auto& entries = change_.restrictions;
  // An empty list stands in as a field entry here, so the tests below check for emptiness
  // separately.
  const QuickParenthesis last = entries.empty() ? kFieldEntry : entries.back().marker;
  const bool after_condition = !entries.empty() && (last == kFieldEntry || last == kClose);
  // Counts the four opening markers by their range, so they have to stay next to each other in the
  // enum, with kNotOpen lowest and kOpen highest.
  const qsizetype opened = std::ranges::count_if(
      entries, [](const QuickRestriction& e) { return e.marker >= kNotOpen && e.marker <= kOpen; });
  const qsizetype closed =
      std::ranges::count_if(entries, [](const QuickRestriction& e) { return e.marker == kClose; });
  // A plain "(" may start the list or follow another plain "(". After "And (", "Or (" or "Not ("
  // none of the parentheses is allowed, so a field has to come next.
  const bool open = entries.empty() || last == kOpen;
  for (QAction* item : pmParantez->actions()) {
    const QString name = item->objectName();
    if (name == "mnParAc") item->setEnabled(open);
    // "Not (" needs a plain "(" right before it, so it cannot start the list.
    if (name == "mnNotParAc") item->setEnabled(!entries.empty() && last == kOpen);
    if (name == "mnAndParAc" || name == "mnOrParAc") item->setEnabled(after_condition);
  }
  // The button stays enabled because it also carries the menu. A click that does not fit is turned
  // away in AddParenthesis.
  tbParBasla->setEnabled(true);
  // With "(" and a field, 1 is opened and 0 closed, so ")" is offered; once it is added the counts
  // are 1 and 1 and the button goes off. Thus no more can be closed than were opened.
  tbParBitir->setEnabled(after_condition && opened > closed);
}

// The enabled state of the menu items and of the closing button serves as the rule for what may be
// added. Each opening marker is matched to its menu item by name; kClose has no name and goes by
// tbParBitir.
void THizliDegForm::AddParenthesis(QuickParenthesis marker) {
  const QString name = marker == kOpen      ? "mnParAc"
                       : marker == kAndOpen ? "mnAndParAc"
                       : marker == kOrOpen  ? "mnOrParAc"
                       : marker == kNotOpen ? "mnNotParAc"
                                            : QString();
  // The states are worked out afresh first, because the tests below read them.
  ParantezDurumuAyarla();
  if (marker == kClose && !tbParBitir->isEnabled()) return;
  if (!name.isEmpty())
    for (QAction* item : pmParantez->actions())
      if (item->objectName() == name && !item->isEnabled()) return;
  change_.restrictions.push_back({.marker = marker});
  ShowRestrictions();
}

// An empty date may be left. Text that is not a date aborts, so the exit does not go through.
void THizliDegForm::DateLeft(TCustomEdit* edit) {
  if (!edit->IsEmpty() && !TryStrToDate(edit->Text().trimmed())) Abort();
}

// Offers the values that the field holds and puts the chosen one in the edit. A cancelled lookup
// leaves the edit as it was.
void THizliDegForm::PickValue(TCustomEdit* edit) {
  const int at = KisitLB->ItemIndex();
  if (at < 0 || at >= int(change_.restrictions.size()) || change_.restrictions[at].marker != kFieldEntry)
    return;
  const int field = change_.restrictions[at].field;
  const QuickField& f = change_.restriction_fields.at(field);
  // DISTINCT is written in front of the column name so that the lookup lists each value once.
  const LookupRequest values{change_.LookupTable(field),
                             {{"DISTINCT " + f.name, f.caption}},
                             f.caption + " " + GetMessageText(msg::kSelection)};
  const LookupChoice choice = OpenLookup(values);
  if (!choice) return;
  QString value = choice.Key();
  // A whole number is rewritten in its plain form, so "007" becomes "7". A key that does not read
  // as a number is taken as it is.
  if (f.type == ftSmallint || f.type == ftInteger)
    if (const std::optional<int> number = TryStrToInt(value.trimmed())) value = QString::number(*number);
  edit->SetText(value);
}

// A cancelled chooser gives no value and keeps the earlier branches, while an empty choice clears
// them. The edit merely displays the result, "3, 7" for branches 3 and 7; StoreChange does not
// read it for this field.
void THizliDegForm::ChooseBranches() {
  if (const std::optional<QList<int>> chosen = ChooseExcludedBranches(change_.table)) {
    change_.excluded_branches.clear();
    for (const int branch : *chosen) change_.excluded_branches << QString::number(branch);
    ConstValueEdit->SetText(change_.excluded_branches.join(", "));
  }
}

void THizliDegForm::BrowseData(const QString& table, const QuickField& field) {
  TDispDataForm(table, field).ShowModal();
}

void THizliDegForm::ShowChanges() {
  QStringList items;
  for (const QuickChangeEntry& entry : change_.changes)
    items << change_.change_fields.at(entry.field).caption;
  ChangeLB->SetItems(items);
}

void THizliDegForm::AddRestriction(int field) {
  if (field < 0 || field >= int(change_.restriction_fields.size())) return;
  // Only the field is set. The empty value marks the entry as not filled in until the editor
  // stores one.
  change_.restrictions.push_back({.field = field});
  ShowRestrictions();
  // The new entry becomes the current row, so that opening the editor acts on it.
  KisitLB->SetItemIndex(int(change_.restrictions.size()) - 1);
}

void THizliDegForm::StoreRestriction() {
  const int at = KisitLB->ItemIndex();
  if (at < 0 || change_.restrictions[at].marker != kFieldEntry) return;
  // The input is gathered in a copy, so any return or exception on the way leaves the stored entry
  // unchanged and the editor open.
  QuickRestriction entry = change_.restrictions[at];
  entry.comparison = static_cast<QuickComparison>(std::max(0, KisitTurCombo->ItemIndex()));
  if (IsDateField(change_.restriction_fields.at(entry.field).type)) {
    const std::optional<TDateTime> first = TryStrToDate(Tarih1->Text().trimmed());
    const std::optional<TDateTime> second = TryStrToDate(Tarih2->Text().trimmed());
    // The second date is required for BETWEEN alone; for the other comparisons a missing one is
    // stored as an empty string.
    if (!first || (KisitTurCombo->ItemIndex() == qcBetween && !second)) return;
    // Dates are kept twice: in SQL form for the statement and as typed for showing them again in
    // the editor.
    entry.value1 = DateToSQLStr(*first);
    entry.value2 = second ? DateToSQLStr(*second) : QString();
    entry.typed1 = Tarih1->Text();
    entry.typed2 = Tarih2->Text();
  } else {
    entry.value1 = entry.typed1 = Value1->Text();
    entry.value2 = entry.typed2 = Value2->Text();
  }
  entry.and_ = AndOrRadioGroup->ItemIndex() == 0;
  entry.negated = NotRadioGroup->ItemIndex() == 1;
  // A blank value, or a blank second one with BETWEEN, is not stored, and the editor stays open.
  if (entry.value1.trimmed().isEmpty() || (entry.comparison == qcBetween && entry.value2.trimmed().isEmpty()))
    return;
  change_.RestrictionText(entry);  // a value of the wrong kind is refused here
  // Reached only when RestrictionText has not thrown, so a refused value does not get into the
  // list.
  change_.restrictions[at] = entry;
  ShowRestrictions();
  // CancelActions1 reads the current row to decide about the second value, so the row has to be
  // set again after the list was rebuilt.
  KisitLB->SetItemIndex(at);
  CancelActions1();
}

// Appends an entry for the field and makes it the current row. It counts as not stored until
// StoreChange has accepted its value. Adding the excluded branches also switches off the approval
// of each row.
void THizliDegForm::AddChange(int field) {
  if (field < 0 || field >= int(change_.change_fields.size())) return;
  change_.changes.push_back({.field = field, .stored = false});
  if (change_.change_fields[field].name.compare("HARIC_SUBE", Qt::CaseInsensitive) == 0)
    OnayButton1->setEnabled(false);
  ShowChanges();
  ChangeLB->SetItemIndex(int(change_.changes.size()) - 1);
}

// Opens the editor for the current change and shapes it to the field: a date edit or a text edit,
// with the calculation controls for computed fields. Unlike the restriction editor it starts
// blank, also for an entry that was stored before.
void THizliDegForm::ChangeLBDblClick() {
  const int at = ChangeLB->ItemIndex();
  if (at < 0 || at >= int(change_.changes.size())) return;
  const int column = change_.changes[at].field;
  const QuickField& field = change_.change_fields.at(column);
  EnableChangeEditor(true);
  const bool date = IsDateField(field.type);
  SabitTarih->setVisible(date);
  ConstValueEdit->setVisible(!date);
  if (!date) TypeEdit(*ConstValueEdit, field);
  const bool computed = IsComputedField(field.type);
  // Has to come after EnableChangeEditor, which enables all of these whatever the field is.
  for (QWidget* control :
       std::initializer_list<QWidget*>{AccordingCombo, HesapTipiCombo, YuvarlaCombo, YuvarTip})
    control->setEnabled(computed);
  if (computed) {
    QStringList numbers;
    for (const QuickField& source : change_.change_fields)
      if (IsNumberField(source.type)) numbers << source.caption;
    AccordingCombo->SetItems(numbers);
  }
  const bool branches = change_.IsExcludedBranches(column);
  ConstValRehBtn->setVisible(branches);
  // Branches are picked through the chooser's button and not typed.
  ConstValueEdit->setEnabled(!branches);
  // No choice is preset, so for a computed field StoreChange can tell that the user has not chosen
  // yet.
  AccordingCombo->SetItemIndex(-1);
  HesapTipiCombo->SetItemIndex(-1);
  ConstValueEdit->Clear();
  SabitTarih->Clear();
  YuvarlaCombo->SetText({});
}

void THizliDegForm::StoreChange() {
  const int at = ChangeLB->ItemIndex();
  if (at < 0) return;
  // Work goes on in a copy, as in StoreRestriction: a failed check leaves the earlier entry in
  // place.
  QuickChangeEntry entry = change_.changes[at];
  const QuickField& field = change_.change_fields.at(entry.field);
  // The excluded branches are what the chooser left; they make no SET item.
  if (change_.IsExcludedBranches(entry.field)) return EnableChangeEditor(false);
  if (IsDateField(field.type)) {
    const std::optional<TDateTime> date = TryStrToDate(SabitTarih->Text().trimmed());
    if (!date) return;
    entry.constant = DateToSQLStr(*date);
  } else {
    entry.constant = ConstValueEdit->Text();
  }
  // The field's name goes along with the value, so the check can tell whether a branch is meant.
  // An unknown branch brings a message and the focus back to the edit, with the editor still open.
  if (!BranchConstantExists(field.name, entry.constant)) {
    ShowError(msg::kNoSuchBranch);
    SetFocus(ConstValueEdit);
    return;
  }
  if (IsComputedField(field.type)) {
    // Both choices are needed, for a fixed value as well; the editor stays open and says so.
    if (AccordingCombo->ItemIndex() < 0 || HesapTipiCombo->ItemIndex() < 0) {
      ShowMesaj(GetModulMessageText(msg::kChoicesNeeded, 100)
                    .arg(GetMessageText(-97843).trimmed(), GetMessageText(-97918).trimmed()),
                mkError);
      return;
    }
    // The combo lists number fields only, so its index cannot be used directly. With a text field
    // at 0 and numbers at 1 and 2, the second combo row is field 2. If two fields share a caption,
    // the last one wins.
    const QString base = AccordingCombo->Text();
    for (int i = 0; i < int(change_.change_fields.size()); ++i)
      if (change_.change_fields[i].caption == base) entry.based_on = i;
    entry.calculation = static_cast<QuickCalculation>(HesapTipiCombo->ItemIndex());
    entry.rounding = static_cast<QuickRounding>(std::max(0, YuvarTip->ItemIndex()));
    entry.step = YuvarlaCombo->Text();
  }
  entry.stored = true;
  change_.SetItem(entry);  // a constant that is not a number is refused here
  // The list takes the copy only after SetItem has accepted it, so an exception there leaves the
  // entry as it was and the editor open.
  change_.changes[at] = entry;
  EnableChangeEditor(false);
}

// Runs the change with a question for each record. With no entry, or when the first one was not
// stored with a value, the form closes and nothing is run.
void THizliDegForm::ApproveEach() {
  if (change_.changes.empty() || !change_.changes.front().stored) {
    Close();
    return;
  }
  // A refused date lock ends here with the form still open, before any record is touched.
  if (!CheckDateLock(-1, -1, LockOperation::kUpdate, {.date = Today()})) return;
  OnayliDegistir(change_, [this](const QString& key, std::vector<ApprovedField>& fields) {
    return AskApprovedRecord(change_, key, fields);
  });
  Close();
}

void THizliDegForm::Apply() {
  if (!CheckDateLock(-1, -1, LockOperation::kUpdate, {.date = Today()})) return;
  try {
    // Without any entry and without a change the form closes silently; the message below is for
    // entries that led to nothing.
    if (change_.Change())
      ShowInfo(GetModulMessageText(msg::kDone, 100));
    else if (!change_.changes.empty())
      // Fields were chosen but none of them was stored with its value: the form closes, as without any.
      ShowInfo(GetModulMessageText(msg::kNothingChanged, 100));
  } catch (const EKavrelWarning&) {
    // Warnings are passed on to the caller instead of being shown as a failure. Handlers are tried
    // in order, so this one has to stay ahead of the general one.
    throw;
  } catch (const Exception& error) {
    // The set-up stays, so that the user can mend it.
    return ShowError(GetMessageText(msg::kFailed) + kLineBreak + error.Message());
  }
  Close();
}

TSHizliDegForm::TSHizliDegForm(const FormOrigin& origin) : THizliDegForm(origin) {
  // Matches the radio group on the first page, which also starts at index 0.
  change_ = StockQuickChange(0);
  Tag = msg::kStockCaption;
}

// The base has to build first, since everything here adjusts controls that it creates.
void TSHizliDegForm::BuildScreen() {
  THizliDegForm::BuildScreen();
  SiralamaRG->SetItems({GetMessageText(-1241), GetMessageText(-1242)});
  SiralamaRG->SetItemIndex(0);
  findChild<QWidget*>("BrowseBtn3")->setVisible(false);
  // The buttons that change belong to the change page.
  QWidget* bottom = findChild<QWidget*>("BottomPanel");
  const auto follow = [this, bottom] {
    bottom->setVisible(pages_->ActivePage() == findChild<TTabSheet*>("ChangeTabSheet"));
  };
  pages_->OnChange = follow;
  // Called once by hand, because OnChange tells of later page changes but not of the page that is
  // open at the start.
  follow();
}

std::vector<PageNode> TSHizliDegForm::FirstPages() {
  std::vector<Choice> tables(std::begin(msg::kTables), std::end(msg::kTables));
  return {Page(-97838, Group(-97837, Radio("DegisRG", tables).Columns(3).Index(0).As(DegisRG).OnClick([this] {
            TableChosen();
          }))).Name("TableSheet")};
}

// A code given as a constant must be one of its table's; otherwise the edit keeps the focus.
void TSHizliDegForm::ConstantLeft() {
  const int at = ChangeLB->ItemIndex();
  // An empty constant may be left; so may the edit when no valid change is current.
  if (at < 0 || at >= int(change_.changes.size()) || ConstValueEdit->IsEmpty()) return;
  if (!CodeConstantExists(change_.change_fields.at(change_.changes[at].field).name,
                          ConstValueEdit->Text().trimmed()))
    Abort();
}

// Starts the set-up afresh for the chosen table. Entries refer to fields by index, and the same
// index would mean another field in the new table's lists, so the old entries cannot be carried
// over. With no radio choice the first table is taken.
void TSHizliDegForm::TableChosen() {
  choice_ = std::max(0, DegisRG->ItemIndex());
  change_ = StockQuickChange(choice_);
  ShowFields();
}

// Sets the program number first, then checks the date lock, and only then runs the change. The
// form closes when the run ends without an exception, whether or not something was changed.
void TSHizliDegForm::Apply() {
  Session().SetKavrel_Program(100);
  if (!CheckDateLock(4, 100, LockOperation::kUpdate, {.date = Today()})) return;
  try {
    // change_ and choice_ have to speak of the same table; TableChosen sets them together.
    if (StokHizliDegistir(change_, choice_)) ShowInfo(GetModulMessageText(msg::kDone, 100));
  } catch (const EKavrelWarning&) {
    throw;
  } catch (const Exception& error) {
    return ShowError(GetMessageText(msg::kFailed) + kLineBreak + error.Message());
  }
  Close();
}

TfHizliDegForm::TfHizliDegForm(const FormOrigin& origin) : THizliDegForm(origin) {
  change_ = PriceListQuickChange();
}

void TfHizliDegForm::BuildScreen() {
  THizliDegForm::BuildScreen();
  // A copy of a list has no order and no approval of each row.
  OnayButton1->setVisible(false);
  // The page is hidden rather than left out, because the base's BuildScreen works with the
  // controls on it.
  if (auto* order = findChild<TTabSheet*>("TabSheet1")) order->SetTabVisible(false);
}

// Gives the page with the old list, the new list and the mask of codes that limits the copy.
std::vector<PageNode> TfHizliDegForm::FirstPages() {
  std::vector<FieldEntry> mask;
  const char* names[] = {"grupkodu", "Kod1", "Kod2", "kod3", "kod4", "kod5"};
  // The bound 6 must agree with names, kMaskTables and mask_, which are all read with the same i.
  // The captions differ too: i = 0 has one of its own, while 1 to 5 get their number added.
  for (int i = 0; i < 6; ++i) {
    const LookupRequest lookup{kMaskTables[i], {{"GRUP_KOD", 521}, {"GRUP_ISIM", 592}}, 521};
    // A code of the mask must be one of its table's; otherwise the focus stays.
    mask.push_back({Label(i == 0 ? GetMessageText(521) : GetMessageText(-97502) + QString::number(i)),
                    Edit(names[i]).As(mask_[i]).Lookup(lookup, QString(names[i]) + "rhb").OnExit([this, i] {
                      // The lambda holds i by value, so each edit checks against its own table. An
                      // empty code passes, and the code goes into the query as a parameter while
                      // the table name comes from the fixed list.
                      const QString code = mask_[i]->Text().trimmed();
                      if (!code.isEmpty() &&
                          !QueryExists(TXQuery::SQLWithNoLock(QString("SELECT * FROM ") + kMaskTables[i] +
                                                              " WHERE GRUP_KOD = $0"),
                                       code))
                        Abort();
                    })});
  }
  return {
      Page(
          -97836,
          Column{
              Group(-97917,
                    Fields(
                        {{Label(-97834).Name("ebastarLabel"), Date("ebastar").As(ebastar)},
                         {Label(-97509), Edit("efiygrup").As(efiygrup).Lookup(kGroupLookup, "efGrupRehber")},
                         {Label(-97833),
                          Radio("ea_sRadio", {msg::kPurchase, msg::kSale}).Columns(2).Index(0).As(ea_sRadio)},
                         {Check("ChbGuncel", -97835).As(ChbGuncel).OnClick([this] {
                           // The current prices are taken as they stand on a base date.
                           if (auto* label = findChild<QLabel*>("ebastarLabel"))
                             label->setText(GetMessageText(ChbGuncel->Checked() ? -94097 : -97834));
                         })}})),
              Group(-97916,
                    Fields(
                        {{Label(-97834), Date("ybastar").As(ybastar)},
                         {Label(-97511), Date("bittar").As(bittar)},
                         {Label(-97509), Edit("yfiygrup").As(yfiygrup).Lookup(kGroupLookup, "yfGrupRehber")},
                         {Label(-97833),
                          Radio("ya_sRadio", {msg::kPurchase, msg::kSale}).Columns(2).Index(0).As(ya_sRadio)},
                         {Check("ChbSil", -97832).As(ChbSil)}})),
              Group(30011, Fields(mask).Columns(3)), Spacer()})
          .Name("fiatTabSheet")};
}

// Checks both start dates and the date lock, gathers the request from the controls and runs the
// copy. The request's fields are all set again on each run, as the form may have stayed open after
// a failure with other input since.
void TfHizliDegForm::Apply() {
  Session().SetKavrel_Program(297);
  // Without valid start dates nothing runs: the price page shows, the message names the date refused, and
  // that date takes the focus.
  const auto check_start = [this](TCustomEdit* edit, int message) {
    // If the text cannot be read as a date, the warning is swallowed and start stays 0, so
    // ValidCopyDate decides in that case too and the user gets the same page change and message.
    TDateTime start = 0;
    try {
      start = edit->AsDate();
    } catch (const EKavrelWarning&) {
    }
    if (ValidCopyDate(start)) return;
    // The page has to be in front before RefuseAt puts the focus on one of its edits.
    pages_->SetActivePage(findChild<TTabSheet*>("fiatTabSheet"));
    RefuseAt(edit, message);
  };
  check_start(ybastar, msg::kBadNewStart);
  check_start(ebastar, msg::kBadOldStart);
  if (!CheckDateLock(4, 297, LockOperation::kInsert, {.date = Today()})) return;
  // The second radio choice gives 'S'; the first one, or none, gives 'A'. The new side is worked
  // out in the same way.
  request_.old_side = ea_sRadio->ItemIndex() == 1 ? u'S' : u'A';
  request_.old_group = efiygrup->Text();
  request_.old_start = ebastar->IsEmpty() ? 0 : ebastar->AsDate();
  request_.current = ChbGuncel->Checked();
  request_.new_side = ya_sRadio->ItemIndex() == 1 ? u'S' : u'A';
  request_.new_group = yfiygrup->Text();
  request_.new_start = ybastar->IsEmpty() ? 0 : ybastar->AsDate();
  // The end date may be left empty and is then passed as 0.
  request_.new_end = bittar->IsEmpty() ? 0 : bittar->AsDate();
  request_.delete_first = ChbSil->Checked();
  // Copied in the order of kMaskTables, so position i in the request belongs to table i.
  for (int i = 0; i < 6; ++i) request_.mask[i] = mask_[i]->Text();
  try {
    // Without a change entry nothing happens and the form stays.
    if (!HizliFiyatListesiDegistir(change_, request_)) return;
    ShowInfo(GetModulMessageText(msg::kDone, 100));
  } catch (const EKavrelWarning&) {
    throw;
  } catch (const Exception& error) {
    // The set-up stays, so that the user can mend it.
    ShowError(GetMessageText(msg::kFailed) + kLineBreak + error.Message());
    return;
  }
  Close();
}
