#pragma once

#include <QString>
#include <vector>

#include "core/baselib/number_kinds.h"

// Columns that a user adds to a finished report. The user's query looks their values up, joined to a work
// table that holds the keys of each report row. Drafts store the numbers of these enumerations.

enum TRuleOperand { rEqual, rNotEqual, rLike };
enum TValuationType {
  vCellValue,  // the key is the text of the row's own cell
  vUpForward,  // it comes from the nearest matching row at or above
};

inline constexpr int kMostKeyFields = 10;
inline constexpr int kMostCarriedKeys = 3;
inline constexpr int kLastLetteredColumn = 256;

// "A" to "IV"; empty for any other number than 1 to 256.
QString ColumnLetters(int column);
QString OperandText(TRuleOperand operand);
QString ValuationText(TValuationType type);

// A test of one cell of a row; case is ignored.
struct TDefinedColumnsRule {
  bool CompareValue(const QString& input) const;
  bool operator==(const TDefinedColumnsRule&) const = default;

  int Column = 0;
  TRuleOperand Operand = rEqual;
  QString Value = {};
};

struct TUserDefinedKeyField {
  TDefinedColumnsRule Search() const { return {ColumnUsedQuery, SearchOperand, SearchValue}; }
  bool operator==(const TUserDefinedKeyField&) const = default;

  // The column that holds the key, or that is searched.
  int ColumnUsedQuery = -1;
  TValuationType ValuationType = vCellValue;
  TRuleOperand SearchOperand = rEqual;
  QString SearchValue = {};
  int ReturnValueColumn = -1;
};

// One added column.
struct TResultField {
  bool operator==(const TResultField&) const = default;

  QString FieldName = {};
  QString Caption = {};
  QString Color = "000000";
  TKDSType KDSType = kdstNone;
  // Placed by the two rules, and not beside every row. Only then do Bold and Italic count.
  bool Rule = false;
  bool Bold = false;
  bool Italic = false;
  TDefinedColumnsRule CaptionRule = {};
  TDefinedColumnsRule DataRule = {};
};

struct ColumnDefinition {
  bool isEmpty() const;
  bool operator==(const ColumnDefinition&) const = default;

  // JSON in ASCII, or its Base64. What is missing or unreadable reads as empty.
  QString Serialize(bool base64) const;
  static ColumnDefinition Deserialize(const QString& data, bool base64);

  QString QueryText;
  // The nth key is the work table's ANAHTARn.
  std::vector<TUserDefinedKeyField> UserDefinedKeyFieldList;
  std::vector<TResultField> ResultFields;
};
