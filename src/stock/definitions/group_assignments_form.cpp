/*
 * Assigns cards to groups, with one screen serving both stock cards and accounts. The constructor
 * picks one of two constant sets of table names, columns, captions and links, and the rest of the
 * code builds its queries and controls from that set. CardName and GroupName do double duty: they
 * fill the names beside the fields and in the grid, and before a save they decide whether the
 * typed codes exist. The data change handler uses the name controls, so the screen must be built
 * before the query is opened.
 */
#include "stock/definitions/group_assignments_form.h"

#include "controls/edits/screen.h"
#include "controls/grids/grid_nodes.h"
#include "controls/lookups/lookup_button.h"
#include "core/baselib/messages.h"
#include "core/baselib/warning.h"
#include "forms/links/link_label.h"
#include "platform/ui/focus.h"

namespace {

namespace msg {
constexpr int kGroupName = -245;
constexpr int kLookup = -55;
constexpr int kLookupCode = -248;
constexpr int kLookupName = -613;
constexpr int kGroupCode = 521;
constexpr int kStockNeeded = -97361;
constexpr int kNoSuchStock = -95401;
constexpr int kAccountNeeded = -97367;
constexpr int kNoSuchAccount = -98923;
constexpr int kGroupNeeded = -97952;
constexpr int kNoSuchGroup = -97953;
}  // namespace msg

// Positions in the grid's column list in BuildScreen, counted from 0. OnWriteData reads and writes
// by these numbers, so a column moved there must be moved here.
constexpr int kCodeColumn = 0;
constexpr int kNameColumn = 1;
constexpr int kGroupColumn = 2;
constexpr int kGroupNameColumn = 3;

// Tells a missing record from one whose text is blank: the first gives nullopt, the second an
// empty string. CheckBeforePost needs the difference, since a card without a name is still a card.
std::optional<QString> FirstText(const QString& sql, const QString& code) {
  const TXQuery found(sql, code);
  return found.Found() ? std::optional(found.Field(0).AsString()) : std::nullopt;
}

// Refuses the row with the focus on the control and says why: an empty code, or one that is not there.
void Refuse(QWidget* control, const QString& code, int needed, int missing) {
  SetFocus(control);
  // RaiseWarning does not come back, so an empty code gets just this message and never the one
  // below.
  if (code.isEmpty()) RaiseWarning(needed);
  RaiseWarning(missing, code);
}

}  // namespace

// The tables, columns, captions and links of one kind. Table and column names are fixed words.
struct GroupAssignmentTables {
  const char* cards;  // with the code and name columns below
  const char* code;
  const char* name;
  const char* groups;       // GRUP_KOD and GRUP_ISIM
  const char* assignments;  // the code column and GRUP_KODU
  int caption;
  int code_caption;
  int name_title;
  int code_needed;
  int no_such_code;
  TKavLinkAction card_link;
  // BuildScreen names the code edit STOK_KODU for both kinds, so the accounts use that name here
  // too, although their column is CARI_KOD.
  const char* card_control;
  TKavLinkAction group_link;
};

namespace {

// The values are matched to the members by position, so a member added to the struct needs its
// value at the same place in both sets.
constexpr GroupAssignmentTables kStockTables{
    "STSABIT", "STOK_KODU",       "STOK_ADI",        "STGRUP",   "STGRUP2",   -246,          -241,
    -242,      msg::kStockNeeded, msg::kNoSuchStock, ActStsabit, "STOK_KODU", ActStokGrupKod};
constexpr GroupAssignmentTables kAccountTables{
    "CASABIT", "CARI_KOD",          "CARI_ISIM",         "CAGRUP",   "CAGRUP2",   -247,          -618,
    -243,      msg::kAccountNeeded, msg::kNoSuchAccount, ActCasabit, "STOK_KODU", ActCariGrupKod};

}  // namespace

TStGrup2Form::TStGrup2Form(const FormOrigin& origin, GroupAssignmentKind kind)
    : TFormChild(origin), tables_(kind == GroupAssignmentKind::kStocks ? kStockTables : kAccountTables) {}

// The table and column names are put into the text, while the code typed by the user goes in as a
// parameter. For stocks the query reads SELECT STOK_ADI FROM STSABIT WHERE STOK_KODU = $0.
std::optional<QString> TStGrup2Form::CardName(const QString& code) const {
  return FirstText(QString("SELECT %1 FROM %2 WHERE %3 = $0").arg(tables_.name, tables_.cards, tables_.code),
                   code);
}

// Both group tables use the same column names, so the table is all that varies.
std::optional<QString> TStGrup2Form::GroupName(const QString& code) const {
  return FirstText(QString("SELECT GRUP_ISIM FROM %1 WHERE GRUP_KOD = $0").arg(tables_.groups), code);
}

