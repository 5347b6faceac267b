#include "platform/data/field.h"

#include <array>
#include <cmath>

#include "platform/base/format.h"
#include "platform/base/variant.h"
#include "platform/data/dataset.h"

namespace {

// What a date mask holds when no date was typed into it.
bool IsBlankDate(const QString& text) {
  return std::ranges::none_of(text, [](QChar c) { return c.isLetterOrNumber() && c != u'0'; });
}

QString InvalidValueText(const QString& text, const QString& label) {
  const bool turkish = FormatSettings().Language == QLocale::Turkish;
  return QString(turkish ? "'%1', %2 alanı için geçerli bir değer değil."
                         : "'%1' is not a valid value for %2.")
      .arg(text, label);
}

// The text that each of the fields read last held: a text read again as it was, as when a document's line
// is read twice or a column holds the same number on every line, is handed out shared where it was
// allocated again. An entry answers only a text of the very same characters, so none can be out of date.
QString SharedText(const TField* field, QStringView text) {
  if (text.isEmpty()) return text.toString();
  struct Recent {
    const TField* field = nullptr;
    QString text;
  };
  thread_local std::array<Recent, 64> recent;
  // The fields of a dataset lie some hundreds of bytes apart: their addresses are spread over the entries by
  // a multiplicative hash, where a few of their bits alone made fields read together share an entry.
  constexpr quint64 kSpread = 0x9E37'79B9'7F4A'7C15;
  constexpr int kEntryBits = 6;
  static_assert(std::tuple_size_v<decltype(recent)> == 1 << kEntryBits);
  Recent& entry = recent[(quint64{reinterpret_cast<quintptr>(field)} * kSpread) >> (64 - kEntryBits)];
  if (entry.field != field || entry.text != text) entry = {field, text.toString()};
  return entry.text;
}

}  // namespace

void TField::Define(const TFieldDef& def, int index) {
  if (def_.Name.isNull()) {
    DisplayLabel = def.Name;
    DisplayWidth = def.Size > 0 ? def.Size : def.DataType == ftDateTime ? 18 : 10;
  }
  def_ = def;
  index_ = index;
  kind_ = def.HoldsText ? CellKind::kText : CellKindOf(def.DataType);
}

bool TField::ReadsStore() const {
  return !has_own_value_ && dataset_->row_ >= 0 && index_ >= 0 && index_ < dataset_->rows_.ColumnCount() &&
         !dataset_->rows_.IsNull(dataset_->row_, index_);
}

QVariant TField::RawValue() const {
  return ReadsStore() ? dataset_->rows_.Value(dataset_->row_, index_) : value_;
}

QVariant TField::ValueToRead(QVariant value) const {
  if (value.isValid() || !dataset_->null_reads_empty_ || kind_ == CellKind::kDateTime) return value;
  const bool is_text = kind_ == CellKind::kText || kind_ == CellKind::kBytes;
  return CoerceToKind(is_text ? QVariant(QString("")) : QVariant(0), kind_);
}

QVariant TField::Coerced(QVariant value) const {
  // Most values come as the field's kind already, and a text within its size.
  const int type = value.typeId();
  if (kind_ == CellKind::kText && type == QMetaType::QString) {
    const auto& text = *static_cast<const QString*>(value.constData());
    if (Size() <= 0 || text.size() <= Size() || !IsStringType(DataType())) return value;
    return text.left(Size());
  }
  if ((kind_ == CellKind::kFloat && type == QMetaType::Double) ||
      (kind_ == CellKind::kInteger && type == QMetaType::Int))
    return value;
  const bool is_time_text = DataType() == ftTime && value.typeId() == QMetaType::QString;
  const auto time = is_time_text ? TryStrToTime(value.toString()) : std::nullopt;
  QVariant coerced = CoerceToKind(time ? QVariant(*time) : value, kind_);
  if (!coerced.isValid()) return coerced;
  if (kind_ == CellKind::kDateTime) {
    const TDateTime date = VarToDateTime(coerced);
    if (IsNoDate(date) || (date == 0 && dataset_->null_reads_empty_ && DataType() != ftTime)) return {};
  } else if (IsStringType(DataType()) && Size() > 0 && coerced.toString().size() > Size()) {
    return coerced.toString().left(Size());
  }
  return coerced;
}

