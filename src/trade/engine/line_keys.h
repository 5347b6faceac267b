#pragma once

#include <QString>
#include <map>
#include <vector>

#include "trade/engine/document_kinds.h"
#include "trade/library/line_query.h"

class TGnlFat;
class TXQuery;

// Reads the stored keys of one document's lines by their order numbers, as TGnlFat::IncKeyNoAl does. The
// statement's text is made once: from line to line only the number changes. It holds for as long as the
// document's kind, number, customer and mark, the query's defaults and the session stay as they were when
// it was made, as they do while one document is copied.
class LineKeyReader {
 public:
  LineKeyReader(const TGnlFat& fat, TXQuery& query, TAltFat kind, const QString& number,
                const QString& customer, QChar mark);
  // The key of the line with this order number, or -1.
  int Key(int sequence) const;
  // The keys of all the document's lines in one read: for each order number those of its rows, in the order
  // in which the read gives them.
  std::map<int, std::vector<int>> Keys() const;

 private:
  TXQuery& query_;
  // The text before the order number, and after it.
  QString before_;
  QString after_;
  // What reads every line's order number and key: the same filter without the order number.
  TKalemSorgusu all_;
};