void TStGrup2Form::BuildScreen() {
  SetCaption(GetMessageText(tables_.caption));
  // An assignment is known by its card and group together, so one card can stand in several
  // groups.
  StGrup2Q.SetTable(tables_.assignments, {tables_.code, "GRUP_KODU"});
  StGrup2Q.Source().OnDataChange = [this](const TField*) { ShowNames(); };
  StGrup2Q.BeforePost = [this] { CheckBeforePost(); };
  // After a save, a cancel or a deletion the focus returns to the code, ready for the next entry.
  for (TDataSet::Event* after : {&StGrup2Q.AfterPost, &StGrup2Q.AfterCancel, &StGrup2Q.AfterDelete})
    *after = [this] { SetFocus(code_); };

  SetContent(Column{
      Fields(
          StGrup2Q,
          {
              {Label(tables_.code_caption).Name("STOK_KODU_L").Link(tables_.card_link, tables_.card_control),
               Edit(tables_.code)
                   .Name("STOK_KODU")
                   .As(code_)
                   .Lookup(LookupRequest{tables_.cards,
                                         {{tables_.code, msg::kLookupCode}, {tables_.name, msg::kLookupName}},
                                         msg::kLookup},
                           "StokReh")
                   .OnExit([this] { ShowNames(); })
                   .Beside(Description(tables_.name).Name("STOK_ADI").As(name_).Width(40))},
              {Label(msg::kGroupCode).Name("GRUP_KODU_L").Link(tables_.group_link, "GRUP_KODU"),
               Edit("GRUP_KODU")
                   .As(group_)
                   .Lookup(LookupRequest{tables_.groups,
                                         {{"GRUP_KOD", msg::kLookupCode}, {"GRUP_ISIM", msg::kLookupName}},
                                         msg::kLookup},
                           "StGrupReh")
                   .OnExit([this] { ShowNames(); })
                   .Beside(Description("GRUP_ISIM").As(group_name_).Width(40))},
          }),
      ShadowEdit("golge_text").OnEnter([this] {
        // With no record being added or changed, entering this edit does nothing. After a save,
        // the AfterPost handler moves the focus on.
        if (StGrup2Q.State() == dsInsert || StGrup2Q.State() == dsEdit) StGrup2Q.Post();
      }),
      Grid(StGrup2Q,
           {{tables_.code, tables_.code_caption},
            {.Title = tables_.name_title, .Sortable = false, .Filterable = false, .Name = "CLC_STOK_ADI"},
            {"GRUP_KODU", msg::kGroupCode},
            {.Title = msg::kGroupName, .Sortable = false, .Filterable = false, .Name = "CLC_GRUP_ISIM"}})
          .Name("StGrup2G")
          .Stretch()
          .With([this](TKavrelGrid2& grid) {
            // The two name columns have no field in the query, which is why they cannot be sorted
            // or filtered; their text is looked up for each row as it is written. A code that is
            // not found leaves the name blank.
            grid.OnWriteData = [this, &grid](int record) {
              grid.SetValue(record, kNameColumn,
                            CardName(grid.Value(record, kCodeColumn).toString()).value_or(QString()));
              grid.SetValue(record, kGroupNameColumn,
                            GroupName(grid.Value(record, kGroupColumn).toString()).value_or(QString()));
            };
          }),
  });
  UseRecords(StGrup2Q);
  // Opened after SetContent, because the data change handler reads code_ and group_ and writes to
  // the name controls, which are null until then.
  StGrup2Q.Open();
  SetFocus(code_);
}

// Reads the text of the edits and not the record, so the names follow a code that has been typed
// but not saved. An unknown code blanks its name.
void TStGrup2Form::ShowNames() {
  name_->SetText(CardName(code_->Text().trimmed()).value_or(QString()));
  group_name_->SetText(GroupName(group_->Text().trimmed()).value_or(QString()));
}

// The card is checked before the group, so when both are wrong the warning is about the card. An
// empty code raises code_needed; a code such as X1 that is not among the cards raises no_such_code
// with X1 in it. Either way the exception stops the save.
void TStGrup2Form::CheckBeforePost() {
  ShowNames();
  const QString code = StGrup2Q[tables_.code].AsString().trimmed();
  if (code.isEmpty() || !CardName(code)) Refuse(code_, code, tables_.code_needed, tables_.no_such_code);
  const QString group = StGrup2Q["GRUP_KODU"].AsString().trimmed();
  if (group.isEmpty() || !GroupName(group)) Refuse(group_, group, msg::kGroupNeeded, msg::kNoSuchGroup);
}
