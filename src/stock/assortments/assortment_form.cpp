/*
 * Maintains assortments on two pages. The first edits the headers in xqSabit and, below them, the
 * quantities of the record shown. Whenever another record is shown, HeaderShown has PrepareGrid
 * load a new TAsortiManager and rebuild the matrix from it. Edited quantities stay in that manager
 * until SaveQuantities. The second page links stocks to assortments: the rows live in the grid,
 * with a hidden mark for changed ones and a list of deletions, until SaveLinks writes them.
 * QuickAssign adds many such rows at once from the answer of a dialog.
 */
#include "stock/assortments/assortment_form.h"

#include "controls/edits/screen.h"
#include "controls/grids/grid_nodes.h"
#include "controls/lookups/lookup.h"
#include "controls/lookups/lookup_button.h"
#include "controls/restrictions/view_kisit.h"
#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/session/session.h"
#include "platform/ui/focus.h"
#include "stock/assortments/assortment_manager.h"
#include "stock/reports/stock_pre_query.h"

namespace {

namespace msg {
constexpr int kCode = -94000;
constexpr int kMainFeature = -94001;
constexpr int kMainValue = -94002;
constexpr int kFeature = -94003;
constexpr int kFixed = -94004;
constexpr int kQuantities = -94005;
constexpr int kSaveQuantities = -94006;
constexpr int kMasterPage = -94007;
constexpr int kLinksPage = -94008;
constexpr int kLinksTitle = -94009;
constexpr int kAddRow = -94010;
constexpr int kDeleteRow = -94011;
constexpr int kSave = -94012;
constexpr int kQuickAssign = -94013;
constexpr int kFeatureColumn = -94014;
constexpr int kChangeDefault = -94015;
constexpr int kAskDelete = -94016;
constexpr int kSaved = -94017;
constexpr int kAssignCaption = -94018;
constexpr int kStocksToAssign = -94019;
constexpr int kAssortmentToAssign = -94020;
constexpr int kDefault = -94021;
constexpr int kCaption = -94022;
constexpr int kOf = -94023;
constexpr int kAssortmentWord = -94024;
constexpr int kDone = 1440;
constexpr int kDescription = 592;
constexpr int kStock = 506;
constexpr int kStockName = 507;
constexpr int kMainFeatureColumn = 2746;
constexpr int kMainFeatureName = 2815;
constexpr int kMainValueColumn = 2748;
constexpr int kMainValueName = 2816;
constexpr int kFeatureColumnTitle = 2747;
constexpr int kFeatureName = 2817;
}  // namespace msg

// The columns of the link grid.
enum LinkColumn { kStockColumn, kAssortmentColumn, kDefaultColumn, kChangedColumn };

const LookupRequest kAssortmentLookup{
    "ASORTIMAS", {{"ASORTIKOD", msg::kCode}, {"ASORTIACIK", msg::kDescription}}, msg::kCode};
const LookupRequest kFeatureLookup{"TBLESNOZMAS",
                                   {{"OZKOD", msg::kMainFeatureColumn}, {"OZACIK", msg::kDescription}},
                                   msg::kMainFeatureColumn};
// LinksPage takes the code from Key() and the name from choice[1], so the order of the two fields
// matters.
const LookupRequest kStockLookup{
    "ESNYAPSTSABIT", {{"STOK_KODU", msg::kStock}, {"STOK_ADI", msg::kStockName}}, msg::kStock};

// Callers rely on this not returning: after it they read from a record that was not found.
void Refuse(QWidget* control) {
  SetFocus(control);
  Abort();
}

// A link cell holds a code and, on the next line, its name. This gives the code, and an empty
// string for an empty cell.
QString FirstLine(const QString& cell) { return cell.section('\n', 0, 0).trimmed(); }

// Builds the two-line cell that FirstLine takes apart again.
QString StockCell(const QString& code) {
  const QString name = QueryString(SQLWithNoLock("SELECT STOK_ADI FROM STSABIT WHERE STOK_KODU=$0"), code);
  return code + "\n" + name;
}

// Asks for a restriction on the stocks and for an assortment. CloseQuery writes both into the
// caller's QuickAssignment, held by reference, so that object has to outlive the dialog.
class TFrmAsortiStokKisit : public TKavForm {
 public:
  explicit TFrmAsortiStokKisit(QuickAssignment& answer)
      : TKavForm(FormOrigin{.program = -1}), answer_(answer) {}

