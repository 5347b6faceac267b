// Checking, completing and saving a transfer, and the amounts that follow from what is typed.
#include "controls/edits/custom_edit.h"
#include "controls/edits/radio_group.h"
#include "core/baselib/messages.h"
#include "core/baselib/numbers.h"
#include "core/baselib/switches.h"
#include "core/baselib/warning.h"
#include "core/modules/module_object.h"
#include "core/rights/workflow_path.h"
#include "database/cache/parameter_cache.h"
#include "finance/accounts/account_support.h"
#include "finance/accounts/currency_rate_dialog.h"
#include "finance/banks/iban/iban_rules.h"
#include "finance/banks/notices/bank_notices.h"
#include "finance/banks/transfers/transfer_form.h"
#include "finance/banks/transfers/transfer_printing.h"
#include "platform/base/exception.h"
#include "platform/ui/components.h"
#include "platform/ui/containers.h"
#include "platform/ui/guard.h"

namespace {

// The positive numbers in this list go through BankText, and the calling method joins the texts
// before showing them.
constexpr int kIbanWarning = 2273;
constexpr int kIbanBankUnknown = 2272;
constexpr int kAskInternal = 340;
constexpr int kCounterCurrencyAmount = 2283;
constexpr int kAskTransfer = 341;
constexpr int kReferenceTaken = 346;
constexpr int kSavedUnder = 347;
constexpr int kIbanTakeBank = 2268;
constexpr int kIbanTakeAccount = 2269;
constexpr int kCurrencyAmountAboveZero = 2874;
constexpr int kAmountAboveZero = 2875;
// The two negative numbers are handed to RaiseWarning as they are, the first with the bank and
// branch codes as arguments.
constexpr int kBranchNotListed = -97369;
constexpr int kAccountNumberNeeded = -97370;

}  // namespace

