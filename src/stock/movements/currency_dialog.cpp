/*
 * Runs a modal dialog for a currency, its rate, a price and a direction, and returns what the
 * edits hold when it closes. Opening the dialog and leaving the currency edit both go through
 * ProposeRate, which reads the currency from KUR and its rate from DOVIZ. The rate edit holds the
 * amount for units_ units while CurrencyPrice carries it for one, so units_ must match the
 * currency whose rate is on the screen.
 */
#include "stock/movements/currency_dialog.h"

#include "controls/edits/screen.h"
#include "controls/lookups/lookup_button.h"
#include "core/business/exchange_rates.h"
#include "core/modules/module_object.h"
#include "database/dataset/xquery.h"
#include "forms/kav_form.h"
#include "stock/movements/movement_rules.h"

namespace {

constexpr int kStockModule = 4;
constexpr int kTextModule = 100;
constexpr int kLongestNumber = 16;

const LookupRequest kCurrencyLookup{"KUR", {{"SIRA", -200}, {"ISIM", -201}}, -203};

// The latest rate up to the date, of the kind that the company converts by, for the currency's unit count.
std::optional<double> ListedRate(int currency, TDateTime date) {
  TXQuery rates(
      "SELECT DOV_ALIS, DOV_SATIS, EFF_ALIS, EFF_SATIS FROM DOVIZ WHERE SIRA = #0 AND TARIH <= $1 ORDER BY "
      "TARIH",
      currency, SqlDate(date));
  if (!rates.Found()) return {};
  // The rows come in ascending date order, so the last one is the latest that is not after the
  // date.
  rates.Last();
  return HasRateOne(currency) ? 1 : KurAlaniDegeri(GV().Doviz_Cevrim - 1, rates, 1);
}

class TDoviz_Oku_s : public TKavForm {
 public:
  TDoviz_Oku_s(const CurrencyPrice& current, TDateTime date, bool currency_is_fixed)
      : TKavForm({.text_modul = kTextModule}),
        initial_(current),
        date_(date),
        fixed_(currency_is_fixed && current.currency != 0) {
    Tag = 425;
  }

  CurrencyPrice Result() const {
    const int currency = currency_->AsInteger();
    // With 25 shown for 100 units the answer is 0.25. Currency 0 answers rate 0 whatever the rate
    // edit shows, but keeps the price and the direction.
    return {currency, currency == 0 ? 0 : rate_->AsFloat() / units_, price_->AsFloat(),
            direction_->Value().front()};
  }

 private:
  void BuildScreen() override {
    SetContent(Column{
        Fields({
            {Label(-200), Integer("Doviz_Tipi")
                              .As(currency_)
                              .Value(initial_.currency)
                              .Width(6)
                              .Enabled(!fixed_)
                              .Lookup(kCurrencyLookup, "doviz_tipi_rehber_1")
                              .OnExit([this] { CurrencyLeft(); })
                              .Beside(Description("scr_doviz_tipi").As(name_).Width(16))},
            {Label(Msg(kStockModule, 1762)), Number("Kur", kdstKur).As(rate_).MaxLength(kLongestNumber)},
            {Label(Msg(kStockModule, 604)),
             Number("Tutar", kdstDovTutar).As(price_).MaxLength(kLongestNumber).Value(initial_.price)},
            {Label(""), Radio("BA_RG", {{635, kReceipt}, {636, kIssue}})
                            .As(direction_)
                            .Index(initial_.direction == kReceipt ? 0 : 1)},
        }),
        Buttons{OkButton("tamam"), CancelButton("iptal")},
    });
    // Runs after SetContent because it writes to the edits bound there. A listed rate takes the
    // place of the rate passed in, and an unknown currency leaves name and rate unfilled without
    // stopping the dialog.
    ProposeRate(initial_.rate);
  }

  void CurrencyLeft() {
    if (currency_->AsInteger() == 0) {
      currency_->SetAsInteger(0);
      // Local money needs no rate, so leaving the edit with 0 ends the dialog at once as if
      // accepted.
      SetModalResult(mrOk);
    } else if (!ProposeRate(rate_->AsFloat() / units_)) {
      Abort();
    }
  }

  // The rate for one unit stays when none is listed. False for an unknown currency.
  bool ProposeRate(double unit_rate) {
    const TXQuery currency("SELECT ISIM, BIRIM FROM KUR WHERE SIRA = #0", currency_->AsInteger());
    if (!currency.Found()) return false;
    name_->SetText(currency["ISIM"].AsString());
    // At least 1, because Result and CurrencyLeft divide by it. It is set before the rate, whose
    // fallback is scaled by the new currency's units: 0.25 for one unit becomes 25 for 100.
    units_ = std::max(1, currency["BIRIM"].AsInteger());
    rate_->SetAsFloat(ListedRate(currency_->AsInteger(), date_).value_or(unit_rate * units_));
    return true;
  }

  const CurrencyPrice initial_;
  const TDateTime date_;
  // Currency 0 is never fixed, so a price still in local money can be given a currency even when
  // the caller asks for a fixed one.
  const bool fixed_;
  // The rate is shown for so many units of the currency.
  int units_ = 1;

  TCustomEdit* currency_ = nullptr;
  TCustomEdit* name_ = nullptr;
  TCustomEdit* rate_ = nullptr;
  TCustomEdit* price_ = nullptr;
  TRadioGroup* direction_ = nullptr;
};

}  // namespace

CurrencyPrice DovizOkuGoster(const CurrencyPrice& current, TDateTime date, bool currency_is_fixed) {
  TDoviz_Oku_s dialog(current, date, currency_is_fixed);
  dialog.ShowModal();
  return dialog.Result();
}
