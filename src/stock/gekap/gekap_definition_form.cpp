/*
 * Builds a two-page form that keeps GEKAP fee definitions and the stocks matched to them, and
 * takes matchings from a spreadsheet. The definition on screen drives the second page: its code
 * selects the rows OpenMatchings reads and is stamped on a matching by CheckMatching before
 * posting. Leaving the stock code box runs StockCodeLeft, which checks the stock, loads its units
 * and may turn an insert into an edit. ImportData works through the same controls and handlers as
 * typing does, so a change to them changes the import too.
 */
#include "stock/gekap/gekap_definition_form.h"

#include "controls/edits/screen.h"
#include "controls/grids/grid_nodes.h"
#include "controls/lookups/lookup_button.h"
#include "core/baselib/messages.h"
#include "forms/import/excel_import.h"
#include "platform/ui/components.h"
#include "platform/ui/containers.h"
#include "stock/gekap/gekap_messages.h"

namespace {

namespace msg {
constexpr int kInvalidStock = 16699;
constexpr int kInvalidUnit = 16700;
constexpr int kNoDeposit = 16701;
constexpr int kInvalidDeposit = 16702;
constexpr int kInvalidCode = 16703;
}  // namespace msg

// The letters of GEKAPURUNLER.KAYITTIPI.
const QString kDelivered = "S";
const QString kUsersOwn = "K";

// The condition on STOKMEVZUAT is repeated in IsGekapStock and StockName. The three must agree, or
// the lookup would offer a stock that StockCodeLeft then refuses.
const LookupRequest kStockLookup{"STSABIT",
                                 {{"STOK_KODU", gekap_msg::kStockCode}, {"STOK_ADI", gekap_msg::kStockName}},
                                 gekap_msg::kStockLookup,
                                 " STOKMEVZUAT IN (5,6) "};
const LookupRequest kDefinitionLookup{"GEKAPURUNLER",
                                      {{"KOD", gekap_msg::kCode}, {"AD", 592}, {"GRUP", gekap_msg::kGroup}},
                                      gekap_msg::kDefinitionLookup};

// A matching row of a spreadsheet.
struct TGEKAPExcelData : TFormExcelData {
  QString PKod;
  QString PStok_Kodu;
  int POlcuBr = 0;
  int POlcuBr2 = 0;
  QString PDepozito;
};

// Ties each spreadsheet column to a field of the row and, through RefControlName, to a control of
// MatchingPage. Renaming one of those controls means renaming it here too.
ImportRowClass GekapRowClass() {
  using Row = TGEKAPExcelData;
  return MakeRowClass<Row>(
      "TGEKAPExcelData",
      {{"PKod", &Row::PKod, {.RefControlName = "DBNEdit2", .Title = Msg(4, gekap_msg::kCode)}},
       {"PStok_Kodu",
        &Row::PStok_Kodu,
        {.RefControlName = "STOK_KODU", .Title = Msg(4, gekap_msg::kStockCode)}},
       {"POlcuBr", &Row::POlcuBr, {.RefControlName = "cmbOlcuBr", .Title = Msg(4, gekap_msg::kUnit)}},
       {"POlcuBr2",
        &Row::POlcuBr2,
        {.Optional = true, .RefControlName = "cmbOlcuBr2", .Title = Msg(4, gekap_msg::kReportingUnit)}},
       {"PDepozito",
        &Row::PDepozito,
        {.Optional = true, .RefControlName = "DEPOZITO", .Title = Msg(4, gekap_msg::kDepositCode)}}});
}

// An import row that cannot be taken; the others go on.
class EGekapImport : public Exception {
 public:
  using Exception::Exception;
};

bool IsGekapStock(const QString& stock_code) {
  return QueryExists("SELECT 1 FROM STSABIT WHERE STOKMEVZUAT IN (5,6) AND STOK_KODU = $0", stock_code);
}

}  // namespace

void TfrmGekapTanim::BuildScreen() {
  SetUpDataSets();
  SetContent(Tabs{
      Page(3269, DefinitionsPage()).Name("tsTanim").OnShow([this] { UseRecords(definitions_); }),
      Page(gekap_msg::kMatchingPage, MatchingPage()).Name("tsEslestirme").As(matching_page_).OnShow([this] {
        MatchingPageShown();
      }),
  }
                 .Name("pgMain")
                 .As(pages_));
  SetEnableDragDropExcelImport(true);
  UseRecords(definitions_);
  // Opened only now that the pages exist: the state and data handlers of definitions_ look up
  // controls by name and use matching_page_ and unit_label_, which SetContent fills in.
  definitions_.Open();
}

