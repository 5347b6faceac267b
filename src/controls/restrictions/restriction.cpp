/*
 * Keeps a user's row conditions and sort order as data and renders them as SQL, as a sentence in
 * the session's language, or as XML for storage. Conditions and order entries refer to a field by
 * its index in the sorted field list that the constructor builds. SQL and sentence come from the
 * same walk over the rows, in which Counts and IsActive decide what takes part. Both depend on the
 * fixed fields and IsActive also on the rows above, so UpdateConnectors has to run after either
 * changes.
 */
#include "controls/restrictions/restriction.h"

#include <QDomDocument>
#include <QRegularExpression>
#include <QXmlStreamWriter>

#include "controls/grids/grid_texts.h"
#include "core/baselib/sql_dialect.h"
#include "platform/base/exception.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/data/dataset.h"

namespace {

// The SQL texts bring their own spaces, because ConditionText appends them as they are; captions
// get theirs from Spaced.
struct OperatorTexts {
  const char* sql;
  int message;
  const char* fallback;
};

// In the order of TOperatorType.
constexpr OperatorTexts kOperators[] = {
    {" = ", -2396, "eşit"},           {" < ", -2397, "küçük"},
    {" <= ", -2398, "küçük eşit"},    {" > ", -2399, "büyük"},
    {" >= ", -2400, "büyük eşit"},    {" like ", -2401, "benzer"},
    {" between ", -2402, "arasında"}, {" in ", -2403, "içinde"},
    {" <> ", -2404, "eşit değil"},    {"", 0, ""},
    {" is null", -2624, "boş"},       {" is not null", -3723, "boş değil"},
};

// The stored codes of a negation and of a falling order.
constexpr int kNegatedCode = 2;
constexpr int kDescendingCode = 2;

constexpr char kXmlStart[] = "<?xml";

QString Spaced(const QString& word) { return ' ' + word + ' '; }

// Cuts at the commas outside quotes.
QStringList ListItems(const QString& list) {
  // Starting with one item makes an empty list yield one empty item, which ListLiteral rejects. A
  // doubled quote flips the flag twice, so 'A''B,C','D' is cut once, before 'D'.
  QStringList items(1);
  bool quoted = false;
  for (const QChar letter : list) {
    if (letter == '\'') quoted = !quoted;
    if (letter == ',' && !quoted)
      items.append(QString());
    else
      items.last() += letter;
  }
  return items;
}

// Takes one whole literal and undoes its doubled quotes: 'A''B' gives A'B. Text without the outer
// quotes throws.
QString Unquoted(const QString& literal) {
  static const QRegularExpression kLiteral("^'((?:[^']|'')*)'$");
  const QRegularExpressionMatch match = kLiteral.match(literal);
  if (!match.hasMatch()) throw EConvertError(GridText("Invalid value") + ": " + literal);
  return match.captured(1).replace("''", "'");
}

std::vector<QDomElement> RowsOf(const QDomElement& list) {
  std::vector<QDomElement> rows;
  for (QDomElement row = list.firstChildElement("ROW"); !row.isNull(); row = row.nextSiblingElement("ROW"))
    rows.push_back(row);
  return rows;
}

}  // namespace

QString OperatorCaption(TOperatorType op) {
  return op == otNone ? QString() : MenuCaption(kOperators[op].message, kOperators[op].fallback);
}

QString ConnectorCaption(Restriction::Connector connector) {
  if (connector == Restriction::kNoConnector) return {};
  return connector == Restriction::kAnd ? MenuCaption(-1216, "ve") : MenuCaption(-1217, "veya");
}

QString NegationCaption() { return MenuCaption(-1912, "değil"); }

QString DirectionCaption(bool descending) {
  return descending ? MenuCaption(-1242, "Azalan") : MenuCaption(-1241, "Artan");
}

