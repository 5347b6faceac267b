#include "suite/siblings/lookup/lookup_window.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QTableView>

#include "controls/edits/screen.h"
#include "controls/grids/grid.h"
#include "core/baselib/messages.h"
#include "platform/base/exception.h"
#include "platform/base/text.h"
#include "platform/base/variant.h"
#include "platform/ui/guard.h"

namespace {

constexpr int kSearchCaption = -9310;
constexpr int kRowCount = -9311;
constexpr int kFirstRowsOnly = -9312;
constexpr int kTickedCount = -9313;
constexpr int kChooseCaption = -9314;
constexpr int kTickHint = -9315;

constexpr int kFirstRows = 200;
constexpr int kTypingPauseMs = 150;
constexpr int kPageRows = 15;
constexpr QSize kWindowSize(720, 520);
constexpr int kWidthPerColumn = 130;
constexpr int kWidestWindow = 1200;

QString KeyText(const QVariant& value) { return TrimRight(VarToStr(value)); }

}  // namespace

// The window's rows, with the ticks as one more column behind the list's own.
class LookupWindow::Rows : public GridSource {
 public:
  explicit Rows(LookupWindow& window) : window_(window) {}

  int RecordCount() const override { return int(window_.rows_.size()); }

  QVariant Value(int record, int column) const override {
    const QVariantList& row = window_.rows_[record];
    return column < row.size() ? row[column]
                               : window_.ticked_.contains(KeyText(row[window_.List().key_column]));
  }

  void SetValue(int record, int, const QVariant& value) override { window_.Tick(record, value.toBool()); }

 private:
  LookupWindow& window_;
};

LookupWindow::LookupWindow(const QString& caption, Lists lists, Mode mode, QStringList preselected)
    : lists_(std::move(lists)), mode_(mode), preselected_(std::move(preselected)) {
  SetCaption(caption);
  preselected_.removeAll(QString());
  if (mode == Mode::kSeveral) ticked_ = preselected_;
  typing_pause_.setSingleShot(true);
  typing_pause_.setInterval(kTypingPauseMs);
  Connect(&typing_pause_, &QTimer::timeout, this, [this] { Search(); });
}

// The grid reads the members, so it must go before they do.
LookupWindow::~LookupWindow() { delete grid_; }

void LookupWindow::BuildScreen() {
  QStringList captions;
  for (const auto& list : lists_) captions << list->caption;
  const bool chooses = mode_ != Mode::kView;
  const Node choose = Button("OkBtn", kChooseCaption, kbtnOk).Result(mrOk).OnClick([this] { Accept(); });
  SetContent(Column{
      Row{Label(kSearchCaption),
          Edit("Ara").As(search_).Stretch().OnChange([this] { typing_pause_.start(); }),
          Combo("Liste").As(list_chooser_).Items(captions).Visible(lists_.size() > 1).OnChange([this] {
            ShowList(list_chooser_->ItemIndex());
          })},
      Use(new TGrid).Name("Rehber").As(grid_).OnDblClick([this] {
        if (mode_ == Mode::kOne) DecideModalResult(mrOk, [this] { Accept(); });
      }),
      Buttons{Label("").Name("Sayi").As(count_), Spacer(), chooses ? choose : Node(),
              chooses ? CancelButton() : CloseButton()},
  });
  if (mode_ == Mode::kSeveral) search_->setPlaceholderText(GetMessageText(kTickHint));

  grid_->LayoutFromRegistry = false;
  grid_->ShowDefaultPopUp = false;
  grid_->OnSortingChanged = [this] { SortAsGrid(); };
  grid_->OnFocusRowChanged = [this] { PostCall(this, [this] { ReadMoreIfNeeded(); }); };
  Connect(grid_->Table().verticalScrollBar(), &QScrollBar::valueChanged, this,
          [this] { PostCall(this, [this] { ReadMoreIfNeeded(); }); });

  ShowList(0);
  FocusKey(preselected_.value(0));
  resize(std::clamp(int(List().columns.size()) * kWidthPerColumn, kWindowSize.width(), kWidestWindow),
         kWindowSize.height());
}

LookupChoice LookupWindow::Choose() { return ShowModal() == mrOk ? choice_ : LookupChoice(); }

void LookupWindow::ShowList(int index) {
  rows_.clear();
  grid_->SetSource(std::make_unique<Rows>(*this));
  if (std::exchange(list_index_, index) != index) ticked_.clear();
  // The first read tells the columns' types, which a search needs.
  query_ = {.sort_column = List().first_sort_column, .limit = kFirstRows};
  grid_->SortBy({});
  Read();

  // The grid's own filters would see only the rows read so far.
  GridColumns columns;
  for (const LookupList::Column& column : List().columns)
    columns.push_back({.DataField = column.name,
                       .Title = column.title,
                       .KDSType = column.kind,
                       .ColVisible = column.shown,
                       .Filterable = false});
  if (mode_ == Mode::kSeveral)
    columns.push_back(
        {.GridColumnType = CtypeBoolean, .EnableEditing = true, .Sortable = false, .Filterable = false});
  grid_->SetColumns(columns);
  if (mode_ == Mode::kSeveral) grid_->MoveColumn(grid_->ColumnCount() - 1, 0);
  Search();
}

