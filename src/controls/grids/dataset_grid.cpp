/*
 * Ties a grid to a dataset in both directions. LinkedSource reads cells straight from the
 * dataset's rows and writes an edit back as one Edit and Post, while the data link's events make
 * the grid reload, repaint or follow the current row. Moves of the focused record go back to the
 * dataset through FocusedCellChanged. following_ marks that the grid is about to follow the
 * dataset, and keeps the two from driving each other in a circle.
 */
#include "controls/grids/dataset_grid.h"

#include "controls/grids/snapshot_source.h"
#include "platform/base/scope_exit.h"

namespace {

class LinkedSource : public GridSource {
 public:
  explicit LinkedSource(TDataSet& dataset) : dataset_(&dataset) {}

  void Bind(const GridColumns& columns) override {
    columns_ = &columns;
    fields_.clear();
    // One entry for each column, in the same order, so a column's index serves both lists. A
    // column without a DataField gets null and reads as an empty value.
    for (const GridColumn& column : columns)
      fields_.push_back(dataset_ && !column.DataField.isEmpty() ? dataset_->FindField(column.DataField)
                                                                : nullptr);
  }

  // dataset_ turns null when the dataset is destroyed; the grid then has no records, and none are
  // read through it.
  int RecordCount() const override { return dataset_ && dataset_->Active() ? dataset_->RecordCount() : 0; }

  QVariant Value(int record, int column) const override {
    return fields_[column] ? dataset_->ValueAt(record, fields_[column]->Index()) : QVariant();
  }

  TKavrel_GridColumType TypeOf(int column) const override {
    return dataset_ && fields_[column] ? ColumnTypeOf(fields_[column]->DataType()) : CtypeString;
  }

  void SetValue(int record, int column, const QVariant& value) override {
    if (record >= RecordCount() || !fields_[column]) return;
    TField& field = *fields_[column];
    const auto& letters = (*columns_)[column].BoolToStr;
    // A tick box over a text field is stored as the column's own letters: true is written as
    // BoolToStr.True, not as a boolean.
    const bool as_letter = value.typeId() == QMetaType::Bool && IsStringType(field.DataType());
    if (dataset_->CurrentRow() != record) dataset_->GotoRow(record);
    dataset_->Edit();
    try {
      field.SetValue(as_letter ? QVariant(value.toBool() ? letters.True : letters.False) : value);
      dataset_->Post();
    } catch (...) {
      // Leaves the edit before the error goes on to the caller, so the dataset does not stay in
      // edit state with a refused value.
      dataset_->Cancel();
      throw;
    }
  }

  void DeleteRecord(int record) override {
    dataset_->GotoRow(record);
    dataset_->Delete();
  }

 private:
  QPointer<TDataSet> dataset_;
  const GridColumns* columns_ = nullptr;
  std::vector<TField*> fields_;
};

}  // namespace

TDataSetGrid::TDataSetGrid(QWidget* parent) : TGrid(parent) {
  link_.OnActiveChange = [this] { Reload(); };
  link_.OnDataSetChange = [this] {
    RecordsChanged();
    FollowCursor();
  };
  link_.OnScroll = [this] { FollowCursor(); };
  link_.OnRecordChange = [this](TField*) { update(); };
}

void TDataSetGrid::SetDataSource(TDataSource* source) { link_.SetDataSource(source); }

void TDataSetGrid::Reload() {
  if (link_.Active())
    SetSource(std::make_unique<LinkedSource>(*link_.DataSet()));
  else
    SetSource(std::make_unique<MemorySource>());
  FollowCursor();
}

void TDataSetGrid::CreateAllColumns() {
  if (!link_.Active()) return;
  GridColumns columns;
  for (const TField* field : link_.DataSet()->Fields())
    if (field->Visible)
      columns.push_back(
          {field->FieldName(), field->DisplayLabel.isEmpty() ? field->FieldName() : field->DisplayLabel});
  SetColumns(std::move(columns));
}

// Later, so that code which runs through the dataset does not make the grid follow each step.
void TDataSetGrid::FollowCursor() {
  // Only the first call posts. A loop over 500 rows leaves one posted call, which reads the row
  // where the loop ended.
  if (std::exchange(following_, true)) return;
  PostCall(this, [this] {
    // The flag falls only after FocusRecord, so FocusedCellChanged ignores the move made here;
    // ScopeExit clears it after an exception too.
    const ScopeExit done([this] { following_ = false; });
    const int record = link_.Active() ? link_.DataSet()->CurrentRow() : -1;
    if (record != FocusedRecord()) FocusRecord(record);
  });
}

void TDataSetGrid::FocusedCellChanged() {
  const int record = FocusedRecord();
  // During an insert the dataset is left where it is, for moving it would take it off the new
  // record.
  if (following_ || !link_.Active() || record < 0 || link_.DataSet()->State() == dsInsert) return;
  if (link_.DataSet()->CurrentRow() != record) link_.DataSet()->GotoRow(record);
}
