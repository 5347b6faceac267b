#include "controls/selection/paged_grid.h"

#include <QHeaderView>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableView>
#include <QWheelEvent>

#include "controls/grids/quick_search.h"
#include "controls/sql_grid/user_columns.h"
#include "core/baselib/messages.h"
#include "core/baselib/numbers.h"
#include "core/baselib/warning.h"
#include "core/session/session.h"
#include "database/dataset/select_text.h"
#include "database/dataset/xquery.h"
#include "platform/base/scope_exit.h"
#include "platform/base/text.h"
#include "platform/base/variant.h"
#include "platform/ui/beep.h"
#include "platform/ui/components.h"
#include "platform/ui/form.h"
#include "platform/ui/guard.h"
#include "platform/ui/popup_menu.h"

namespace {

constexpr int kForward = 1;
constexpr int kBackward = -1;
constexpr int kThumbRange = 1000;
constexpr int kWheelStep = 120;  // a notch is one row
constexpr int kUserColumns = -7132;

bool IsWholeRowsOf(const QString& sql, const QString& table) {
  constexpr auto kOptions =
      QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption;
  static const QRegularExpression kPlain(
      R"(^\s*SELECT\s*\*\s*FROM\s+([\w.]+)\s*(WITH\s*\(NOLOCK\)\s*)?(WHERE\b(?!.*\b(ORDER\s+BY|UNION)\b).*)?$)",
      kOptions);
  return !table.isEmpty() && SameText(kPlain.match(sql).captured(1), table);
}

bool SameKey(const QVariantList& left, const QVariantList& right) {
  const auto text = [](const QVariant& value) { return VarToStr(value); };
  return !left.isEmpty() && std::ranges::equal(left, right, {}, text, text);
}

bool FamilyHasUserColumns() { return CurrentBasisClass && CurrentBasisClass->KavrelPrg == npDazid; }

}  // namespace

TKavrelGrid::TKavrelGrid(QWidget* parent)
    : TStrGrid(parent), own_query_(std::make_unique<TXQuery>()), scroll_bar_(new QScrollBar(this)) {
  SetFixedColWidth(CurrentRowSign());
  OnKavEditExit = std::bind_front(&TKavrelGrid::Search, this);
  Table().setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Table().viewport()->installEventFilter(this);
  Table().horizontalHeader()->setSectionsClickable(true);
  Connect(Table().horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
    // A query without a table has nothing to search by title, which is no mistake to sound.
    if (active_ && SourceQuery() && !SourceQuery()->TableName.isEmpty() && !OpenSearch(column, {})) Beep();
  });

  const int frame = frameWidth();
  setContentsMargins(frame, frame, frame + scroll_bar_->sizeHint().width(), frame);
  scroll_bar_->setRange(0, kThumbRange);
  scroll_bar_->setPageStep(kThumbRange / 10);
  Connect(scroll_bar_, &QScrollBar::actionTriggered, this, [this](int action) { ScrollBarUsed(action); });
  Connect(scroll_bar_, &QScrollBar::sliderReleased, this, [this] { ScrollBarUsed(QScrollBar::SliderMove); });
}

TKavrelGrid::~TKavrelGrid() { ReleaseQuery(); }

// A query that is being destroyed is no TXQuery any more.
TXQuery* TKavrelGrid::SourceQuery() const { return dynamic_cast<TXQuery*>(source_.data()); }

TXQuery& TKavrelGrid::GridQuery() const { return local_object_ ? local_object_->XQuery() : *own_query_; }

void TKavrelGrid::ReleaseQuery() {
  if (TXQuery* query = SourceQuery()) query->OnRetrieveData = nullptr;
}

void TKavrelGrid::SetSourceQuery(TXQuery* query) {
  if (query == SourceQuery()) return;
  SetActive(false);
  ReleaseQuery();
  source_object_.reset();
  source_ = query;
  if (query) query->OnRetrieveData = std::bind_front(&TKavrelGrid::SourceRetrieveData, this);
}

void TKavrelGrid::SetSourceCQuery(CommonQueryPtr query) {
  SetSourceQuery(query ? &query->XQuery() : nullptr);
  source_object_ = std::move(query);
}

void TKavrelGrid::SetLocalCQuery(CommonQueryPtr query) {
  SetActive(false);
  if (query) SetSourceQuery(nullptr);
  local_object_ = std::move(query);
}

