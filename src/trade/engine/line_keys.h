#pragma once

#include <QString>

#include "trade/engine/document_kinds.h"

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

 private:
  TXQuery& query_;
  // The text before the order number, and after it.
  QString before_;
  QString after_;
};
