/*
 * Turns the source's values into kinds, texts and footer figures, and typed text back into values.
 * DetectTypes has to run before the rest is used, because Type answers from types_. Text passes
 * through FormattedText, which keeps the texts of the first records and calls Format when none
 * fits, and then through adjust_text. Magnitude reduces a value to a double for Summary, and
 * shares ParseMagnitude with Parse, so stored and typed texts are read by the same rules.
 */
#include "controls/grids/grid_cells.h"

#include <cstring>

#include "controls/grids/grid_texts.h"
#include "core/baselib/numbers.h"
#include "core/session/local_calendar.h"
#include "platform/base/exception.h"
#include "platform/base/format.h"
#include "platform/base/variant.h"

namespace {

constexpr int kCheckedText = -1558;
constexpr int kUncheckedText = -1559;
constexpr int kAverageDecimals = 2;
// A list longer than this formats the rest of its cells each time that they are shown.
constexpr int kFormattedRecords = 2048;

bool IsChecked(const GridColumn& column, const QVariant& value) {
  // With the usual mark "E", the strings "E" and "e" are checked and "H" is not; values of other
  // types go by their own truth.
  if (value.typeId() != QMetaType::QString) return value.toBool();
  return value.toString().compare(column.BoolToStr.True, Qt::CaseInsensitive) == 0;
}

QString DateText(TDateTime date) {
  if (date == kNoDate) return {};
  return IsIranCulture() ? LocalizationConvert::DateToLocalStr(date) : DateTimeToStr(date);
}

// Whether two values are numbers of the same type and bits, so that they format alike.
bool SameNumber(const QVariant& one, const QVariant& other) {
  if (one.typeId() != other.typeId() || one.isNull() || other.isNull()) return false;
  // Bits are stricter than ==, by which 0.0 and -0.0 are equal although their texts may differ.
  const auto same_bits = [&](std::size_t size) {
    return std::memcmp(one.constData(), other.constData(), size) == 0;
  };
  switch (one.typeId()) {
    case QMetaType::Int:
      return same_bits(sizeof(int));
    case QMetaType::LongLong:
      return same_bits(sizeof(qlonglong));
    case QMetaType::Double:
      return same_bits(sizeof(double));
    default:
      return false;
  }
}

// Thousands separators are accepted only in their places, so that "1.5" is not taken for fifteen.
std::optional<double> ParseNumber(QString text) {
  const TFormatSettings& settings = FormatSettings();
  // With "." for thousands and "," for decimals, "1.234,5" gives the runs "1" and "234" and
  // passes. In "1.5" the second run has one digit, so the text is refused. The first run may have
  // any length.
  const QStringList runs =
      text.trimmed().section(settings.DecimalSeparator, 0, 0).split(settings.ThousandSeparator);
  if (std::any_of(runs.begin() + 1, runs.end(), [](const QString& run) { return run.size() != 3; }))
    return {};
  return TryStrToFloat(text.remove(settings.ThousandSeparator));
}

}  // namespace

void GridCells::DetectTypes() {
  types_.clear();
  for (int index = 0; index < ColumnCount(); ++index) {
    const GridColumn& column = columns[index];
    // A declared kind comes first. Failing that, a number format or a count of decimals makes the
    // column a double, and only then is the source asked.
    if (column.GridColumnType != CtypeNone)
      types_.push_back(column.GridColumnType);
    else
      types_.push_back(column.KDSType != kdstNone || column.Decimals ? CtypeDouble : source->TypeOf(index));
  }
}

bool GridCells::Exists(int record, int column) const {
  return record >= 0 && record < RecordCount() && column >= 0 && column < ColumnCount();
}

QVariant GridCells::Value(int record, int column) const {
  return Exists(record, column) ? source->Value(record, column) : QVariant();
}

QString GridCells::Text(int record, int column) const {
  if (!Exists(record, column)) return {};
  QString text = FormattedText(record, column, source->Value(record, column));
  // This changes a copy, so the kept texts stay as Format made them and the hook runs at each
  // call.
  if (adjust_text) adjust_text(record, column, text);
  return text;
}

