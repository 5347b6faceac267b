/*
 * Runs a four-page wizard in which the user ticks stocks, edits the feature profile they share and
 * ticks the values to combine into configuration codes. Forward() checks the current page, fills
 * the working data of the next one and opens it; PageChanged() hides the pages after the active
 * one, so going back means passing through Forward() again. The first chosen stock stands for the
 * whole choice when the profile is read, while a profile line is written to every chosen stock.
 * The chosen codes also go into a temporary table, which must be filled before ListValues() joins
 * it.
 */
#include "stock/variants/wizard_form.h"

#include <QProgressBar>

#include "controls/edits/screen.h"
#include "controls/grids/grid_nodes.h"
#include "controls/lookups/lookup_button.h"
#include "controls/restrictions/view_kisit.h"
#include "controls/shared/background_worker.h"
#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/baselib/warning.h"
#include "core/rights/date_locks.h"
#include "core/session/session.h"
#include "core/support/module_numbers.h"
#include "database/cache/bulk_insert.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "platform/base/exception.h"
#include "stock/variants/stock_restriction.h"

namespace {

namespace msg {
constexpr int kStocksPage = -9319;
constexpr int kSelected = -9005;
constexpr int kClearAll = -5953;
constexpr int kSelectAll = -5684;
constexpr int kColumn = -1287;
constexpr int kFeatureCode = 300;
constexpr int kStockCode = 506;
constexpr int kStockName = 507;
constexpr int kGroupCode = 521;
constexpr int kCode1 = 522;
constexpr int kCode2 = 523;
constexpr int kPosition2 = 963;
constexpr int kCode3 = 1749;
constexpr int kCode4 = 1751;
constexpr int kCode5 = 1753;
constexpr int kFeatureName = 2009;
constexpr int kValueCode = 2020;
constexpr int kAdvancedFilter = 16641;
constexpr int kFetchRecords = 16642;
constexpr int kFeatures = 16652;
constexpr int kValuesPage = 16653;
constexpr int kDefinitionsPage = 16654;
constexpr int kHasDefinition = 16655;
constexpr int kFeatureOrder = 16656;
constexpr int kPosition = 16657;
constexpr int kAssortmentFeature = 16658;
constexpr int kSelectGroup = 16659;
constexpr int kClearGroup = 16660;
constexpr int kValueDescription = 16661;
}  // namespace msg

constexpr int kWizardProgram = 352;
constexpr int kForward = 2862;
constexpr int kSaveLineAndForward = 2865;
constexpr int kProfilesDiffer = 2864;
constexpr int kCloseWhileSaving = 2875;
constexpr int kSecondSpecialFeature = 2234;
constexpr int kColumnAndAssortment = 2898;
constexpr int kFeatureOnAnotherLine = 2461;
constexpr int kDeleteQuestion = -1398;
constexpr int kGridView = 2868;
constexpr int kMatrixView = 2869;
// The refusals of the date lock for an insert, an update and a delete of a profile line.
constexpr int kLockedLine[] = {2895, 2896, 2897};

const LookupRequest kFeatureLookup{"TBLESNOZMAS", {{"OZKOD", 2242}, {"OZACIK", 592}}, 2242};

// Builds the inside of an SQL IN list: codes A1 and B2 give 'A1','B2'. An empty list gives an
// empty string and so the invalid "IN ()"; ChooseStocks() therefore turns back an empty choice
// before this is called.
QString Joined(const QStringList& codes) {
  QStringList quoted;
  for (const QString& code : codes) quoted << SQLQuotedStr(code);
  return quoted.join(',');
}

}  // namespace

TfrmEsnYapSihirbaz::TfrmEsnYapSihirbaz(const FormOrigin& origin)
    : TFormChild(origin),
      profile_(std::make_unique<TXQuery>()),
      worker_(std::make_unique<TKavBackgroundWorker>()) {}

// Defined here because the header only forward-declares the types held by the unique_ptr members,
// and deleting them needs the complete types. The worker is destroyed while the other members
// still exist.
TfrmEsnYapSihirbaz::~TfrmEsnYapSihirbaz() { worker_.reset(); }

