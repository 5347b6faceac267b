/*
 * Gives sources read-only defaults and a guessed column type, and keeps in-memory records as rows
 * of uneven length that grow only when written.
 */
#include "controls/grids/grid_source.h"

GridSource::~GridSource() = default;

void GridSource::Bind(const GridColumns&) {}

TKavrel_GridColumType GridSource::TypeOf(int column) const {
  constexpr int kSample = 50;
  for (int record = 0; record < std::min(RecordCount(), kSample); ++record) {
    switch (Value(record, column).typeId()) {
      // A blank cell decides nothing, so the next record is tried; the first filled one settles
      // the type, even if later values differ.
      case QMetaType::UnknownType:
        continue;
      case QMetaType::Short:
      case QMetaType::Int:
      case QMetaType::UInt:
      case QMetaType::LongLong:
        return CtypeInt;
      case QMetaType::Double:
        return CtypeDouble;
      case QMetaType::QDate:
      case QMetaType::QDateTime:
        return CtypeDate;
      case QMetaType::Bool:
        return CtypeBoolean;
      default:
        return CtypeString;
    }
  }
  return CtypeString;
}

void GridSource::SetValue(int, int, const QVariant&) {}

void GridSource::DeleteRecord(int) {}

// The record must exist, but a column past the end of a short row reads as an invalid QVariant.
QVariant MemorySource::Value(int record, int column) const { return records_[record].value(column); }

void MemorySource::SetValue(int record, int column, const QVariant& value) {
  // Writing record 3, column 2 of an empty source leaves four records: three without cells, the
  // last with three.
  if (record >= RecordCount()) SetRecordCount(record + 1);
  QVariantList& cells = records_[record];
  if (column >= cells.size()) cells.resize(column + 1);
  cells[column] = value;
}

void MemorySource::DeleteRecord(int record) { records_.erase(records_.begin() + record); }

// A negative count would turn into a huge unsigned size, so it empties the source instead.
void MemorySource::SetRecordCount(int count) { records_.resize(std::max(count, 0)); }

void MemorySource::DeleteColumn(int column) {
  for (QVariantList& cells : records_)
    if (column < cells.size()) cells.removeAt(column);
}
