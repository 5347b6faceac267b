/*
 * Passes a conversion's questions about prices and discounts to a ConditionPricing object and
 * writes the rates it answers into headers and lines. The object comes from a function registered
 * at run time, which must be set before the first ConversionConditions is built. Both discount
 * methods check the same program switch first, then the parameter flags, and leave unselected
 * slots as they were.
 */
#include "trade/conversions/conversion_conditions.h"

#include "core/baselib/switches.h"
#include "trade/engine/document.h"

namespace {

constexpr QChar kYes = u'E';
constexpr QChar kNo = u'H';

bool DiscountsRenewed() { return !GetPrgParamBool("FATURA", "ISKONTOGUNCELLE"); }

}  // namespace

std::function<std::unique_ptr<ConditionPricing>(TGnlFat& target, const TGnlFat& source)>&
ConditionPricingMaker() {
  // Created on the first call, so registration does not depend on the initialization order of
  // other files. While nothing is registered, calling the maker throws std::bad_function_call.
  static std::function<std::unique_ptr<ConditionPricing>(TGnlFat&, const TGnlFat&)> maker;
  return maker;
}

ConversionConditions::ConversionConditions(TGnlFat& target, const TGnlFat& source)
    : pricing_(ConditionPricingMaker()(target, source)) {}

ConversionConditions::~ConversionConditions() = default;

const TKosulMas& ConversionConditions::Master() const { return pricing_->Master(); }
const TKosulGenel& ConversionConditions::General() const { return pricing_->General(); }
bool ConversionConditions::HasMaster() const { return !pricing_->Master().Kod.isEmpty(); }

void ConversionConditions::TakeGeneralDiscounts(TUstBilgiler& header, const PARAM& parameters) const {
  if (!DiscountsRenewed()) return;
  const TIskontolar rates = pricing_->GeneralDiscounts();
  // ISKONTO3, 4 and 5 govern slots 0, 1 and 2. The last needs ISKONTO5_HESAPLANSI to be exactly H,
  // so a blank flag keeps the document's rate.
  const std::array<bool, 3> renewed{parameters.ISKONTO3 == kYes, parameters.ISKONTO4 == kYes,
                                    parameters.ISKONTO5 == kYes && parameters.ISKONTO5_HESAPLANSI == kNo};
  for (int at = 0; at < 3; ++at)
    if (renewed[at]) {
      header.Gen_Isk[at].O = rates[at];
      header.Gen_Isk[at].Tip = General().GenelIskTipleri[at];
    }
}

int ConversionConditions::FixedDueDays(TDateTime date, int days) const {
  const TDateTime fixed = General().SabitVadeTar;
  // With a date of 10 March and a fixed date of 25 March the result is 15; a fixed date on or
  // before 10 March leaves the given days.
  if (fixed > kEmptyConditionDate && fixed > date) return static_cast<int>(fixed - date);
  return days;
}

TKosulDetay ConversionConditions::Detail(const TGnlKalem& line, int due_days, int list_number,
                                         TDateTime price_date, TDateTime condition_date) const {
  return pricing_->Detail(line, due_days, list_number, price_date, condition_date);
}

void ConversionConditions::TakeLineDiscounts(TGnlKalem& line, const TKosulDetay& detail,
                                             const PARAM& parameters) const {
  if (!DiscountsRenewed() || parameters.MAL_BAZI_ISKONTOSU != kYes) return;
  const std::array<double*, 6> rates{&line.STra_SatIsk,  &line.STra_SatIsk2, &line.STra_SatIsk3,
                                     &line.STra_SatIsk4, &line.STra_SatIsk5, &line.STra_SatIsk6};
  for (int k = 0; k < 6; ++k) {
    // With KADEMELI 3 the slots 0 to 2 are written and the loop ends at k = 3, since 3 < 4; the
    // remaining rates and kinds stay.
    if (k > 0 && parameters.KADEMELI < k + 1) break;
    *rates[k] = detail.IskOranlari[k];
    line.Sat_IskTipleri[k] = General().SatirIskTipleri[k];
  }
}

int CustomerListNumber(const TUstBilgiler& header) {
  return header.Cari.LISTE_FIATI > 0 ? header.Cari.LISTE_FIATI : 1;
}