void TfrmEsnYapSihirbaz::BuildScreen() {
  // Read once when the screen is built; ListValues() and ValueText() both follow it, so the
  // feature texts and value texts keep the same form while the wizard is open.
  details_ = !GetPrgParamBool("STOK", "YAPKOD_SIHIRBAZ_OZELLIKDETAYYOK");
  // The pages must stand in the order of WizardPage, because page indexes are compared with its
  // constants throughout. The .As() calls tie the controls to the member pointers, so the lines
  // that use those pointers come after this call.
  SetContent(Column{
      Tabs{
          Page(msg::kStocksPage, StocksPage()).Name("tsStoklar"),
          Page(msg::kFeatures, ProfilePage()).Name("tsOzellikler"),
          Page(msg::kValuesPage, ValuesPage()).Name("tsDegerler"),
          Page(msg::kDefinitionsPage, CombinationsPage()).Name("tsYapilandirma"),
      }
          .Name("pcProfYapKod")
          .As(pages_)
          .OnChange([this] { PageChanged(); }),
      Row{Label("").Name("lblDurum").As(status_).Stretch(),
          Use(new QProgressBar).Name("pbDurum").As(progress_),
          Button("btnIleri", kForward, kbtnNext).As(forward_).OnClick([this] { Forward(); })}
          .Name("pnlAlt"),
  });
  ActivateStockRestriction(*restriction_);
  // The order matters: ChooseValues() selects index 1 for the matrix view and enables or disables
  // that button by the same index.
  view_->SetItems({GetMessageText(kGridView), GetMessageText(kMatrixView)});
  view_->SetItemIndex(0);
  progress_->setValue(0);
  UseRecordCommands({0, 0, 0, 0, 0, 1, 1, 0});
  ShowFrom(kStocks);
  stock_grid_->ShowGroupBox(true);
}

Node TfrmEsnYapSihirbaz::StocksPage() {
  return Column{
      Group(msg::kAdvancedFilter, ViewKisit("vIleriKisit").As(restriction_)),
      ToolBar{
          ToolButton("tbKayitlariGetir", msg::kFetchRecords, kbtnRefresh).OnClick([this] { ListStocks(); }),
          ToolButton("tbTumunuSec", msg::kSelectAll, kbtnSelectAll).OnClick([this] {
            // Column 0 is Secim, the first column of the list below; ChooseStocks() reads the
            // ticks from the same column.
            stock_grid_->CheckAll(0, true);
          }),
          ToolButton("tbTumunuKaldir", msg::kClearAll, kbtnUnselectAll).OnClick([this] {
            stock_grid_->CheckAll(0, false);
          }),
      },
      ListGrid({{.DataField = "Secim",
                 .Title = msg::kSelected,
                 .GridColumnType = CtypeBoolean,
                 .EnableEditing = true},
                {"StokKodu", msg::kStockCode},
                {"StokAdi", msg::kStockName},
                {"GrupKodu", msg::kGroupCode},
                {"Kod1", msg::kCode1},
                {"Kod2", msg::kCode2},
                {"Kod3", msg::kCode3},
                {"Kod4", msg::kCode4},
                {"Kod5", msg::kCode5},
                {"Ozellikler", msg::kFeatures},
                {"YapKodVar", msg::kHasDefinition},
                {.DataField = "OzSira", .Title = msg::kFeatureOrder, .ColVisible = false}})
          .Name("gridStoklar")
          .As(stock_grid_)
          .Bind([this](TKavrelCxGrid& grid) {
            // The grid works on stocks_ itself through member pointers. After stocks_ is refilled
            // or sorted, ApplyChanges() has to follow so that the grid matches the list again.
            grid.BindToList(stocks_, {{"Secim", &StockRow::Secim},
                                      {"StokKodu", &StockRow::StokKodu},
                                      {"StokAdi", &StockRow::StokAdi},
                                      {"GrupKodu", &StockRow::GrupKodu},
                                      {"Kod1", &StockRow::Kod1},
                                      {"Kod2", &StockRow::Kod2},
                                      {"Kod3", &StockRow::Kod3},
                                      {"Kod4", &StockRow::Kod4},
                                      {"Kod5", &StockRow::Kod5},
                                      {"Ozellikler", &StockRow::Ozellikler},
                                      {"YapKodVar", &StockRow::YapKodVar},
                                      {"OzSira", &StockRow::OzSira}});
          }),
  };
}