Restriction::Restriction(const TDataSet& dataset, const QStringList& descriptions, const QString& prefix)
    : prefix_(prefix.trimmed()) {
  const bool described = descriptions.size() == dataset.FieldCount();
  for (const TField* field : dataset.Fields()) {
    // Index() is the field's place in the dataset and has to be used here, before the sort gives
    // the fields new places.
    const QString entry = described ? descriptions[field->Index()] : field->FieldName();
    fields_.push_back({field->FieldName(), entry.mid(entry.indexOf('=') + 1), field->DataType()});
  }
  // As the list sorts its "description=name" lines: "Stok Kodu" comes before "Stok".
  std::ranges::stable_sort(fields_, TurkishLess{},
                           [](const Field& field) { return field.description + '=' + field.name; });
  for (int field = 0; field < std::ssize(fields_); ++field) order.push_back({field});
}

// Names match without regard to case and win over descriptions, which must match exactly. Empty
// text is turned away even if a description is empty.
int Restriction::FindField(const QString& text) const {
  if (text == "(") return kOpen;
  if (text == ")") return kClose;
  auto found = std::ranges::find_if(fields_, [&](const Field& field) { return SameText(field.name, text); });
  if (found == fields_.end()) found = std::ranges::find(fields_, text, &Field::description);
  return found == fields_.end() || text.isEmpty() ? kNoField : static_cast<int>(found - fields_.begin());
}

QString Restriction::FieldText(int field) const {
  if (field >= 0) return fields_[field].description;
  return field == kOpen ? "(" : field == kClose ? ")" : "";
}

QString Restriction::SqlName(int field) const {
  if (field < 0) return FieldText(field);
  return prefix_.isEmpty() ? fields_[field].name : prefix_ + '.' + fields_[field].name;
}

// Only the first row that uses a fixed field is locked. If rows 0 and 2 both use it, row 2 can be
// changed or deleted like any other.
bool Restriction::IsLocked(int row) const {
  const int field = conditions[row].field;
  const auto names_it = [&](const QString& name) { return SameText(name, fields_[field].name); };
  if (field < 0 || std::ranges::none_of(fixed_fields, names_it)) return false;
  return std::ranges::find(conditions, field, &Condition::field) - conditions.begin() == row;
}

// Asks whether an operator is present, not for its value, since otEquals is 0. A free row with a
// field but no operator counts and writes the bare field name.
bool Restriction::Counts(int row) const {
  return conditions[row].field != kNoField && (conditions[row].op || !IsLocked(row));
}

bool Restriction::IsActive(int row, Cell cell) const {
  const Condition& condition = conditions[row];
  const bool compares = condition.field >= 0 && condition.op;
  switch (cell) {
    case kConnector: {
      // Rows that do not count write nothing to join. With a counting row 0, an empty row 1 and a
      // condition in row 2, row 2 is joined to row 0.
      int above = row - 1;
      while (above >= 0 && !Counts(above)) --above;
      if (above < 0 || conditions[above].field == kOpen || condition.field == kClose) return false;
      // A fixed field still waiting for its operator writes nothing, so it gets no connector
      // either.
      return !IsLocked(row) || Counts(row);
    }
    case kNegation:
      return condition.field == kOpen;
    case kField:
      return true;
    case kOperator:
      return condition.field >= 0;
    case kValue1:
      return compares && condition.op != otNull && condition.op != otNotNull;
    case kValue2:
      return compares && condition.op == otBetween;
  }
  return false;
}

void Restriction::UpdateConnectors() {
  for (int row = 0; row < std::ssize(conditions); ++row) {
    Connector& connector = conditions[row].connector;
    // An "or" is kept while it is needed; once its row moves to the top it is lost, and moving
    // back gives "and".
    connector = !IsActive(row, kConnector) ? kNoConnector : connector == kOr ? kOr : kAnd;
  }
}

// Dates and text come back quoted, numbers bare. A blank number gives empty text, while text keeps
// its outer spaces.
QString Restriction::XMLStrToSQLStr(int field, const QString& value) const {
  if (field < 0) return {};
  const TFieldType type = fields_[field].type;
  const QString bare = value.trimmed();
  if (IsDateType(type)) return SQLQuotedStr(bare.isEmpty() ? QString() : DateToSQLStr(StrToDate(bare)));
  if (!IsNumericType(type) && type != ftBoolean) return SQLQuotedStr(value);
  if (bare.isEmpty()) return {};
  if (IsFloatType(type)) return FloatToSQLStr(StrToFloat(bare));
  const std::optional<qint64> whole = TryStrToInt64(bare);
  if (!whole) throw EConvertError(GridText("Invalid value") + ": " + value);
  return QString::number(*whole);
}

