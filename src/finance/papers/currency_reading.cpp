/*
 * Shows a modal dialog that reads a currency type, conversion kind, date, rate and amount, and
 * hands type, currency amount and local amount back to the caller. The dialog works on its own
 * copies of the three values, which change only when the type is left at zero or when OK finds a
 * complete entry. Leaving the type or the date leads to ReadRate, which fills the rate box from
 * CARIKUR when the account has rows there for that type and day, and otherwise from the general
 * rate table. DoShow prepares the controls in an order that ReadRate and HasOwnRates depend on.
 */
#include "finance/papers/currency_reading.h"

#include <cmath>

#include "controls/edits/radio_group.h"
#include "controls/edits/screen.h"
#include "controls/lookups/lookup_button.h"
#include "core/baselib/messages.h"
#include "core/baselib/numbers.h"
#include "core/baselib/versions.h"
#include "core/baselib/warning.h"
#include "core/business/exchange_rates.h"
#include "core/modules/module_object.h"
#include "database/cache/parameter_cache.h"
#include "database/dataset/sql_text.h"
#include "database/dataset/xquery.h"
#include "forms/kav_form.h"
#include "platform/ui/guard.h"

namespace {

constexpr int kPaperTexts = 100;
constexpr int kUnknownCurrency = -209;
constexpr int kNoCurrencyOrKind = 210;
constexpr int kIncomplete = 387;
constexpr int kCaption = 425;
constexpr int kLongestNumber = 16;
// Indexed by the position of the chosen radio button, so this order must stay that of the
// cevrim_tipi choices: item 0 reads DOV_ALIS, item 3 reads EFF_SATIS.
constexpr const char* kRateColumns[] = {"DOV_ALIS", "DOV_SATIS", "EFF_ALIS", "EFF_SATIS"};

const LookupRequest kCurrencies{"KUR", {{"SIRA", -203}, {"ISIM", -201}, {"BIRIM", -202}}, -200};

class TDoviz_oku : public TKavForm {
 public:
  TDoviz_oku(int currency, double currency_amount, double local_amount, bool type_changeable,
             TDateTime rate_date, const QString& account)
      : TKavForm({.modul = kPaperTexts, .text_modul = kPaperTexts}),
        doviztip(currency),
        doviztut(currency_amount),
        TL_tutar(local_amount),
        type_changeable_(type_changeable),
        rate_date_(rate_date),
        account_(account) {}

  int doviztip;
  double doviztut;
  double TL_tutar;

 private:
  void BuildScreen() override {
    SetCaption(GetModulMessageText(kCaption, kPaperTexts));
    const TDateTime record_date = Session().Ent_Kayit_Tar();
    default_date_ = GV().Mh_Hes_Ent && record_date > 0 ? std::trunc(record_date) : Today();
    SetContent(Column{
        Fields({
            {Label(-200).Name("lblDovizTipi"),
             Integer("doviz_tipi")
                 .As(type_)
                 .Width(6)
                 .Lookup(
                     kCurrencies, [this](const LookupChoice& choice) { TypeChosen(choice); }, "SpeedButton1")
                 .OnEnter([this] {
                   if (type_->Text().trimmed().isEmpty()) type_->SetText("0");
                 })
                 .OnExit([this] { TypeLeft(); })
                 .Beside(Description("scr_doviz_tipi").As(name_).Width(16))},
            {Label(""), Radio("cevrim_tipi",
                              {GetModulMessageText(368, kPaperTexts), GetModulMessageText(370, kPaperTexts),
                               GetModulMessageText(372, kPaperTexts), GetModulMessageText(374, kPaperTexts)})
                            .Columns(4)
                            .As(kind_)},
            {Label(-139), Date("Tarih").As(date_).OnExit([this] { DateLeft(); })},
            {Label(GetModulMessageText(21, kPaperTexts)),
             Number("kur", kdstKur).As(rate_).MaxLength(kLongestNumber)},
            {Label(-1691), Number("tutar", kdstDovTutar).As(amount_).MaxLength(kLongestNumber)},
        }),
        Buttons{OkButton("tamam").OnClick([this] { Confirm(); }), CancelButton("iptal")},
    });
    date_->SetAsDate(default_date_);
  }