// The editors above the grid hold one profile line, and line_action_ says whether saving inserts
// or updates it. LoadProfile() sets it to insert, focusing a grid row sets it to update, and
// PositionLeft() decides by looking the position up. Entering golge_text, placed after the fields,
// saves the line, so tabbing past the last field is enough.
Node TfrmEsnYapSihirbaz::ProfilePage() {
  return Column{
      Fields({
          {Label(msg::kPosition), Integer("SiraNo").As(position_).OnExit([this] { PositionLeft(); })},
          {Label(2242), Edit("OzellikKodu")
                            .As(feature_)
                            .Upper()
                            .Lookup(kFeatureLookup, [this](auto&) { FeatureLeft(); })
                            .OnExit([this] { FeatureLeft(); })
                            .Beside(Description("OzellikKoduAck").As(feature_name_))},
          {Check("cbSutun", msg::kColumn).As(column_)},
          {Check("CbAsortiOz", msg::kAssortmentFeature).As(assortment_)},
      }),
      ShadowEdit("golge_text").OnEnter([this] { SaveLine(line_action_); }),
      ListGrid({{"SIRANO", msg::kPosition2},
                {"OZKOD", msg::kFeatureCode},
                {"CLC_OZACIK", msg::kFeatureName},
                {"C_YEDEK1", msg::kColumn},
                {"C_YEDEK2", msg::kAssortmentFeature}})
          .Name("gridProfil")
          .As(profile_grid_)
          .OnFocusRowChanged([this] {
            // There may be no row behind the focus, for instance in an empty profile; the editors
            // and line_action_ then stay as they are.
            if (const TQueryData* row = profile_grid_->GetItem(profile_grid_->FocusedRecord())) {
              position_->SetText(row->GetValueDef("SIRANO").toString());
              feature_->SetText(row->GetValueDef("OZKOD").toString());
              feature_name_->SetText(row->GetValueDef("CLC_OZACIK").toString());
              column_->SetChecked(row->GetValueDef("C_YEDEK1").toString() == "E");
              assortment_->SetChecked(row->GetValueDef("C_YEDEK2").toString() == "E");
              line_action_ = ktUpdate;
            }
          }),
  };
}

Node TfrmEsnYapSihirbaz::ValuesPage() {
  return Column{
      ToolBar{
          ToolButton("tbtnTumunuSec", msg::kSelectAll, kbtnSelectAll).OnClick([this] {
            value_grid_->CheckAll(0, true);
          }),
          ToolButton("tbtnTumunuKaldir", msg::kClearAll, kbtnUnselectAll).OnClick([this] {
            value_grid_->CheckAll(0, false);
          }),
          ToolButton("tbtnGrupSec", msg::kSelectGroup, kbtnSelectAll).OnClick([this] { TickGroup(true); }),
          ToolButton("tbtnGrupKaldir", msg::kClearGroup, kbtnUnselectAll).OnClick([this] {
            TickGroup(false);
          }),
      },
      ListGrid({{.DataField = "Secim",
                 .Title = msg::kSelected,
                 .GridColumnType = CtypeBoolean,
                 .EnableEditing = true},
                {.DataField = "Ozellik", .Title = msg::kFeatureCode, .ColVisible = false},
                {"DegerKod", msg::kValueCode},
                {"DegerAcik", msg::kValueDescription}})
          .Name("gridDegerler")
          .As(value_grid_)
          .Bind([this](TKavrelCxGrid& grid) {
            // The Ozellik column shows OzText, not the bare code, so the group headings carry the
            // description when details are on. The code itself stays in OzKod for comparisons.
            grid.BindToList(values_, {{"Secim", &ValueRow::Secim},
                                      {"Ozellik", &ValueRow::OzText},
                                      {"DegerKod", &ValueRow::DegerKod},
                                      {"DegerAcik", &ValueRow::DegerAcik}});
          }),
  };
}

// Asks before closing only while the worker is busy. Refusing leaves both the form and the work
// running.
bool TfrmEsnYapSihirbaz::CloseQuery() {
  if (worker_->IsWorking() && !AskYesNo(kCloseWhileSaving)) return false;
  // Checked again because the work may have ended while the question was open. Waiting after the
  // cancel keeps the form from closing under a running job.
  if (worker_->IsWorking()) {
    worker_->Cancel();
    worker_->WaitFor();
  }
  return TFormChild::CloseQuery();
}

void TfrmEsnYapSihirbaz::DoClose(TCloseAction& action) {
  TFormChild::DoClose(action);
  // caNone means the form stays open and still needs its rows. An empty key means nothing was
  // written to the shared table, which is the case on SQL Server.
  if (action == caNone || bulk_key_.isEmpty()) return;
  // The exchange empties the key as it is used, so a second close finds nothing left to delete.
  ExecuteSQL("DELETE FROM TBLTEMPTABLE_BULK WHERE BULK_ID=$0", std::exchange(bulk_key_, {}));
}