bool TField::IsNull() const { return !ReadsStore() && !value_.isValid(); }

QVariant TField::Value() const { return ValueToRead(RawValue()); }

QVariant TField::OldValue() const { return has_old_value_ ? ValueToRead(old_value_) : Value(); }

QString TField::AsString() const {
  if (kind_ == CellKind::kText) {
    if (ReadsStore()) return SharedText(this, dataset_->rows_.Text(dataset_->row_, index_));
    // A text field holds a text or NULL: read as it is, without the conversions of other kinds.
    if (value_.typeId() == QMetaType::QString) return *static_cast<const QString*>(value_.constData());
    if (!value_.isValid()) {
      static const QString empty("");
      return dataset_->null_reads_empty_ ? empty : QString();
    }
  }
  return PlainText(Value());
}

// A field that neither reads its cell nor holds a value of its own is NULL, which reads as 0 without the
// conversions of a variant: most columns of a wide line are.
qint64 TField::AsLargeInt() const {
  const bool stored = ReadsStore();
  if (stored && kind_ == CellKind::kInteger) return dataset_->rows_.Integer(dataset_->row_, index_);
  if (!stored && !value_.isValid()) return 0;
  return CoerceToKind(stored ? dataset_->rows_.Value(dataset_->row_, index_) : value_, CellKind::kInteger)
      .toLongLong();
}

int TField::AsInteger() const {
  const qint64 number = AsLargeInt();
  if (!std::in_range<int>(number))
    throw EConvertError(QString("'%1' is not a valid integer value").arg(number));
  return static_cast<int>(number);
}

double TField::AsFloat() const {
  if (kind_ == CellKind::kDateTime) return AsDateTime();
  const bool stored = ReadsStore();
  if (stored && kind_ == CellKind::kFloat) return dataset_->rows_.Float(dataset_->row_, index_);
  if (!stored && !value_.isValid()) return 0;
  return VarToFloat(stored ? dataset_->rows_.Value(dataset_->row_, index_) : value_);
}

TDateTime TField::AsDateTime() const {
  const bool stored = ReadsStore();
  TDateTime date = 0;
  if (stored && kind_ == CellKind::kDateTime)
    date = dataset_->rows_.Float(dataset_->row_, index_);
  else if (stored || value_.isValid())
    date = VarToDateTime(stored ? dataset_->rows_.Value(dataset_->row_, index_) : value_);
  return date == 0 && dataset_->null_reads_empty_ && DataType() != ftTime ? kNoDate : date;
}

bool TField::AsBoolean() const { return CoerceToKind(RawValue(), CellKind::kBoolean).toBool(); }

QByteArray TField::AsBytes() const { return CoerceToKind(RawValue(), CellKind::kBytes).toByteArray(); }

QChar TField::AsChar(QChar fallback) const {
  if (kind_ == CellKind::kText && ReadsStore()) {
    const QStringView text = dataset_->rows_.Text(dataset_->row_, index_);
    return text.isEmpty() ? fallback : text.front();
  }
  if (kind_ == CellKind::kText && !value_.isValid()) return fallback;
  const QString text = AsString();
  return text.isEmpty() ? fallback : text.front();
}

bool TField::HoldsText(const QString& text) const {
  if (kind_ == CellKind::kText) {
    if (ReadsStore()) return dataset_->rows_.Text(dataset_->row_, index_) == text;
    if (value_.typeId() == QMetaType::QString)
      return *static_cast<const QString*>(value_.constData()) == text;
  }
  return AsString() == text;
}

void TField::SetValue(const QVariant& value) { dataset_->WriteField(*this, Coerced(value)); }

