#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "platform/data/field_type.h"

// The quick change of a table: the records chosen by restrictions, and an UPDATE of the named fields, each
// a constant or a percentage of, an addition to or a product of another number field of the record, rounded
// to a step. Nothing here reads a screen.

struct QuickField {
  QString name;
  QString caption;
  TFieldType type = ftString;
  int size = 0;
};

// Whether a field takes only a constant, and whether it can be the base of a calculation.
bool IsConstantOnly(TFieldType type);
bool IsNumberField(TFieldType type);
// Whether a change of the field is a number, computed or constant: every number kind, the wider integers and
// decimals too, which cannot be the base of a calculation, though. Long texts, bytes and the like take their
// constant as text.
bool IsComputedField(TFieldType type);

// A restriction entry: a field's condition, or a parenthesis.
enum QuickParenthesis {
  kFieldEntry = 249,
  kClose = 250,
  kNotOpen = 251,
  kOrOpen = 252,
  kAndOpen = 253,
  kOpen = 254
};
enum QuickComparison { qcEqual, qcLess, qcLessEqual, qcGreater, qcGreaterEqual, qcBetween, qcLike };

struct QuickRestriction {
  int field = -1;  // of the restriction fields
  QuickComparison comparison = qcEqual;
  QString value1, value2;  // dates as SQL date texts
  QString typed1, typed2;  // as the user typed them
  bool and_ = true;        // joined to the one before with And, else Or
  bool negated = false;
  QuickParenthesis marker = kFieldEntry;
};

// How a change entry computes its field.
enum QuickCalculation { qkPercent = 0, qkAdd = 1, qkMultiply = 2, qkConstant = 3 };
enum QuickRounding { qrNone = 0, qrDown = 1, qrUp = 2 };

struct QuickChangeEntry {
  int field = -1;     // of the change fields
  int based_on = -1;  // of the change fields; a number field
  QuickCalculation calculation = qkConstant;
  QString constant;
  QuickRounding rounding = qrNone;
  QString step;  // an item of QuickSteps or a typed step; empty for none
  // False while an entry that the user added has not been given its value: it changes nothing.
  bool stored = true;
};

// "A-0", "B-0.01", "C-0.1", "D-10" ... "H-100000"; the two decimal steps only where the session offers them.
QStringList QuickSteps(bool decimals = true);

// The expression rounded by the step: "Hiçbiri" to the step's nearest value, "Aşağı" to the largest multiple
// of the step not above it, "Yukarı" to the smallest not below it (12 "Aşağı" "D-10" is 10, 1,120 "Aşağı" 250
// is 1,000). A typed step counts by its whole part; one below one, or no number, leaves the expression.
QString QuickRounded(const QString& expression, QuickRounding rounding, const QString& step);

class QuickChange {
 public:
  QString table;              // what is changed
  QString primary;            // its key
  QString name_field;         // shown by the approved change
  QString query_table;        // the keys are chosen here; the table when empty
  QString query_primary;      // its key; the primary when empty
  QString restriction_table;  // the value lookups read here
  std::vector<QuickField> restriction_fields, change_fields;
  std::vector<QuickRestriction> restrictions;
  std::vector<std::pair<int, bool>> order;  // restriction field, ascending
  std::vector<QuickChangeEntry> changes;
  QStringList excluded_branches;  // for the HARIC_SUBE entry
  // From this restriction field on, the value lookups read this table; -1: none.
  int own_table_from = -1;
  QString own_table;

  // Reads the fields' names and types from the two queries, which return no row.
  void ReadFields(const QString& restriction_sql, const QStringList& restriction_captions,
                  const QString& change_sql, const QStringList& change_captions);

  // The condition of one restriction entry; raises when a value is missing or not of the field's kind.
  QString RestrictionText(const QuickRestriction& entry) const;
  // Whether any field entry that was given its values restricts.
  bool Restricted() const;
  // The restriction entries joined, without "WHERE"; empty without any.
  QString WhereText() const;
  // The keys of the records to change, in order.
  QString KisitSQLVer() const;
  // "FIELD = expression"; empty for the excluded-branch entry and one not given its value. Raises when the
  // entry is incomplete or its constant is not a number for a number field.
  QString SetItem(const QuickChangeEntry& entry) const;
  // The computed value of a number field's entry, rounded.
  QString NumberExpression(const QuickChangeEntry& entry) const;
  // Refuses, before anything is written, a value that a number column of the records that the WHERE text
  // chooses cannot hold.
  void CheckValuesFit(const QString& where) const;
  // The UPDATE of all change entries; empty when there is nothing to set.
  QString UpdateSql() const;
  // Runs the UPDATE and writes the excluded branches in one transaction, and logs the run. False when there
  // was nothing to run.
  bool Change() const;
  // The table whose values the lookup of a restriction field offers.
  QString LookupTable(int field) const;
  // Whether a change field is the choice of the excluded branches.
  bool IsExcludedBranches(int field) const;

 private:
  const QuickField& ChangeField(int index) const;
};

// A branch or business-unit code given as a constant must exist; -1, common to all, always does.
bool BranchConstantExists(const QString& field, const QString& constant);
