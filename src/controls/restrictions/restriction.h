#pragma once

#include <QStringList>
#include <optional>
#include <vector>

#include "platform/data/field_type.h"

class TDataSet;

// The stored form holds these ordinals.
enum TOperatorType {
  otEquals,
  otLess,
  otLessEqual,
  otGreater,
  otGreaterEqual,
  otLike,
  otBetween,
  otIn,
  otNotEquals,
  otNone,  // the value follows the field directly
  otNull,
  otNotNull,
};

// The conditions and the order that a user puts on a dataset's rows, as SQL, as sentences and as the text
// that is stored. It knows no widget; TViewKisit edits it.
class Restriction {
 public:
  struct Field {
    QString name;
    QString description;
    TFieldType type = ftUnknown;
  };

  enum Connector { kNoConnector, kAnd, kOr };
  // What a condition's `field` is when it is no index in Fields().
  static constexpr int kNoField = -1;
  static constexpr int kOpen = -2;
  static constexpr int kClose = -3;

  struct Condition {
    Connector connector = kNoConnector;
    bool negated = false;
    int field = kNoField;
    std::optional<TOperatorType> op;
    // As the user reads them.
    QString value1;
    QString value2;
  };

  enum Cell { kConnector, kNegation, kField, kOperator, kValue1, kValue2 };

  struct Order {
    int field = 0;
    bool ticked = false;
    bool descending = false;
  };

  Restriction() = default;
  // The descriptions ("NAME=text" or "text") count only when there is one for each field.
  Restriction(const TDataSet& dataset, const QStringList& descriptions, const QString& prefix);

  // In the order of their descriptions.
  const std::vector<Field>& Fields() const { return fields_; }
  // By description or name, or a parenthesis; kNoField when it is none of them.
  int FindField(const QString& text) const;
  QString FieldText(int field) const;

  std::vector<Condition> conditions = {{}};  // never empty
  std::vector<Order> order;                  // one for each field
  QStringList fixed_fields;

  // The first row of a fixed field is locked: it stays, and counts only once it has an operator.
  bool IsLocked(int row) const;
  bool IsActive(int row, Cell cell) const;
  // Gives "and" to the rows that need a connector, and takes it from those that do not.
  void UpdateConnectors();

  // Without "WHERE" and "ORDER BY". The first throws EConvertError for a value that its field cannot hold.
  QString SQLTxt() const { return ConditionText(false); }
  QString OrderTxt() const { return OrderText(false); }
  QString UserSQLTxt() const { return ConditionText(true); }
  QString UserOrderTxt() const { return OrderText(true); }
  // One name a line.
  QString UsedFldNames() const;
  QString UsedOrderNames() const;
  // The value as an SQL literal of the field's type.
  QString XMLStrToSQLStr(int field, const QString& value) const;

  QString XMLData() const;
  void SetXMLData(const QString& xml);
  // SQLTxt with XMLData behind it in a line comment, so that the stored text can follow a WHERE as it is.
  QString FullData() const;
  void SetFullData(const QString& text);

 private:
  bool Counts(int row) const;
  QString SqlName(int field) const;
  QString ValueText(const Condition& condition, const QString& value, bool readable) const;
  QString ListLiteral(int field, const QString& list) const;
  QString ConditionText(bool readable) const;
  QString OrderText(bool readable) const;

  std::vector<Field> fields_;
  QString prefix_;
};

// The words of a restriction, in the session's language.
QString OperatorCaption(TOperatorType op);
QString ConnectorCaption(Restriction::Connector connector);
QString NegationCaption();
QString DirectionCaption(bool descending);