bool GridCells::Checked(int record, int column) const {
  return Exists(record, column) && IsChecked(columns[column], source->Value(record, column));
}

TKavrel_GridColumType GridCells::Type(int column) const {
  // A column added since the last DetectTypes has no entry yet and counts as text.
  return column >= 0 && column < std::ssize(types_) ? types_[column] : CtypeString;
}

bool GridCells::IsNumber(int column) const { return Type(column) == CtypeInt || Type(column) == CtypeDouble; }

bool GridCells::HasMagnitude(int column) const {
  return IsNumber(column) || Type(column) == CtypeDate || Type(column) == CtypeBoolean;
}

std::optional<double> GridCells::Magnitude(int record, int column) const {
  // Check boxes come first because they may be stored as strings; they give 1 or 0, so a sum
  // counts the checked ones.
  if (Type(column) == CtypeBoolean) return Checked(record, column);
  const QVariant value = Value(record, column);
  if (VarIsNumeric(value)) return value.toDouble();
  if (VarIsDate(value)) return VarToDateTime(value);
  // A string is parsed by the column's kind and gives nothing when it does not parse.
  return VarIsNull(value) ? std::nullopt : ParseMagnitude(column, value.toString());
}

Qt::Alignment GridCells::Alignment(int column) const {
  if (columns[column].Alignment) return columns[column].Alignment;
  if (IsNumber(column)) return Qt::AlignRight;
  return Type(column) == CtypeBoolean || Type(column) == CtypeButton ? Qt::AlignHCenter : Qt::AlignLeft;
}

std::optional<int> GridCells::Decimals(int column) const {
  const GridColumn& declared = columns[column];
  // The column's own decimals win; without a KDSType there is no entry to fall back on.
  if (declared.Decimals || declared.KDSType == kdstNone) return declared.Decimals;
  return decimals[declared.KDSType];
}

QString GridCells::Format(int column, const QVariant& value) const {
  const GridColumn& declared = columns[column];
  const TKavrel_GridColumType type = Type(column);
  if (type == CtypeBoolean)
    return IsChecked(declared, value) ? MenuCaption(kCheckedText, "Evet")
                                      : MenuCaption(kUncheckedText, "Hayır");
  // Values are matched by their texts, so their types may differ. The first match wins, before any
  // number or date format applies.
  for (const DropDownItem& item : declared.Items)
    if (VarToStr(item.value) == VarToStr(value)) return item.text;

  if (value.typeId() == QMetaType::QString) return value.toString();
  if (VarIsDate(value)) return DateText(VarToDateTime(value));
  if (!VarIsNumeric(value)) return value.typeId() == QMetaType::QByteArray ? QString() : VarToStr(value);
  // A plain number in a date column is read as a date, and 0 shows as empty.
  if (type == CtypeDate) return value.toDouble() == 0 ? QString() : DateText(value.toDouble());
  const std::optional<int> places = Decimals(column);
  return places ? FloatToStrDec(*places, hide_zero_decimals, value.toDouble()) : VarToStr(value);
}

QString GridCells::FormattedText(int record, int column, const QVariant& value) const {
  const GridColumn& declared = columns[column];
  // A text is its own text; check boxes and lists show captions that may change with the language.
  if (value.typeId() == QMetaType::QString || record >= kFormattedRecords || Type(column) == CtypeBoolean ||
      !declared.Items.empty())
    return Format(column, value);
  if (std::ssize(texts_) <= column) texts_.resize(column + 1);
  FormattedColumn& formatted = texts_[column];
  const FormatOfColumn format{.type = Type(column),
                              .decimals = Decimals(column),
                              .hide_zero = hide_zero_decimals,
                              .settings = FormatSettingsVersion(),
                              .local_dates = IsIranCulture()};
  // A change of format drops all the kept cells of the column, so every kept text belongs to the
  // present format.
  if (formatted.format != format) formatted = {.format = format};
  // Growing may move the cells, so it comes before the references below are taken.
  if (std::ssize(formatted.cells) <= record) formatted.cells.resize(record + 1);
  auto& [was, text] = formatted.cells[record];
  // Type and null state are compared too, because == on variants can convert: an int 1 equals a
  // double 1.0.
  if (was.typeId() == value.typeId() && was.isNull() == value.isNull() && was == value) return text;
  // A new record repeats many of the numbers of the one above it, whose texts are at hand.
  const auto* above = record > 0 ? &formatted.cells[record - 1] : nullptr;
  // The pair above may be older than the source's present record, but its value and text still
  // belong together, which is enough here.
  text = above && SameNumber(above->first, value) ? above->second : Format(column, value);
  was = value;
  return text;
}