// Handles the form's record commands for the profile page alone. A delete needs a loaded line or a
// focused row, and the question comes last in the condition so that it is not asked when there is
// nothing to delete.
void TfrmEsnYapSihirbaz::RecordCommand(TKavDS command) {
  if (pages_->ActivePageIndex() != kProfile) return;
  if (command == ndsPost) SaveLine(line_action_);
  if (command == ndsDelete && (line_action_ == ktUpdate || profile_grid_->FocusedRecord() >= 0) &&
      AskYesNo(kDeleteQuestion))
    SaveLine(ktDelete);
}

// Opens a page together with those before it: for kValues (2), tabs 0 to 2 are visible and tab 3
// is hidden.
void TfrmEsnYapSihirbaz::ShowFrom(WizardPage page) {
  for (int index = 0; index < pages_->count(); ++index) pages_->PageAt(index)->SetTabVisible(index <= page);
  pages_->SetActivePageIndex(page);
  PageChanged();
}

void TfrmEsnYapSihirbaz::PageChanged() {
  const int page = pages_->ActivePageIndex();
  // When the user clicks an earlier tab, the later ones vanish, because their contents were
  // derived from choices that may now change.
  for (int index = page + 1; index < pages_->count(); ++index) pages_->PageAt(index)->SetTabVisible(false);
  forward_->setText(GetMessageText(page == kProfile        ? kSaveLineAndForward
                                   : page == kCombinations ? 2874
                                                           : kForward));
  if (page != kCombinations) {
    status_->SetCaption({});
    progress_->setValue(0);
  }
  // The profile is read from the database on each entry to this page. The position is cleared here
  // and then set to the next one by LoadProfile().
  if (page == kProfile) {
    position_->Clear();
    feature_->Clear();
    feature_name_->Clear();
    LoadProfile();
  }
}

// Moves one page on if the current page allows it; on the last page the same button saves. A page
// that is not ready leaves the user where they are.
void TfrmEsnYapSihirbaz::Forward() {
  switch (pages_->ActivePageIndex()) {
    case kStocks:
      if (ChooseStocks()) ShowFrom(kProfile);
      break;
    case kProfile:
      // Without a profile line there are no features, so the values page would have nothing to
      // list.
      if (profile_grid_->RecordCount() == 0) return;
      ListValues();
      ShowFrom(kValues);
      break;
    case kValues:
      if (!ChooseValues()) return;
      ShowFrom(kCombinations);
      PrepareCombinations();
      break;
    default:
      Save();
  }
}

// On SQL Server a # table is private to the connection that created it, so FillStockTable() and
// the query of ListValues() must run on the same connection. On Oracle a permanent table with a
// key column is used.
QString TfrmEsnYapSihirbaz::TempTable() const { return IsMsSQL() ? "#TBLTEMPTABLE" : "TBLTEMPTABLE_BULK"; }

