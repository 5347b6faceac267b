/*
 * Asks for a currency, a date and a kind of rate, and finds the matching rate. DovizKuruSor fills
 * the dialog, shows it and takes back its two public values. Each field's exit handler checks its
 * input and may lead to KurOku, which prefers an account's own rate to the daily one. The kind's
 * position in the radio group is also the index of the rate column, so ChooseKind has to run
 * before a rate can be read.
 */
#include "finance/accounts/currency_rate_dialog.h"

#include "controls/edits/screen.h"
#include "controls/lookups/lookup_button.h"
#include "core/baselib/messages.h"
#include "core/baselib/numbers.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/versions.h"
#include "core/business/exchange_rates.h"
#include "core/modules/module_object.h"
#include "database/cache/parameter_cache.h"
#include "database/dataset/xquery.h"
#include "forms/kav_form.h"
#include "platform/ui/containers.h"

namespace {

constexpr int kTextModule = 100;
constexpr int kVoucherModule = 11;
constexpr int kNotACurrency = -209;
// As the conversion, this leaves the kind to the account's or the company's setting; see
// ChooseKind.
constexpr int kNotGiven = -99;

const LookupRequest kCurrencies{"KUR", {{"SIRA", -200}, {"ISIM", -201}, {"BIRIM", -202}}, -200};
const LookupRequest kAccounts{"CASABIT", {{"CARI_KOD", 306}, {"CARI_ISIM", 307}}, 305};

// In the order of the four radio buttons, since KurOku picks the column by the button's index.
constexpr const char* kRateColumns[] = {"dov_alis", "dov_satis", "eff_alis", "eff_satis"};

class TDoviz_oku_b : public TKavForm {
 public:
  TDoviz_oku_b(int module, int currency, double rate, TDateTime date, int conversion, QString account)
      : TKavForm({.modul = module, .program = Session().Kavrel_Program, .text_modul = kTextModule}),
        doviztip(currency),
        dovizkur(rate),
        EskiDovTip(currency),
        EskiTarih(date),
        EskiKur(rate),
        Fcevrimtip(conversion),
        CariKodu(std::move(account)) {
    Tag = 21;
  }

  bool currency_editable = true;
  int doviztip;
  double dovizkur;

  void NotifyHostFormState(bool) override {}

 private:
  void BuildScreen() override {
    // The session's program and module decide, not the module passed to the dialog. With the panel
    // hidden, an account that was passed in still affects the kind and the rate.
    const bool with_account = (Session().Kavrel_Program == 12 || Session().Kavrel_Program == 14) &&
                              IsVersionAtLeast(9, 0, 28) && Session().Kavrel_Modul == kVoucherModule;
    SetContent(Column{
        Fields({
                   {Label(-200),
                    Edit("doviz_tipi")
                        .As(currency_)
                        .Value(QString::number(doviztip))
                        .Width(6)
                        .Enabled(currency_editable)
                        .Lookup(
                            kCurrencies, [this](const LookupChoice& choice) { CurrencyChosen(choice); },
                            "doviz_tipi_rehber")
                        .OnEnter([this] {
                          if (currency_->Text().trimmed().isEmpty()) currency_->SetText("0");
                        })
                        .OnExit([this] { CurrencyLeft(); })
                        .Beside(Description("scr_doviz_tipi").As(name_).Width(20))},
                   {Radio("cevrim_tipi",
                          {GetModulMessageText(368, kTextModule), GetModulMessageText(370, kTextModule),
                           GetModulMessageText(372, kTextModule), GetModulMessageText(374, kTextModule)})
                        .Columns(4)
                        .As(kind_)
                        .OnClick([this] { EskiKur = 0; })},
                   {Label(-139), Date("Tarih").As(date_).OnExit([this] { DateLeft(); })},
                   {Label(-1762), Number("kur", kdstKur).As(rate_)},
               })
            .Name("DovizPanel"),
        Fields({{Label(-1014),
                 Edit("Cari_Kod")
                     .As(account_)
                     .Value(CariKodu)
                     .Width(15)
                     .Lookup(
                         kAccounts, [this](const LookupChoice&) { AccountLeft(); }, "CariRehberBtn")
                     .OnExit([this] { AccountLeft(); })}})
            .Name("CariPanel")
            .Visible(with_account),
        Buttons{OkButton("tamam").OnClick([this] { Confirm(); }),
                CancelButton("iptal").OnClick([this] { Cancel(); })},
    });
  }