std::optional<double> GridCells::ParseMagnitude(int column, const QString& text) const {
  if (Type(column) != CtypeDate) return ParseNumber(text);
  // Local dates are tried only in this culture and when the text can be one; otherwise the general
  // parser decides.
  if (IsIranCulture() && LocalizationConvert::CanBeFarsiDate(text))
    return LocalizationConvert::StrFarsiToDate(text);
  return TryStrToDateTime(text);
}

QVariant GridCells::Parse(int column, const QString& text) const {
  const TKavrel_GridColumType type = Type(column);
  if (!IsNumber(column) && type != CtypeDate) return text;
  // Clearing a number or date cell gives NULL, while in other columns an empty text was already
  // returned as it is.
  if (text.trimmed().isEmpty()) return {};
  const std::optional<double> value = ParseMagnitude(column, text);
  // In an integer column 2.5 differs from its truncated 2 and is refused, while 3.0 passes.
  if (!value || (type == CtypeInt && *value != std::trunc(*value)))
    throw EConvertError(GridText("Invalid value") + ": " + text);
  if (type == CtypeDate) return VarFromDateTime(*value);
  return type == CtypeInt ? QVariant(VarToInt(*value)) : QVariant(*value);
}

// Over the values 4, NULL and 8, the count is 3, since it counts records, but the sum is 12, the
// least 4, the most 8 and the average 6, since these skip NULL.
QVariant GridCells::Summary(int column, std::span<const int> records) const {
  const TGridColumnFooterKind kind = columns[column].FooterKind;
  if (kind == fkCount) return static_cast<int>(records.size());
  long double sum = 0;
  double least = HUGE_VAL;
  double most = -HUGE_VAL;
  int count = 0;
  for (const int record : records) {
    const std::optional<double> value = Magnitude(record, column);
    if (!value) continue;
    sum += *value;
    least = std::min(least, *value);
    most = std::max(most, *value);
    ++count;
  }
  // The sum of no values is 0, whereas the least, the most and the average of none are NULL.
  if (kind == fkSum) return static_cast<double>(sum);
  if (count == 0) return {};
  const double result = kind == fkMin ? least : kind == fkMax ? most : static_cast<double>(sum / count);
  return Type(column) == CtypeDate ? VarFromDateTime(result) : QVariant(result);
}

QString GridCells::FooterText(int column, const QVariant& summary) const {
  const QString& format = columns[column].FooterFormat;
  // The footer's own format applies to numbers only; NULL and dates take the usual path.
  if (format.isEmpty() || !VarIsNumeric(summary)) return SummaryText(column, summary);
  return FormatFloat(format, summary.toDouble());
}

QString GridCells::SummaryText(int column, const QVariant& summary) const {
  if (VarIsNull(summary)) return {};
  const TGridColumnFooterKind kind = columns[column].FooterKind;
  // A count in a date column would otherwise be formatted as a date, and a figure over check boxes
  // as a checked or unchecked caption.
  if (kind == fkCount || Type(column) == CtypeBoolean) return FloatToGrouped(summary.toDouble(), 0);
  // Without declared decimals an average such as 10 / 3 would show a long fraction; this rounds it
  // to two places.
  if (kind == fkAvarage && !Decimals(column) && VarIsNumeric(summary))
    return FloatToGrouped(summary.toDouble(), kAverageDecimals);
  return Format(column, summary);
}
