/*
 * Keeps sparse arrays in memory and turns them into byte blocks and back. The indexes are joined
 * into one text key; a hash holds the values and a separate list holds the order of first writing,
 * which is the order of the entries in a block. The two must hold the same keys. A block is
 * little-endian: a 32-bit count, then for each entry a 32-bit key length, the key, a 16-bit record
 * length and the record.
 */
#include "reporting/data/kav_array.h"

#include <QtEndian>

#include "platform/base/exception.h"
#include "platform/base/text.h"

namespace {

constexpr QChar kKeyEnd(27);

// A value record is an automation variant: its type, six idle bytes and the value.
constexpr int kVariantSize = 16;
constexpr int kVariantValueOffset = 8;
enum VariantType : quint16 { kInt16 = 2, kInt32 = 3, kDouble = 5, kBoolean = 11, kByte = 17, kWord = 18 };

// Blocks of another format begin with this, in UTF-16.
constexpr char kForeignTag[] = "V\0E\0R\0005\0.\0000\0.\0002";

// Callers name Number where the value's own type may differ from the field's width: a size deduced
// as qsizetype would take eight bytes where the block has four or two.
template <typename Number>
void Append(QByteArray& bytes, Number number) {
  char little_endian[sizeof(Number)];
  qToLittleEndian(number, little_endian);
  bytes.append(little_endian, sizeof(Number));
}

// Hands out the pieces of a block, and nothing once one is not whole.
class BlockReader {
 public:
  explicit BlockReader(const QByteArray& block) : block_(block) {}

  bool Failed() const { return failed_; }

  QByteArray Bytes(qint64 size) {
    // Comparing with what is left, not adding to at_, keeps a huge size from overflowing. A
    // failure lasts: later reads give empty pieces and zeros, so callers may read several fields
    // and test Failed() once.
    failed_ = failed_ || size < 0 || size > block_.size() - at_;
    if (failed_) return {};
    at_ += size;
    return block_.mid(at_ - size, size);
  }

  template <typename Number>
  Number Read() {
    const QByteArray bytes = Bytes(sizeof(Number));
    return failed_ ? 0 : qFromLittleEndian<Number>(bytes.constData());
  }

 private:
  // Held by reference, so the block must outlive the reader.
  const QByteArray& block_;
  qint64 at_ = 0;
  bool failed_ = false;
};

// The small integer types widen to int, so they come back with the type of an array begun with an
// int. A wrong size or an unlisted type gives an invalid value, which SetAllData() skips.
QVariant VariantValue(const QByteArray& record) {
  if (record.size() != kVariantSize) return {};
  const char* value = record.constData() + kVariantValueOffset;
  switch (qFromLittleEndian<quint16>(record.constData())) {
    case kByte:
      return int{qFromLittleEndian<quint8>(value)};
    case kInt16:
      return int{qFromLittleEndian<qint16>(value)};
    case kWord:
      return int{qFromLittleEndian<quint16>(value)};
    case kInt32:
      return qFromLittleEndian<qint32>(value);
    case kDouble:
      return qFromLittleEndian<double>(value);
    case kBoolean:
      return qFromLittleEndian<qint16>(value) != 0;
    default:
      return {};
  }
}

}  // namespace

TKavVarArray::TKavVarArray(const QVariant& initial, int text_size)
    : initial_(initial), text_size_(text_size) {
  if (initial.typeId() == QMetaType::QString && text_size == kValueArray)
    throw Exception("String size must be set for string data type");
}

QVariant TKavVarArray::GetValue(const QString& key) const { return values_.value(key, initial_); }

void TKavVarArray::SetValue(const QString& key, const QVariant& value) {
  if (DataTypeControl && value.typeId() != initial_.typeId())
    throw Exception("OleVariant value must be identical with initial");
  if (!values_.contains(key)) keys_.append(key);
  // A text goes through its record at once, so it reads the same before and after storage: with a
  // size of 5, "ABCDEF" is kept as "ABCD".
  values_[key] = text_size_ == kValueArray ? value : ValueOf(RecordOf(value));
}

void TKavVarArray::Clear() {
  keys_.clear();
  values_.clear();
}