  void DoShow() override {
    TKavForm::DoShow();
    type_->SetText(QString::number(std::max(doviztip, 0)));
    // A type of 1 or higher is fixed; the box accepts input only when the caller allows it and no
    // currency was passed in.
    const bool changeable = type_changeable_ && doviztip < 1;
    type_->setEnabled(changeable);
    if (doviztut > 0) {
      amount_->SetAsFloat(doviztut);
      // The rate is worked back from the two amounts: 3500 local for 100 in currency gives 35. The
      // test on doviztut keeps a zero amount out of the division.
      rate_->SetAsFloat(TL_tutar / doviztut);
    } else {
      amount_->SetText("0");
      rate_->SetText("0");
    }
    if (rate_date_ != 0) date_->SetAsDate(rate_date_);
    if (IsVersionAtLeast(9, 0, 27) && !account_.isEmpty()) {
      const int account_kind = CariDovizCevrim(account_);
      // HasOwnRates reads the type and date boxes, so both must be filled before this call.
      own_rates_ = HasOwnRates();
      rate_->setEnabled(GetCachedQuery(PRM_CARI).Yes("CARIKUR_DEGIS") || !own_rates_);
      // Values of 2 and above select the radio items from 0 on, so 2 gives item 0 and 5 gives item
      // 3; lower values fall back to the company's kind.
      kind_->SetItemIndex(account_kind >= 2 ? account_kind - 2 : CompanyKind());
      account_kind_ = kind_->ItemIndex();
    } else {
      kind_->SetItemIndex(CompanyKind());
    }
    // Runs last because ReadRate needs the kind and date set above. It fills the name and unit of
    // a preset type and puts the looked-up rate in place of the one worked back from the amounts.
    if (doviztip > 0) Guarded([this] { TypeLeft(); });
  }

  // Turns the one-based setting into a radio index: 3 gives item 2, while 0 or less gives item 0.
  static int CompanyKind() { return GV().Doviz_Cevrim > 0 ? GV().Doviz_Cevrim - 1 : 0; }

  bool HasOwnRates() const {
    return QueryExists(TXQuery::SQLWithNoLock("SELECT 1 FROM CARIKUR") +
                           " WHERE CARI_KOD = $0 AND DOVIZ_TIPI = #1 AND $2 BETWEEN BASTARIH AND BITTARIH",
                       account_, type_->AsInteger(), SqlDate(date_->AsDate()));
  }

  void TypeChosen(const LookupChoice& choice) {
    type_->SetText(choice[0]);
    name_->SetText(choice[1]);
    unit_ = StrToIntSafe(choice[2]);
  }

  void TypeLeft() {
    const QString type = type_->Text().trimmed();
    // No currency is a valid answer: the results are cleared and the dialog gets mrOk from here,
    // without passing through Confirm.
    if (type.isEmpty() || type == "0") {
      type_->SetText("0");
      amount_->SetText("0");
      rate_->SetText("0");
      doviztip = 0;
      doviztut = 0;
      TL_tutar = 0;
      SetModalResult(mrOk);
      return;
    }
    const TXQuery currency("SELECT ISIM, BIRIM FROM KUR WHERE SIRA = #0", StrToIntSafe(type));
    if (!currency.Found()) {
      ShowError(kUnknownCurrency);
      SetFocus(type_);
      Abort();
    }
    name_->SetText(currency["ISIM"].AsString());
    unit_ = currency["BIRIM"].AsInteger();
    ReadRate(account_kind_);
  }

  void DateLeft() {
    if (type_->Text().trimmed().isEmpty() || kind_->ItemIndex() < 0) {
      ShowError(GetModulMessageText(kNoCurrencyOrKind, kPaperTexts));
      return;
    }
    ReadRate(kind_->ItemIndex());
    SetFocus(rate_->isEnabled() ? rate_ : amount_);
  }

