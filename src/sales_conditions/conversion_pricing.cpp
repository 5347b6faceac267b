/*
 * Lets a document conversion ask the condition engine for its prices and discounts through the
 * ConditionPricing interface. The factory builds an adapter that prepares a TKosul once, for the
 * target document and from the source's condition code; later questions go straight to that
 * engine.
 */
#include "sales_conditions/conversion_pricing.h"

#include "sales_conditions/condition_engine.h"
#include "trade/engine/document.h"

namespace {

class EnginePricing final : public ConditionPricing {
 public:
  EnginePricing(TGnlFat& target, const TGnlFat& source) : kosul_(&target) {
    kosul_.Hazirla(QString(source.Ust.KosulKodu), source);
  }

  const TKosulMas& Master() const override { return kosul_.KosulMas(); }
  const TKosulGenel& General() const override { return kosul_.KosulGenel(); }
  TIskontolar GeneralDiscounts() const override { return kosul_.GenelIskontolariVer(*kosul_.RefGnlFat()); }

  TKosulDetay Detail(const TGnlKalem& line, int due_days, int list_number, TDateTime price_date,
                     TDateTime condition_date) const override {
    // The fields are named because the two dates stand here in the opposite order to the
    // parameters: the condition date comes first, then the price date.
    return kosul_.DetayVer({.Kalem = &line,
                            .VadeGun = due_days,
                            .KosulTarihi = condition_date,
                            .FiyatTarihi = price_date,
                            .NullListeFiyat = list_number});
  }

 private:
  // Asking for a line's detail moves the engine on to that line.
  mutable TKosul kosul_;
};

}  // namespace

std::unique_ptr<ConditionPricing> ConversionPricing(TGnlFat& target, const TGnlFat& source) {
  return std::make_unique<EnginePricing>(target, source);
}
