#pragma once

#include <QString>
#include <utility>
#include <vector>

#include "core/session/session.h"
#include "platform/base/date_time.h"

struct PARAM;
struct TUstBilgiler;

// One instalment of a document's payment plan.
struct TOdemePlaniVade {
  QString VadeTarihi;  // the due date in the short date format; empty for a row without one
  TDateTime Vade = 0;
  int Gun = 0;  // the row's days
  double Tutar = 0;
  double Oran = 0;  // the row's share in percent
};

// Splits the document's total by its payment plan (CAODETRA), with the due date of each row. The VAT (and the
// special consumption tax) stay out of the base when the parameters set them apart for the document's code.
// The last instalment takes what rounding leaves over. An error is shown and reaches the caller.
std::vector<TOdemePlaniVade> OdemePlaniVadeListesi(const TUstBilgiler& header, const PARAM& parameters,
                                                   const TKDSVal& decimals);
// The due date that the customer's calendar makes of a date.
TDateTime CariVadeTarihi(const QString& customer, TDateTime date);

// The rate of a currency on a date (the latest before it): the customer's own when it has one, by its
// conversion kind; `kind` 1 to 4 is buying, selling, banknote buying and banknote selling. 0 when none.
double CariyeGoreKurGetir(int kind, int currency, TDateTime date, const QString& customer,
                          bool customer_kind_without_own_rate);
// The VAT rate that the customer-stock terms give the stock: customer and stock, then the customer, then the
// stock, the latest start first. 0 when none.
double CariStokKdvOraniGetir(bool sales, const QString& customer, const QString& stock, TDateTime date);
// Two numeric columns of the customer's extra record; 0 and 0 for a column that CASABITEK lacks.
std::pair<double, double> CariEkSahaDegerleri(const QString& customer, const QString& first_column,
                                              const QString& second_column);
