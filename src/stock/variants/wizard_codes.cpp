/*
 * Shows every combination of the chosen stocks and feature values with a tick for each code that
 * exists, and turns changed ticks into new or deleted codes. PrepareCombinations() reads the
 * stored codes into stored_, from which a view builder fills rows_ and the grid. Save() copies the
 * ticks back into rows_ and starts the worker, which compares each tick with the code beside it,
 * and SaveDone() builds everything anew from the database. Record n of the grid is rows_[n]
 * throughout, so the two must be filled in the same order. In the grid view a row has one tick, in
 * the matrix view one for each value of the column feature.
 */
#include <QDateTime>
#include <QProgressBar>
#include <map>

#include "controls/edits/screen.h"
#include "controls/grids/grid_nodes.h"
#include "controls/shared/background_worker.h"
#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/business/automatic_codes.h"
#include "core/modules/module_object.h"
#include "core/rights/date_locks.h"
#include "core/session/session.h"
#include "core/support/module_numbers.h"
#include "database/cache/bulk_insert.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "platform/base/date_time.h"
#include "platform/ui/popup_menu.h"
#include "stock/variants/variant_code.h"
#include "stock/variants/wizard_form.h"

namespace {

namespace msg {
constexpr int kSelected = -9005;
constexpr int kClearAll = -5953;
constexpr int kSelectAll = -5684;
constexpr int kStockCode = 506;
constexpr int kConfigurationCode = 1599;
constexpr int kSelectRow = 16648;
constexpr int kClearRow = 16649;
constexpr int kSelectColumn = 16650;
constexpr int kClearColumn = 16651;
}  // namespace msg

// This number goes to CheckDateLock() with the stock module, while kProductionModule below only
// selects the module from which the text of kNoInsertRight comes.
constexpr int kWizardProgram = 352;
constexpr int kProductionModule = 16;
constexpr int kNoInsertRight = 1136;
constexpr int kNoDeleteRight = 2894;
constexpr int kDeleteFailed = 2467;
constexpr int kDone = 2876;
constexpr int kStockTitle = 506;

// The grid view's columns before those of the features.
enum GridColumnIndex { kTick, kStock, kCode, kFirstFeature };

QString FeatureCaption(const TfrmEsnYapSihirbaz::Feature& feature) {
  return feature.code + "-" + feature.description;
}

// Every combination of one value of each feature, the last feature changing fastest.
std::vector<std::vector<QString>> Combinations(const std::vector<TfrmEsnYapSihirbaz::Feature>& features) {
  // The start is one empty combination, because an empty list would leave nothing to extend. Two
  // colours and three sizes make it grow from 1 to 2 to 6. Without features the one empty
  // combination remains, and a feature without values leaves none at all.
  std::vector<std::vector<QString>> combinations{{}};
  for (const auto& feature : features) {
    std::vector<std::vector<QString>> longer;
    for (const auto& start : combinations)
      for (const auto& value : feature.values) {
        longer.push_back(start);
        longer.back().push_back(value.code);
      }
    combinations = std::move(longer);
  }
  return combinations;
}

// The value of the feature by its code.
const TfrmEsnYapSihirbaz::Value& ValueOf(const TfrmEsnYapSihirbaz::Feature& feature, const QString& code) {
  // The result of the search is used unchecked, so the code must be one of the feature's own
  // values, as those from Combinations() are.
  return *std::ranges::find(feature.values, code, &TfrmEsnYapSihirbaz::Value::code);
}

// Both deletions share a transaction, so a code does not lose its master row and keep its link to
// the stock. The answer is empty on success and the code itself on failure, which lets the caller
// go on and report the refused codes later.
QString DeleteCode(const QString& stock, const QString& code) {
  try {
    Transaction transaction;
    ExecuteSQL("DELETE FROM ESNYAPMAS WHERE YAPKOD = $0", code);
    ExecuteSQL("DELETE FROM TBLESNSTMAS WHERE STOKKODU=$0 AND YAPKOD = $1", stock, code);
    transaction.Commit();
    return {};
  } catch (const std::exception&) {
    return code;
  }
}

// Feature and value, whatever their letter case.
auto SameLine(const std::pair<QString, QString>& line) {
  // The returned test holds a reference to the line, so it must not outlive it. MatchingCode()
  // uses it up within one expression.
  return [&line](const std::pair<QString, QString>& stored) {
    return stored.first.compare(line.first, Qt::CaseInsensitive) == 0 &&
           stored.second.compare(line.second, Qt::CaseInsensitive) == 0;
  };
}

}  // namespace