 private:
  void BuildScreen() override {
    SetCaption(GetMessageText(msg::kAssignCaption));
    SetContent(Column{
        Group(msg::kStocksToAssign, ViewKisit("StokKisit").As(restriction_)).Name("GBStok").Stretch(),
        Group(msg::kAssortmentToAssign,
              Fields({{Label(msg::kCode),
                       Edit("neAsortiKod").As(code_).Lookup(kAssortmentLookup, "rbAsortiKod")}}))
            .Name("GBAsorti"),
        Buttons{OkButton("btnTamam"), CancelButton("btnIptal")},
    });
    // Opened for its field list, not for rows: the restriction offers the columns of STOKANA.
    TXQuery fields("SELECT * FROM STOKANA WHERE 1=2");
    restriction_->Activate(fields, StockFieldCaptions());
    // Offers the distinct values that the field has in STOKANA. If the user leaves the lookup
    // without a choice, the value stays as it was.
    restriction_->OnNeedGuide = [](const Restriction::Field& field, QString& value) {
      const auto choice =
          OpenLookup({"STOKANA", {{"DISTINCT " + field.name, field.description}}, field.description});
      if (choice) value = choice.Key();
    };
    resize(720, 480);
  }

  // Whichever button closes it, a restriction that the database refuses keeps it open.
  bool CloseQuery() override {
    const QString condition = restriction_->SQLTxt().trimmed();
    try {
      // The condition is tried on a query that can return no row, so the database checks its
      // syntax and column names without delivering data.
      QString sql = "SELECT * FROM ESNYAPSTSABIT WHERE 1=2";
      // No condition is allowed too, and means every stock.
      if (!condition.isEmpty())
        sql += " AND STOK_KODU IN (SELECT STOK_KODU FROM ESNYAPSTSABIT WHERE " + condition + ")";
      // Constructed just for the exception that a bad condition raises.
      TXQuery test(sql);
    } catch (const std::exception& error) {
      ShowError(QString::fromUtf8(error.what()));
      return false;
    }
    // Filled on cancel as well, so the caller has to go by the result of ShowModal.
    answer_ = {condition, code_->Text().trimmed()};
    return TKavForm::CloseQuery();
  }

  QuickAssignment& answer_;
  TViewKisit* restriction_ = nullptr;
  TCustomEdit* code_ = nullptr;
};

}  // namespace

// `answer` is meant to be used only when this returns true.
bool AskQuickAssignment(QuickAssignment& answer) {
  TFrmAsortiStokKisit dialog(answer);
  return dialog.ShowModal() == mrOk;
}

TFrmAsorti::TFrmAsorti(const FormOrigin& origin) : TFormChild(origin) {}
TFrmAsorti::~TFrmAsorti() = default;

void TFrmAsorti::BuildScreen() {
  SetCaption(GetMessageText(msg::kCaption));
  // Comes before the controls, which are bound to xqSabit. Its handlers therefore exist earlier
  // than the controls they use, and HeaderShown tests for that.
  SetUpHeaders();
  SetContent(Tabs{
      Page(msg::kMasterPage, MasterPage()).Name("TSMaster"),
      Page(msg::kLinksPage, LinksPage()).Name("TSStokAsorti"),
  }
                 .Name("PCAsorti")
                 .As(pages_)
                 .OnChange([this] { PageChanged(); }));
}

