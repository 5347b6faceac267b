/*
 * Holds rows as one flat run of 64-bit cells, with texts and byte values kept aside in containers
 * that all rows share. A text cell packs an offset and a length into texts_, a bytes cell is an
 * index into blobs_, and NULL is a reserved cell value. SetValue coerces a QVariant to the
 * column's kind and passes it to the setter for that kind; Value turns the cell back into a
 * QVariant. Inserting, removing and reordering rows touch only the cells, so offsets and indexes
 * stay valid.
 */
#include "platform/data/row_store.h"

#include <cmath>

#include "platform/base/exception.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/base/variant.h"

namespace {

// A text cell is its offset in the block, then its length in this many bits.
constexpr int kLengthBits = 30;
// Offset 10 with length 3 is stored as 10 << 30 | 3. A text longer than this mask would spill into
// the offset bits.
constexpr qint64 kLengthMask = (qint64{1} << kLengthBits) - 1;

// A number that fits an int comes back as int, a larger one such as 3000000000 as qint64.
QVariant IntegerVariant(qint64 number) {
  return std::in_range<int>(number) ? QVariant(static_cast<int>(number)) : QVariant(number);
}

bool IsText(const QVariant& value) { return value.typeId() == QMetaType::QString; }

qint64 ToInteger(const QVariant& value) {
  if (IsText(value)) {
    if (const auto number = TryStrToInt64(value.toString())) return *number;
  } else if (VarIsNumeric(value) && value.typeId() != QMetaType::Double &&
             value.typeId() != QMetaType::Float) {
    return value.toLongLong();
  } else if (const double number = VarToFloat(value); std::abs(number) < 9e18) {
    return std::llround(number);
  }
  throw EConvertError(QString("'%1' is not a valid integer value").arg(VarToStr(value)));
}

// A text must not be blank, since front() needs a character; CoerceToKind turns blank texts into
// NULL before it calls this.
bool ToBoolean(const QVariant& value) {
  if (!IsText(value)) return VarToFloat(value) != 0;
  return QStringView(u"ETY1").contains(value.toString().trimmed().front().toUpper());
}

}  // namespace

CellKind CellKindOf(TFieldType type) {
  if (IsIntegerType(type)) return CellKind::kInteger;
  if (IsFloatType(type)) return CellKind::kFloat;
  if (IsDateType(type)) return CellKind::kDateTime;
  if (type == ftBoolean) return CellKind::kBoolean;
  // Memos are blobs by type but hold characters, so they fall through to text, as does every type
  // not matched above.
  if (type == ftBytes || type == ftVarBytes || (IsBlobType(type) && !IsMemoType(type)))
    return CellKind::kBytes;
  return CellKind::kText;
}

QVariant CoerceToKind(const QVariant& value, CellKind kind) {
  if (VarIsNull(value)) return {};
  // Most values come as the kind already.
  switch (value.typeId()) {
    case QMetaType::QString:
      if (kind == CellKind::kText) return value;
      break;
    case QMetaType::Double:
      if (kind == CellKind::kFloat) return value;
      break;
    case QMetaType::Int:
      if (kind == CellKind::kInteger) return value;
      break;
    case QMetaType::Bool:
      if (kind == CellKind::kBoolean) return value;
      break;
    case QMetaType::QDateTime:
      if (kind == CellKind::kDateTime) return value;
      break;
    default:
      break;
  }
  const bool is_bytes = value.typeId() == QMetaType::QByteArray;
  if (kind == CellKind::kBytes) return is_bytes ? value : ToCodePage(VarToStr(value));
  if (kind == CellKind::kText) return is_bytes ? FromCodePage(value.toByteArray()) : VarToStr(value);
  // Blank text means NULL for numbers, booleans and dates. Bytes and text columns have returned by
  // now, so this does not blank them.
  if (IsText(value) && value.toString().trimmed().isEmpty()) return {};
  if (kind == CellKind::kInteger) return IntegerVariant(ToInteger(value));
  if (kind == CellKind::kBoolean) return ToBoolean(value);
  if (kind == CellKind::kFloat) return VarToFloat(value);
  return value.typeId() == QMetaType::QDateTime ? value : VarFromDateTime(VarToDateTime(value));
}

// The count reads the member kinds_, as the parameter is already moved from; kinds_ must therefore
// be declared before column_count_.
RowStore::RowStore(std::vector<CellKind> kinds)
    : kinds_(std::move(kinds)), column_count_(static_cast<int>(kinds_.size())) {}

// The view points into texts_, so use it before the next text is written, which may move the
// block. NULL and an empty text look alike here; IsNull tells them apart.
QStringView RowStore::Text(int row, int column) const {
  const qint64 cell = Cell(row, column);
  if (cell == kNullCell) return {};
  return {texts_.constData() + (cell >> kLengthBits), cell & kLengthMask};
}

QByteArray RowStore::Bytes(int row, int column) const {
  return IsNull(row, column) ? QByteArray() : blobs_[Cell(row, column)];
}

QVariant RowStore::Value(int row, int column) const {
  if (IsNull(row, column)) return {};
  switch (kinds_[column]) {
    case CellKind::kInteger:
      return IntegerVariant(Integer(row, column));
    case CellKind::kBoolean:
      return Integer(row, column) != 0;
    case CellKind::kFloat:
      return Float(row, column);
    case CellKind::kDateTime:
      return VarFromDateTime(Float(row, column));
    case CellKind::kText:
      return Text(row, column).toString();
    case CellKind::kBytes:
      return Bytes(row, column);
  }
  return {};
}

