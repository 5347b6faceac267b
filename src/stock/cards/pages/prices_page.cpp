/*
 * Lays out the sales and purchase prices of a card, its foreign-currency prices and its price
 * code, nearly all as edits bound to fields of the card. Only the two currency names need code: a
 * card stores a currency as a number, and ShowName looks up the name to show beside it. It does so
 * for both numbers in Load, and for a single one when its edit is left, where an unknown number
 * also holds the focus.
 */
#include "controls/lookups/lookup_button.h"
#include "core/modules/module_object.h"
#include "database/cache/parameter_cache.h"
#include "forms/base_form.h"
#include "stock/cards/card_codes.h"
#include "stock/cards/card_messages.h"
#include "stock/cards/pages/card_page.h"

namespace {

const LookupRequest kCurrencyLookup{"KUR", {{"SIRA", 2240}, {"ISIM", 1046}}, 499};
const LookupRequest kPriceCodeLookup{"STOKFIATKOD", {{"FIYATKODU", 1202}, {"ACIKLAMA", 592}}, 1212};

class Prices : public CardPage {
 public:
  using CardPage::CardPage;

  Node Content() override {
    return Column{
        Row{
            Group(16050, Fields({
                             {Label(1113), Price("SATIS_FIAT1")},
                             {Label(1114), Price("SATIS_FIAT2")},
                             {Label(1115), Price("SATIS_FIAT3")},
                             {Label(1116), Price("SATIS_FIAT4")},
                             {Label(603), Currency(sales_, "SatDovTipIsim", "DovizRehberBtn2")},
                             {Label(716), Number("DOV_SATIS_FIAT", kdstDovFiyat)},
                         }))
                .Stretch(),
            Group(16051, Fields({
                             {Label(676), Price("ALIS_FIAT1")},
                             {Label(1117), Price("ALIS_FIAT2")},
                             {Label(1118), Price("ALIS_FIAT3")},
                             {Label(1119), Price("ALIS_FIAT4")},
                             {Label(2030), Currency(purchase_, "AlDovTipIsim", "DovizRehberBtn1")},
                             {Label(715), Number("DOV_ALIS_FIAT", kdstDovFiyat)},
                             {Label(874), Number("DOV_MAL_FIAT", kdstDovFiyat)},
                         }))
                .Stretch(),
        },
        Group(16052, Fields({
                         {Label(1202), Edit("fiyatkodu").Lookup(kPriceCodeLookup, "fytkodbut")},
                         {Label(16053), Integer("fiyatsirasi")},
                     }))
            .Enabled(GV().Fiat_Sistemi),
        Spacer(),
    };
  }

  void Load() override { DovizIsimleriniGoster(); }

 private:
  // Ties a currency number's field on the card to the edit that shows its name; Currency fills in
  // the edit while the page is built.
  struct CurrencyField {
    const char* field;
    TCustomEdit* name = nullptr;
  };

  // Without decimals of the user's own, prices have the company's.
  Node Price(const char* field) const {
    // The call is made for its result alone; the decimals that it writes are not used. When it
    // fails, the count comes from MIK_HANE of the stock parameters.
    if (TKDSVal decimals{}; GetFormDecimalValues(&form_, decimals)) return Number(field, kdstFiyat);
    return Number(field).Decimals(GetCachedQuery(PRM_STOK).Integer("MIK_HANE"));
  }

  // The exit handler keeps a reference to the given CurrencyField, so it has to be a member such
  // as sales_ and never a local.
  Node Currency(CurrencyField& currency, const char* name, const char* lookup_button) {
    return Integer(currency.field)
        .Lookup(kCurrencyLookup, lookup_button)
        .OnExit([this, &currency] {
          KeepFocusUnless(ShowName(currency), card_msg::kNoSuchCode, card_[currency.field].AsString());
        })
        .Beside(Description(name).As(currency.name));
  }

  // False for a number that is no currency.
  bool ShowName(const CurrencyField& currency) {
    // The number is taken from the card's record, not from the edit. An unknown number empties the
    // name and gives false. Zero stands for no currency and passes although no name may be found,
    // so the user can leave the edit without choosing one.
    const int number = card_[currency.field].AsInteger();
    const std::optional<QString> name = FindCurrencyName(number);
    currency.name->SetText(name.value_or(""));
    return name || number == 0;
  }

  void DovizIsimleriniGoster() {
    // The results are dropped on purpose of display: a card that holds an unknown currency still
    // loads, with an empty name and no message.
    ShowName(sales_);
    ShowName(purchase_);
  }

  CurrencyField sales_{"SAT_DOV_TIP"};
  CurrencyField purchase_{"ALIS_DOV_TIP"};
};

}  // namespace

CardPagePtr PricesPage(TBasisKavForm& form, TXQuery& card) { return std::make_unique<Prices>(form, card); }