  // The rate of the type, date and conversion kind, for one unit; an account's own rate is read in
  // `own_kind`, which leaving the type takes from the account and leaving the date from the choice.
  void ReadRate(int own_kind) {
    if (date_->AsDate() <= 0) date_->SetAsDate(default_date_);
    const int kind = kind_->ItemIndex();
    if (kind < 0) return;
    const double unit = unit_ == 0 ? 1 : unit_;
    const int type = type_->AsInteger();
    const TDateTime date = date_->AsDate();
    double rate = 0;
    if (IsVersionAtLeast(9, 0, 27) && !account_.isEmpty()) {
      // Looked up again on each reading, since another type or date can start or end the account's
      // own rates. Own rates lock the box unless CARIKUR_DEGIS is set.
      own_rates_ = HasOwnRates();
      rate_->setEnabled(GetCachedQuery(PRM_CARI).Yes("CARIKUR_DEGIS") || !own_rates_);
    }
    if (own_rates_ && !account_.isEmpty())
      rate =
          QueryFloat(TXQuery::SQLWithNoLock(QString("SELECT ") +
                                            kRateColumns[own_kind < 0 ? kind : own_kind] + " FROM CARIKUR") +
                         " WHERE CARI_KOD = $0 AND DOVIZ_TIPI = #1 AND $2 BETWEEN BASTARIH AND BITTARIH",
                     account_, type, SqlDate(date));
    else
      rate = QueryFloat(QString("SELECT ") + kRateColumns[kind] + " FROM " + MapCurrencyTableName("DOVIZ") +
                            " WHERE SIRA = #0 AND TARIH = $1",
                        type, SqlDate(date));
    // The tables hold the rate for BIRIM units: 25 for a unit of 100 becomes 0.25 for one. A unit
    // of 0 was taken as 1 above.
    rate /= unit;
    if (rate <= 0) {
      rate_->SetText("0");
      return;
    }
    rate_->SetAsFloat(rate);
  }

  void Confirm() {
    const int type = StrToIntSafe(type_->Text());
    const double amount = StrToFloatSafe(amount_->Text());
    const double rate = StrToFloatSafe(rate_->Text());
    // Only a complete entry reaches the result fields; 100 at a rate of 35 gives 3500 local. With
    // something missing the fields keep their earlier values.
    if (type > 0 && amount > 0 && rate > 0) {
      doviztip = type;
      doviztut = amount;
      TL_tutar = amount * rate;
    } else if (type > 0) {
      ShowError(GetModulMessageText(kIncomplete, kPaperTexts));
    }
  }

  void NotifyHostFormState(bool) override {}

  const bool type_changeable_;
  const TDateTime rate_date_;
  const QString account_;
  TDateTime default_date_ = 0;
  int unit_ = 1;
  bool own_rates_ = false;
  int account_kind_ = -1;

  TCustomEdit* type_ = nullptr;
  TCustomEdit* name_ = nullptr;
  TRadioGroup* kind_ = nullptr;
  TCustomEdit* date_ = nullptr;
  TCustomEdit* rate_ = nullptr;
  TCustomEdit* amount_ = nullptr;
};

}  // namespace

void DovizBilgisiOku(int& currency, double& currency_amount, double& local_amount, bool type_changeable,
                     TDateTime rate_date, const QString& account) {
  TDoviz_oku dialog(currency, currency_amount, local_amount, type_changeable, rate_date, account);
  // The result is copied back even when ShowModal ends with an exception, which then goes on to
  // the caller.
  try {
    dialog.ShowModal();
  } catch (...) {
    currency = dialog.doviztip;
    currency_amount = dialog.doviztut;
    local_amount = dialog.TL_tutar;
    throw;
  }
  currency = dialog.doviztip;
  currency_amount = dialog.doviztut;
  local_amount = dialog.TL_tutar;
}
