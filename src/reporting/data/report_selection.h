#pragma once

#include <QStringList>
#include <vector>

#include "platform/data/field_type.h"

// Drafts hold the numbers of these three.

enum TFieldSourceType { fstStQuery, fstFieldTableMatch, fstTag };

enum class RestrictionKind {
  kEqual,
  kLess,
  kLessOrEqual,
  kGreater,
  kGreaterOrEqual,
  kBetween,
  kLike,
  kEmpty,
  kNotEqual,
  kInList,
  kTag = 99,
  kNone = 255,
};

enum class Bracket { kNone = 249, kClose, kNotOpen, kOrOpen, kAndOpen, kOpen };

// A field that the user can restrict or sort by.
struct ReportField {
  QString caption;
  QString column;  // "table.column" when its source has a name; empty for the tag field
  TFieldType type = ftUnknown;
  TFieldSourceType source = fstStQuery;
  QString table = {};  // the mapping table of a user-defined field
};

// A line of the restriction list: a condition on a field, or a bracket.
struct RestrictionEntry {
  bool IsBracket() const { return bracket != Bracket::kNone; }
  bool Opens() const { return bracket > Bracket::kClose; }

  int field = -1;
  RestrictionKind kind = RestrictionKind::kNone;  // until the user has filled it in
  QString value = {};                             // SQL literals: one, "a And b", or a marked list
  bool joined_by_and = true;                      // to the entry before it
  bool negated = false;
  Bracket bracket = Bracket::kNone;
};

struct OrderEntry {
  int field = -1;
  bool ascending = true;
  bool subtotal = false;  // the field's groups are headed and summed
};

// A table of user-defined fields, and the fields by which it is joined.
struct MappingTable {
  QString table;
  QStringList key_fields;
};

// What the user asks of a report: which rows, in which order and groups. The pre-query form edits it, and the
// report form and its thread get copies. report_clauses.h turns it into SQL.
struct ReportSelection {
  static constexpr int kMaxRestrictions = 500;
  static constexpr int kMaxOrderFields = 3;

  // An empty field for an index that has none.
  const ReportField& Field(int index) const;
  // By its column, with or without the table; -1 when there is none.
  int FindField(const QString& column) const;

  // Every condition is filled in, and the brackets are balanced and stand where they can.
  bool RestrictionsAreValid() const;
  // Whether the user restricts a column such as "STOKANA.DEPO_KODU".
  bool Restricts(const QString& column) const;
  // Whether the field may head or part the order: every one, unless `orderable` names the columns.
  bool Orderable(int field) const;
  // Whether the order entry, counted from 0, asks for subtotals; and whether any does.
  bool GetOrderSum(int entry) const;
  bool HasSubtotals() const;
  // Leaves the fields.
  void ClearRestrictions();

  QString view_name;  // the table or view of the field query
  std::vector<ReportField> fields;
  std::vector<MappingTable> mapping_tables;

  std::vector<RestrictionEntry> restrictions;
  // Those of the form's own edits. All of them hold, whatever the user's say.
  std::vector<RestrictionEntry> quick_restrictions;
  std::vector<OrderEntry> order;
  // The columns, without their table, that the report can sort by; empty for all.
  QStringList orderable;
  // The field whose value heads the first order field's groups; -1 for that field's own.
  int heading_field = -1;
};