  void DoShow() override {
    TKavForm::DoShow();
    currency_->SetText(QString::number(doviztip));
    rate_->SetAsFloat(dovizkur);
    CariCevrimTip = -1;
    FCariOzel = false;
    // The kind and the date must be set before CheckCurrency, because KurOku reads both and gives
    // up without a kind.
    ChooseKind(false);
    date_->SetAsDate(EskiTarih);
    if (doviztip == 0) return;
    try {
      CheckCurrency();
    } catch (const EAbort&) {
      // CheckCurrency aborts on an unknown currency. Caught here, the dialog still opens and the
      // user can correct the field.
      SetFocus(currency_);
    }
  }

  void ChooseKind(bool account_left) {
    CariCevrimTip = -1;
    // A given conversion wins and counts from 1: 3 selects index 2.
    if (Fcevrimtip != kNotGiven) return kind_->SetItemIndex(Fcevrimtip - 1);
    int own = -1;
    // Next comes the account's own setting, which counts from 2: 3 selects index 1, and a value
    // below 2 falls through to the company's. The setting is used from 9.0.27 when the dialog
    // opens, but only from 9.0.28 after the account field is left.
    if (IsVersionAtLeast(9, 0, account_left ? 28 : 27) && !CariKodu.isEmpty()) {
      own = CariDovizCevrim(CariKodu);
      if (own >= 2) {
        kind_->SetItemIndex(own - 2);
        CariCevrimTip = own - 2;
        return;
      }
    }
    const int company = GV().Doviz_Cevrim;
    // The company's setting counts from 1 again, and 0 selects the first kind.
    kind_->SetItemIndex(company != 0 ? company - 1 : 0);
  }

  bool KurYenilenmeli() const {
    bool number = false;
    const int typed = currency_->Text().trimmed().toInt(&number);
    const TDateTime day = date_->AsDate();
    // True when there is no usable rate yet, or when the currency or date differs from those the
    // dialog was opened with. A click on a kind sets EskiKur to 0 and so forces this. Unreadable
    // currency text and a missing date both count as 0.
    return EskiKur <= 0 || (number ? typed : 0) != EskiDovTip || (IsNoDate(day) ? 0 : day) != EskiTarih;
  }

  // The currency's name and unit; false for what is no currency.
  bool ReadCurrency() {
    bool number = false;
    const int currency = currency_->Text().trimmed().toInt(&number);
    if (!number) return false;
    const TXQuery row("select isim, birim from kur where sira = #0", currency);
    if (!row.Found()) return false;
    name_->SetText(row["ISIM"].AsString());
    // KurOku divides by this unit, so the currency has to be read before its rate.
    birim = row["BIRIM"].AsInteger();
    return true;
  }

  void CurrencyLeft() {
    const QString text = currency_->Text().trimmed();
    if (text.isEmpty() || text == "0") {
      currency_->SetText("0");
      // Leaving the field empty or at 0 means no currency and closes the dialog at once, as OK
      // does.
      return Confirm();
    }
    CheckCurrency();
  }

  void CheckCurrency() {
    if (!ReadCurrency()) {
      ShowError(GetMessageText(kNotACurrency));
      // Ends the handler by EAbort, so no rate is read for a currency that does not exist.
      Abort();
    }
    const bool renew = KurYenilenmeli();
    if (renew && IsNoDate(date_->AsDate())) date_->SetAsDate(EskiTarih);
    if (!renew || KurYenilenmeli()) KurOku();
  }

  void DateLeft() {
    // A cleared date falls back to the one the dialog was opened with.
    if (IsNoDate(date_->AsDate()) || date_->AsDate() <= 0) date_->SetAsDate(EskiTarih);
    if (KurYenilenmeli()) KurOku();
  }

  void AccountLeft() {
    CariKodu = account_->Text().trimmed();
    ChooseKind(true);
    bool enabled = true;
    // With DOVCARI_BELGEDE at "E" the currency can be changed only for accounts whose DOVIZLIMI is
    // 'E'. For an unknown account the field stays as it is.
    if (!CariKodu.isEmpty() && IsVersionAtLeast(9, 0, 40) &&
        GetCachedQuery(PRM_CARI).Text("DOVCARI_BELGEDE") == "E") {
      const TXQuery row(SQLWithNoLock("Select Dovizlimi From Casabit Where Cari_Kod=$0"), CariKodu);
      enabled = row.Found() ? row["DOVIZLIMI"].AsString() == "E" : currency_->isEnabled();
    }
    currency_->setEnabled(enabled);
    // A disabled field can't take the focus, so it goes to the kinds instead.
    SetFocus(enabled ? static_cast<QWidget*>(currency_) : kind_);
  }