void TKavrelGrid::SetSQL(const QString& sql) {
  if (sql == sql_) return;
  SetActive(false);
  sql_ = sql;
}

QString TKavrelGrid::SQL() const {
  if (!sql_.isEmpty()) return sql_;
  return (SourceQuery() ? *SourceQuery() : GridQuery()).SetParamsValues();
}

QString TKavrelGrid::OriginalQuerySQL() const { return WithoutRowCountAndLockHints(SQL()); }

QString TKavrelGrid::GridUniqName() const {
  return "XGRID_" + TGridColumnExtManager(const_cast<TKavrelGrid*>(this)).GridControlName();
}

void TKavrelGrid::SetActive(bool active) {
  if (active == active_) return;
  if (active) {
    OpenGridQuery();
    active_ = true;
    return RetrieveData(goTop);
  }
  active_ = false;
  lines_.clear();
  ClearAllLines();
  GridQuery().Close();
}

void TKavrelGrid::OpenGridQuery() {
  const QString sql = WithUserColumns(SQL());
  TXQuery* source = SourceQuery();
  if (source) {
    own_query_ = source->Clone();
    own_query_->ReportQuery = false;
    if (!IsWholeRowsOf(sql, source->TableName)) {
      own_query_->TableName.clear();
      own_query_->SuppTableName.clear();
    }
  }
  TXQuery& query = GridQuery();
  by_key_ = !query.TableName.isEmpty() && !query.MasterFields().isEmpty();
  try {
    query.RecSQL(sql);
  } catch (const EAbort&) {
    throw;
  } catch (const Exception& error) {
    RaiseWarning("XGrid - Open " + QString(kLineBreak) + error.Message());
  }
  FitColumnsToFields();
}

// The cells are texts, so the grid cannot tell by itself which of them are numbers.
void TKavrelGrid::FitColumnsToFields() {
  if (ColumnCount() == 0)
    for (const TField* field : GridQuery().Fields()) AddColumn({field->FieldName(), field->FieldName()});
  for (int column = 0; column < ColumnCount(); ++column) {
    const TField* field = FieldOf(column);
    if (field && IsNumericType(field->DataType()) && !ColumnAt(column).Alignment)
      EditColumn(column).Alignment = Qt::AlignRight;
  }
}

const TField* TKavrelGrid::FieldOf(int column) const {
  const QString& name = ColumnAt(column).DataField;
  return name.isEmpty() ? nullptr : GridQuery().FindField(name);
}

QString TKavrelGrid::WithUserColumns(const QString& sql) {
  if (!FamilyHasUserColumns() || ColumnCount() == 0 || !CustomColumnsEnabled()) return sql;
  if (!user_columns_) {
    user_columns_ = std::make_unique<TGridColumnExtManager>(this);
    user_columns_->OnCustomColumnsException = [this](const QString&) {
      for (const TGridColumnExt& entry : std::exchange(user_columns_->Entries, {}))
        DeleteColumn(ColumnIndex(entry.DataFieldName()));
    };
    user_columns_->FillGridExtColumns();
    for (const TGridColumnExt& entry : user_columns_->Entries) AddColumn(entry.Column());
  }
  if (user_columns_->Entries.empty()) return sql;
  return custom_column_sql_ = user_columns_->UpdateSQLText(OriginalQuerySQL());
}

// Only the lookup form offers the wizard.
void TKavrelGrid::ExtendPopupMenu(TPopupMenu& menu) {
  const TForm* form = ParentForm(this);
  if (!FamilyHasUserColumns() || !form || ClassNameOf(*form) != "TfrmRehItem") return;
  menu.addSeparator();
  QAction* item = menu.Add("mnInternalCustomizationItem", GetMessageText(kUserColumns),
                           [this] { TGridColumnExtManager(this).ShowWizard(OriginalQuerySQL()); });
  Connect(&menu, &QMenu::aboutToShow, this, [=, this] {
    item->setVisible(CustomColumnsEnabled());
    item->setEnabled(CanCustomizeGridColumns());
  });
}

QStringList TKavrelGrid::KeyFields() const {
  return KeyFieldsOf(SourceQuery() ? *SourceQuery() : GridQuery());
}

