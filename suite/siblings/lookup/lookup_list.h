#pragma once

#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

#include "controls/grids/grid_column.h"
#include "platform/data/field_type.h"

class TXQuery;

// Which rows of a list the window wants.
struct RowQuery {
  // Each word must occur in some searched column.
  QString search;
  int sort_column = 0;
  bool descending = false;
  int limit = 0;
};

// One list of the lookup window. Only the first rows are ever read, so its size does not matter.
class LookupList {
 public:
  struct Column {
    // The name under which the list's statement gives it.
    QString name;
    QString title;
    TKDSType kind = kdstNone;
    bool searched = true;
    bool shown = true;
    TFieldType type = ftUnknown;
  };

  virtual ~LookupList();
  virtual std::vector<QVariantList> Read(const RowQuery& query) = 0;

  int IndexOf(const QString& column_name) const;

  QString caption;
  std::vector<Column> columns;
  int key_column = 0;
  int first_sort_column = 0;
};

// The rows of a SELECT, searched and sorted by the server.
class SqlLookupList : public LookupList {
 public:
  // An ORDER BY at the statement's end is dropped. Without columns the list takes the statement's at first
  // read.
  explicit SqlLookupList(const QString& select);
  ~SqlLookupList() override;

  // To point it at another database.
  TXQuery& Query() { return *query_; }

  std::vector<QVariantList> Read(const RowQuery& query) override;

  // The statement for a server of that kind.
  QString Statement(const RowQuery& query, bool oracle) const;

 private:
  QString Matches(const QString& word, bool oracle) const;

  QString select_;
  std::unique_ptr<TXQuery> query_;
};

// A short list that code has made.
class FixedLookupList : public LookupList {
 public:
  std::vector<QVariantList> Read(const RowQuery& query) override;

  std::vector<QVariantList> rows;
};