QByteArray TKavVarArray::RecordOf(const QVariant& value) const {
  if (text_size_ != kValueArray)
    return ToCodePage(value.toString()).left(text_size_ - 1).leftJustified(text_size_, '\0');

  const VariantType type =
      value.typeId() == QMetaType::Bool ? kBoolean : (value.typeId() == QMetaType::Double ? kDouble : kInt32);
  QByteArray record;
  Append<quint16>(record, type);
  record = record.leftJustified(kVariantValueOffset, '\0');
  if (type == kBoolean) Append<qint16>(record, value.toBool() ? -1 : 0);
  if (type == kDouble) Append(record, value.toDouble());
  if (type == kInt32) Append<qint32>(record, value.toInt());
  // Pads to the full 16 bytes, as VariantValue() refuses other sizes. The integer 5 becomes 03 00,
  // six zero bytes, 05 00 00 00 and four more zero bytes.
  return record.leftJustified(kVariantSize, '\0');
}

QVariant TKavVarArray::ValueOf(const QByteArray& record) const {
  if (text_size_ == kValueArray) return VariantValue(record);
  if (record.isEmpty()) return {};
  return FromCodePage(
      record.left(qstrnlen(record.constData(), std::min<qsizetype>(record.size(), text_size_ - 1))));
}

QByteArray TKavVarArray::GetAllData() const {
  QByteArray block;
  // Counts the entries skipped below too, so it is an upper bound. With three keys, one of them
  // back at the initial value, it says 3 and two entries follow; the reader then stops at the end
  // of the block.
  Append<qint32>(block, keys_.size());
  for (const QString& key : keys_) {
    if (values_[key] == initial_) continue;
    const QByteArray key_bytes = ToCodePage(key);
    const QByteArray record = RecordOf(values_[key]);
    Append<qint32>(block, key_bytes.size());
    block += key_bytes;
    Append<quint16>(block, record.size());
    block += record;
  }
  return block;
}

void TKavVarArray::SetAllData(const QByteArray& block) {
  Clear();
  // The size takes in the closing null of the constant, which is the high byte of its last UTF-16
  // character. The array stays empty for such a block.
  if (block.startsWith(QByteArray(kForeignTag, sizeof(kForeignTag)))) return;
  BlockReader reader(block);
  for (qint32 left = reader.Read<qint32>(); left > 0; --left) {
    const QString key = FromCodePage(reader.Bytes(reader.Read<qint32>()));
    const QVariant value = ValueOf(reader.Bytes(reader.Read<quint16>()));
    if (reader.Failed()) return;
    // An entry of a kind that a block cannot carry, such as a pointer to a text, is left out. A stored entry
    // of another type than the array's keeps its value: the type control refuses what is written, not what
    // was.
    if (!value.isValid() || values_.contains(key)) continue;
    keys_.append(key);
    values_[key] = value;
  }
}

void TKavArray::AddArray(int id, const QVariant& initial, int text_size) {
  if (HasArray(id)) throw Exception("This array id already added");
  arrays_.emplace(id, TKavVarArray(initial, text_size));
}

const TKavVarArray& TKavArray::Array(int id) const {
  const auto found = arrays_.find(id);
  if (found == arrays_.end()) throw Exception("No array found");
  return found->second;
}

TKavVarArray& TKavArray::Array(int id) { return const_cast<TKavVarArray&>(std::as_const(*this).Array(id)); }

QString TKavArray::GetIndexKey(std::initializer_list<int> indexes) {
  QString key;
  // The end mark after each index keeps (1, 23) apart from (12, 3), and a one-index key apart from
  // a two-index key in the same array.
  for (const int index : indexes) key += QString::number(index) + kKeyEnd;
  return key;
}

QVariant TKavArray::GetVal1(int id, int index) const { return Array(id).GetValue(GetIndexKey({index})); }

QVariant TKavArray::GetVal2(int id, int index1, int index2) const {
  return Array(id).GetValue(GetIndexKey({index1, index2}));
}

QVariant TKavArray::GetVal3(int id, int index1, int index2, int index3) const {
  return Array(id).GetValue(GetIndexKey({index1, index2, index3}));
}

void TKavArray::SetVal1(int id, int index, const QVariant& value) {
  Array(id).SetValue(GetIndexKey({index}), value);
}

void TKavArray::SetVal2(int id, int index1, int index2, const QVariant& value) {
  Array(id).SetValue(GetIndexKey({index1, index2}), value);
}

void TKavArray::SetVal3(int id, int index1, int index2, int index3, const QVariant& value) {
  Array(id).SetValue(GetIndexKey({index1, index2, index3}), value);
}

// The arrays stay registered with their initial values and text sizes, whereas ClearAll() drops
// them.
void TKavArray::ClearData() {
  for (auto& [id, array] : arrays_) array.Clear();
}
