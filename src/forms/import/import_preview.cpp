#include "forms/import/import_preview.h"

#include <QJsonArray>

#include "core/baselib/messages.h"
#include "platform/base/exception.h"
#include "platform/base/text.h"

namespace {

constexpr int kValueMissingOrFaulty = -5288;
constexpr int kMustBeFilled = 167;

bool IsBlank(const QVariant& value) {
  return !value.isValid() || (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty());
}

// Raises EConvertError for what is no value of the kind.
QVariant Converted(const QVariant& given, ImportKind kind) {
  const bool is_text = given.typeId() == QMetaType::QString;
  switch (kind) {
    case ImportKind::kText:
      return VarToStr(given);
    case ImportKind::kInteger:
      if (VarToInt(given) != VarToFloat(given)) throw EConvertError(VarToStr(given));
      return VarToInt(given);
    case ImportKind::kNumber:
      return VarToFloat(given);
    case ImportKind::kTime:
      if (const auto time = is_text ? TryStrToTime(given.toString().trimmed()) : std::nullopt)
        return VarFromDateTime(*time);
      [[fallthrough]];
    case ImportKind::kDateTime:
      // A number as large as 20250131 is a date that was typed without separators, not a day number.
      if (const TDateTime moment = VarToDateTime(given); moment >= 0 && moment < EncodeDate(9999, 12, 31))
        return VarFromDateTime(moment);
      throw EConvertError(VarToStr(given));
    case ImportKind::kOther:
      break;
  }
  return given;
}

void SetControlMember(QJsonObject& document, int control, const QString& key, const QJsonValue& value) {
  QJsonArray controls = document["Controls"].toArray();
  QJsonObject entry = controls[control].toObject();
  entry[key] = value;
  controls[control] = entry;
  document["Controls"] = controls;
}

}  // namespace

ImportPreview::ImportPreview(std::shared_ptr<ImportRowClass> row_class,
                             std::function<void(TBaseExcel&)> validate)
    : row_class_(std::move(row_class)), validate_(std::move(validate)) {}

void ImportPreview::Clear() {
  rows_.clear();
  cells_.clear();
}

void ImportPreview::Start(ImportColumns columns, TImportSource source, QJsonObject controls_document) {
  Clear();
  columns_ = std::move(columns);
  source_ = source;
  controls_document_ = std::move(controls_document);
  for (ImportField& field : row_class_->fields) field.properties.InculededField = false;
  for (int i = 0; i < std::ssize(columns_); ++i) {
    if (columns_[i].field >= 0)
      row_class_->fields[columns_[i].field].properties.InculededField = IsShown(i);
    else if (source_ == isFastEntry)
      SetControlMember(controls_document_, columns_[i].control, "IncludedField", IsShown(i));
  }
}

bool ImportPreview::IsShown(int column) const {
  return source_ == isExcel ? columns_[column].sheet_column >= 0 : columns_[column].selected;
}

void ImportPreview::AddRow(const std::function<QVariant(int column)>& value_of) {
  TBaseExcel& row = *rows_.emplace_back(row_class_->create());
  row.RowClass = row_class_;
  row.ListIndex = ++last_identifier_;
  row.ExJSon = controls_document_;
  cells_[row.ListIndex].values.resize(columns_.size());
  for (int column = 0; column < std::ssize(columns_); ++column)
    if (IsShown(column)) SetCell(row, column, value_of(column));
  Judge(row);
}

void ImportPreview::AddSheetRows(const SheetRows& rows) {
  for (const QVariantList& cells : rows) {
    AddRow([&](int column) {
      // Spreadsheets leave a zero out as often as they write it.
      const QVariant cell = cells.value(columns_[column].sheet_column);
      const ImportKind kind = columns_[column].kind;
      return IsBlank(cell) && (kind == ImportKind::kInteger || kind == ImportKind::kNumber) ? QVariant(0)
                                                                                            : cell;
    });
  }
}