Node TFrmAsorti::MasterPage() {
  // Passed as a function, so that the filter takes the main feature that stands in the edit when
  // the lookup opens, not the one at the time the screen was built.
  const auto values = [this] {
    return LookupRequest{"ESNOZTRA",
                         {{"DEGERKOD", msg::kMainValueColumn}, {"DEGERACIK", msg::kDescription}},
                         msg::kMainValueColumn,
                         FormatSQL("OZKOD = $0", main_feature_->Text().trimmed())};
  };
  return Column{
      Group(msg::kFixed,
            Fields(xqSabit,
                   {
                       {Label(msg::kCode), Edit("ASORTIKOD")
                                               .Name("neasortikod")
                                               .As(code_)
                                               .Lookup(kAssortmentLookup, [this](auto&) { CodeLeft(); })
                                               .OnExit([this] { CodeLeft(); })},
                       {Label(msg::kDescription),
                        Edit("ASORTIACIK").Name("neasortiack").As(description_).Width(40)},
                       {Label(msg::kMainFeature),
                        Edit("BOZKOD")
                            .Name("NEOz1")
                            .As(main_feature_)
                            .Lookup(kFeatureLookup, "OzKod1RB")
                            .OnExit([this] { MainFeatureLeft(); })
                            .Beside(Description("CLC_BOZACIK", xqSabit).Name("dbOzAcik").Width(30))},
                       {Label(msg::kMainValue).Name("dbDegKod_L"),
                        Edit("BDEGERKOD")
                            .Name("NeDeg1")
                            .As(main_value_)
                            .Lookup(values, "rbDegKod")
                            .OnExit([this] { MainValueLeft(); })
                            .Beside(Description("CLC_BDEGERACIK", xqSabit).Name("dbDegAcik").Width(30))},
                       {Label(msg::kFeature),
                        Edit("AOZKOD")
                            .Name("NEAOz")
                            .As(feature_)
                            .Lookup(kFeatureLookup, "RBAOz")
                            .OnExit([this] { FeatureLeft(); })
                            .Beside(Description("CLC_AOZACIK", xqSabit).Name("dbAOzAcik").Width(30))},
                   }))
          .Name("GBoxSabit"),
      ShadowEdit("golge").OnEnter([this] {
        // The focus moves first and the post follows. If CheckHeader refuses the record, its own
        // choice of control comes later and the user ends up at the field that is missing.
        SetFocus(code_);
        xqSabit.Post();
      }),
      Grid(xqSabit, {{"ASORTIKOD", msg::kCode},
                     {"ASORTIACIK", msg::kDescription},
                     {"BOZKOD", msg::kMainFeatureColumn},
                     {"CLC_BOZACIK", msg::kMainFeatureName},
                     {"BDEGERKOD", msg::kMainValueColumn},
                     {"CLC_BDEGERACIK", msg::kMainValueName},
                     {"AOZKOD", msg::kFeatureColumnTitle},
                     {"CLC_AOZACIK", msg::kFeatureName}})
          .Name("XGSabit"),
      Group(msg::kQuantities,
            Column{
                ToolBar{ToolButton("tbTumKaydet", msg::kSaveQuantities, kbtnOk).OnClick([this] {
                  SaveQuantities();
                })}.Name("tbMenu"),
                Label("").Bold().Name("pnlInfo").As(info_),
                ListGrid({}).Name("AsortiGrid").As(matrix_).OnCellEdited([this](int record, int column) {
                  // Column 0 names the feature value, so the quantities start at column 1: an edit
                  // in column 3 goes to entry 2 of the row's list. Without a manager there is
                  // nothing to write to.
                  if (!manager_ || column == 0) return;
                  manager_->rows.at(record).BOzDegerList.at(column - 1).Miktar =
                      matrix_->Value(record, column).toDouble();
                }),
            })
          .Name("GBoxMiktar")
          .Stretch(),
  };
}