// Integers stand bare, and types that are neither integer nor float must be typed in single
// quotes: 'A','B' is cut, unquoted and quoted again. The field must be a real index, which
// ConditionText ensures through IsActive.
QString Restriction::ListLiteral(int field, const QString& list) const {
  const TFieldType type = fields_[field].type;
  QStringList literals;
  for (const QString& typed : ListItems(list)) {
    const QString item = typed.trimmed();
    if (item.isEmpty()) throw EConvertError(GridText("Invalid value") + ": " + list);
    // The comma divides the items, so a fraction is written with a point.
    if (IsFloatType(type))
      literals << FloatToSQLStr(StrToFloat(item, TFormatSettings::Invariant()));
    else
      literals << XMLStrToSQLStr(field, IsIntegerType(type) ? item : Unquoted(item));
  }
  return literals.join(',');
}

// The readable form shows values as typed and converts nothing, so the sentence can be built while
// a value is unfinished; the SQL form may throw on it.
QString Restriction::ValueText(const Condition& condition, const QString& value, bool readable) const {
  if (condition.op == otIn) return '(' + (readable ? value : ListLiteral(condition.field, value)) + ')';
  if (!readable) return XMLStrToSQLStr(condition.field, value);
  return IsNumericType(fields_[condition.field].type) ? value : QuotedStr(value);
}

// Asks IsActive for each cell, so values left over from an earlier operator stay out. QTY > 5 and
// an "or" row with otNull give "QTY > 5 or QTY is null".
QString Restriction::ConditionText(bool readable) const {
  QString text;
  for (int row = 0; row < std::ssize(conditions); ++row) {
    if (!Counts(row)) continue;
    const Condition& condition = conditions[row];
    const Connector connector = condition.connector == kOr ? kOr : kAnd;
    if (IsActive(row, kConnector))
      text += Spaced(readable ? ConnectorCaption(connector) : connector == kOr ? "or" : "and");
    if (IsActive(row, kNegation) && condition.negated) text += Spaced(readable ? NegationCaption() : "not");
    text += readable ? FieldText(condition.field) : SqlName(condition.field);
    if (IsActive(row, kOperator) && condition.op)
      text += readable ? Spaced(OperatorCaption(*condition.op)) : kOperators[*condition.op].sql;
    if (IsActive(row, kValue1)) text += ValueText(condition, condition.value1, readable);
    if (IsActive(row, kValue2))
      text += Spaced(readable ? ConnectorCaption(kAnd) : "and") +
              ValueText(condition, condition.value2, readable);
  }
  return text.remove("\r\n");
}

QString Restriction::OrderText(bool readable) const {
  QStringList items;
  for (const Order& item : order) {
    if (!item.ticked) continue;
    items << (readable ? FieldText(item.field) : SqlName(item.field));
    if (item.descending) items.last() += readable ? " (" + DirectionCaption(true) + ')' : QString(" DESC");
  }
  return items.join(" , ");
}

// Lists fields of rows that do not count too, repeats a field used twice, and adds the prefix,
// which UsedOrderNames leaves out.
QString Restriction::UsedFldNames() const {
  QStringList names;
  for (const Condition& condition : conditions)
    if (condition.field >= 0) names << SqlName(condition.field);
  return names.join("\r\n");
}

QString Restriction::UsedOrderNames() const {
  QStringList names;
  for (const Order& item : order)
    if (item.ticked) names << fields_[item.field].name;
  return names.join("\r\n");
}