Node TfrmGekapTanim::DefinitionsPage() {
  return Column{
      Fields(definitions_,
             {
                 {Label(gekap_msg::kCode), Edit("KOD")
                                               .Name("Kod")
                                               .As(code_)
                                               .Lookup(
                                                   kDefinitionLookup,
                                                   [this](const LookupChoice& choice) {
                                                     // The code is the first of the parts that semicolons
                                                     // separate, so a key of A1;X yields A1.
                                                     DefinitionChosen(choice.Key().section(';', 0, 0));
                                                   },
                                                   "GekapKodRehber")
                                               .OnExit([this] { CodeLeft(); })},
                 {Label(1746), Edit("AD").Name("ACIKLAMA").Stretch()},
                 {Label(1932), Edit("GRUP")},
                 {Label(gekap_msg::kUnit), Edit("OLCUBIRIM").Name("olcu_br")},
                 {Label(591), Number("TUTAR", kdstTutar).As(fee_)},
                 {Label(3291), Edit("FIYATBIRIM")},
             }),
      ShadowEdit("GolgeText").OnEnter([this] {
        // Focus arriving here ends the entry: pending changes are posted and the cursor returns to
        // the code. If BeforePost aborts, the focus move is not reached.
        if (definitions_.State() != dsBrowse) definitions_.Post();
        SetFocus(code_);
      }),
      Grid(definitions_, {{"KOD", gekap_msg::kCode},
                          {.DataField = "AD", .Title = 1746, .TakesSpareRoom = true},
                          {"GRUP", 1932},
                          {"OLCUBIRIM", gekap_msg::kUnit},
                          {"TUTAR", 591, kdstTutar},
                          {"FIYATBIRIM", 3291}})
          .Name("grdMain"),
  };
}

Node TfrmGekapTanim::MatchingPage() {
  const auto unit_combo = [](const char* field, const char* name) {
    return Combo(field).Name(name).Width(16);
  };
  return Column{
      Fields({
          {Label(gekap_msg::kCode), Edit("DBNEdit2").ReadOnly().Beside(Description("DBNEdit3").Width(40))},
      }),
      Fields(
          matchings_,
          {
              {Label(gekap_msg::kStockCode), Edit("STOK_KODU")
                                                 .As(stock_code_)
                                                 .Lookup(kStockLookup, "RehberBtn")
                                                 .OnExit([this] { StockCodeLeft(); })
                                                 .Beside(Description("STOK_ADI").As(stock_name_).Width(40))},
              {Label(gekap_msg::kUnit).Name("cmbOlcuBr_l").As(unit_label_),
               unit_combo("OLCUBR", "cmbOlcuBr").As(unit_)},
              {Label(gekap_msg::kReportingUnit), unit_combo("OLCUBRREP", "cmbOlcuBr2").As(reporting_unit_)},
              {Label(gekap_msg::kDepositCode), Edit("DEPOZITO").Width(8).MaxLength(7).Upper().As(deposit_)},
          }),
      ShadowEdit("edtGolge").OnEnter([this] {
        if (matchings_.State() != dsBrowse) matchings_.Post();
        SetFocus(stock_code_);
      }),
      Grid(matchings_,
           {{"STOK_KODU", gekap_msg::kStockCode},
            {.Title = gekap_msg::kStockName, .Sortable = false, .Filterable = false, .Name = "ADI"},
            {"OLCUBR", gekap_msg::kUnit},
            {"OLCUBRREP", gekap_msg::kReportingUnit},
            {.Title = gekap_msg::kUnit, .Sortable = false, .Filterable = false, .Name = "BIRIM"},
            {.Title = gekap_msg::kReportingUnit, .Sortable = false, .Filterable = false, .Name = "BIRIM2"},
            {"DEPOZITO", gekap_msg::kDepositCode},
            {"KOD", gekap_msg::kCode}})
          .Name("grdEslestirme")
          .As(matching_grid_)
          .OnDblClick([this] {
            const QString stock = matchings_["STOK_KODU"].AsString();
            // Picking a record in the grid does not by itself run StockCodeLeft for it, so the
            // units and the name of its stock are loaded here.
            FillUnitCombos(stock);
            stock_name_->SetText(stock.isEmpty() ? QString() : StockName(stock));
          })
          .With([this](TKavrelGrid2& grid) {
            // ADI, BIRIM and BIRIM2 have no field behind them, so their text is worked out from
            // the stock code and unit numbers of the same row. Drawing can ask for it often, which
            // the caches in StockName and UnitName keep cheap.
            grid.SetOnGetDisplayText([this, &grid](int record, int column, QString& text) {
              const QString stock = grid.Value(record, "STOK_KODU").toString();
              if (stock.trimmed().isEmpty()) return;
              // Columns go by position from 0: 1 is ADI, 4 is BIRIM and 5 is BIRIM2. Reordering
              // the column list means changing these numbers and the 4 in ShowUnitCaption.
              if (column == 1) text = StockName(stock);
              if (column == 4) text = UnitName(stock, grid.Value(record, "OLCUBR").toInt());
              if (column == 5) text = UnitName(stock, grid.Value(record, "OLCUBRREP").toInt());
            });
          }),
  };
}