// The view choice runs PrepareCombinations() on each click. The controls named in As() are the
// members through which the other methods reach this page.
Node TfrmEsnYapSihirbaz::CombinationsPage() {
  return Column{
      Row{
          Radio("rgGorunum", {}).As(view_).Columns(2).OnClick([this] { PrepareCombinations(); }),
          ToolBar{
              ToolButton("tbTumSec", msg::kSelectAll, kbtnSelectAll).OnClick([this] { TickAll(true); }),
              ToolButton("tbTumKaldir", msg::kClearAll, kbtnUnselectAll).OnClick([this] { TickAll(false); }),
          },
          ToolBar{
              ToolButton("tbSatirSec", msg::kSelectRow, kbtnSelectAll).OnClick([this] { TickRow(true); }),
              ToolButton("tbSatirKaldir", msg::kClearRow, kbtnUnselectAll).OnClick([this] {
                TickRow(false);
              }),
              ToolButton("tbSutunSec", msg::kSelectColumn, kbtnSelectAll).OnClick([this] {
                TickColumn(true);
              }),
              ToolButton("tbSutunKaldir", msg::kClearColumn, kbtnUnselectAll).OnClick([this] {
                TickColumn(false);
              }),
          }
              .Name("pnlSatirSutun")
              .As(row_buttons_),
      },
      ListGrid({}).Name("gridYapilandirma").As(combination_grid_).With([this](TKavrelCxGrid& grid) {
        AddCombinationMenu(grid);
      }),
  };
}

// The toolbars' entries on the grid's menu; those of rows and columns belong to the matrix.
void TfrmEsnYapSihirbaz::AddCombinationMenu(TKavrelCxGrid& grid) {
  TPopupMenu& menu = grid.PopupMenu();
  const auto text = [](int number) { return GetMessageText(number); };
  menu.Add("mnTumSec", text(msg::kSelectAll), [this] { TickAll(true); });
  menu.Add("mnTumKaldir", text(msg::kClearAll), [this] { TickAll(false); });
  const QList<QAction*> matrix{
      menu.Add("mnSatirSec", text(msg::kSelectRow), [this] { TickRow(true); }),
      menu.Add("mnSatirKaldir", text(msg::kClearRow), [this] { TickRow(false); }),
      menu.Add("mnSutunSec", text(msg::kSelectColumn), [this] { TickColumn(true); }),
      menu.Add("mnSutunKaldir", text(msg::kClearColumn), [this] { TickColumn(false); })};
  // The handler that the menu already had is kept and called first, so that it still works.
  // Visibility is set at each opening because the view may have changed since the last one.
  const TNotifyEvent before = menu.OnPopup;
  menu.OnPopup = [this, matrix, before] {
    if (before) before();
    for (QAction* item : matrix) item->setVisible(MatrixView());
  };
  // A ticked cell of the matrix names the code that it stands for.
  grid.OnCellHint = [this](int record, int column) {
    // The stock column and one column for each row feature come before the values. With two row
    // features the first value is in column 3, and column 5 shows the code at index 2.
    const int first = 1 + int(row_features_.size());
    if (!MatrixView() || record < 0 || record >= int(rows_.size()) || column < first) return QString();
    const std::vector<QString>& codes = rows_[record].codes;
    return column - first < int(codes.size()) ? codes[column - first] : QString();
  };
}

bool TfrmEsnYapSihirbaz::MatrixView() const { return view_->ItemIndex() == 1; }

// The stored codes must be read before a view is built, since the builders look up each
// combination among them. Both builders refill rows_, so ticks that were not saved are lost when
// the view changes.
void TfrmEsnYapSihirbaz::PrepareCombinations() {
  row_buttons_->setEnabled(MatrixView());
  ReadStoredCodes();
  MatrixView() ? BuildMatrixView() : BuildGridView();
}

