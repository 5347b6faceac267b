/*
 * Edits one restriction of a report: its kind, its values, its negation and its link to the entry
 * before. OpenEntry unlocks the panel and loads an entry through ShowEntry, which sets the
 * choices, has PrepareRestrictionEditor arrange and empty the inputs, and then fills in the
 * values. ButtonTamamClick turns the inputs into SQL literals and passes a new entry to OnClosed
 * through CloseWith; cancelling passes null. The selection is only read here, so storing the
 * result is up to the receiver.
 */
#include "reporting/prequery/restriction_editor.h"

#include "controls/edits/screen.h"
#include "controls/lookups/lookup.h"
#include "controls/selection/grid_box.h"
#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "reporting/data/report_clauses.h"

namespace {

using enum RestrictionKind;

// A range of two such values, with every character a quote, still fits a draft.
constexpr int kLongestValue = 240;
constexpr int kLongestList = 10;
constexpr int kValueChars = 24;
constexpr int kListSuffix = -2389;

TTypeOfField EditKindOf(TFieldType type) {
  if (IsIntegerType(type)) return taInteger;
  return IsFloatType(type) ? taDouble : taString;
}

// The values that the field has, but not the empty one.
LookupRequest ValuesLookup(const ReportSelection& selection, const ReportField& field) {
  QString condition = field.column + " IS NOT NULL";
  // On Oracle an empty text is NULL, and nothing differs from it.
  if (IsNumericType(field.type) || IsMsSQL())
    condition += " AND " + field.column + " <> " + SQLEmptyValue(field.type);
  // A field of a mapped table is looked up in that table, the others in the report's view.
  return {field.source == fstFieldTableMatch ? field.table : selection.view_name,
          {{"DISTINCT " + field.column, field.caption, field.type}},
          field.caption,
          condition};
}

}  // namespace

RestrictionEditor::RestrictionEditor(const ReportSelection& selection) : selection_(selection) {
  setObjectName("KisitPanel");
  BuildControls();
  // Index -1 shows a default entry, and as open_ is still false the panel starts disabled.
  ShowEntry(-1);
}

void RestrictionEditor::BuildControls() {
  // Builds the inputs for bound 0 or 1, whose controls are named with 1 or 2. Each row holds a
  // text edit and a date edit, of which PrepareRestrictionEditor shows one.
  const auto value = [this](int bound) {
    const QString number = QString::number(bound + 1);
    // The kind is read at the click, as it may have changed since the button was built.
    const auto look_up = [this, bound] { Kind() == kInList ? LookUpList() : LookUpValue(bound); };
    return Row{Edit("Value" + number + "Edit")
                   .As(values_[bound])
                   .Width(kValueChars)
                   .Button("RehBtn" + number, look_up),
               Date("Tarih" + number).As(dates_[bound])};
  };
  Fill(*this,
       Group(
           -90304,
           Column{
               Fields({
                   {Label(-90305), Combo("KisitTurCombo", {-1230, -1231, -1232, -1233, -1234, -1235, -1236,
                                                           -1364, -4214, -6410})
                                       .As(kind_)
                                       .OnChange([this] { KindChanged(); })},
                   {Label(-90306).Name("DegerLabel"), value(0).Name("Deger1")},
                   {Label(-1216).Name("VeLabel"), value(1).Name("Deger2")},
                   {Label(-90307), Radio("NotRG", {-1218, -1219}).As(negation_)},
                   {Label(-90308), Radio("AndOrRG", {-1216, -1217}).As(link_)},
               }),
               Spacer(),
               // "&Tamam" and "İ&ptal": Alt+T and Alt+P.
               Buttons{Button("ButtonTamam", -44, kbtnOk).OnClick([this] { ButtonTamamClick(); }),
                       Button("ButtonIpt", Msg(255, 25), kbtnCancel).OnClick([this] { CloseWith(nullptr); })},
           })
           .Stretch());
}

// The combo's items must stay in the order of RestrictionKind, because the index is cast directly.
RestrictionKind RestrictionEditor::Kind() const { return static_cast<RestrictionKind>(kind_->ItemIndex()); }

// Times use the text edit, and so do lists of dates, whose values are shown joined in one text.
bool RestrictionEditor::TakesDates() const {
  return IsDateType(Field().type) && Field().type != ftTime && Kind() != kInList;
}

TCustomEdit& RestrictionEditor::Input(int bound) const {
  return TakesDates() ? *dates_[bound] : *values_[bound];
}

void RestrictionEditor::ShowEntry(int index) {
  const auto& entries = selection_.restrictions;
  // A bracket holds no condition to edit, so it is shown as a default entry.
  entry_ = index >= 0 && !entries[index].IsBracket() ? entries[index] : RestrictionEntry{};
  // The first entry and one right after an opening bracket have nothing to be linked to. In "( A
  // B", A at index 1 has no link but B at index 2 has; for A the choice is visible but disabled.
  has_link_ = index > 0 && !entries[index - 1].Opens();
  // A kind beyond kInList has no item in the combo and shows the first one. For a tag field,
  // ButtonTamamClick puts kTag back.
  kind_->SetItemIndex(entry_.kind <= kInList ? static_cast<int>(entry_.kind) : 0);
  negation_->SetItemIndex(entry_.negated);
  link_->SetItemIndex(!entry_.joined_by_and);
  link_->setVisible(index > 0);
  // Needs the kind set above, and empties the inputs, so it stands between the choices and the
  // values.
  PrepareRestrictionEditor();

  // A value that cannot be split into literals leaves the inputs empty.
  const QStringList literals = LiteralsOf(entry_.value, entry_.kind).value_or(QStringList());
  if (Kind() == kInList) return SetList(literals);
  for (int bound = 0; bound < literals.size(); ++bound)
    Input(bound).SetText(LiteralText(Field().type, literals[bound]));
}

