#pragma once

#include <functional>
#include <memory>

#include "platform/base/date_time.h"
#include "trade/engine/condition_records.h"

class TGnlFat;
struct PARAM;
struct TGnlKalem;
struct TUstBilgiler;

// What a conversion asks of the sales-condition engine, which sits on the floor above trade.
class ConditionPricing {
 public:
  virtual ~ConditionPricing() = default;
  virtual const TKosulMas& Master() const = 0;
  virtual const TKosulGenel& General() const = 0;
  // The three document discounts of the engine's document, in the first three slots.
  virtual TIskontolar GeneralDiscounts() const = 0;
  virtual TKosulDetay Detail(const TGnlKalem& line, int due_days, int list_number, TDateTime price_date,
                             TDateTime condition_date) const = 0;
};

// Prepares the condition of `source`'s header for the engine `target`; module/start_up.cpp fills it in.
std::function<std::unique_ptr<ConditionPricing>(TGnlFat& target, const TGnlFat& source)>&
ConditionPricingMaker();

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
  std::unique_ptr<ConditionPricing> pricing_;
};

// The customer's list-price number, 1 when it has none.
int CustomerListNumber(const TUstBilgiler& header);
