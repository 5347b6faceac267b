#pragma once

#include <QChar>
#include <QString>
#include <optional>

#include "trade/engine/document_kinds.h"

struct TUstBilgiler;

// What a caller wants of the line query of a document.
struct TKalemSorgusu {
  QString columns = "*";  // the selected columns of the plain forms
  TAltFat kind = afSFat;
  QChar direction;  // in place of the kind's; null for none
  QChar mark;       // C_YEDEK6 to filter on; 'M' filters on direction G instead; null for none
  QString customer;
  QString number;
  std::optional<int> branch;  // the branch filter; none for no filter
  bool where_only = false;
  bool plain = false;               // no joins and no extra columns, on the base table
  bool with_invoice_stock = false;  // with FATURASTSABIT, its filter columns qualified
  bool first_row_only = false;
  bool all_branches_for_shared = false;  // no branch filter for invoices, orders and offers
  bool base_table = false;               // the line table in place of its view
  bool with_stock_card = false;          // with STSABIT, STSABITEK and the units
  bool with_line_details = false;        // with KALEMDETAY
  bool with_extra_fields = false;        // with the extra-field table as SAHAEK
  bool with_notes = true;                // with SSATIRAC, for the kinds whose lines carry notes
};

// The SQL text that reads the lines of one document.
QString KalemSorgusuOlustur(const TKalemSorgusu& request);

// The highest line counter of the waybill lines that a document was made from; 0 without any.
int MaxIrsKontGetir(const TUstBilgiler& header);