// Checks run first, then the derived fields are filled, and the clerk is asked last. A failed
// check leaves by way of Abort or RaiseWarning, so nothing below it runs. A record written from a
// reversal skips all of this, as it does the extra work in Store and Saved.
void TFrmBnkHavale::CheckBeforePost() {
  if (from_reverse_) return;
  // A transfer counts as paired when it names a counter reference or is itself marked "E". Such a
  // record can't be edited, even by its owner, because its other half would no longer agree with
  // it.
  const bool paired = !log_["TERSREFERANSNO"].AsString().isEmpty() || log_["TERSKAYIT"].AsString() == "E";
  if (log_.State() == dsEdit && (!KendiKaydi() || paired)) Abort();
  // Confirmed is asked only for new records, and Store passes this flag on to the posting, so it
  // has to be set before either runs.
  new_record_ = log_.State() == dsInsert;
  const auto refuse = [this](const QString& field, bool charge_page = false) {
    FocusField(field, charge_page);
    Abort();
  };
  if (log_["REFERANSNO"].AsString().trimmed().isEmpty()) refuse("ReferansNo");
  if (GV().Mh_Hes_Ent && !CheckFormIntegrationEntry(this, true)) Abort();
  // A control that is missing counts as disabled, so its check is skipped rather than failing.
  const auto enabled = [this](const char* name) {
    const QWidget* control = FindComponent<QWidget>(*this, QString(name));
    return control && control->isEnabled();
  };
  if (enabled("MuhRefKod") && !RefKodKontrol(2, log_["MUHREFKOD"].AsString())) refuse("MuhRefKod");
  if (!ProjeKodKontrol(2, log_["PROJEKODU"].AsString())) refuse("ProjeKodu");
  if (enabled("PlasiyerKodu") && !PlasiyerKodKontrol(2, log_["PLASIYERKODU"].AsString()))
    refuse("PlasiyerKodu");
  if (!KarsiHesapKontrol(2)) refuse("KarsiHesKod");

  // Rows from Excel pass over this block because it asks questions. It stands before the branch
  // lookup so that a bank code taken from the IBAN is the one looked up.
  const QString iban = log_["KARSIIBANNO"].AsString().trimmed();
  if (!iban.isEmpty() && !from_excel_) {
    // An unknown bank in the IBAN only brings up a message; the save goes on with the codes as
    // typed.
    if (iban_bank_ == kIBANBankNotFound) {
      ShowMesaj(BankText(kIbanWarning) + BankText(kIbanBankUnknown), mkError);
    } else {
      if (!iban_bank_.isEmpty() && !log_["KARSIBANKAKODU"].AsString().isEmpty() &&
          iban_bank_ != log_["KARSIBANKAKODU"].AsString() && AskYesNo(BankText(kIbanTakeBank), mkCaution)) {
        log_["KARSIBANKAKODU"] = ShortBankCode(iban_bank_);
        // The typed branch belonged to the bank just replaced, so it is emptied. The lookup below
        // accepts an empty branch when an IBAN is present.
        log_["KARSISUBEKODU"] = QString();
      }
      if (!iban_account_.isEmpty() && !log_["KARSIBANKAHESNO"].AsString().isEmpty() &&
          !SameAccountNumber(iban_account_, log_["KARSIBANKAHESNO"].AsString()) &&
          AskYesNo(BankText(kIbanTakeAccount), mkCaution))
        log_["KARSIBANKAHESNO"] = iban_account_;
    }
  }
  if (enabled("KarsiBankaKodu")) {
    QString bank;
    QString branch;
    const bool listed =
        TCMBSubeBul(log_["KARSIBANKAKODU"].AsString(), log_["KARSISUBEKODU"].AsString(), bank, branch);
    // An unlisted bank and branch pass only when there is an IBAN and the branch is empty. With an
    // IBAN and an unlisted branch "12", or with no IBAN at all, the transfer is refused.
    if (!listed && !(!iban.isEmpty() && log_["KARSISUBEKODU"].AsString().isEmpty())) {
      FocusField("KarsiBankaKodu");
      RaiseWarning(kBranchNotListed, log_["KARSIBANKAKODU"].AsString(), log_["KARSISUBEKODU"].AsString());
    }
  }
  if (enabled("KarsiBankaHesNo") && log_["KARSIBANKAHESNO"].AsString().isEmpty() && iban.isEmpty()) {
    FocusField("KarsiBankaHesNo");
    RaiseWarning(kAccountNumberNeeded);
  }
  // An amount that is not above zero is refused with a word, so that the clerk knows what to mend.
  if (account_.currency > 0 && log_["DOVIZTUTAR"].AsFloat() <= 0) {
    FocusField("DovizTutar", false);
    RaiseWarning(account_.code + " " + BankText(kCurrencyAmountAboveZero));
  }
  if (log_["TUTAR"].AsFloat() <= 0) {
    FocusField("Tutar", false);
    RaiseWarning(BankText(kAmountAboveZero));
  }
  // The order matters: Confirmed shows the counter amount that SettleCounterCurrency works out,
  // and that in turn may change TUTAR or the rate.
  CheckCharges();
  CompleteRecord();
  SettleCounterCurrency();
  if (new_record_ && !from_excel_ && !Confirmed()) Abort();
}

void TFrmBnkHavale::CompleteRecord() {
  log_["DOVIZTIPI"] = account_.currency;
  log_["BA"] = QString(direction_->ItemIndex() == 0 ? kIncoming : kOutgoing);
  // The charge and tax sides are written only for amounts above zero; otherwise the fields keep
  // what they held.
  if (log_["GELGIDTUTAR"].AsFloat() > 0) log_["GELGIDBA"] = "A";
  if (log_["VERGITUTAR1"].AsFloat() > 0) log_["VERGIBA1"] = "A";
  log_["ISLEMTIPI"] = mode_;
  log_["YERTIPI"] = mode_ == dtCariHvl ? dtCari : dtBanka;
  log_["KAVHESKODU"] = account_.code;
  log_["TERSKAYIT"] = kOrdinary;
}