// The inner joins limit the result to stocks listed in the temporary table, which must be filled
// before this runs, and to codes that have at least one line.
void TfrmEsnYapSihirbaz::ReadStoredCodes() {
  stored_.clear();
  TXQuery lines(
      "SELECT ESNYAPTRA.*,ESNYAPMAS.YPLNDRSTOKKOD FROM ESNYAPTRA\nINNER JOIN ESNYAPMAS ON "
      "(ESNYAPTRA.YAPKOD=ESNYAPMAS.YAPKOD)\nINNER JOIN " +
      TempTable() + " ON (YPLNDRSTOKKOD=STRINGVALUE)\nORDER BY ESNYAPTRA.YAPKOD");
  for (auto& line : lines) {
    const QString code = line["YAPKOD"].AsString();
    // The query is ordered by YAPKOD, so the lines of a code are adjacent and a comparison with
    // the last entry is enough. Without that order a code could be split over several entries,
    // whose line counts would then match no combination.
    if (stored_.empty() || stored_.back().code != code)
      stored_.push_back({line["YPLNDRSTOKKOD"].AsString(), code, {}});
    stored_.back().lines.emplace_back(line["OZKOD"].AsString(), line["DEGERKOD"].AsString());
  }
}

// The first matching code in the order of YAPKOD wins, and an empty text means that the
// combination has no code yet.
QString TfrmEsnYapSihirbaz::MatchingCode(const QString& stock,
                                         const std::vector<std::pair<QString, QString>>& lines) const {
  // A code with a line for a feature that is not shown stands for another variant.
  for (const StoredCode& code : stored_) {
    // An equal number of lines, together with each wanted line being found, makes the two sets the
    // same, as a combination names a feature once. Colour and size do not match a code that also
    // has a line for fabric: it has 3 lines, not 2. The stock is compared exactly, the lines
    // regardless of letter case.
    if (code.stock != stock || code.lines.size() != lines.size()) continue;
    if (std::ranges::all_of(
            lines, [&](const auto& line) { return std::ranges::any_of(code.lines, SameLine(line)); }))
      return code.code;
  }
  return {};
}

// Makes one row for each stock and combination, so 2 stocks with 2 colours and 3 sizes give 12
// rows. The three fixed columns must stay in the order of GridColumnIndex, by which the cells are
// filled below.
void TfrmEsnYapSihirbaz::BuildGridView() {
  GridColumns columns{
      {.Title = msg::kSelected, .GridColumnType = CtypeBoolean, .EnableEditing = true, .Name = "SECIM"},
      {.Title = msg::kStockCode, .Name = "STOK_KODU"},
      {.Title = msg::kConfigurationCode, .Name = "YAPKOD"}};
  for (const Feature& feature : features_)
    columns.push_back({.Title = FeatureCaption(feature), .Name = feature.code});
  rows_.clear();
  for (const QString& stock : chosen_stocks_)
    for (const auto& values : Combinations(features_)) {
      std::vector<std::pair<QString, QString>> lines;
      for (size_t i = 0; i < features_.size(); ++i) lines.emplace_back(features_[i].code, values[i]);
      const QString code = MatchingCode(stock, lines);
      // The tick starts as whether a code exists. SaveCodes() acts wherever the two no longer
      // agree, so an untouched row causes no work.
      rows_.push_back({stock, values, {!code.isEmpty()}, {code}});
    }
  combination_grid_->SetColumns(columns);
  combination_grid_->SetRowCount(int(rows_.size()));
  for (int record = 0; record < int(rows_.size()); ++record) {
    const CombinationRow& row = rows_[record];
    combination_grid_->SetCells(kTick, record, row.ticked[0]);
    combination_grid_->SetCells(kStock, record, row.stock);
    combination_grid_->SetCells(kCode, record, row.codes[0]);
    for (size_t i = 0; i < row.values.size(); ++i)
      combination_grid_->SetCells(kFirstFeature + int(i), record,
                                  ValueText(ValueOf(features_[i], row.values[i])));
  }
  combination_grid_->ApplyBestFit();
}