// Connector, negation and operator are left out when unset, and SetXMLData reads their absence so.
// Fields go out by description and name, since an index holds for this field list alone.
QString Restriction::XMLData() const {
  QString body;
  QXmlStreamWriter xml(&body);
  const auto write_code = [&xml](const char* name, int code) {
    xml.writeAttribute(name, QString::number(code));
  };
  xml.writeStartElement("METADATA");
  xml.writeStartElement("WHERE");
  for (const Condition& condition : conditions) {
    xml.writeEmptyElement("ROW");
    if (condition.connector != kNoConnector) write_code("AO", condition.connector);
    if (condition.negated) write_code("INV", kNegatedCode);
    xml.writeAttribute("FLD", FieldText(condition.field));
    xml.writeAttribute("SLFD",
                       condition.field >= 0 ? fields_[condition.field].name : FieldText(condition.field));
    if (condition.op) write_code("OP", *condition.op);
    xml.writeAttribute("VAL1", condition.value1);
    xml.writeAttribute("VAL2", condition.value2);
  }
  xml.writeEndElement();
  xml.writeStartElement("ORDER");
  // RID counts from 1 over the whole order list, unticked entries included, so that a reload can
  // put the ticked ones back in place.
  for (int place = 0; place < std::ssize(order); ++place) {
    if (!order[place].ticked) continue;
    xml.writeEmptyElement("ROW");
    write_code("ALLOW", 1);
    xml.writeAttribute("FLD", FieldText(order[place].field));
    write_code("ORD", order[place].descending ? kDescendingCode : 1);
    write_code("RID", place + 1);
  }
  xml.writeEndElement();
  xml.writeEndElement();
  // A line break would end the SQL comment in which this travels.
  return "<?xml version=\"1.0\"?>" + body.remove('\r').remove('\n');
}

// Unreadable XML throws before anything changes. Empty text is accepted and leaves one blank
// condition and no ticks.
void Restriction::SetXMLData(const QString& xml) {
  QDomDocument document;
  QString error;
  if (!xml.isEmpty() && !document.setContent(xml, &error))
    throw EConvertError("The restriction cannot be read: " + error);
  const QDomElement where = document.documentElement().firstChildElement();

  conditions.clear();
  for (const QDomElement& row : RowsOf(where)) {
    Condition& condition = conditions.emplace_back();
    condition.connector =
        static_cast<Connector>(std::clamp<int>(row.attribute("AO").toInt(), kNoConnector, kOr));
    condition.negated = row.attribute("INV").toInt() == kNegatedCode;
    condition.field = FindField(row.attribute("SLFD"));
    if (condition.field == kNoField) condition.field = FindField(row.attribute("FLD"));
    // The default of -1 keeps a missing operator apart from otEquals, whose code is 0.
    const int op = StrToIntDef(row.attribute("OP"), -1);
    if (condition.field >= 0 && op >= otEquals && op <= otNotNull)
      condition.op = static_cast<TOperatorType>(op);
    condition.value1 = row.attribute("VAL1");
    condition.value2 = row.attribute("VAL2");
  }
  if (conditions.empty()) conditions.emplace_back();
  UpdateConnectors();

  // What was ticked for the restriction before this one is no part of it.
  for (int field = 0; field < std::ssize(order); ++field) order[field] = {field};
  std::multimap<int, Order> placed;
  for (const QDomElement& row : RowsOf(where.nextSiblingElement())) {
    const int field = FindField(row.attribute("FLD"));
    // Takes the field out so that it can be placed anew. An unknown or already placed field erases
    // nothing and is skipped.
    if (std::erase_if(order, [field](const Order& item) { return item.field == field; }) == 0) continue;
    placed.emplace(row.attribute("RID").toInt() - 1, Order{field, row.attribute("ALLOW").toInt() != 0,
                                                           row.attribute("ORD").toInt() == kDescendingCode});
  }
  // Goes from the lowest place up, so that a later insert does not shift an earlier one. From A,
  // B, C, D with C at RID 1 and A at RID 3, B and D remain; C goes to 0, A to 2: C, B, A, D.
  for (const auto& [place, item] : placed)
    order.insert(order.begin() + std::clamp<int>(place, 0, order.size()), item);
}

// The line end closes the comment, so text put behind this is read as SQL again. Throws where
// SQLTxt does.
QString Restriction::FullData() const { return SQLTxt() + "--" + XMLData() + "\r\n"; }

// A value in the SQL may look like the start of the XML; inside the XML it is escaped.
void Restriction::SetFullData(const QString& text) {
  const qsizetype start = text.lastIndexOf(kXmlStart);
  // The SQL itself is not parsed: without XML behind it the restriction is emptied.
  SetXMLData(start < 0 ? QString() : text.mid(start).trimmed());
}