Node TFrmAsorti::LinksPage() {
  // The order of the columns is that of LinkColumn. A typed stock code is completed to code and
  // name on validation, and the last, hidden column holds the changed mark.
  GridColumns columns{
      {.Title = msg::kStock,
       .GridColumnType = CtypeButtonEdit,
       .EnableEditing = true,
       .Width = 220,
       .Name = "STOK",
       .OnValidate = [](int, QVariant& value) { value = StockCell(FirstLine(value.toString())); },
       .OnButtonClick =
           [this](int record) {
             if (const auto choice = OpenLookup(kStockLookup)) {
               links_->SetCells(kStockColumn, record, choice.Key() + "\n" + choice[1]);
               // Marks the row directly, as SaveLinks passes over every row without the mark.
               links_->SetCells(kChangedColumn, record, "1");
             }
           }},
      {.Title = msg::kCode,
       .GridColumnType = CtypeDropDown,
       .EnableEditing = true,
       .Width = 220,
       .Name = "ASORTI"},
      {.Title = msg::kDefault, .Width = 80, .Alignment = Qt::AlignCenter, .Name = "VARSAYILAN"},
      {.ColVisible = false, .Name = "DEGISTI"},
  };
  return Column{
      Label(msg::kLinksTitle).Bold().Name("pnlEsle"),
      ToolBar{
          ToolButton("btnEkle", msg::kAddRow, kbtnAddRow).OnClick([this] { AddLink(); }),
          ToolButton("btnDelete", msg::kDeleteRow, kbtnDeleteRow).OnClick([this] { DeleteLink(); }),
          ToolButton("tbtnKaydet", msg::kSave, kbtnOk).OnClick([this] { SaveLinks(); }),
          ToolButton("tbtnDetay", msg::kQuickAssign, kbtnAddList).OnClick([this] { QuickAssign(); }),
      }
          .Name("tbEsleme"),
      ListGrid(columns)
          .Name("ncEsleme")
          .As(links_)
          .OnCellEdited([this](int record, int column) { LinkEdited(record, column); })
          .OnDblClick([this] { ToggleDefault(); })
          .Stretch(),
  };
}

void TFrmAsorti::SetUpHeaders() {
  xqSabit.setObjectName("xqSabit");
  // The records are read through ASORTIMASEKR, while TBLASORTIMAS is named as the table for the
  // operations on them.
  xqSabit.SetTable("ASORTIMASEKR", {"ASORTIKOD"});
  xqSabit.OprTableName = "TBLASORTIMAS";
  xqSabit.AfterOpenOpr = aoInsert;
  xqSabit.AfterInsertOpr = aiInsert;
  xqSabit.AfterDeleteOpr = adInsert;
  xqSabit.AfterUpdateOpr = auNext;
  // CheckHeader aborts on a missing field, which keeps the record from being posted.
  xqSabit.BeforePost = [this] { CheckHeader(); };
  xqSabit.AfterPost = [this] { main_value_->setEnabled(false); };
  // The matrix caption and the main value belong to the deleted record, so both are reset.
  xqSabit.AfterDelete = [this] {
    info_->SetCaption({});
    main_value_->setEnabled(false);
  };
  // No field means that the record as a whole has changed. A change to a single field must not get
  // through, because HeaderShown reloads the quantities and would drop those not yet saved.
  xqSabit.Source().OnDataChange = [this](TField* field) {
    if (!field) HeaderShown();
  };
}

void TFrmAsorti::DoShow() {
  TFormChild::DoShow();
  pages_->SetActivePageIndex(0);
  xqSabit.Open();
  // Has to follow Open, since showing the first record may have enabled the edit.
  main_value_->setEnabled(false);
  SetFocus(code_);
}

void TFrmAsorti::Activate() {
  TFormChild::Activate();
  UseRecords(xqSabit);
}