  void CurrencyChosen(const LookupChoice& choice) {
    bool number = false;
    // The choice's columns come in the order of kCurrencies: number, name, unit. An unreadable
    // number becomes 0 and an unreadable unit 1.
    currency_->SetText(QString::number(choice[0].toInt(&number)));
    if (!number) currency_->SetText("0");
    name_->SetText(choice[1]);
    birim = choice[2].toInt(&number);
    if (!number) birim = 1;
  }

  void KurOku() {
    const QString typed = currency_->Text().trimmed();
    // A kind of -1, no button chosen, must not reach the index into kRateColumns below.
    if (typed.isEmpty() || kind_->ItemIndex() < 0) return;
    const int currency = typed.toInt();
    const int kind = kind_->ItemIndex();
    const TDateTime day = date_->AsDate();
    // The unit is a divisor, so 0 is taken as 1. A daily rate of 25 for a unit of 100 gives 0.25.
    const double unit = birim == 0 ? 1 : birim;
    // The rate of an account's own row holds only while that account is chosen.
    FCariOzel = false;
    // Undoes the lock that an earlier account or currency may have left on the field.
    rate_->setEnabled(true);
    if (IsVersionAtLeast(9, 0, 27) && !CariKodu.isEmpty()) {
      own_rates_.RecSQL(
          "SELECT DOV_ALIS,DOV_SATIS,EFF_ALIS,EFF_SATIS FROM CARIKUR WHERE CARI_KOD = $0 AND "
          "DOVIZ_TIPI=#1 AND $2 BETWEEN BASTARIH AND BITTARIH",
          {CariKodu, currency, SqlDate(day)});
      FCariOzel = own_rates_.Found();
      // The rate is locked only if the account has a row of its own for this currency and day and
      // CARIKUR_DEGIS is "E".
      rate_->setEnabled(!(FCariOzel && GetCachedQuery(PRM_CARI).Text("CARIKUR_DEGIS") == "E"));
    }
    if (FCariOzel) return rate_->SetAsFloat(KurAlaniDegeri(kind, own_rates_, unit));
    // A column name can't be a query parameter, so it is joined in from the fixed list. A day
    // without a rate shows 0.
    TXQuery daily(QString("select ") + kRateColumns[kind] + " from doviz where sira = #0 and tarih = $1",
                  currency, SqlDate(day));
    rate_->SetAsFloat(daily.Found() ? daily.Field(0).AsFloat() / unit : 0);
  }

  void Confirm() {
    // Takes the fields as they stand, without another look at the currency table.
    doviztip = StrToIntSafe(currency_->Text().trimmed());
    dovizkur = StrToFloatSafe(rate_->Text());
    SetModalResult(mrOk);
  }

  void Cancel() {
    // Cancelling hands back zeros, not the values the dialog was opened with.
    doviztip = 0;
    dovizkur = 0;
    SetModalResult(mrCancel);
  }

  int birim = 1;
  // EskiDovTip and EskiTarih keep the opening values as long as the dialog lives; KurYenilenmeli
  // compares the fields with them.
  int EskiDovTip;
  TDateTime EskiTarih;
  double EskiKur;
  int Fcevrimtip;
  bool FCariOzel = false;
  QString CariKodu;
  int CariCevrimTip = -1;
  TXQuery own_rates_;

  TCustomEdit* currency_ = nullptr;
  TCustomEdit* name_ = nullptr;
  TRadioGroup* kind_ = nullptr;
  TCustomEdit* date_ = nullptr;
  TCustomEdit* rate_ = nullptr;
  TCustomEdit* account_ = nullptr;
};

}  // namespace

void DovizKuruSor(int& currency, double& rate, bool currency_editable, TDateTime date, int module,
                  int conversion, const QString& account) {
  // Module -1 stands for the session's current one.
  TDoviz_oku_b dialog(module == -1 ? Session().Kavrel_Modul : module, currency, rate, date, conversion,
                      account);
  // Has to be set before ShowModal, since BuildScreen reads it when it makes the currency field.
  dialog.currency_editable = currency_editable;
  dialog.ShowModal();
  // Written back without a look at the modal result: after a cancel the caller's currency and rate
  // are both 0, and that is how it can tell.
  currency = dialog.doviztip;
  rate = dialog.dovizkur;
}