// Makes one row for each stock and combination of the row features, with one tick cell for each
// value of the column feature. With 2 stocks, 3 sizes as rows and 4 colours as columns there are 6
// rows of 4 cells.
void TfrmEsnYapSihirbaz::BuildMatrixView() {
  GridColumns columns{{.Title = kStockTitle, .Name = "STOK_KODU"}};
  for (const Feature& feature : row_features_)
    columns.push_back({.Title = FeatureCaption(feature), .Name = feature.code});
  // The hint, the tick methods and ReadTicks() work out the same position as 1 plus the number of
  // row features. Another fixed column in front would have to be counted in all of them.
  const int first_value = int(columns.size());
  for (const Value& value : column_feature_.values)
    columns.push_back({.Title = ValueText(value),
                       .GridColumnType = CtypeBoolean,
                       .EnableEditing = true,
                       .Name = "V_" + value.code});
  rows_.clear();
  for (const QString& stock : chosen_stocks_)
    for (const auto& values : Combinations(row_features_)) {
      CombinationRow row{stock, values, {}, {}};
      for (const Value& value : column_feature_.values) {
        std::vector<std::pair<QString, QString>> lines;
        for (size_t i = 0; i < row_features_.size(); ++i)
          lines.emplace_back(row_features_[i].code, values[i]);
        // The column feature completes the combination. Its place in the list does not matter,
        // because MatchingCode() looks for each line among all those of a code.
        lines.emplace_back(column_feature_.code, value.code);
        row.codes.push_back(MatchingCode(stock, lines));
        // The codes and ticks of a row run parallel to the values of the column feature, and one
        // index serves all three when saving.
        row.ticked.push_back(!row.codes.back().isEmpty());
      }
      rows_.push_back(std::move(row));
    }
  combination_grid_->SetColumns(columns);
  combination_grid_->SetRowCount(int(rows_.size()));
  for (int record = 0; record < int(rows_.size()); ++record) {
    const CombinationRow& row = rows_[record];
    combination_grid_->SetCells(0, record, row.stock);
    for (size_t i = 0; i < row.values.size(); ++i)
      combination_grid_->SetCells(1 + int(i), record, ValueText(ValueOf(row_features_[i], row.values[i])));
    for (size_t i = 0; i < row.ticked.size(); ++i)
      combination_grid_->SetCells(first_value + int(i), record, bool(row.ticked[i]));
  }
  combination_grid_->ApplyBestFit();
}

void TfrmEsnYapSihirbaz::TickAll(bool ticked) {
  // In the grid view the range covers only column 0, the tick. In the matrix it starts after the
  // stock and the row features and runs to the last column.
  const int first = MatrixView() ? 1 + int(row_features_.size()) : 0;
  const int last = MatrixView() ? combination_grid_->ColumnCount() : 1;
  for (int column = first; column < last; ++column) combination_grid_->CheckAll(column, ticked);
}

void TfrmEsnYapSihirbaz::TickRow(bool ticked) {
  const int record = combination_grid_->FocusedRecord();
  // A negative record means that no row has the focus.
  if (!MatrixView() || record < 0) return;
  for (int column = 1 + int(row_features_.size()); column < combination_grid_->ColumnCount(); ++column)
    combination_grid_->SetValue(record, column, ticked);
}

void TfrmEsnYapSihirbaz::TickColumn(bool ticked) {
  const int column = combination_grid_->FocusedColumn();
  // A focus on the stock or on a row feature does nothing, as those columns hold text and no
  // ticks.
  if (MatrixView() && column >= 1 + int(row_features_.size())) combination_grid_->CheckAll(column, ticked);
}

void TfrmEsnYapSihirbaz::ReadTicks() {
  // A cell that is still being edited must be posted first, or its last change would be missing
  // from the values read below.
  combination_grid_->PostEditor();
  const int first = MatrixView() ? 1 + int(row_features_.size()) : kTick;
  for (int record = 0; record < int(rows_.size()); ++record)
    for (size_t i = 0; i < rows_[record].ticked.size(); ++i)
      rows_[record].ticked[i] = combination_grid_->Value(record, first + int(i)).toBool();
}