// Brings the caption, the matrix and the main value edit in line with the record now shown.
void TFrmAsorti::HeaderShown() {
  // The data source can report a change before MasterPage has created the controls.
  if (!main_value_) return;
  const QString code = xqSabit["ASORTIKOD"].AsString().trimmed();
  // A stored record is described in one line of its code, description, main value, main feature
  // and feature. A new one has no such line yet.
  if (xqSabit.State() != dsInsert)
    info_->SetCaption(code + " - " + xqSabit["ASORTIACIK"].AsString() + " (" +
                      xqSabit["CLC_BDEGERACIK"].AsString() + " " + xqSabit["CLC_BOZACIK"].AsString() + " " +
                      GetMessageText(msg::kOf) + " " + xqSabit["CLC_AOZACIK"].AsString() + " " +
                      GetMessageText(msg::kAssortmentWord) + ")");
  else
    info_->SetCaption({});
  // A record being inserted has no stored quantities, so an empty code clears the matrix.
  PrepareGrid(xqSabit.State() == dsInsert ? QString() : code);
  // A main value is a value of the main feature and cannot be entered without one.
  main_value_->setEnabled(!xqSabit["BOZKOD"].AsString().trimmed().isEmpty());
}

// Runs when the edit is left and also after a choice in the lookup.
void TFrmAsorti::CodeLeft() {
  const QString code = code_->Text().trimmed();
  // FindKey makes an existing assortment the current record. Only a code that is not found goes on
  // to start a new one.
  if (code.isEmpty() || KeepsTypedRecord(*code_, xqSabit) || xqSabit.FindKey({code})) return;
  // The insert has to come before the assignment, or the code would go into the record shown until
  // now.
  xqSabit.Insert();
  xqSabit["ASORTIKOD"] = code;
  info_->SetCaption({});
}

void TFrmAsorti::MainFeatureLeft() {
  const QString feature = main_feature_->Text().trimmed();
  // Without a main feature its value loses its meaning, so it is emptied and locked, and the focus
  // skips to the next feature.
  if (feature.isEmpty()) {
    xqSabit["BDEGERKOD"] = QString();
    main_value_->setEnabled(false);
    SetFocus(feature_);
    return;
  }
  TXQuery found(SQLWithNoLock("SELECT OZACIK FROM ESNOZMAS WHERE OZKOD = $0"), feature);
  // Set before the refusal, so that the edit is also locked when an unknown feature sends the user
  // back.
  main_value_->setEnabled(found.Found());
  if (!found.Found()) Refuse(main_feature_);
  // Fills the description beside the edit at once, before the record is posted.
  xqSabit["CLC_BOZACIK"] = found["OZACIK"].AsString();
}

void TFrmAsorti::MainValueLeft() {
  const QString value = main_value_->Text().trimmed();
  const QString feature = main_feature_->Text().trimmed();
  // The main value is optional, and without a feature there is nothing to check it against.
  if (value.isEmpty() || feature.isEmpty()) return;
  // Searched by both codes, because a value counts only if it belongs to the chosen feature.
  TXQuery found(SQLWithNoLock("SELECT DEGERACIK FROM ESNOZTRA WHERE OZKOD = $0 AND DEGERKOD=$1"), feature,
                value);
  if (!found.Found()) Refuse(main_value_);
  xqSabit["CLC_BDEGERACIK"] = found["DEGERACIK"].AsString();
}

// Checks the feature and shows its name, as MainFeatureLeft does, but has no dependent edit to
// lock. An empty one is left for CheckHeader to catch at the post.
void TFrmAsorti::FeatureLeft() {
  const QString feature = feature_->Text().trimmed();
  if (feature.isEmpty()) return;
  TXQuery found(SQLWithNoLock("SELECT OZACIK FROM ESNOZMAS WHERE OZKOD = $0"), feature);
  if (!found.Found()) Refuse(feature_);
  xqSabit["CLC_AOZACIK"] = found["OZACIK"].AsString();
}

// The order of the list decides which empty edit gets the focus first. The main value is not in it
// and may stay empty.
void TFrmAsorti::CheckHeader() {
  for (TCustomEdit* edit : {code_, description_, main_feature_, feature_})
    if (edit->Text().trimmed().isEmpty()) Refuse(edit);
}

