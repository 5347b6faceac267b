// The bank's charge on an outgoing transfer and the BSMV on it.
#include <cmath>

#include "controls/edits/custom_edit.h"
#include "core/baselib/messages.h"
#include "core/baselib/numbers.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/warning.h"
#include "database/cache/parameter_cache.h"
#include "database/dataset/xquery.h"
#include "finance/banks/transfers/transfer_charges.h"
#include "finance/banks/transfers/transfer_form.h"
#include "platform/ui/components.h"
#include "platform/ui/containers.h"

namespace {

// The texts of both messages are appended to the account code, so the code comes first in the
// warning.
constexpr int kLockedBankAccount = -1372;
constexpr int kFixedRateAccount = -859;

// Text fields and amounts are listed apart because clearing writes an empty string to the first
// and 0.0 to the second.
const char* const kChargeFields[] = {"GELGIDKAVHESKODU", "GELGIDMUHKODU", "GELGIDMUHREFKOD",
                                     "GELGIDPROJEKODU", "GELGIDBA"};
const char* const kChargeAmounts[] = {"GELGIDTUTAR", "GELGIDDOVIZTUTAR"};
const char* const kTaxFields[] = {"VERGIKAVHESKODU1", "VERGIMUHKODU1", "VERGIMUHREFKOD1", "VERGIPROJEKODU1",
                                  "VERGIBA1"};
const char* const kTaxAmounts[] = {"VERGITUTAR1", "VERGIDOVIZTUTAR1"};

}  // namespace

// The rate is a percentage: a charge of 200 at 5 gives 10.
double BsmvOf(double charge, double rate, int decimals) {
  return RoundDecimal(decimals, charge * rate / 100);
}

// Works in hundredths, and std::nearbyint rounds halves to even in the default rounding mode. At 5
// percent, 2.50 gives 12.5 hundredths and so 0.12, while 7.50 gives 37.5 and so 0.38.
double CurrencyBsmvOf(double charge, double rate) {
  // Two decimals, half to even.
  return std::nearbyint(charge * rate / 100 * 100) / 100;
}

// Bank and branch are quoted into the text, which leaves $0 as the one parameter the caller binds.
// An account of another bank or branch is therefore simply not found.
QString ChargeAccountSQL(const QString& tcmb_bank, const QString& tcmb_branch) {
  return "Select * From BnkHesSabitOtr Where  KavHesKodu=$0 And " + UsableAccountTypes() +
         " And TcmbBankaKodu=" + SQLQuotedStr(tcmb_bank) + " And TcmbSubeKodu=" + SQLQuotedStr(tcmb_branch);
}

// Kept apart from ClearCharges because a charge may stand without a tax, as CheckCharges allows.
void ClearTax(TDataSet& log) {
  for (const char* field : kTaxFields) log[field] = QString();
  for (const char* field : kTaxAmounts) log[field] = 0.0;
  log["VERGIDOVIZTIPI1"] = 0;
}

void ClearCharges(TDataSet& log) {
  for (const char* field : kChargeFields) log[field] = QString();
  for (const char* field : kChargeAmounts) log[field] = 0.0;
  log["GELGIDDOVIZTIPI"] = 0;
  ClearTax(log);
}

double TFrmBnkHavale::BsmvOran() const { return GetCachedQuery(PRM_BANKA_GENEL).Float("BSMVORAN"); }