void TfrmGekapTanim::SetUpDataSets() {
  definitions_.SetTable("GEKAPURUNLER", {"KOD"});
  definitions_.OprTableName = "GEKAPURUNLER";
  definitions_.SetLog(true);
  definitions_.AfterUpdateOpr = auInsert;
  definitions_.AfterDeleteOpr = adInsert;
  definitions_.AfterInsert = [this] {
    definitions_["KAYITTIPI"] = kUsersOwn;
    SetFocus(code_);
  };
  definitions_.BeforePost = [this] {
    if (definitions_["KOD"].AsString().trimmed().isEmpty()) Abort();
  };
  definitions_.BeforeDelete = [this] {
    if (!IsUserDefinition()) Abort();
  };
  definitions_.Source().OnStateChange = [this] { DefinitionStateChanged(); };
  // A null field means that the record as a whole changed, for instance by a move to another row,
  // so what may be edited is worked out again. A change to one field refreshes only the unit
  // caption.
  definitions_.Source().OnDataChange = [this](const TField* field) {
    if (!field) DefinitionStateChanged();
    ShowUnitCaption();
  };

  matchings_.SetTable("GEKAPSTOK", {"KOD", "STOK_KODU"});
  matchings_.OprTableName = "GEKAPSTOK";
  matchings_.SetLog(true);
  matchings_.AfterUpdateOpr = auNext;
  matchings_.AfterInsert = [this] {
    SetFocus(stock_code_);
    FillUnitCombos({});
    stock_name_->SetText({});
  };
  matchings_.BeforePost = [this] { CheckMatching(); };
}

// Each page works on its own data set, so coming back to the form must select the records of the
// page in view.
void TfrmGekapTanim::Activate() {
  TFormChild::Activate();
  if (pages_->ActivePage() == matching_page_)
    UseRecords(matchings_);
  else
    UseRecords(definitions_);
}

bool TfrmGekapTanim::IsUserDefinition() const { return definitions_["KAYITTIPI"].AsString() == kUsersOwn; }

// A delivered fee keeps its code and texts; only its amount changes.
void TfrmGekapTanim::DefinitionStateChanged() {
  const bool inserting = definitions_.State() == dsInsert;
  // A new record is open for entry whatever KAYITTIPI holds at that moment. The amount box is
  // absent from the names below, so this method never disables it.
  const bool describable = inserting || IsUserDefinition();
  for (const char* name : {"Kod", "ACIKLAMA", "GRUP", "olcu_br", "FIYATBIRIM"})
    ::FindComponent<QWidget>(*this, name)->setEnabled(describable);
  // A definition still being inserted has no stored code to match stocks to, so the second page
  // stays hidden until the insert ends.
  matching_page_->SetTabVisible(!inserting);
}

// With KG in OLCUBIRIM the caption ends in (KG). It goes on the unit label and on the BIRIM column
// of the grid.
void TfrmGekapTanim::ShowUnitCaption() {
  const QString caption =
      GetMessageText(gekap_msg::kUnit) + " (" + definitions_["OLCUBIRIM"].AsString() + ")";
  unit_label_->SetCaption(caption);
  if (matching_grid_) matching_grid_->EditColumn(4).Title = caption;
}

void TfrmGekapTanim::CodeLeft() {
  const QString code = code_->Text().trimmed();
  if (!code.isEmpty() && !KeepsTypedRecord(*code_, definitions_)) definitions_.FindKey({code});
}

void TfrmGekapTanim::DefinitionChosen(const QString& code) {
  if (definitions_.FindKey({code})) SetFocus(fee_);
}

