#pragma once

#include <memory>

#include "platform/base/date_time.h"
#include "stock/pricing/conditions/condition_records.h"

class TGnlFat;
class TKosul;
struct PARAM;
struct TGnlKalem;
struct TUstBilgiler;

// The sales condition that a conversion applies to the document it makes: prepared from the source
// document, asked for the general discounts and for each line's detail.
class ConversionConditions {
 public:
  // `target` is the engine whose document the condition prices; `source` the one it was prepared from.
  ConversionConditions(TGnlFat& target, const TGnlFat& source);
  ~ConversionConditions();

  const TKosulMas& Master() const;
  const TKosulGenel& General() const;
  // Whether the master names a condition.
  bool HasMaster() const;

  // The condition's general discounts into those of the header that the parameters renew (ISKONTO3, 4, and
  // 5 unless it is calculated), unless FATURA / ISKONTOGUNCELLE keeps the document's.
  void TakeGeneralDiscounts(TUstBilgiler& header, const PARAM& parameters) const;
  // A fixed due date of the general row after the date: the whole days up to it, else the days given.
  int FixedDueDays(TDateTime date, int days) const;

  TKosulDetay Detail(const TGnlKalem& line, int due_days, int list_number, TDateTime price_date,
                     TDateTime condition_date) const;
  // The detail's line discounts, the first always and the others up to KADEMELI, with the general row's
  // kinds; only where the parameters use line discounts, and not under FATURA / ISKONTOGUNCELLE.
  void TakeLineDiscounts(TGnlKalem& line, const TKosulDetay& detail, const PARAM& parameters) const;

 private:
  std::unique_ptr<TKosul> kosul_;
};

// The customer's list-price number, 1 when it has none.
int CustomerListNumber(const TUstBilgiler& header);