int RowStore::AppendRow() {
  InsertRow(row_count_);
  return row_count_ - 1;
}

// The new cells all start as NULL. A row equal to the row count appends.
void RowStore::InsertRow(int row) {
  cells_.insert(Place(row, 0), column_count_, kNullCell);
  ++row_count_;
}

// The row's texts and bytes stay in their containers until Clear.
void RowStore::RemoveRow(int row) {
  cells_.remove(Place(row, 0), column_count_);
  --row_count_;
}

void RowStore::Clear() { *this = RowStore(std::move(kinds_)); }

// Only this row's texts and bytes are carried over, so their offsets and indexes are counted anew
// from the copy's own containers. Other cells hold their value themselves and are copied as they
// are.
RowStore RowStore::RowCopy(int row) const {
  if (row_count_ == 1) return *this;
  RowStore copy(kinds_);
  copy.row_count_ = 1;
  copy.cells_.resize(column_count_);
  qint64* const cells = copy.cells_.data();
  for (int column = 0; column < column_count_; ++column) {
    const qint64 cell = Cell(row, column);
    const CellKind kind = kinds_[column];
    if (cell == kNullCell || (kind != CellKind::kText && kind != CellKind::kBytes)) {
      cells[column] = cell;
    } else if (kind == CellKind::kBytes) {
      cells[column] = copy.blobs_.size();
      copy.blobs_.append(blobs_[cell]);
    } else {
      const qsizetype offset = copy.texts_.size();
      copy.texts_.append(Text(row, column));
      cells[column] = offset << kLengthBits | (copy.texts_.size() - offset);
    }
  }
  return copy;
}

// Place i receives the former row order[i]: {2, 0, 1} puts row 2 first. The list must name each
// row exactly once, as the new cells are sized for the present row count.
void RowStore::Reorder(const std::vector<int>& order) {
  QList<qint64> cells(cells_.size());
  qint64* next = cells.data();
  for (const int row : order) next = std::copy_n(cells_.constData() + Place(row, 0), column_count_, next);
  cells_ = std::move(cells);
}

// The length is whatever lies between the offset and the end of the block, so call this right
// after appending the text, before anything else is appended.
void RowStore::PutText(int row, int column, qsizetype offset) {
  Put(row, column, offset << kLengthBits | (texts_.size() - offset));
}

// A rewritten cell points to the new run; the former characters stay in the block.
void RowStore::SetText(int row, int column, QStringView text) {
  const qsizetype offset = texts_.size();
  texts_.append(text);
  PutText(row, column, offset);
}

void RowStore::SetUtf8(int row, int column, QByteArrayView text) {
  // Most texts are codes in plain ASCII, and the rest mostly Turkish letters of two bytes; neither needs a
  // decoder.
  const qsizetype offset = texts_.size();
  // One character for each byte is the upper bound. The pointer is taken after the resize, which
  // may move the block.
  texts_.resize(offset + text.size());
  auto* const start = reinterpret_cast<char16_t*>(texts_.data());
  char16_t* out = start + offset;
  const auto* in = reinterpret_cast<const uchar*>(text.data());
  const auto* const end = in + text.size();
  while (in != end) {
    // The two-byte case joins 5 bits and 6 bits: C5 9F gives 5 << 6 | 0x1F, which is 0x15F.
    // Anything else stops the loop at the start of its sequence, so the decoder gets no split
    // character.
    if (*in < 0x80) {
      *out++ = *in++;
    } else if (*in >= 0xC2 && *in < 0xE0 && in + 1 != end && (in[1] & 0xC0) == 0x80) {
      *out++ = static_cast<char16_t>((in[0] & 0x1F) << 6 | (in[1] & 0x3F));
      in += 2;
    } else {
      break;
    }
  }
  // The unused tail has to go first, because the decoded rest is appended at the end of the block.
  if (out - start != texts_.size()) texts_.resize(out - start);
  if (in != end) texts_.append(QString::fromUtf8(reinterpret_cast<const char*>(in), end - in));
  PutText(row, column, offset);
}

// A cell that already has bytes keeps its index and only the entry is replaced; a NULL cell gets a
// new entry.
void RowStore::SetBytes(int row, int column, const QByteArray& bytes) {
  if (!IsNull(row, column)) {
    blobs_[Cell(row, column)] = bytes;
    return;
  }
  Put(row, column, blobs_.size());
  blobs_.append(bytes);
}

void RowStore::SetValue(int row, int column, const QVariant& value) {
  const QVariant cell = CoerceToKind(value, kinds_[column]);
  if (!cell.isValid()) return SetNull(row, column);
  switch (kinds_[column]) {
    case CellKind::kInteger:
    case CellKind::kBoolean:
      return SetInteger(row, column, cell.toLongLong());
    case CellKind::kFloat:
    case CellKind::kDateTime:
      return SetFloat(row, column, VarToFloat(cell));
    case CellKind::kText:
      return SetText(row, column, cell.toString());
    case CellKind::kBytes:
      return SetBytes(row, column, cell.toByteArray());
  }
}