void TFrmAsorti::PrepareGrid(const QString& code) {
  // Replaces the manager on each call, so quantities typed for the former record and not saved are
  // dropped here.
  manager_ = code.isEmpty() ? nullptr : std::make_unique<TAsortiManager>(code);
  // The first column names the feature of the rows and is hidden when the manager reports no such
  // feature.
  GridColumns columns{
      {.Title = GetMessageText(msg::kFeatureColumn, manager_ ? manager_->OzAnaKod : QString()),
       .ColVisible = manager_ && manager_->OzellikVarmi(),
       .Name = "AOZKOD"}};
  const int cells = manager_ ? manager_->BedenMaxCount() : 0;
  // The titles come from the first row alone. With a count above zero that row must exist and have
  // at least as many entries as BedenMaxCount() gives.
  for (int cell = 0; cell < cells; ++cell)
    columns.push_back({.Title = manager_->rows.front().BOzDegerList[cell].BozdegerKod,
                       .KDSType = kdstMiktar,
                       .GridColumnType = CtypeDouble,
                       .EnableEditing = true,
                       .Alignment = Qt::AlignRight,
                       .Name = "Col_" + QString::number(cell)});
  // Done without a manager too, which leaves one hidden column and no rows in place of the former
  // matrix.
  matrix_->SetColumns(columns);
  matrix_->SetRowCount(manager_ ? int(manager_->rows.size()) : 0);
  if (!manager_) return;
  for (int record = 0; record < int(manager_->rows.size()); ++record) {
    const TAsOzDeger& row = manager_->rows[record];
    matrix_->SetCells(0, record, row.Asozkod);
    // Cell 0 of the list goes to column 1, the reverse of the shift in the edit handler. A row
    // with a shorter list leaves its last columns empty.
    for (int cell = 0; cell < int(row.BOzDegerList.size()); ++cell)
      matrix_->SetCells(cell + 1, record, row.BOzDegerList[cell].Miktar);
  }
}

void TFrmAsorti::SaveQuantities() {
  if (!manager_ || manager_->rows.empty()) return;
  // Takes over a cell that is still being edited, so that its quantity reaches the manager before
  // the manager is saved.
  matrix_->PostEditor();
  manager_->MiktarKaydet();
  ShowMesaj(GetMessageText(msg::kDone), mkError);
}

void TFrmAsorti::PageChanged() {
  // The links are read anew at each visit to the second page, which replaces the rows that the
  // grid held.
  if (pages_->ActivePageIndex() == 0) return UseRecords(xqSabit);
  LoadLinks();
}

void TFrmAsorti::LoadLinks() {
  std::vector<DropDownItem> choices;
  // The first text is the cell's value and has the same two-line form as the cells filled below;
  // the second is what the list shows, such as "A1 = Summer".
  for (const auto& row : TXQuery("SELECT ASORTIKOD,ASORTIACIK FROM ASORTIMAS"))
    choices.push_back({row["ASORTIKOD"].AsString() + "\n" + row["ASORTIACIK"].AsString(),
                       row["ASORTIKOD"].AsString() + " = " + row["ASORTIACIK"].AsString()});
  GridColumns columns;
  // The columns are read back from the grid and set again, so that only the choices change and
  // their other settings are kept.
  for (int column = 0; column < links_->ColumnCount(); ++column) columns.push_back(links_->ColumnAt(column));
  columns[kAssortmentColumn].Items = choices;
  links_->SetColumns(columns);
  links_->SetLinesPerRow(2);
  TXQuery rows("SELECT STOK_KODU,STOK_ADI,ASORTIKOD,ASORTIACIK,VARSAYILAN FROM STOKASORTITRAEKR  WHERE 1=1");
  // At least one row, so that an empty table still offers a line to type in. DeleteLink and
  // QuickAssign keep to this as well.
  links_->SetRowCount(std::max(1, rows.RecordCount()));
  int record = 0;
  for (const auto& row : rows) {
    links_->SetCells(kStockColumn, record, row["STOK_KODU"].AsString() + "\n" + row["STOK_ADI"].AsString());
    links_->SetCells(kAssortmentColumn, record,
                     row["ASORTIKOD"].AsString() + "\n" + row["ASORTIACIK"].AsString());
    links_->SetCells(kDefaultColumn, record, row["VARSAYILAN"].AsString());
    // Rows fresh from the database need no saving.
    links_->SetCells(kChangedColumn, record, "0");
    ++record;
  }
}