// A cell needs work when it is ticked without a code or has a code without a tick; in both cases
// the two sides of the comparison are equal. Of the four possible cells, ticked or not and with a
// code or not, these two add 1 each. SaveCodes() picks its cells by the same rule, so the progress
// bar ends at this count.
int TfrmEsnYapSihirbaz::WorkCount() const {
  int count = 0;
  for (const CombinationRow& row : rows_)
    for (size_t i = 0; i < row.ticked.size(); ++i) count += row.ticked[i] == row.codes[i].isEmpty();
  return count;
}

void TfrmEsnYapSihirbaz::EnableScreen(bool enabled) {
  for (QWidget* control : {static_cast<QWidget*>(forward_), static_cast<QWidget*>(view_), row_buttons_,
                           static_cast<QWidget*>(combination_grid_)})
    control->setEnabled(enabled);
  // The loop above has enabled everything, so two exceptions are set again: the matrix can be
  // chosen only with a column feature, and the row and column buttons work only in the matrix.
  if (enabled) {
    view_->ButtonAt(1)->setEnabled(!column_feature_.code.isEmpty());
    row_buttons_->setEnabled(MatrixView());
  }
}

void TfrmEsnYapSihirbaz::Save() {
  // The ticks must be in rows_ before the work is counted and the worker starts, because both look
  // only there.
  ReadTicks();
  // A range from 0 to 0 would turn a QProgressBar into a busy indicator, hence at least 1.
  progress_->setRange(0, std::max(WorkCount(), 1));
  progress_->setValue(0);
  EnableScreen(false);
  worker_->OnWork = [this] { SaveCodes(); };
  worker_->OnWorkProgress = [this](int done) { progress_->setValue(done); };
  worker_->OnWorkComplete = [this](bool cancelled) { SaveDone(cancelled); };
  worker_->Execute();
}

