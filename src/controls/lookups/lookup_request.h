#pragma once

#include <QStringList>
#include <vector>

#include "core/baselib/number_kinds.h"
#include "platform/data/field_type.h"

// A caption that is looked up when it is shown, so that a request can be a constant: a message number, a
// module and a number, a text, or a text such as "#497".
class LookupCaption {
 public:
  LookupCaption() = default;
  LookupCaption(int number) : number_(number) {}
  LookupCaption(int module, int number) : module_(module), number_(number) {}
  LookupCaption(const QString& text) : text_(text) {}
  LookupCaption(const char* text) : text_(QString::fromUtf8(text)) {}

  QString Text() const;

 private:
  int module_ = -1;
  int number_ = 0;
  QString text_;
};

struct LookupColumn {
  // A column or an expression. "DISTINCT " before the first one holds for the whole row.
  QString field;
  LookupCaption caption;
  // Both may be left to the data.
  TFieldType type = ftUnknown;
  TKDSType kind = kdstNone;
};

// const LookupRequest kWarehouseLookup{"STOKDP", {{"DEPO_KODU", 556}, {"DEPO_ISMI", 646}}, 492};
struct LookupRequest {
  // A copy with one more condition.
  LookupRequest Where(const QString& condition) const;

  QString table;
  // One to ten; the first is the key.
  std::vector<LookupColumn> columns;
  LookupCaption caption;
  // A WHERE clause without the word; put values in with FormatSQL.
  QString restriction;
  // The user may tick several rows.
  bool multiple = false;
  // Keys on which the window opens; ticked, in a multiple choice.
  QStringList preselected;
  // Another database than the company's, such as "KAVREL".
  QString database;
  // The login of that database, when it belongs to another program. The password only connects.
  QString user;
  QString password;
};

// What the user chose; empty, and false, when he cancelled.
struct LookupChoice {
  explicit operator bool() const { return !row.isEmpty(); }
  QString Key() const { return row.value(0); }
  // The value of a column, by its place in the request.
  QString operator[](int column) const { return row.value(column); }

  // The chosen row; of a multiple choice, the first.
  QStringList row;
  // Every chosen key.
  QStringList keys;
};