void RestrictionEditor::OpenEntry(int index) {
  // Set before ShowEntry, which enables the panel by it. For a tag the kind is disabled, so the
  // focus goes to the value.
  open_ = true;
  ShowEntry(index);
  SetFocus(kind_->isEnabled() ? static_cast<QWidget*>(kind_) : &Input(0));
}

// Leaves the inputs empty.
void RestrictionEditor::PrepareRestrictionEditor() {
  const bool is_tag = Field().source == fstTag;
  const bool is_list = Kind() == kInList;
  setEnabled(open_);
  kind_->setEnabled(!is_tag);
  link_->setEnabled(has_link_);
  // Changing the kind drops the chosen list together with the texts.
  list_.clear();
  for (int bound : {0, 1}) {
    TKavEdit& edit = *values_[bound];
    edit.Clear();
    edit.SetTypeOfField(is_list ? taString : EditKindOf(Field().type));
    if (edit.TypeOfField() == taString) edit.SetMaxLength(is_list ? 0 : kLongestValue);
    // A list is changed only through its lookup, so the text shown cannot drift from list_, which
    // is what gets stored.
    edit.SetReadOnly(is_list);
    edit.TrailingButtons().first()->setEnabled(!is_tag);
    edit.setVisible(!TakesDates());
    dates_[bound]->Clear();
    dates_[bound]->setVisible(TakesDates());
    // The second row appears only for kBetween, and kEmpty hides both.
    edit.parentWidget()->setVisible(bound == 0 ? Kind() != kEmpty : Kind() == kBetween);
  }
}

// The user goes on to the value that the kind takes, or past it when it takes none.
void RestrictionEditor::KindChanged() {
  PrepareRestrictionEditor();
  if (!open_ || !kind_->hasFocus()) return;
  TCustomEdit& first = Input(0);
  // The edit of a list is read-only, so for that kind the focus goes on to the negation, as it
  // does for kEmpty.
  const bool takes_value = Kind() != kEmpty && first.isVisible() && first.isEnabled() && !first.ReadOnly();
  SetFocus(takes_value ? static_cast<QWidget*>(&first) : negation_);
}

void RestrictionEditor::LookUpValue(int bound) {
  if (const LookupChoice choice = OpenLookup(ValuesLookup(selection_, Field())))
    values_[bound]->SetText(choice.Key());
}

void RestrictionEditor::LookUpList() {
  const ReportField& field = Field();
  const LookupRequest values = ValuesLookup(selection_, field);
  // The result names its column without the table: H.CODE comes back as CODE.
  const QString name = field.column.section('.', -1);
  TKavGridBoxParams box{
      .Caption = field.caption + ' ' + GetMessageText(kListSuffix),
      .Columns = {{name, field.caption}},
      .SQL = "SELECT DISTINCT " + field.column + " FROM " + values.table + " WHERE " + values.restriction,
      .ReturnField = name,
      .SelectionField = true,
      .MaxAllowedSelection = kLongestList};
  // list_ holds SQL literals while the box deals in plain values, hence the conversion here and
  // back again below. Cancelling leaves list_ as it was.
  for (const QString& literal : list_) box.PreSelectedList.append(LiteralText(field.type, literal));
  if (!KavGridBoxGoster(box) || !box.Confirmed()) return;

  QStringList literals;
  for (const QString& value : box.ResultValues()) literals.append(KisitDegeriSqlYap(field.type, value));
  SetList(literals);
}

void RestrictionEditor::SetList(const QStringList& literals) {
  list_ = literals;
  QStringList texts;
  for (const QString& literal : literals) texts.append(LiteralText(Field().type, literal));
  // For display only: the joined text is never split again, so a value may itself contain a
  // semicolon.
  values_[0]->SetText(texts.join("; "));
}

void RestrictionEditor::ButtonTamamClick() {
  const bool is_list = Kind() == kInList;
  // An empty list is not accepted; the panel stays open.
  if (is_list && list_.isEmpty()) {
    SetFocus(negation_);
    return;
  }
  QStringList literals;
  // Runs once for a single value, twice for kBetween and not at all for a list. It also runs for
  // kEmpty, whose cleared input supplies the literals[0] used below.
  for (int bound = 0; !is_list && bound <= (Kind() == kBetween); ++bound) {
    // A text that is no date keeps the panel open with the focus on it. kEmpty is exempt, since
    // its inputs are empty.
    if (TakesDates() && Kind() != kEmpty && !TryStrToDate(Input(bound).Text())) {
      SetFocus(&Input(bound));
      return;
    }
    literals.append(KisitDegeriSqlYap(Field().type, Input(bound).Text()));
  }

  // Starting from a copy keeps those members of the entry that the panel does not edit.
  RestrictionEntry entry = entry_;
  entry.kind = Field().source == fstTag ? kTag : Kind();
  entry.value =
      is_list ? ListValue(list_) : (Kind() == kBetween ? RangeValue(literals[0], literals[1]) : literals[0]);
  entry.joined_by_and = link_->ItemIndex() == 0;
  entry.negated = negation_->ItemIndex() == 1;
  CloseWith(&entry);
}

void RestrictionEditor::CloseWith(const RestrictionEntry* entry) {
  // Cleared before the call, so that a handler may open another entry at once. The entry passed on
  // is a local of ButtonTamamClick, so the handler must copy what it keeps.
  open_ = false;
  OnClosed(entry);
}