QVariantList TKavrelGrid::KeyIn(const TXQuery& query) const {
  QVariantList key;
  for (const QString& name : KeyFields()) {
    const TField* field = query.FindField(name);
    if (!field) return {};
    key << field->Value();
  }
  return key;
}

QString TKavrelGrid::CellTextOf(int column) const {
  const GridColumn& declared = ColumnAt(column);
  const TField* field = FieldOf(column);
  if (!field) return {};
  if (IsDateType(field->DataType())) return field->AsDateTime() > 0 ? field->DisplayText() : " ";
  if (!IsNumericType(field->DataType())) return field->AsString();
  if (const std::optional<int> decimals = CellData().Decimals(column))
    return FloatToStrDec(*decimals, CellData().hide_zero_decimals, field->AsFloat());
  return FormatFloat(declared.EditMask.isEmpty() ? "#,##0.########" : declared.EditMask, field->AsFloat());
}

TKavrelGrid::Line TKavrelGrid::ReadLine() const {
  Line line{.key = KeyIn(GridQuery()), .place = place_};
  for (int column = 0; column < ColumnCount(); ++column) line.cells << CellTextOf(column);
  return line;
}

bool TKavrelGrid::GoTo(const Line& line) {
  TXQuery& query = GridQuery();
  if (by_key_) return (query.Found() && SameKey(KeyIn(query), line.key)) || query.FindKey(line.key);
  query.GotoRow(place_ = line.place);
  return true;
}

bool TKavrelGrid::GoToKey(const QVariantList& key) {
  TXQuery& query = GridQuery();
  if (by_key_) return query.FindKey(key);
  for (place_ = 0; place_ < query.RecordCount(); ++place_) {
    query.GotoRow(place_);
    if (SameKey(KeyIn(query), key)) return true;
  }
  return false;
}

// Adds up to so many rows at one end of the screen, and tells how many there were.
int TKavrelGrid::Extend(int direction, int count) {
  const bool forward = direction == kForward;
  bool& at_end = forward ? at_last_ : at_first_;
  if (at_end || lines_.empty() || count <= 0) return 0;
  // Someone has deleted the row at the edge; its neighbour serves as well.
  while (!GoTo(forward ? lines_.back() : lines_.front())) {
    forward ? lines_.pop_back() : lines_.pop_front();
    if (lines_.empty()) return 0;
    ++count;
  }
  TXQuery& query = GridQuery();
  for (int added = 0; added < count; ++added) {
    forward ? query.Next() : query.Prior();
    at_end = !query.Found();
    if (at_end) return added;
    place_ += direction;
    forward ? lines_.push_back(ReadLine()) : lines_.push_front(ReadLine());
  }
  return count;
}

// Near an end the screen is filled up from the other side.
void TKavrelGrid::StartAtCursor(int direction) {
  lines_.clear();
  if (GridQuery().Found()) lines_.push_back(ReadLine());
  Extend(direction, capacity_ - std::ssize(lines_));
  Extend(-direction, capacity_ - std::ssize(lines_));
}

void TKavrelGrid::Scroll(int direction, int count) {
  Extend(direction, count);
  while (std::ssize(lines_) > capacity_) {
    direction == kForward ? lines_.pop_front() : lines_.pop_back();
    (direction == kForward ? at_first_ : at_last_) = false;
  }
}

void TKavrelGrid::RetrieveData(TGridOperation operation) {
  if (!active_) return;
  TXQuery& query = GridQuery();
  int row = Row();
  if (operation == goTop || operation == goBottom) {
    at_first_ = operation == goTop;
    at_last_ = !at_first_;
    at_first_ ? query.First() : query.Last();
    place_ = at_first_ ? 0 : query.RecordCount() - 1;
    row = at_first_ ? kDataRowStart : capacity_;
    StartAtCursor(at_first_ ? kForward : kBackward);
  } else if (operation == goFindKeyFirst) {
    at_first_ = at_last_ = false;
    StartAtCursor(kForward);
  } else if (operation == goPageUp || operation == goPageDown) {
    Scroll(operation == goPageDown ? kForward : kBackward, capacity_);
  } else {
    const int direction = operation == goLineDown ? kForward : kBackward;
    row += direction;
    if (row < kDataRowStart || row >= RowCount()) Scroll(direction, 1);
  }
  ShowLines();
  SetRow(std::clamp(row, kDataRowStart, DataRowCount()));
  if (OnAfterScroll) OnAfterScroll();
}