// Lists the stocks marked YAPILANDIR='E', narrowed by the advanced filter if it gives a condition.
// The refill creates new rows with Secim false, so earlier ticks are lost.
void TfrmEsnYapSihirbaz::ListStocks() {
  const QString condition = CheckedStockRestriction(*restriction_);
  QString sql =
      "SELECT DISTINCT STSABIT.STOK_KODU,STSABIT.STOK_ADI,STSABIT.GRUP_KODU,STSABIT.KOD_1,STSABIT.KOD_2,"
      "STSABIT.KOD_3,STSABIT.KOD_4,STSABIT.KOD_5,CASE WHEN COUNT(ESNYAPMAS.YAPKOD)>0 THEN 'Var' ELSE 'Yok' "
      "END "
      "YAPKODVAR,";
  sql += IsMsSQL()
             ? "DBO.KSF_OZKODGETIR(STSABIT.STOK_KODU) OZKOD,DBO.KSF_OZSIRAGETIR(STSABIT.STOK_KODU) OZSIRA"
             : "CAST(KSF_OZKODGETIR(STSABIT.STOK_KODU) AS VARCHAR2(100)) OZKOD,"
               "CAST(KSF_OZSIRAGETIR(STSABIT.STOK_KODU) AS VARCHAR2(100)) OZSIRA";
  // The outer join keeps stocks that have no code yet. COUNT skips the NULL YAPKOD of such a row,
  // so it gives 0 and the stock shows 'Yok'.
  sql += " FROM STSABIT LEFT OUTER JOIN ESNYAPMAS ON (STSABIT.STOK_KODU=ESNYAPMAS.YPLNDRSTOKKOD)";
  // The filter condition is applied inside a subselect on ESNSTOKANA, where its column names
  // cannot clash with those of the other joined tables.
  if (!condition.isEmpty())
    sql +=
        " INNER JOIN ESNSTOKANA ON (ESNSTOKANA.STOK_KODU=STSABIT.STOK_KODU) WHERE ESNSTOKANA.STOK_KODU IN "
        "(SELECT STOK_KODU FROM ESNSTOKANA WHERE " +
        condition + ") AND STSABIT.YAPILANDIR='E'";
  else
    sql += " WHERE STSABIT.YAPILANDIR='E'";
  // The two feature functions need no place here, since their only argument, STOK_KODU, is
  // grouped.
  sql +=
      " GROUP BY STSABIT.STOK_KODU,STSABIT.STOK_ADI,STSABIT.GRUP_KODU,STSABIT.KOD_1,STSABIT.KOD_2,"
      "STSABIT.KOD_3,STSABIT.KOD_4,STSABIT.KOD_5";
  stocks_.clear();
  for (auto& row : TXQuery(sql))
    stocks_.push_back({.StokKodu = row["STOK_KODU"].AsString(),
                       .StokAdi = row["STOK_ADI"].AsString(),
                       .GrupKodu = row["GRUP_KODU"].AsString(),
                       .Kod1 = row["KOD_1"].AsString(),
                       .Kod2 = row["KOD_2"].AsString(),
                       .Kod3 = row["KOD_3"].AsString(),
                       .Kod4 = row["KOD_4"].AsString(),
                       .Kod5 = row["KOD_5"].AsString(),
                       .Ozellikler = row["OZKOD"].AsString(),
                       .YapKodVar = row["YAPKODVAR"].AsString(),
                       .OzSira = row["OZSIRA"].AsString()});
  // ChooseStocks() uses grid record numbers as indexes into stocks_, so the sort has to come
  // before ApplyChanges().
  std::ranges::sort(stocks_, {}, &StockRow::StokKodu);
  stock_grid_->ApplyChanges();
}

// Takes over the ticked stocks and returns whether the profile page may open. It returns false
// when nothing is ticked or when the user refuses to drop differing profiles.
bool TfrmEsnYapSihirbaz::ChooseStocks() {
  // Writes a tick still being edited into its row; without this the last click could be missed
  // both here and in ProfilesAgree(), which reads Secim.
  stock_grid_->PostEditor();
  chosen_stocks_.clear();
  for (const int record : stock_grid_->CheckedRecords(0)) chosen_stocks_ << stocks_[record].StokKodu;
  first_stock_ = chosen_stocks_.value(0);
  if (chosen_stocks_.isEmpty()) return false;
  // Filled here because ListValues() later joins this table to find the features and stored codes
  // of the chosen stocks.
  FillStockTable();
  if (!ProfilesAgree()) {
    if (!AskYesNo(kProfilesDiffer)) return false;
    // One shared profile is edited for the whole choice, so differing profiles are removed from
    // all the chosen stocks, including the first, and the user starts from an empty one.
    ExecuteSQL("DELETE FROM ESNYAPPROFEKR\nWHERE STOK_KODU IN(" + Joined(chosen_stocks_) + ")");
  }
  return true;
}

// Replaces the contents of the temporary table with the chosen stocks, one row per stock in
// STRINGVALUE. The SQL Server batch creates the table on first use and empties it on later ones.
void TfrmEsnYapSihirbaz::FillStockTable() {
  if (IsMsSQL()) {
    ExecuteSQL(
        "IF OBJECT_ID('tempdb..#TBLTEMPTABLE') IS NULL\n BEGIN\n   CREATE TABLE #TBLTEMPTABLE(INTEGERVALUE "
        "SMALLINT,STRINGVALUE VARCHAR(200),STRINGVALUE2 VARCHAR(200))\n END\n ELSE\n BEGIN\n   DELETE FROM "
        "#TBLTEMPTABLE\n END");
    QString inserts;
    for (const QString& stock : chosen_stocks_)
      inserts += "INSERT INTO #TBLTEMPTABLE(STRINGVALUE\n ) VALUES ( " + SQLQuotedStr(stock) + ");\n";
    ExecuteSQL(inserts);
    return;
  }
  // The user may have gone back and chosen again; rows of the earlier choice would otherwise
  // remain beside the new ones.
  if (!bulk_key_.isEmpty()) ExecuteSQL("DELETE FROM TBLTEMPTABLE_BULK WHERE BULK_ID=$0", bulk_key_);
  const QString handle = QString::number(reinterpret_cast<quintptr>(Session().MainFormHandle.data()));
  // Stored before the insert, so that DoClose() can clear up even if the insert fails halfway.
  bulk_key_ = handle;
  TKavSqlBulkInsertEngine bulk("TBLTEMPTABLE_BULK");
  bulk.DestinationColumnMappings = "STRINGVALUE;BULK_ID";
  for (const QString& stock : chosen_stocks_) bulk.AddRow({stock, handle});
  bulk.BulkInsertFromFile();
}