// Deletions take effect at once; the new codes are stored together at the end, or not at all.
void TfrmEsnYapSihirbaz::SaveCodes() {
  // The rights are asked once and without a message. A missing right matters only when a change
  // needs it, so a user who may only insert can still save new codes.
  const bool may_insert =
      CheckDateLock(kStockModule, kWizardProgram, LockOperation::kInsert, {.show = false});
  const bool may_delete =
      CheckDateLock(kStockModule, kWizardProgram, LockOperation::kDelete, {.show = false});
  TKavSqlBulkInsertEngine headers("TBLESNYAPMAS"), lines("TBLESNYAPTRA"), links("TBLESNSTMAS");
  // The values given to AddRow() below follow the order of these column lists, so a change to one
  // needs the same change to the other.
  headers.DestinationColumnMappings =
      "YAPKOD;YAPACIK;YPLNDRSTOKKOD;GECBASTAR;GECBITTAR;ISLETME_KODU;SUBE_KODU;KAYITYAPANKUL;KAYITTARIHI";
  lines.DestinationColumnMappings = "YAPKOD;OZKOD;DEGERKOD;KAYITYAPANKUL;KAYITTARIHI";
  links.DestinationColumnMappings = "STOKKODU;YAPKOD;OTOREC";
  const QString user = Session().Kavrel_User_Name;
  const QString now = QDateTime::currentDateTime().toString("yyyy-MM-dd hh:mm:ss");
  const QString today = QDate::currentDate().toString("yyyy-MM-dd");
  // The codes are shown once they are stored.
  std::vector<std::pair<CombinationRow*, size_t>> made;
  // This list runs parallel to the one above: entry n is the new code for the row and cell in
  // made[n]. The pointers there require that rows_ is not rebuilt before the codes are written
  // back.
  std::vector<QString> made_codes;
  QStringList failed;
  int done = 0;
  for (CombinationRow& row : rows_) {
    // Cancellation is looked for between rows. Leaving here drops the collected new codes, as
    // nothing has been inserted yet, but codes already deleted stay deleted.
    if (worker_->CancellationPending()) return worker_->AcceptCancellation();
    for (size_t i = 0; i < row.ticked.size(); ++i) {
      const bool create = row.ticked[i] && row.codes[i].isEmpty();
      const bool remove = !row.ticked[i] && !row.codes[i].isEmpty();
      if (!create && !remove) continue;
      // The first change that the user has no right to make ends the whole run, and with it the
      // new codes collected so far.
      if ((create && !may_insert) || (remove && !may_delete)) {
        worker_->Synchronize([create] {
          create ? ShowError(GetModulMessageText(kNoInsertRight, kProductionModule))
                 : ShowError(kNoDeleteRight);
        });
        return worker_->AcceptCancellation();
      }
      worker_->ReportProgress(++done);
      if (remove) {
        // A refused code stays in its row and is reported after the loop, so one failure does not
        // stop the others.
        if (const QString refused = DeleteCode(row.stock, row.codes[i]); !refused.isEmpty())
          failed << refused;
        else
          worker_->Synchronize([&row, i] { row.codes[i].clear(); });
        continue;
      }
      const QString code = TEsnYapMas::GenerateYapKod(row.stock);
      headers.AddRow({code, "Otomatik", row.stock, today, today, QString::number(GV().Isletme_Kodu),
                      QString::number(GV().Kavrel_Sube()), user, now});
      links.AddRow({row.stock, code, "H"});
      // The values of a row are in the order of the features from which the current view was
      // built, so the same list must be used here. In the matrix the column feature is not among
      // them and gets its own line below.
      const std::vector<Feature>& shown = MatrixView() ? row_features_ : features_;
      for (size_t f = 0; f < shown.size(); ++f)
        if (!shown[f].code.trimmed().isEmpty() && !row.values[f].trimmed().isEmpty())
          lines.AddRow({code, shown[f].code, row.values[f], user, now});
      if (MatrixView()) lines.AddRow({code, column_feature_.code, column_feature_.values[i].code, user, now});
      made.emplace_back(&row, i);
      made_codes.push_back(code);
    }
  }
  for (const QString& code : failed)
    worker_->Synchronize([code] { ShowMesaj(GetMessageText(kDeleteFailed, code), mkInformation); });
  {
    // Headers, lines and links share one transaction, so that no code is stored without its
    // features or its link to the stock.
    Transaction transaction;
    headers.BulkInsertFromFile();
    lines.BulkInsertFromFile();
    links.BulkInsertFromFile();
    // This update reads the new rows back, so it has to follow the inserts. It stands before the
    // commit and so belongs to the same transaction.
    if (IsOracle() && !made_codes.empty()) {
      QString sql =
          "UPDATE TBLESNYAPMAS MAS SET GEN_ACIKLAMA = (SELECT KSF_YAPACIK(MAS2.YAPKOD,'K',MAS2.YAPACIK) FROM "
          "TBLESNYAPMAS MAS2 WHERE MAS.YAPKOD = MAS2.YAPKOD)\n,GEN_ACIKLAMA2 = (SELECT "
          "KSF_YAPACIK(MAS2.YAPKOD,'A',MAS2.YAPACIK) FROM TBLESNYAPMAS MAS2 WHERE MAS.YAPKOD = "
          "MAS2.YAPKOD)\nWHERE "
          "1=2";
      // The condition 1=2 matches nothing by itself, which lets each code be added with the same
      // OR. The update then touches just the codes made in this run.
      for (const QString& code : made_codes) sql += "\nOR MAS.YAPKOD = " + SQLQuotedStr(code);
      ExecuteSQL(sql);
    }
    transaction.Commit();
  }
  // The block refers to local lists of this method, so it has to finish before the method returns.
  worker_->Synchronize([&] {
    for (size_t n = 0; n < made.size(); ++n) made[n].first->codes[made[n].second] = made_codes[n];
  });
}

// The view is built again after a cancelled run too. The ticks then show what the database holds:
// a code whose deletion was refused is ticked again, and a combination that was not stored loses
// its tick. The time of completion is shown only for a run that was not cancelled.
void TfrmEsnYapSihirbaz::SaveDone(bool cancelled) {
  EnableScreen(true);
  PrepareCombinations();
  if (!cancelled)
    status_->SetCaption(GetMessageText(kDone) + " [" +
                        QDateTime::currentDateTime().toString("dd.MM.yyyy hh:mm:ss") + "]");
}