void TField::SetValue(QVariant&& value) { dataset_->WriteField(*this, Coerced(std::move(value))); }

// A value of the field's own kind is written as Coerced would give it back, without its other conversions.

void TField::SetAsString(const QString& value) {
  if (kind_ != CellKind::kText) return SetValue(QVariant(value));
  const bool too_long = Size() > 0 && value.size() > Size() && IsStringType(DataType());
  dataset_->WriteField(*this, too_long ? QVariant(value.left(Size())) : QVariant(value));
}

void TField::SetAsString(QString&& value) {
  if (kind_ != CellKind::kText) return SetValue(QVariant(std::move(value)));
  if (Size() > 0 && value.size() > Size() && IsStringType(DataType())) value = value.left(Size());
  dataset_->WriteField(*this, QVariant(std::move(value)));
}

void TField::SetAsInteger(int value) {
  if (kind_ != CellKind::kInteger) return SetValue(QVariant(value));
  dataset_->WriteField(*this, QVariant(value));
}

void TField::SetAsFloat(double value) {
  if (kind_ != CellKind::kFloat) return SetValue(QVariant(value));
  dataset_->WriteField(*this, QVariant(value));
}

void TField::SetAsDateTime(TDateTime value) {
  // Coerced reads a date back to tell whether the field holds it as NULL: no date, or a day 0 that reads
  // empty. A moment a day or more away from both is written as it stands.
  if (kind_ == CellKind::kDateTime && value > kNoDate + 2 && std::abs(value) >= 1)
    return dataset_->WriteField(*this, VarFromDateTime(value));
  SetValue(IsNoDate(value) ? QVariant() : VarFromDateTime(value));
}

TField& TField::operator=(const QVariant& value) {
  SetValue(value);
  return *this;
}

TField& TField::operator=(QVariant&& value) {
  SetValue(std::move(value));
  return *this;
}

TField& TField::operator=(const TField& other) { return *this = other.Value(); }

QString TField::PlainText(const QVariant& value) const {
  if (value.isValid() && DataType() == ftDate) return DateToStr(VarToDateTime(value));
  if (value.isValid() && DataType() == ftTime) return TimeToStr(VarToDateTime(value));
  return CoerceToKind(value, CellKind::kText).toString();
}

QString TField::FormattedText(const QVariant& value) const {
  if (!value.isValid() || DisplayFormat.isEmpty()) return PlainText(value);
  if (IsNumericType(DataType())) return FormatFloat(DisplayFormat, VarToFloat(value));
  if (IsDateType(DataType())) return FormatDateTime(DisplayFormat, VarToDateTime(value));
  return PlainText(value);
}

QString TField::DisplayText() const {
  QString text = FormattedText(Value());
  if (OnGetText) OnGetText(*this, text, true);
  return text;
}

QString TField::DisplayTextAt(int row) const { return FormattedText(dataset_->ValueAt(row, index_)); }

QString TField::Text() const {
  QString text = AsString();
  if (OnGetText) OnGetText(*this, text, false);
  return text;
}

void TField::SetText(const QString& text) {
  if (OnSetText) return OnSetText(*this, text);
  if (kind_ == CellKind::kDateTime && DataType() != ftTime && IsBlankDate(text)) return Clear();
  QVariant value;
  try {
    value = Coerced(text);
  } catch (const EConvertError&) {
    throw EDatabaseError(InvalidValueText(text, DisplayLabel));
  }
  dataset_->WriteField(*this, value);
}

bool TField::IsValidChar(QChar typed) const {
  if (!IsNumericType(DataType())) return true;
  if ((typed >= u'0' && typed <= u'9') || typed == u'+' || typed == u'-') return true;
  return IsFloatType(DataType()) && typed == FormatSettings().DecimalSeparator;
}

bool TField::CanModify() const {
  return index_ >= 0 && !ReadOnly && FieldKind() != fkCalculated && dataset_->CanModify();
}

void TField::FocusControl() { dataset_->Notify(DataEvent::kFocusControl, this); }