// Compares both the features and their order among the ticked stocks. If none has a profile they
// agree. If stock A has features and stock B has none, they differ, because B's empty text does
// not equal the text taken from A.
bool TfrmEsnYapSihirbaz::ProfilesAgree() const {
  QString features, order;
  bool any = false;
  for (const StockRow& row : stocks_) {
    if (!row.Secim) continue;
    any = any || !row.Ozellikler.isEmpty();
    if (features.isEmpty() && !row.Ozellikler.isEmpty()) {
      features = row.Ozellikler;
      order = row.OzSira;
    }
  }
  if (!any) return true;
  return std::ranges::all_of(stocks_, [&](const StockRow& row) {
    return !row.Secim || (row.Ozellikler == features && row.OzSira == order);
  });
}

// Shows the first stock's lines and prepares the editors for a new line. This is enough for the
// whole choice because ChooseStocks() lets only agreeing or emptied profiles through.
void TfrmEsnYapSihirbaz::LoadProfile() {
  profile_->RecSQL(FormatSQL("SELECT * FROM ESNYAPPROFEKR WHERE STOK_KODU=$0 ORDER BY SIRANO", first_stock_));
  profile_grid_->BindToQuery(*profile_);
  // Set after the binding: should that move the grid focus, the focus handler would put an
  // existing line's position in the editor and switch line_action_ to update.
  position_->SetText(QString::number(NextPosition()));
  line_action_ = ktInsert;
}

int TfrmEsnYapSihirbaz::NextPosition() const {
  return QueryInt(SQLWithNoLock("SELECT MAX(SIRANO) SIRA FROM ESNYAPPROFEKR WHERE STOK_KODU = $0"),
                  first_stock_) +
         1;
}

// Looks the typed position up in the first stock's profile. If the line exists, its data is loaded
// and saving will update it; otherwise the other editors are emptied and saving will insert.
void TfrmEsnYapSihirbaz::PositionLeft() {
  if (position_->IsEmpty()) Abort();
  const TXQuery line("SELECT * FROM ESNYAPPROFEKR WHERE STOK_KODU=$0 AND SIRANO=#1", first_stock_,
                     position_->AsInteger());
  line_action_ = line.Found() ? ktUpdate : ktInsert;
  feature_->SetText(line.Found() ? line["OZKOD"].AsString() : QString());
  feature_name_->SetText(line.Found() ? line["CLC_OZACIK"].AsString() : QString());
  column_->SetChecked(line.Found() && line["C_YEDEK1"].AsString() == "E");
  assortment_->SetChecked(line.Found() && line["C_YEDEK2"].AsString() == "E");
}

void TfrmEsnYapSihirbaz::FeatureLeft() {
  // An empty feature may be left, so the user can move freely between the fields; CheckLine()
  // refuses it when the line is saved.
  if (feature_->IsEmpty()) return;
  const TXQuery found(SQLWithNoLock("SELECT OZACIK FROM ESNOZMAS WHERE OZKOD = $0"),
                      feature_->Text().trimmed());
  if (!found.Found()) Abort();
  feature_name_->SetText(found.Field(0).AsString());
}

