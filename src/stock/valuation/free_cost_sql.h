#pragma once

#include <QString>

#include "platform/base/date_time.h"
#include "stock/costing/cost_settings.h"

// The statements of the free-cost warehouse report that read the movements of all chosen stocks at once.
struct FreeCostScope {
  QString stocks;  // a bracketed subquery of STOK_KODU
  TDateTime first = 0;
  TDateTime last = 0;
  int warehouse = 0;  // 0: all of them
  TEkMaliyetVar table = emvNo;
  bool all_branches = false;
  bool by_variant = false;
  bool in_currency = false;  // the company's currency: FIRMA_DOVTUT and FIRMA_DOVMAL
  bool returns = false;
  bool skip_uninvoiced = false;
};

// DEVIR_MIKTAR by STOK_KODU (and YAPKOD): the balance before the first day.
QString FreeCostOpeningSql(const FreeCostScope& scope);

// By STOK_KODU (and YAPKOD): XGIRISMIK, XGIRISTUT, XCIKISMIK, XCIKISTUT, GALTUT, ADATAT, GSATTUT, GADATST,
// and with the returns IADEGIRMIK, IADECIKMIK, IADEGIRTUT, IADECIKTUT.
QString FreeCostTotalsSql(const FreeCostScope& scope);

// A, B and C: the balance, the balance-weighted average with the quantity-less values, and the same in the
// company's currency, over the active branches of the business unit, at the monthly average of the day.
// `without_variant`: of a stock's row without a variant beside its variant rows, by its own movements.
QString FreeCostBranchAverageSql(const QString& stock, const QString& variant, TDateTime day,
                                 TEkMaliyetVar table, bool without_variant = false);