// Runs at every showing of the page, so the matchings follow the definition chosen on the first
// page. The deposit box opens only where DEPOZITO is 1, the condition ResetImportRowStatus also
// sets for a row with a deposit code.
void TfrmGekapTanim::MatchingPageShown() {
  OpenMatchings();
  deposit_->setEnabled(definitions_["DEPOZITO"].AsInteger() == 1);
  ::FindComponent<TCustomEdit>(*this, "DBNEdit2")->SetText(definitions_["KOD"].AsString());
  ::FindComponent<TCustomEdit>(*this, "DBNEdit3")->SetText(definitions_["AD"].AsString());
  UseRecords(matchings_);
}

// The rows do not follow definitions_ by themselves. Call this after moving to another definition,
// as ImportData does, or the rows still belong to the previous code.
void TfrmGekapTanim::OpenMatchings() {
  matchings_.Close();
  matchings_.SetLog(true);
  matchings_.RecSQL("SELECT * FROM GEKAPSTOK WHERE KOD = $0", {definitions_["KOD"].AsString()});
}

// An empty code is let through, because CheckMatching refuses it at posting. An unknown code holds
// the focus and aborts.
void TfrmGekapTanim::StockCodeLeft() {
  const QString code = stock_code_->Text().trimmed();
  FillUnitCombos({});
  // StockName answers through this flag as a side effect, and the grid's display handler calls
  // StockName too. Hence the reset here and the test soon after the call.
  stock_valid_ = false;
  const QString name = code.isEmpty() ? QString() : StockName(code);
  stock_name_->SetText(name);
  if (code.isEmpty()) return;
  if (!stock_valid_) {
    SetFocus(stock_code_);
    Abort();
  }
  FillUnitCombos(code);
  const QString definition = definitions_["KOD"].AsString();
  // Entering a stock that this definition already has switches from the insert to that row, so no
  // second row with the same KOD and STOK_KODU is added. An imported row updates an existing
  // matching the same way.
  if (matchings_.State() == dsInsert && matchings_.FindKey({definition, code})) {
    matchings_.Edit();
    return;
  }
  const QString other =
      QueryString("SELECT KOD FROM GEKAPSTOK WHERE STOK_KODU = $0 AND KOD <> $1", code, definition);
  // Told once, the user may go on with the same stock.
  if (!other.isEmpty() && !ImportDataFlag() && warned_stock_ != code) {
    // Only the last stock told about is remembered. With A and B both matched elsewhere, entering
    // A, A tells once, but A, B, A tells three times.
    warned_stock_ = code;
    ShowMesaj(GetMessageText(gekap_msg::kMatchedElsewhere, other), mkInformation);
    SetFocus(stock_code_);
  }
}

void TfrmGekapTanim::FillUnitCombos(const QString& stock_code) {
  QStringList names;
  QStringList values;
  if (!stock_code.isEmpty()) {
    // Dropping the cached units first makes this read them afresh, and UnitName then uses the new
    // list as well.
    units_.remove(stock_code);
    for (const GekapUnit& unit : units_[stock_code] = ReadGekapUnits(stock_code))
      if (!unit.name.isEmpty()) {
        names << unit.name;
        values << QString::number(unit.number);
      }
  }
  for (TKavComboBox* combo : {unit_, reporting_unit_}) {
    // The value is taken before the items are replaced and put back only if the new list has it.
    // Unit 2 is restored for a stock with units 1 and 2, not for one with unit 1 alone.
    const QString kept = combo->Value();
    combo->SetItems(names, values);
    if (values.contains(kept)) combo->SetValue(kept);
  }
}

// Runs before each post of a matching, typed or imported. A refusal puts the focus on the box
// concerned and aborts; an empty deposit code is accepted.
void TfrmGekapTanim::CheckMatching() {
  if (matchings_["OLCUBR"].AsInteger() == 0) {
    SetFocus(unit_);
    Abort();
  }
  if (const QString deposit = matchings_["DEPOZITO"].AsString();
      !deposit.isEmpty() && !IsValidDepositCode(deposit)) {
    SetFocus(deposit_);
    Abort();
  }
  if (matchings_["STOK_KODU"].AsString().trimmed().isEmpty()) {
    SetFocus(stock_code_);
    Abort();
  }
  // KOD has no box of its own on the page, and it is half of the key, so it is taken from the
  // definition on screen at the moment of posting.
  matchings_["KOD"] = definitions_["KOD"].AsString();
}