void TKavrelGrid::ShowLines() {
  if (lines_.empty()) ClearAllLines();
  if (!lines_.empty() && DataRowCount() != std::ssize(lines_)) SetDataRowCount(std::ssize(lines_));
  int row = kDataRowStart;
  for (Line& line : lines_) {
    for (int column = 0; column < line.cells.size(); ++column)
      if (GetKavCells(column + FixedCols, row) != line.cells[column])
        SetKavCells(column + FixedCols, row, line.cells[column]);
    if (!std::exchange(line.written, true) && OnWriteData) {
      OnWriteData(row);
      for (int column = 0; column < line.cells.size(); ++column)
        line.cells[column] = GetKavCells(column + FixedCols, row);
    }
    ++row;
  }
  ShowThumb();
  MarkCurrentRow();
}

// Without the number of rows, the thumb can tell only the two ends from what lies between.
void TKavrelGrid::ShowThumb() {
  scroll_bar_->setEnabled(!at_first_ || !at_last_);
  scroll_bar_->setValue(at_first_ ? 0 : at_last_ ? kThumbRange : kThumbRange / 2);
}

void TKavrelGrid::ScrollBarUsed(int action) {
  if (scroll_bar_->isSliderDown()) return;
  const int position = scroll_bar_->sliderPosition();
  if (action == QScrollBar::SliderSingleStepAdd || action == QScrollBar::SliderSingleStepSub) {
    const bool down = action == QScrollBar::SliderSingleStepAdd;
    SetRow(down ? DataRowCount() : kDataRowStart);
    RetrieveData(down ? goLineDown : goLineUp);
  } else if (action == QScrollBar::SliderPageStepAdd || action == QScrollBar::SliderPageStepSub) {
    RetrieveData(action == QScrollBar::SliderPageStepAdd ? goPageDown : goPageUp);
  } else if (position == 0 || position == kThumbRange) {
    RetrieveData(position == 0 ? goTop : goBottom);
  } else {
    RetrieveData(position > kThumbRange / 2 ? goPageDown : goPageUp);
  }
}

int TKavrelGrid::MarkCurrentRow() {
  const TXQuery* source = SourceQuery();
  const bool on_a_record = active_ && source && source->Active() && source->State() != dsInsert;
  const QVariantList key = on_a_record ? KeyIn(*source) : QVariantList();
  int marked = -1;
  for (int row = kDataRowStart; row < kDataRowStart + std::ssize(lines_); ++row) {
    if (marked < 0 && SameKey(key, lines_[row - kDataRowStart].key)) marked = row;
    SetKavCells(0, row, row == marked ? CurrentRowSign() : QString());
  }
  return marked;
}

void TKavrelGrid::SourceRetrieveData(TFetchOperation operation, bool by_key) {
  const TXQuery& source = *SourceQuery();
  if (locating_ || (!IntegratedWithQuery && !(active_ && source.Found()))) return;
  if (!source.Active()) return SetActive(false);
  if (!active_) {
    SetActive(true);
    if (ShowLastRecord) return RetrieveData(goBottom);
    if (!source.Found() || (operation == foFirst && !by_key)) return;
  }
  if (!by_key && (operation == foFirst || operation == foLast)) {
    // A write that does not reopen the query is reported as a move to its first record.
    if (operation == foFirst) OpenGridQuery();
    return RetrieveData(operation == foFirst ? goTop : goBottom);
  }
  if (!source.Found() || source.State() == dsInsert) return;
  if (MarkCurrentRow() < 0 && GoToKey(KeyIn(source))) RetrieveData(goFindKeyFirst);
  if (const int row = MarkCurrentRow(); row > 0) SetRow(row);
}

void TKavrelGrid::DblClick() {
  const int index = Row() - kDataRowStart;
  if (SourceQuery() && index < std::ssize(lines_) && !lines_[index].key.isEmpty()) {
    const QScopedValueRollback locating(locating_, true);
    SourceQuery()->FindKey(QVariantList(lines_[index].key));
    MarkCurrentRow();
  }
  TStrGrid::DblClick();
}