// Works out the amount in the counter account's currency from TUTAR and counter_rate_. It can also
// change counter_rate_ or TUTAR, and Store later passes the changed rate to the posting.
void TFrmBnkHavale::SettleCounterCurrency() {
  if (counter_rate_.DovTip < 1 || counter_rate_.Kur <= 0) {
    log_["KARSIDOVIZTIPI"] = 0;
    log_["KARSIDOVIZTUTAR"] = 0.0;
    return;
  }
  log_["KARSIDOVIZTIPI"] = counter_rate_.DovTip;
  if (counter_rate_.DovTip == account_.currency) {
    log_["KARSIDOVIZTUTAR"] = log_["DOVIZTUTAR"].AsFloat();
    return;
  }
  // Multiplying by 100 before rounding keeps two more decimals than the setting. With the setting
  // at 2, 1000 at a rate of 32.5 gives 3076.92 after rounding, then 30.7692.
  const auto general = [this] {
    return RoundDecimal(decimals_[kdstDovTutar], log_["TUTAR"].AsFloat() / counter_rate_.Kur * 100) / 100;
  };
  log_["KARSIDOVIZTUTAR"] = general();
  if (!rate_choice_->isEnabled()) return;
  switch (rate_choice_->ItemIndex()) {
    case 0:
      // Here the quotient is stored without rounding, replacing the value from general().
      log_["KARSIDOVIZTUTAR"] = log_["TUTAR"].AsFloat() / counter_rate_.Kur;
      break;
    case 1:
      // The rate now follows from the two typed amounts: 1000 against 40 gives 25. The lambda
      // reads counter_rate_ when called, so the second general() uses the new rate and returns 40.
      // A zero currency amount leaves the rate alone.
      if (log_["DOVIZTUTAR"].AsFloat() != 0)
        counter_rate_.Kur = log_["TUTAR"].AsFloat() / log_["DOVIZTUTAR"].AsFloat();
      log_["KARSIDOVIZTUTAR"] = general();
      break;
    case 2:
      // TUTAR is worked back from the rounded counter amount set above: 30.7692 at 32.5 is
      // 999.999, stored as 1000.00 with two decimals.
      log_["TUTAR"] =
          RoundDecimal(decimals_[kdstTutar], log_["KARSIDOVIZTUTAR"].AsFloat() * counter_rate_.Kur);
      break;
  }
}

bool TFrmBnkHavale::Confirmed() {
  if (mode_ != dtVirman) return AskYesNo(BankText(kAskTransfer));
  if (counter_rate_.DovTip < 1 || counter_rate_.Kur <= 0) return AskYesNo(BankText(kAskInternal));
  return AskYesNo(BankText(kCounterCurrencyAmount) + ": " +
                  FloatToStrDec(decimals_[kdstDovTutar], false, log_["KARSIDOVIZTUTAR"].AsFloat()) +
                  kLineBreak + BankText(kAskInternal));
}

void TFrmBnkHavale::Store(const TDataSet::Event& write_row) {
  // A reversal is written by the plain row write, with no posting built here.
  if (from_reverse_) return write_row();
  TransferPosting posting{.mode = mode_,
                          .reverse = false,
                          .new_record = new_record_,
                          .caption = Caption().left(30),
                          .reference_in_use = reference_in_use_,
                          .card_charges_from_sales = card_charges_from_sales_,
                          .counter_rate = counter_rate_,
                          .decimals = decimals_};
  TransferSave save{.own_record = KendiKaydi(), .series = series_};
  if (Session().WorkPlaceVarMi)
    save.workflow_path =
        ShowWorkflowPath({.user = Session().Kavrel_User,
                          .module = kBankModule,
                          .program = TransferProgram(mode_),
                          .change = new_record_ ? WorkflowChange::kInsert : WorkflowChange::kUpdate,
                          .record = &log_,
                          .table = "TBLBNKLOGTRA"});
  // Cleared first, so that a failed save doesn't leave the previous transfer's result behind.
  saved_ = {};
  try {
    saved_ = StoreTransfer(log_, posting, save, write_row);
  } catch (...) {
    // After a failure the flag is taken again from the dataset's state, so a record still being
    // inserted is treated as new on the next try.
    new_record_ = log_.State() == dsInsert;
    throw;
  }
  posted_ = saved_.posted;
  // The quick collection learns the number only once the transfer is committed.
  if (quick_) quick_reference_ = log_["REFERANSNO"].AsString();
}