void LookupWindow::Search() {
  typing_pause_.stop();
  const QString text = search_->Text().trimmed();
  if (text != query_.search) {
    query_.search = text;
    query_.limit = kFirstRows;
    Read();
  }
  grid_->FocusRow(0);
  FocusKey(text);
}

void LookupWindow::SortAsGrid() {
  const std::vector<SortKey>& keys = grid_->Arrangement().sort;
  const int column = keys.empty() ? List().first_sort_column : keys.front().column;
  const bool descending = !keys.empty() && keys.front().descending;
  if (column == query_.sort_column && descending == query_.descending) return;
  query_ = {query_.search, column, descending, kFirstRows};
  Read();
  grid_->FocusRow(0);
}

void LookupWindow::ReadMoreIfNeeded() {
  const QScrollBar& bar = *grid_->Table().verticalScrollBar();
  const bool near_end = grid_->FocusedRow() >= grid_->ViewRowCount() - kPageRows ||
                        (bar.maximum() > 0 && bar.value() == bar.maximum());
  if (!has_more_ || !near_end) return;
  const int record = grid_->FocusedRecord();
  const int scrolled = bar.value();
  query_.limit *= 2;
  Read();
  grid_->FocusRecord(record);
  grid_->Table().verticalScrollBar()->setValue(scrolled);
}

void LookupWindow::Read() {
  // One row beyond the limit tells whether there are more.
  RowQuery probing = query_;
  ++probing.limit;
  rows_ = List().Read(probing);
  has_more_ = std::ssize(rows_) > query_.limit;
  if (has_more_) rows_.pop_back();
  grid_->RecordsChanged();
  ShowCount();
}

void LookupWindow::ShowCount() {
  QString text = GetMessageText(has_more_ ? kFirstRowsOnly : kRowCount, rows_.size());
  if (mode_ == Mode::kSeveral) text += GetMessageText(kTickedCount, ticked_.size());
  count_->SetCaption(text);
}

void LookupWindow::FocusKey(const QString& key) {
  if (key.isEmpty()) return;
  for (int record = 0; record < std::ssize(rows_); ++record)
    if (SameTurkish(KeyText(rows_[record][List().key_column]), key)) return grid_->FocusRecord(record);
}

void LookupWindow::Step(int rows) {
  if (typing_pause_.isActive()) Search();
  if (!rows_.empty()) grid_->FocusRow(std::clamp(grid_->FocusedRow() + rows, 0, grid_->ViewRowCount() - 1));
}

QStringList LookupWindow::TextsOf(int record) const {
  QStringList texts;
  for (const QVariant& value : rows_[record]) texts << KeyText(value);
  return texts;
}

void LookupWindow::Tick(int record, bool ticked) {
  const QStringList row = TextsOf(record);
  const QString& key = row[List().key_column];
  ticked_.removeAll(key);
  if (ticked) ticked_ << key;
  ticked_rows_[key] = row;
  ShowCount();
}

void LookupWindow::Accept() {
  if (typing_pause_.isActive()) Search();
  if (ticked_.isEmpty() && grid_->FocusedRecord() >= 0) Tick(grid_->FocusedRecord(), true);
  if (ticked_.isEmpty()) Abort();
  choice_ = {ticked_rows_.value(ticked_.front(), {ticked_.front()}), ticked_};
}

bool LookupWindow::KeyDown(const QKeyEvent& key) {
  const bool on_button = dynamic_cast<QAbstractButton*>(ActiveControl());
  if (IsKey(key, Qt::Key_Escape) || (IsKey(key, Qt::Key_Return) && mode_ == Mode::kView)) return Close();
  if (IsKey(key, Qt::Key_Return) && !on_button) {
    DecideModalResult(mrOk, [this] { Accept(); });
    return true;
  }
  if (IsKey(key, Qt::Key_Tab, Qt::ControlModifier) && lists_.size() > 1) {
    list_chooser_->SetItemIndex((list_index_ + 1) % int(lists_.size()));
    ShowList(list_chooser_->ItemIndex());
    return true;
  }
  if (IsKey(key, Qt::Key_Insert) && mode_ == Mode::kSeveral) {
    Step(0);
    const int tick_column = grid_->ColumnCount() - 1;
    if (const int record = grid_->FocusedRecord(); record >= 0)
      grid_->SetValue(record, tick_column, !grid_->Value(record, tick_column).toBool());
    Step(1);
    return true;
  }

  if (ActiveControl() != search_) {
    // Typing in the list goes on in the search edit, and so does the grid's own find.
    const bool letter = !key.text().isEmpty() && key.text().front().isLetterOrNumber() &&
                        !(key.modifiers() & Qt::AltModifier);
    if (!grid_->isAncestorOf(ActiveControl()) || (!letter && !key.matches(QKeySequence::Find))) return false;
    SetFocus(search_);
    if (letter) search_->insert(key.text());
    return true;
  }
  for (const auto& [step_key, rows] : {std::pair(Qt::Key_Down, 1),
                                       {Qt::Key_Up, -1},
                                       {Qt::Key_PageDown, kPageRows},
                                       {Qt::Key_PageUp, -kPageRows}}) {
    if (!IsKey(key, step_key)) continue;
    Step(rows);
    return true;
  }
  return false;
}