void TKavrelGrid::SendIt(Target target) {
  if (!active_) return;
  {
    const QScopedValueRollback lines(lines_);
    const QScopedValueRollback at_first(at_first_);
    const QScopedValueRollback at_last(at_last_);
    constexpr int kAll = std::numeric_limits<int>::max() / 2;
    Extend(kBackward, kAll);
    Extend(kForward, kAll);
    Guarded([&] {
      ShowLines();
      TStrGrid::SendIt(target);
    });
  }
  ShowLines();
}

bool TKavrelGrid::OpenSearch(int column, const QString& text) {
  const TXQuery* source = SourceQuery();
  if (!active_ || !source || source->TableName.isEmpty() || column < 0) return false;
  const QString field = ColumnAt(column).DataField.trimmed();
  if (field.isEmpty() || field.startsWith("KCF_")) return false;
  FocusColumn(column);
  ShowSearchEdit(column, text);
  return true;
}

void TKavrelGrid::Search(int column, const QString& text) {
  const TField* field = active_ ? FieldOf(column) : nullptr;
  if (!field || !SourceQuery() || text.trimmed().isEmpty()) return;
  FindByColumn(*SourceQuery(), ColumnAt(column).DataField, field->DataType(), text,
               SQLFilter.trimmed().isEmpty() ? GridQuery().GetFilter() : SQLFilter);
}

void TKavrelGrid::TextTyped(const QString& text) {
  if (!OpenSearch(FocusedColumn(), text)) TStrGrid::TextTyped(text);
}

bool TKavrelGrid::TableKeyDown(const QKeyEvent& key) {
  constexpr struct {
    Qt::Key key;
    Qt::KeyboardModifier modifier;
    TGridOperation operation;
  } kKeys[] = {
      {Qt::Key_Up, Qt::NoModifier, goLineUp},     {Qt::Key_Down, Qt::NoModifier, goLineDown},
      {Qt::Key_PageUp, Qt::NoModifier, goPageUp}, {Qt::Key_PageDown, Qt::NoModifier, goPageDown},
      {Qt::Key_Home, Qt::ControlModifier, goTop}, {Qt::Key_End, Qt::ControlModifier, goBottom},
  };
  for (const auto& entry : kKeys) {
    if (!IsKey(key, entry.key, entry.modifier)) continue;
    RetrieveData(entry.operation);
    return true;
  }
  return TStrGrid::TableKeyDown(key);
}

void TKavrelGrid::FitToHeight() {
  const int fitting =
      std::max(Table().viewport()->height() / Table().verticalHeader()->defaultSectionSize(), 1);
  if (!WMSizeEnabled || std::exchange(capacity_, fitting) == fitting || !active_) return;
  if (ShowLastRecord && at_last_) return RetrieveData(goBottom);
  Extend(kForward, capacity_ - std::ssize(lines_));
  Scroll(kBackward, capacity_ - std::ssize(lines_));
  ShowLines();
}

void TKavrelGrid::resizeEvent(QResizeEvent* event) {
  TStrGrid::resizeEvent(event);
  const QRect inside = contentsRect();
  scroll_bar_->setGeometry(inside.right() + 1, inside.top(), scroll_bar_->sizeHint().width(),
                           inside.height());
}

bool TKavrelGrid::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize) PostCall(this, [this] { FitToHeight(); });
  if (event->type() != QEvent::Wheel) return TStrGrid::eventFilter(watched, event);
  const int turned = static_cast<QWheelEvent*>(event)->angleDelta().y();
  wheel_rest_ += turned;
  const int rows = wheel_rest_ / kWheelStep;
  wheel_rest_ %= kWheelStep;
  // Each notch moves the current row as an arrow key does; the rows move on only past either end of the
  // screen.
  if (rows != 0 && active_)
    Guarded([&] {
      for (int step = 0; step < std::abs(rows); ++step) RetrieveData(rows < 0 ? goLineDown : goLineUp);
    });
  return turned != 0;
}

GridNode<TKavrelGrid> PagedGrid(TXQuery& query, GridColumns columns) {
  return PagedGrid(std::move(columns)).Bind([&query](TKavrelGrid& grid) {
    grid.SetSourceQuery(&query);
    if (query.Active()) grid.SetActive(true);
  });
}

GridNode<TKavrelGrid> PagedGrid(GridColumns columns) { return GridNode<TKavrelGrid>(std::move(columns)); }