// What follows a committed save stands apart from it: a failure here is told as such, and the transfer
// stays saved.
void TFrmBnkHavale::Saved() {
  if (from_reverse_) return;
  // Both values are read before the follow-up steps start, so the account closing below doesn't
  // depend on what they do to log_.
  const QString counter = log_["KARSIHESKOD"].AsString();
  const QString side = log_["BA"].AsString();
  Guarded([&] {
    if (posted_.can_print_voucher)
      PrintFormVoucher(this, posted_.voucher, posted_.voucher_month, posted_.voucher_year);
  });
  if (posted_.account_movement != -1)
    Guarded([&] {
      // A movement number of -1 means there is none to close. The list is passed by address and
      // lives until the call returns.
      const QStringList keys{QString::number(posted_.account_movement)};
      CariOzelHesapKapatmaAc(counter, side != "B", -1, &keys);
    });
  if (Session().EPosta_Uygulamasi && !from_excel_)
    Guarded(
        [&] { HavaleEftEPostaGonder(log_, mode_, counter_name_->Text(), log_["REFERANSNO"].AsString()); });
  if (Session().KavrelSMSAcik) Guarded([&] { HavaleSMSGonder(log_); });
  // The deferred block needs its own copy, because the next Store clears saved_ and may run before
  // it.
  const TransferSaved saved = saved_;
  CallLater([this, saved] {
    // An old reference is filled in only when the transfer had to be saved under another number,
    // and both are then shown.
    if (!saved.old_reference.isEmpty())
      ShowMesaj(BankText(kReferenceTaken) + saved.old_reference + BankText(kSavedUnder) + saved.new_reference,
                mkError);
    RefreshAfterSave();
    from_excel_ = false;
    if (quick_) {
      Close();
      return;
    }
    GoToTransferPage();
    balance_->SetText("0");
  });
}

void TFrmBnkHavale::CurrencyAmountLeft() {
  if (log_.State() == dsBrowse || account_.currency < 1) return;
  // The dialog is needed when the counter rate is in another currency or is still zero; otherwise
  // that rate serves for the bank side too.
  if (account_.currency != counter_rate_.DovTip || counter_rate_.Kur == 0) {
    bank_rate_.DovTip = account_.currency;
    if (!from_excel_) AskRate(bank_rate_, true);
    // With the parameter on, the bank rate is copied to the customer side, but only if that side
    // has no currency or the same one.
    if (mode_ == dtCariHvl && GetPrgParamBool("BANKA", "CARIYE_BANKA_DOVIZ_OTOMATIK_AT") &&
        (counter_rate_.DovTip == 0 || counter_rate_.DovTip == account_.currency))
      counter_rate_ = bank_rate_;
  } else {
    bank_rate_ = counter_rate_;
  }
  // 100 at a rate of 32.5 gives 3250.
  log_["TUTAR"] = RoundDecimal(decimals_[kdstTutar], log_["DOVIZTUTAR"].AsFloat() * bank_rate_.Kur);
  SetButtons();
}

// Counterpart of CurrencyAmountLeft for a typed TUTAR, in customer transfers only. Which value
// gives way depends on rate_choice_.
void TFrmBnkHavale::AmountLeft() {
  if (log_.State() == dsBrowse || mode_ != dtCariHvl) return;
  const QWidget* currency_amount = FindComponent<QWidget>(*this, QString("DovizTutar"));
  const double amount = log_["TUTAR"].AsFloat();
  // With the currency field closed to typing, its amount follows from the customer's rate,
  // provided there is one.
  if (currency_amount && !currency_amount->isEnabled()) {
    if (counter_rate_.Kur > 0)
      log_["DOVIZTUTAR"] = RoundDecimal(decimals_[kdstDovTutar], amount / counter_rate_.Kur);
    return;
  }
  if (!currency_amount || !rate_choice_->isEnabled()) return;
  switch (rate_choice_->ItemIndex()) {
    case 1:
      // The rate gives way: 3250 against 100 makes it 32.5.
      if (log_["DOVIZTUTAR"].AsFloat() != 0) bank_rate_.Kur = amount / log_["DOVIZTUTAR"].AsFloat();
      break;
    case 2:
      // TUTAR itself gives way: 3300 typed against 100 at 32.5 goes back to 3250.
      log_["TUTAR"] = RoundDecimal(decimals_[kdstTutar], log_["DOVIZTUTAR"].AsFloat() * bank_rate_.Kur);
      break;
    default:
      // The currency amount gives way, and a zero rate yields zero instead of a division by it.
      log_["DOVIZTUTAR"] = bank_rate_.Kur != 0 ? amount / bank_rate_.Kur : 0.0;
  }
}

void TFrmBnkHavale::AskRate(TDovizKur& rate, bool currency_fixed) {
  // The flag is inverted on the way in. The customer's code goes along only for customer
  // transfers; other modes pass an empty one.
  DovizKuruSor(rate.DovTip, rate.Kur, !currency_fixed, log_["BNKOPTARIH"].AsDateTime(), -1, rate_kind_,
               mode_ == dtCariHvl ? log_["KARSIHESKOD"].AsString() : QString());
  SetButtons();
}