// Every path sets stock_valid_. A stock may exist with an empty name, so validity is read from the
// flag and not from the text. Unknown codes are not cached and are queried again each time.
QString TfrmGekapTanim::StockName(const QString& stock_code) {
  if (const auto found = names_.constFind(stock_code); found != names_.constEnd()) {
    stock_valid_ = true;
    return *found;
  }
  const TXQuery row("SELECT STOK_ADI FROM STSABIT WHERE STOKMEVZUAT IN (5,6) AND STOK_KODU = $0", stock_code);
  stock_valid_ = row.Found();
  if (!stock_valid_) return {};
  return names_[stock_code] = row["STOK_ADI"].AsString();
}

QString TfrmGekapTanim::UnitName(const QString& stock_code, int unit) {
  auto found = units_.find(stock_code);
  if (found == units_.end()) found = units_.insert(stock_code, ReadGekapUnits(stock_code));
  const std::optional<GekapUnit> named = FindUnit(*found, unit);
  return named ? named->name : QString();
}

void TfrmGekapTanim::DataImportWizardShow(const QString& file_name) {
  TFormChild::DataImportWizardShow(file_name);
  pages_->SetActivePage(matching_page_);
  ShowExcelImport(*this, GekapRowClass(), file_name);
}

// The first failed check gives the row its message and ends the test; a row that passes keeps the
// status it came with.
void TfrmGekapTanim::ResetImportRowStatus(TBaseExcel& excel_row) {
  auto& row = static_cast<TGEKAPExcelData&>(excel_row);
  const auto fail = [&](int text) { row.SetStatusWithMessage(dsFail, GetMessageText(text)); };
  if (!IsGekapStock(row.PStok_Kodu)) return fail(msg::kInvalidStock);
  // In either unit column 5 passes and 6 fails.
  if (row.POlcuBr >= 6 || row.POlcuBr2 >= 6) return fail(msg::kInvalidUnit);
  if (row.PDepozito.isEmpty()) return;
  if (!QueryExists("SELECT * FROM GEKAPURUNLER WHERE KOD = $0 AND DEPOZITO = 1", row.PKod))
    return fail(msg::kNoDeposit);
  if (!IsValidDepositCode(row.PDepozito)) return fail(msg::kInvalidDeposit);
}

// Rows are taken in order until the end or until ImportDataFlag is cleared. EGekapImport fails one
// row and the loop goes on; anything else marks the row and ends the import. Both ways out run
// finish, which clears the flag.
void TfrmGekapTanim::ImportData(ImportRows& rows, const ImportProgress& progress) {
  TFormChild::ImportData(rows, progress);
  const auto finish = [this] {
    SetImportDataFlag(false);
    pages_->SetActivePageIndex(0);
  };
  try {
    OpenMatchings();
    for (int index = 0; index < std::ssize(rows) && ImportDataFlag(); ++index) {
      auto& row = static_cast<TGEKAPExcelData&>(*rows[index]);
      if (!row.CanImport()) continue;
      row.SetStatus(dsImporting);
      progress(index);
      try {
        // Definition and matchings are read again only when the code changes, so a sheet sorted by
        // code loads each set once.
        if (row.PKod != definitions_["KOD"].AsString()) {
          if (!definitions_.FindKey({row.PKod})) throw EGekapImport(GetMessageText(msg::kInvalidCode));
          OpenMatchings();
        }
        if (matchings_.State() == dsBrowse) matchings_.Insert();
        SetFocus(stock_code_);
        stock_code_->SetText(row.PStok_Kodu);
        // The focus moves do part of the work: leaving the stock box runs StockCodeLeft, which may
        // jump to an existing matching. The unit has to be written after that, or it would go into
        // the abandoned insert.
        SetFocus(unit_);
        matchings_["OLCUBR"] = row.POlcuBr;
        SetFocus(reporting_unit_);
        matchings_["OLCUBRREP"] = row.POlcuBr2;
        SetFocus(deposit_);
        matchings_["DEPOZITO"] = row.PDepozito;
        matchings_.Post();
        row.SetStatus(dsImportSuccess);
      } catch (const EGekapImport& refused) {
        row.SetStatusWithMessage(dsFail, refused.Message());
      } catch (...) {
        row.SetStatus(dsImportFail);
        progress(index);
        throw;
      }
      progress(index);
    }
  } catch (...) {
    finish();
    throw;
  }
  finish();
}