// Switches both currency amounts off and drops the old rate before looking at the code, so an
// empty code or an account with currency 0 keeps nothing from the account chosen before.
void TFrmBnkHavale::ChargeAccountLeft() {
  if (log_.State() == dsBrowse) return;
  KontrolAc("GelGidDovizTutar", false);
  KontrolAc("VergiDovizTutar1", false);
  charge_rate_ = {};
  const QString code = log_["GELGIDKAVHESKODU"].AsString().trimmed();
  if (code.isEmpty()) return;
  const TXQuery row(ChargeAccountSQL(account_.tcmb_bank, account_.tcmb_branch), code);
  if (!row.Found()) Abort();
  if (row["KILIT"].AsString() == "E") RaiseWarning(code + GetMessageText(kLockedBankAccount));
  if (row["FAIZDEGVAR"].AsString() == "H") RaiseWarning(code + GetMessageText(kFixedRateAccount));
  const int currency = row["DOVIZTIPI"].AsInteger();
  if (currency == 0) return;
  KontrolAc("GelGidDovizTutar", true);
  KontrolAc("VergiDovizTutar1", true);
  charge_rate_.DovTip = currency;
  // A rate already held for the transfer is reused when its currency matches and it is above 0,
  // the bank's before the counter account's. With a charge account in currency 1, a bank rate for
  // currency 2 and a counter rate of 30 for currency 1, the charge takes 30 and nothing is asked.
  if (bank_rate_.DovTip == currency && bank_rate_.Kur > 0)
    charge_rate_.Kur = bank_rate_.Kur;
  else if (counter_rate_.DovTip == currency && counter_rate_.Kur > 0)
    charge_rate_.Kur = counter_rate_.Kur;
  if (charge_rate_.Kur <= 0 && !from_excel_) AskRate(charge_rate_, true);
}

// The local tax is worked out from the rounded local charge, not from the currency tax. A charge
// of 10 at a rate of 30 and a BSMV of 5 percent gives 300 local, 0.50 currency tax and 15 local
// tax.
void TFrmBnkHavale::ChargeCurrencyAmountLeft() {
  if (log_.State() == dsBrowse) return;
  const double currency_charge = log_["GELGIDDOVIZTUTAR"].AsFloat();
  log_["GELGIDTUTAR"] = RoundDecimal(decimals_[kdstTutar], currency_charge * charge_rate_.Kur);
  log_["VERGIDOVIZTUTAR1"] = CurrencyBsmvOf(currency_charge, BsmvOran());
  log_["VERGITUTAR1"] = BsmvOf(log_["GELGIDTUTAR"].AsFloat(), BsmvOran(), decimals_[kdstTutar]);
}

void TFrmBnkHavale::ChargeAmountLeft() {
  if (log_.State() == dsBrowse) return;
  log_["VERGITUTAR1"] = BsmvOf(log_["GELGIDTUTAR"].AsFloat(), BsmvOran(), decimals_[kdstTutar]);
}

// Converts the currency tax as it was typed, without applying the percentage again, so a corrected
// tax is kept.
void TFrmBnkHavale::TaxCurrencyAmountLeft() {
  if (log_.State() == dsBrowse) return;
  log_["VERGITUTAR1"] =
      RoundDecimal(decimals_[kdstTutar], log_["VERGIDOVIZTUTAR1"].AsFloat() * charge_rate_.Kur);
}

// Shared by the charge's and the tax's expense account. The flag is the caller's own variable and
// is updated here to say whether the account needs a reference code, which in turn switches the
// reference edit on or off.
void TFrmBnkHavale::ExpenseAccountLeft(const QString& field, const QString& name_edit, bool& reference_flag,
                                       const QString& reference_field) {
  if (log_.State() == dsBrowse) return;
  AccountingCode code{log_[field].AsString()};
  if (!MuhKoduKontrol(0, code, reference_in_use_)) {
    // The page is brought to the front before the abort so that the refused field can be seen.
    pages_->SetActivePage(charge_page_);
    Abort();
  }
  // Written back only when the check changed the code, for example by trimming it.
  if (code.code != log_[field].AsString()) log_[field] = code.code;
  if (auto* name = FindComponent<TCustomEdit>(*this, name_edit)) name->SetText(code.name);
  reference_flag = code.reference_required;
  // The edits are named in a different letter case from the fields, so the name is mapped.
  // Whatever is not the charge's reference field counts as the tax's.
  QString reference_name = reference_field == "GELGIDMUHREFKOD" ? "GelGidMuhRefKod" : "VergiMuhRefKod1";
  KontrolAc(reference_name, reference_flag);
  if (auto* reference = FindComponent<TCustomEdit>(*this, reference_name);
      reference && reference->isEnabled())
    SetFocus(reference);
}