// Checks a line before it is inserted or updated and leaves through Abort() at the first rule
// broken, with the focus on the control concerned. It tests against the first stock alone, whose
// profile stands for all the chosen ones.
void TfrmEsnYapSihirbaz::CheckLine(int position, const QString& feature, bool column, bool assortment) const {
  const auto refuse = [](QWidget* control, int message = 0) {
    if (message) ShowError(message);
    SetFocus(control);
    Abort();
  };
  if (position == 0) refuse(position_);
  if (feature.isEmpty() || !QueryExists(" SELECT OZKOD FROM ESNOZMAS  WHERE OZKOD = $0", feature))
    refuse(feature_);
  const auto other_special = [&](const char* flag) {
    return QueryInt(" SELECT COUNT(*) FROM ESNYAPPROFEKR WHERE STOK_KODU = $0 AND " +
                        SQLIsNull(flag, ftString) + " = 'E'\nAND SIRANO <> #1",
                    first_stock_, position) > 0;
  };
  if (column && other_special("C_YEDEK1")) refuse(column_, kSecondSpecialFeature);
  if (column && assortment) refuse(column_, kColumnAndAssortment);
  if (assortment && other_special("C_YEDEK2")) refuse(assortment_, kSecondSpecialFeature);
  // A feature may stand on one line of the profile only. The position found is passed to the
  // message so the user can see where it already is.
  const TXQuery other(" SELECT SIRANO FROM ESNYAPPROF  WHERE SIRANO <> #0 AND STOK_KODU = $1 AND OZKOD = $2",
                      position, first_stock_, feature);
  if (other.Found()) {
    ShowError(kFeatureOnAnotherLine, other.Field(0).AsInteger());
    refuse(feature_);
  }
}

// Writes one profile line to all the chosen stocks, which keeps their profiles alike. After a
// successful save the editors are cleared, the grid is reloaded and the focus returns to the
// position, ready for the next line.
void TfrmEsnYapSihirbaz::SaveLine(LineAction action) {
  // This array and kLockedLine are both indexed by LineAction, so their entries must keep the
  // order insert, update, delete.
  const LockOperation operation[] = {LockOperation::kInsert, LockOperation::kUpdate, LockOperation::kDelete};
  if (!CheckDateLock(kStockModule, kWizardProgram, operation[action], {.show = false})) {
    ShowError(kLockedLine[action]);
    return;
  }
  const int position = position_->AsInteger();
  const QString feature = feature_->Text().trimmed();
  // A delete goes by position alone, so the feature and the flags need no check.
  if (action != ktDelete) CheckLine(position, feature, column_->Checked(), assortment_->Checked());
  const QString stocks =
      "\nWHERE STOK_KODU IN (" + Joined(chosen_stocks_) + ")" + FormatSQL("\nAND SIRANO=#0", position);
  const QString column = column_->Checked() ? "E" : "H";
  const QString assortment = assortment_->Checked() ? "E" : "H";
  if (action == ktInsert) {
    TKavSqlBulkInsertEngine bulk("TBLESNYAPPROF");
    bulk.DestinationColumnMappings = "STOK_KODU;SIRANO;OZKOD;KAYITYAPANKUL;KAYITTARIHI;C_YEDEK1;C_YEDEK2";
    const QString now = QDateTime::currentDateTime().toString("yyyy-MM-dd hh:mm:ss");
    // One row per stock, alike except for the stock code.
    for (const QString& stock : chosen_stocks_)
      bulk.AddRow(
          {stock, QString::number(position), feature, Session().Kavrel_User_Name, now, column, assortment});
    bulk.BulkInsertFromFile();
  } else if (action == ktUpdate) {
    ExecuteSQL(
        FormatSQL("UPDATE ESNYAPPROF SET OZKOD=$0,C_YEDEK1=$1,C_YEDEK2=$2", feature, column, assortment) +
        stocks);
  } else {
    ExecuteSQL("DELETE FROM ESNYAPPROF" + stocks);
  }
  position_->Clear();
  feature_->Clear();
  feature_name_->Clear();
  column_->SetChecked(false);
  assortment_->SetChecked(false);
  LoadProfile();
  SetFocus(position_);
}

