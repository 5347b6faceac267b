/*
 * Turns a definition of user columns into JSON and back, and holds the small rules that go with
 * it: column letters, the texts of the enumerations and the comparison of a cell with a rule.
 * Serialize and Deserialize go through one pair of helpers for each struct, so a new member needs
 * a line in both. Enumerations are stored as numbers, which fixes the order of their values.
 */
#include "reporting/columns/column_definition.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "core/baselib/messages.h"
#include "platform/base/text.h"

namespace {

constexpr int kLetters = 26;

QJsonObject ToJson(const TDefinedColumnsRule& rule) {
  return {{"Column", rule.Column}, {"Operand", rule.Operand}, {"Value", rule.Value}};
}

QJsonObject ToJson(const TResultField& field, int id) {
  return {{"Id", id},
          {"Bold", field.Bold},
          {"Caption", field.Caption},
          {"Color", field.Color},
          {"FieldName", field.FieldName},
          {"Italic", field.Italic},
          {"KDSType", field.KDSType},
          {"Rule", field.Rule},
          {"DataRule", ToJson(field.DataRule)},
          {"CaptionRule", ToJson(field.CaptionRule)}};
}

QJsonObject ToJson(const TUserDefinedKeyField& key, int id) {
  return {{"Id", id},
          {"ColumnUsedQuery", key.ColumnUsedQuery},
          {"ReturnValueColumn", key.ReturnValueColumn},
          {"ValuationType", key.ValuationType},
          {"SearchOperand", key.SearchOperand},
          {"SearchValue", key.SearchValue}};
}

// Numbers the items from first_id on. The readers ignore "Id" and go by the order in the array.
template <typename Item>
QJsonArray ToJson(const std::vector<Item>& items, int first_id) {
  QJsonArray array;
  for (const Item& item : items) array << ToJson(item, first_id++);
  return array;
}

// A number outside 0 to last reads as 0, and so does a value that is no number. An operand of 3,
// for example, becomes rEqual, so that arrays indexed by the result stay in range.
template <typename Enum>
Enum ReadEnum(const QJsonValue& value, Enum last) {
  const int number = value.toInt();
  return static_cast<Enum>(number >= 0 && number <= last ? number : 0);
}

TDefinedColumnsRule ReadRule(const QJsonValue& json) {
  return {json["Column"].toInt(), ReadEnum(json["Operand"], rLike), json["Value"].toString()};
}

TResultField ReadResultField(const QJsonValue& json) {
  return {.FieldName = json["FieldName"].toString(),
          .Caption = json["Caption"].toString(),
          .Color = json["Color"].toString(),
          .KDSType = ReadEnum(json["KDSType"], kdstDovFiyat),
          .Rule = json["Rule"].toBool(),
          .Bold = json["Bold"].toBool(),
          .Italic = json["Italic"].toBool(),
          .CaptionRule = ReadRule(json["CaptionRule"]),
          .DataRule = ReadRule(json["DataRule"])};
}

TUserDefinedKeyField ReadKeyField(const QJsonValue& json) {
  return {.ColumnUsedQuery = json["ColumnUsedQuery"].toInt(),
          .ValuationType = ReadEnum(json["ValuationType"], vUpForward),
          .SearchOperand = ReadEnum(json["SearchOperand"], rLike),
          .SearchValue = json["SearchValue"].toString(),
          .ReturnValueColumn = json["ReturnValueColumn"].toInt()};
}

QByteArray EscapedAscii(const QString& json) {
  QByteArray ascii;
  for (const QChar letter : json) {
    if (letter.unicode() < 0x80)
      ascii += letter.toLatin1();
    else
      ascii += "\\u" + QByteArray::number(letter.unicode(), 16).rightJustified(4, '0');
  }
  return ascii;
}

}  // namespace

QString ColumnLetters(int column) {
  QString letters;
  if (column > kLastLetteredColumn) return letters;
  // There is no digit for zero, hence the two subtractions. 28 gives 27 % 26 = 1, "B", then 27 /
  // 26 = 1, "A", together "AB". Zero and negative numbers never enter the loop.
  for (; column > 0; column = (column - 1) / kLetters) letters.prepend(QChar('A' + (column - 1) % kLetters));
  return letters;
}

QString OperandText(TRuleOperand operand) {
  // Indexed by the operand, so the order must be that of TRuleOperand.
  constexpr int kTexts[] = {-1230, -4214, -4217};
  return GetMessageText(kTexts[operand]);
}

QString ValuationText(TValuationType type) { return GetMessageText(type == vCellValue ? -7190 : -7191); }

bool TDefinedColumnsRule::CompareValue(const QString& input) const {
  if (Operand == rLike) return ContainsTurkish(input, Value);
  // For rNotEqual the right side is false, so the rule passes when the texts differ.
  return SameTurkish(input, Value) == (Operand == rEqual);
}

// All three parts are needed; a definition that lacks one counts as empty.
bool ColumnDefinition::isEmpty() const {
  return QueryText.isEmpty() || UserDefinedKeyFieldList.empty() || ResultFields.empty();
}

QString ColumnDefinition::Serialize(bool base64) const {
  const QJsonObject json{{"QueryText", QueryText},
                         {"ResultFields", ToJson(ResultFields, 0)},
                         {"UserDefinedKeyFieldList", ToJson(UserDefinedKeyFieldList, 1)}};
  // With ASCII alone, the bytes do not depend on the code page through which Deserialize reads the
  // Base64.
  const QByteArray text = EscapedAscii(QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Compact)));
  return QString::fromLatin1(base64 ? text.toBase64() : text);
}

ColumnDefinition ColumnDefinition::Deserialize(const QString& data, bool base64) {
  const QString text = base64 ? FromCodePage(QByteArray::fromBase64(data.toLatin1())) : data;
  // Text that does not parse gives a null document, whose members read as empty strings and
  // arrays. A missing number reads as 0, not as the member's default of -1.
  const QJsonDocument json = QJsonDocument::fromJson(text.toUtf8());
  ColumnDefinition definition;
  definition.QueryText = json["QueryText"].toString();
  for (const QJsonValue& field : json["ResultFields"].toArray())
    definition.ResultFields.push_back(ReadResultField(field));
  for (const QJsonValue& key : json["UserDefinedKeyFieldList"].toArray())
    definition.UserDefinedKeyFieldList.push_back(ReadKeyField(key));
  return definition;
}