// The charge page is checked only while it shows; a charge of 0 takes the charge and its tax away.
void TFrmBnkHavale::CheckCharges() {
  // Comes before the visibility test, so the fields are emptied on a hidden page too.
  if (log_["GELGIDTUTAR"].AsFloat() <= 0) {
    ClearCharges(log_);
    return;
  }
  if (!charge_page_->TabVisible()) return;
  // Puts the focus on the field at fault and ends the save through Abort; the lines after each
  // call rely on not being reached.
  const auto refuse = [this](const QString& name) {
    FocusField(name, true);
    Abort();
  };
  const QString code = log_["GELGIDKAVHESKODU"].AsString().trimmed();
  if (code.isEmpty()) refuse("GelGidKavHesKodu");
  const TXQuery row(ChargeAccountSQL(account_.tcmb_bank, account_.tcmb_branch), code);
  if (!row.Found()) refuse("GelGidKavHesKodu");
  if (row["KILIT"].AsString() == "E") {
    ShowError(code + GetMessageText(kLockedBankAccount));
    refuse("GelGidKavHesKodu");
  }
  if (row["FAIZDEGVAR"].AsString() == "H") {
    ShowError(code + GetMessageText(kFixedRateAccount));
    refuse("GelGidKavHesKodu");
  }
  const int currency = row["DOVIZTIPI"].AsInteger();
  log_["GELGIDDOVIZTIPI"] = currency;
  // A charge in local currency carries no currency amount, and one in a foreign currency must have
  // one above 0.
  if (currency == 0)
    log_["GELGIDDOVIZTUTAR"] = 0.0;
  else if (log_["GELGIDDOVIZTUTAR"].AsFloat() <= 0)
    refuse("GelGidDovizTutar");
  AccountingCode expense{log_["GELGIDMUHKODU"].AsString()};
  if (!MuhKoduKontrol(2, expense, reference_in_use_)) refuse("GelGidMuhKodu");
  // The checked code is stored back because the check may have normalised it, or emptied it when
  // accounting posting is off.
  log_["GELGIDMUHKODU"] = expense.code;
  charge_reference_ = expense.reference_required;
  // A reference code the account does not ask for is erased, even if one was typed.
  if (!charge_reference_)
    log_["GELGIDMUHREFKOD"] = QString();
  else if (!RefKodKontrol(2, log_["GELGIDMUHREFKOD"].AsString()))
    refuse("GelGidMuhRefKod");
  if (!ProjeKodKontrol(2, log_["GELGIDPROJEKODU"].AsString())) refuse("GelGidProjeKodu");
  // A tax of 0 or less drops the other tax fields as well, and their codes are then not checked.
  if (log_["VERGITUTAR1"].AsFloat() <= 0) {
    ClearTax(log_);
    return;
  }
  // The tax has no account or currency of its own: it takes the charge's currency here and the
  // charge's account at the end.
  log_["VERGIDOVIZTIPI1"] = currency;
  if (currency == 0)
    log_["VERGIDOVIZTUTAR1"] = 0.0;
  else if (log_["VERGIDOVIZTUTAR1"].AsFloat() <= 0)
    refuse("VergiDovizTutar1");
  AccountingCode tax{log_["VERGIMUHKODU1"].AsString()};
  if (!MuhKoduKontrol(2, tax, reference_in_use_)) refuse("VergiMuhKodu1");
  log_["VERGIMUHKODU1"] = tax.code;
  tax_reference_ = tax.reference_required;
  if (!tax_reference_)
    log_["VERGIMUHREFKOD1"] = QString();
  else if (!RefKodKontrol(2, log_["VERGIMUHREFKOD1"].AsString()))
    refuse("VergiMuhRefKod1");
  if (!ProjeKodKontrol(2, log_["VERGIPROJEKODU1"].AsString())) refuse("VergiProjeKodu1");
  log_["VERGIKAVHESKODU1"] = code;
}