// Lists the values of the profile's features. A value already used in a stored code of a chosen
// stock comes back with SECIM 'E' and starts ticked.
void TfrmEsnYapSihirbaz::ListValues() {
  const QString temp = TempTable();
  const QString concat = IsMsSQL() ? "+" : "||";
  const QString first_line = details_ ? "SELECT (TRA.OZKOD " + concat + "'-'" + concat +
                                            " MAS.OZACIK)  OZKOD,TRA.DEGERKOD,TRA.DEGERACIK,MAS.OZACIK,\n"
                                      : QString("SELECT  TRA.OZKOD,TRA.DEGERKOD,TRA.DEGERACIK,MAS.OZACIK,\n");
  // The join yields a value once per chosen stock, and GROUP BY folds these into one: three stocks
  // sharing a feature still give one row per value. Ordering by SIRANO first keeps the values of a
  // feature together, which ChooseValues() depends on.
  const QString sql =
      first_line +
      "(CASE WHEN S.OZKOD IS NOT NULL THEN 'E' ELSE 'H' END) SECIM\nFROM ESNOZMAS MAS\n"
      "INNER JOIN ESNOZTRA TRA ON (MAS.OZKOD = TRA.OZKOD)\nINNER JOIN ESNYAPPROF PROF ON (PROF.OZKOD = "
      "TRA.OZKOD)\n"
      "INNER JOIN " +
      temp +
      " ON (STOK_KODU=STRINGVALUE)\nLEFT OUTER JOIN\n(\nSELECT DISTINCT OZKOD,DEGERKOD FROM ESNYAPTRA TRA\n"
      "INNER JOIN ESNYAPMAS MAS ON MAS.YAPKOD = TRA.YAPKOD\nINNER JOIN " +
      temp +
      " ON (YPLNDRSTOKKOD=STRINGVALUE)\n) S ON (S.OZKOD = MAS.OZKOD AND S.DEGERKOD = TRA.DEGERKOD)\n"
      "GROUP BY TRA.OZKOD,TRA.DEGERKOD,TRA.DEGERACIK,MAS.OZACIK,S.OZKOD,PROF.SIRANO\nORDER BY PROF.SIRANO, "
      "TRA.DEGERKOD";
  values_.clear();
  for (auto& row : TXQuery(sql)) {
    const QString text = row["OZKOD"].AsString();
    const QString description = row["OZACIK"].AsString();
    // The code is what precedes "-" and the description, so that a code may hold a "-" itself.
    const QString suffix = "-" + description;
    // With code "A-1" and description "Colour" the text is "A-1-Colour"; cutting the 7 characters
    // of "-Colour" leaves "A-1". Without details the text is the code already.
    const QString code = details_ && text.endsWith(suffix) ? text.chopped(suffix.size()) : text;
    values_.push_back({.Secim = row["SECIM"].AsString() == "E",
                       .OzKod = code,
                       .OzAcik = description,
                       .OzText = text,
                       .DegerKod = row["DEGERKOD"].AsString(),
                       .DegerAcik = row["DEGERACIK"].AsString()});
  }
  value_grid_->ApplyChanges();
  // Grouped by feature, every group open.
  value_grid_->GroupBy({1});
  value_grid_->ExpandGroups(true);
}

// Ticks or clears the values of the focused row's feature. It changes values_ directly, using the
// record number as an index, and then refreshes the grid.
void TfrmEsnYapSihirbaz::TickGroup(bool ticked) {
  const int focused = value_grid_->FocusedRecord();
  if (focused < 0) return;
  const QString feature = values_[focused].OzKod;
  for (ValueRow& row : values_)
    if (row.OzKod == feature) row.Secim = ticked;
  value_grid_->ApplyChanges();
}

QString TfrmEsnYapSihirbaz::ValueText(const Value& value) const {
  return details_ ? value.code + "-" + value.description : value.code;
}

// Turns the ticked rows into features with their values and splits them into row and column
// features for the matrix view. Returns false when nothing is ticked, which keeps the user on the
// page.
bool TfrmEsnYapSihirbaz::ChooseValues() {
  value_grid_->PostEditor();
  value_grid_->ExpandGroups(true);
  features_.clear();
  for (const ValueRow& row : values_) {
    if (!row.Secim) continue;
    // A new feature begins where the code differs from the previous ticked row's. This works
    // because the rows arrive sorted by profile position; scattered rows would create the same
    // feature twice. A feature with no ticked value is left out.
    if (features_.empty() || features_.back().code != row.OzKod)
      features_.push_back({row.OzKod, row.OzAcik, {}});
    features_.back().values.push_back({row.DegerKod, row.DegerAcik});
  }
  row_features_.clear();
  column_feature_ = {};
  int columns = 0;
  // A matrix needs one feature across and at least one down, so with a single feature the split is
  // skipped and the grid view is used.
  if (features_.size() > 1) {
    for (const Feature& feature : features_) {
      const bool column = QueryString("SELECT C_YEDEK1 FROM ESNYAPPROFEKR WHERE STOK_KODU=$0 AND OZKOD=$1",
                                      first_stock_, feature.code) == "E";
      if (column) {
        column_feature_ = feature;
        ++columns;
      } else {
        row_features_.push_back(feature);
      }
    }
  }
  // The matrix view is offered for exactly one column feature. With features R and C, where C is
  // flagged, R goes to the rows, C to the columns, and the matrix view is selected. If the flagged
  // feature has no ticked value, the count is 0 and only the grid view remains.
  view_->SetItemIndex(columns == 1 ? 1 : 0);
  view_->ButtonAt(1)->setEnabled(columns == 1);
  return !features_.empty();
}