void TFrmAsorti::LinkEdited(int record, int column) {
  // A change of the default is not handled here, as ToggleDefault marks its rows itself.
  if (column == kStockColumn || column == kAssortmentColumn) links_->SetCells(kChangedColumn, record, "1");
}

// A stock has one default assortment: making this row the default takes the mark from the former one, and
// both rows are saved.
void TFrmAsorti::ToggleDefault() {
  const int record = links_->FocusedRecord();
  // A double click counts only in the default column, and only on a row.
  if (record < 0 || links_->FocusedColumn() != kDefaultColumn) return;
  const QString mark = links_->Value(record, kDefaultColumn).toString();
  // Taking the mark away needs no question: a stock may be without a default.
  if (mark == "1") {
    links_->SetCells(kDefaultColumn, record, "0");
  } else if (mark == "0" || mark.isEmpty()) {
    const QString stock = FirstLine(links_->Value(record, kStockColumn).toString());
    int former = -1;
    // Compares the codes alone and stops at the first other row of the stock that has the mark; -1
    // means there is none.
    for (int other = 0; other < links_->RecordCount() && former < 0; ++other)
      if (other != record && FirstLine(links_->Value(other, kStockColumn).toString()) == stock &&
          links_->Value(other, kDefaultColumn).toString() == "1")
        former = other;
    if (former < 0) {
      links_->SetCells(kDefaultColumn, record, "1");
    } else if (AskYesNo(msg::kChangeDefault, FirstLine(links_->Value(former, kAssortmentColumn).toString()),
                        links_->Value(record, kAssortmentColumn).toString())) {
      links_->SetCells(kDefaultColumn, former, "0");
      // The former row must be marked as changed too, or SaveLinks would pass over it and the
      // stock would keep two defaults.
      links_->SetCells(kChangedColumn, former, "1");
      links_->SetCells(kDefaultColumn, record, "1");
    }
  }
  // Set even if the user answers no; the save then writes the row with the default it had.
  links_->SetCells(kChangedColumn, record, "1");
}

void TFrmAsorti::AddLink() {
  links_->SetRowCount(links_->RecordCount() + 1);
  links_->FocusRecord(links_->RecordCount() - 1);
}

void TFrmAsorti::DeleteLink() {
  const int record = links_->FocusedRecord();
  if (record < 0 || !AskYesNo(msg::kAskDelete)) return;
  const QString stock = FirstLine(links_->Value(record, kStockColumn).toString());
  const QString assortment = FirstLine(links_->Value(record, kAssortmentColumn).toString());
  // Nothing is deleted in the database yet: the pair is noted as "stock=assortment" for SaveLinks.
  // A row that was never saved is noted as well, and its DELETE then finds nothing.
  if (!stock.isEmpty() || !assortment.isEmpty()) FSilList << stock + "=" + assortment;
  // The last row is emptied instead of removed, so that the grid keeps a line to type in. Its
  // changed mark goes with the rest.
  if (links_->RecordCount() > 1) return links_->DeleteRow(record);
  for (int column = 0; column < links_->ColumnCount(); ++column) links_->SetCells(column, record, QVariant());
}