void ImportPreview::AddFastEntryRow() {
  AddRow([&](int column) { return columns_[column].default_value; });
}

void ImportPreview::Paste(const QString& text) {
  for (const QString& line : SplitLines(text)) {
    if (line.trimmed().isEmpty()) continue;
    const QStringList pieces = line.split(u'\t');
    int next = 0;
    AddRow([&](int) { return pieces.value(next++); });
  }
}

void ImportPreview::DeleteRow(int position) {
  if (position < 0 || position >= std::ssize(rows_)) return;
  cells_.erase(rows_[position]->ListIndex);
  rows_.erase(rows_.begin() + position);
}

void ImportPreview::EditCell(int position, int column, const QVariant& value) {
  if (!CellsAt(position)) return;
  const bool drops_time =
      VarIsDate(value) && columns_[column].kind == ImportKind::kDateTime && !columns_[column].with_time;
  SetCell(*rows_[position], column, drops_time ? VarFromDateTime(DateOf(VarToDateTime(value))) : value);
  Judge(*rows_[position]);
}

void ImportPreview::SetCell(TBaseExcel& row, int column, const QVariant& given) {
  const ImportColumn& described = columns_[column];
  RowCells& cells = cells_[row.ListIndex];
  if (described.kind == ImportKind::kOther) return;
  try {
    const QVariant value = IsBlank(given) ? QVariant() : Converted(given, described.kind);
    Store(row, described, value);
    cells.values[column] = value;
    if (value.isValid() || described.optional) {
      cells.faulty.erase(column);
      return;
    }
  } catch (const EConvertError&) {
    cells.values[column] = VarToStr(given);
  }
  cells.faulty.insert(column);
}

void ImportPreview::Store(TBaseExcel& row, const ImportColumn& column, const QVariant& value) const {
  if (column.field >= 0) return row_class_->fields[column.field].write(row, value);
  SetControlMember(
      row.ExJSon, column.control, "RefControlValue",
      column.kind == ImportKind::kText ? QJsonValue(VarToStr(value)) : QJsonValue(VarToFloat(value)));
}

void ImportPreview::Judge(TBaseExcel& row) const {
  const RowCells& cells = cells_.at(row.ListIndex);
  if (cells.faulty.empty()) {
    row.SetStatusWithMessage(dsInitial);
    if (validate_) validate_(row);
    return;
  }
  // While a row is being typed in, its status names the next value to give.
  const int first = *cells.faulty.begin();
  const bool is_awaited = source_ == isFastEntry && !cells.values[first].isValid();
  row.SetStatusWithMessage(dsFail, is_awaited ? columns_[first].Title() + ':' +
                                                    GetModulMessageText(kMustBeFilled, ModulNo(nmYardimci))
                                              : GetMessageText(kValueMissingOrFaulty));
}

const ImportPreview::RowCells* ImportPreview::CellsAt(int position) const {
  const auto found = cells_.find(rows_[position]->ListIndex);
  return found == cells_.end() ? nullptr : &found->second;
}

QVariant ImportPreview::Cell(int position, int column) const {
  const RowCells* cells = CellsAt(position);
  const QVariant value = cells ? cells->values[column] : QVariant();
  return columns_[column].kind == ImportKind::kTime && VarIsDate(value) ? TimeToStr(VarToDateTime(value))
                                                                        : value;
}

bool ImportPreview::IsFaulty(int position, int column) const {
  const RowCells* cells = CellsAt(position);
  return cells && cells->faulty.contains(column);
}

int ImportPreview::FaultyRowCount() const {
  return static_cast<int>(std::ranges::count(rows_, dsFail, &TBaseExcel::Status));
}

void ImportPreview::ResetRowStatuses() {
  for (const auto& row : rows_)
    if (row->Status() != dsImportSuccess) row->SetStatusWithMessage(dsInitial);
}