// The deletions noted on screen go first, so that a link deleted and added again stays.
void TFrmAsorti::SaveLinks() {
  // Takes over a cell still being edited before the rows are read.
  links_->PostEditor();
  // Split at the first "=": "S1=A=B" gives stock S1 and assortment "A=B". A stock code must
  // therefore not contain the sign itself.
  for (const QString& entry : FSilList)
    ExecuteSQL("DELETE FROM STOKASORTITRA WHERE ASORTIKOD=$0 AND STOK_KODU=$1", entry.section('=', 1),
               entry.section('=', 0, 0));
  // Otherwise the next save would run these deletions again and take away links added since.
  FSilList.clear();
  for (int record = 0; record < links_->RecordCount(); ++record) {
    if (links_->Value(record, kChangedColumn).toString() != "1") continue;
    const QString stock = FirstLine(links_->Value(record, kStockColumn).toString());
    const QString assortment = FirstLine(links_->Value(record, kAssortmentColumn).toString());
    // An empty mark is stored as "0", like any text but "1".
    const QString mark = links_->Value(record, kDefaultColumn).toString() == "1" ? "1" : "0";
    // A half-filled row is passed over without a message and stays in the grid.
    if (stock.isEmpty() || assortment.isEmpty()) continue;
    // Caught row by row, so that one refused link is shown to the user and the rows after it are
    // still saved.
    try {
      // Stock and assortment identify the link, so for an existing one only the default is
      // updated.
      if (QueryExists("SELECT ASORTIKOD FROM STOKASORTITRA WHERE ASORTIKOD=$0 AND STOK_KODU=$1", assortment,
                      stock))
        ExecuteSQL("UPDATE STOKASORTITRA SET VARSAYILAN=$0 WHERE ASORTIKOD=$1 AND STOK_KODU=$2", mark,
                   assortment, stock);
      else
        ExecuteSQL("INSERT INTO STOKASORTITRA(ASORTIKOD,STOK_KODU,VARSAYILAN) VALUES($0,$1,$2)", assortment,
                   stock, mark);
    } catch (const std::exception& error) {
      ShowMesaj(QString::fromUtf8(error.what()), mkError);
    }
  }
  ShowMesaj(GetMessageText(msg::kSaved), mkError);
}

void TFrmAsorti::QuickAssign() {
  QuickAssignment answer;
  // Cancelling forgets the last answer, so the same one can be applied again afterwards.
  if (!AskQuickAssignment(answer)) {
    FIleriKisit.clear();
    return;
  }
  const QString remembered = answer.stocks + "\x1f" + answer.assortment;
  // The same answer twice in a row would add the same rows a second time, so it is ignored. The
  // separator keeps restriction and assortment apart in the comparison.
  if (remembered == FIleriKisit) return;
  FIleriKisit = remembered;
  TXQuery assortment("SELECT ASORTIKOD,ASORTIACIK FROM ASORTIMAS WHERE ASORTIKOD=$0", answer.assortment);
  const QString cell = assortment["ASORTIKOD"].AsString() + "\n" + assortment["ASORTIACIK"].AsString();
  // An empty restriction takes every stock of STOKANAESNEK. Any other goes in as SQL, after the
  // dialog has tried it on the database.
  for (const auto& stock : TXQuery("SELECT  DISTINCT(STOK_KODU),STOK_ADI FROM STOKANAESNEK WHERE " +
                                   (answer.stocks.isEmpty() ? QString("1=1") : answer.stocks))) {
    // New rows go to the end: with 3 rows present the next is record 3 and the count becomes 4. If
    // the grid has just one row and that has no stock, it is filled instead, so no blank line
    // stays on top.
    int record = links_->RecordCount();
    if (record == 1 && links_->Value(0, kStockColumn).toString().isEmpty()) record = 0;
    links_->SetRowCount(record + 1);
    links_->SetCells(kStockColumn, record,
                     stock["STOK_KODU"].AsString() + "\n" + stock["STOK_ADI"].AsString());
    links_->SetCells(kAssortmentColumn, record, cell);
    links_->SetCells(kDefaultColumn, record, "0");
    // The rows exist in the grid only, and this mark makes SaveLinks write them. For a pair that
    // is already stored it updates the link instead of inserting a second one.
    links_->SetCells(kChangedColumn, record, "1");
  }
}
