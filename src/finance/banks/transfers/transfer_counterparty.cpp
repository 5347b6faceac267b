// The counter party of a transfer: its account, bank, branch, account number and IBAN.
#include "controls/edits/custom_edit.h"
#include "controls/edits/radio_group.h"
#include "controls/lookups/lookup.h"
#include "core/baselib/messages.h"
#include "core/baselib/numbers.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/business/payments.h"
#include "core/modules/module_object.h"
#include "core/modules/server_queries.h"
#include "database/dataset/xquery.h"
#include "finance/accounts/bank_data.h"
#include "finance/banks/iban/bank_names.h"
#include "finance/banks/iban/iban_rules.h"
#include "finance/banks/transfers/transfer_form.h"
#include "platform/base/exception.h"
#include "platform/ui/components.h"
#include "platform/ui/containers.h"

namespace {

constexpr int kLockedBankAccount = -1372;
constexpr int kFixedRateAccount = -859;
constexpr int kLockedCurrentAccount = -1369;
// The positive numbers are texts of the bank module, read through BankText; the negative ones go
// through GetMessageText.
constexpr int kIbanBankUnknown = 2272;
constexpr int kIbanTakeBank = 2268;
constexpr int kIbanTakeAccount = 2269;

constexpr int kNoSuchBankAccount = -98920;
constexpr int kNoSuchCurrentAccount = -98923;
constexpr int kCurrentAccountNeeded = -97367;
constexpr int kBankAccountNeeded = -97368;

// Leaving the field fills the row and may ask for a rate, display only shows names and raises no
// error message, and the save checks again without asking anything.
enum CheckMode { kOnExit = 0, kOnDisplay = 1, kOnSave = 2 };

}  // namespace

// Tests for an empty code, then hands over to the customer or the bank account check according to
// the transfer mode. False means the code was refused.
bool TFrmBnkHavale::KarsiHesapKontrol(int mode) {
  // The save only checks: the name stays for the mail that follows it.
  if (mode != kOnSave) counter_name_->Clear();
  // Only leaving the code may leave it empty: a transfer is saved with its counter account.
  if (log_["KARSIHESKOD"].AsString().trimmed().isEmpty()) {
    if (mode == kOnSave)
      ShowError(GetMessageText(mode_ == dtCariHvl ? kCurrentAccountNeeded : kBankAccountNeeded));
    return mode == kOnExit;
  }
  return mode_ == dtCariHvl ? CounterCurrentAccount(mode) : CounterBankAccount(mode);
}

// The counter account must differ from the transfer's own account. For dtBankaHvl it must also
// belong to another bank, and for the remaining modes to the same bank.
bool TFrmBnkHavale::CounterBankAccount(int mode) {
  const QString code = log_["KARSIHESKOD"].AsString().trimmed();
  const TXQuery row(
      "Select * From BnkHesSabitOtrAll Where " + UsableAccountTypes() + " And KavHesKodu<>$0 And " +
          (mode_ == dtBankaHvl ? "TcmbBankaKodu<>$1" : "TcmbBankaKodu=$1") + " And KavHesKodu=$2",
      account_.code, account_.tcmb_bank, code);
  if (!row.Found()) {
    if (mode != kOnDisplay) ShowError(GetMessageText(kNoSuchBankAccount, code));
    return false;
  }
  if (mode != kOnDisplay) {
    if (row["KILIT"].AsString() == "E") {
      ShowError(code + GetMessageText(kLockedBankAccount));
      return false;
    }
    if (row["FAIZDEGVAR"].AsString() == "H") {
      ShowError(code + GetMessageText(kFixedRateAccount));
      return false;
    }
    // The bank details are taken from the account again on leaving and on saving, so the stored
    // row agrees with the account it names.
    if (log_.State() != dsBrowse) {
      log_["KARSIBANKAKODU"] = row["TCMBBANKAKODU"].AsString();
      log_["KARSISUBEKODU"] = row["TCMBSUBEKODU"].AsString();
      log_["KARSIBANKAHESNO"] = row["BANKAHESNO"].AsString();
      log_["KARSIIBANNO"] = row["IBANNO"].AsString();
    }
    // A Turkish IBAN has 26 characters: country and check digits, five for the bank, one reserved,
    // then 16 for the account. Offset 4 with length 5 is therefore the bank and offset 10 with
    // length 16 the account.
    IBANAciklamaYaz(ShortBankCode(row["IBANNO"].AsString().mid(4, 5)), row["IBANNO"].AsString().mid(10, 16));
  }
  if (mode != kOnSave) {
    bank_name_->SetText(row["TCMBBANKAADI"].AsString());
    branch_name_->SetText(row["TCMBSUBEADI"].AsString());
    counter_name_->SetText(row["ACIKLAMA"].AsString());
  }
  if (mode == kOnDisplay) return true;
  const int currency = row["DOVIZTIPI"].AsInteger();
  if (currency == 0) {
    counter_rate_ = {};
    return true;
  }
  // The save does not ask for a rate but needs the one already held: if the account is in currency
  // 2 and the rate belongs to currency 1, the result is false, with no message from here.
  if (mode == kOnSave) return currency == counter_rate_.DovTip && counter_rate_.Kur > 0;
  counter_rate_.DovTip = currency;
  if (!from_excel_) AskRate(counter_rate_, true);
  return true;
}

// Checks a customer account and, when its code is left, also fills in what follows from it:
// salesperson, project and reference codes, and the default bank. The rate question is put off to
// the end through ask and fixed.
bool TFrmBnkHavale::CounterCurrentAccount(int mode) {
  const QString code = log_["KARSIHESKOD"].AsString().trimmed();
  const TXQuery row("Select * from casabit where cari_kod=$0", code);
  if (!row.Found()) {
    if (mode != kOnDisplay) ShowError(GetMessageText(kNoSuchCurrentAccount, code));
    return false;
  }
  // The customer's salesperson replaces the one in the row, but only on leaving the code, so a
  // later change by the clerk survives the save.
  if (mode == kOnExit && GV().Plasiyer_Var && !row["PLASIYER_KODU"].AsString().isEmpty() &&
      log_.State() != dsBrowse)
    log_["PLASIYERKODU"] = row["PLASIYER_KODU"].AsString();
  bool ask = false;
  bool fixed = false;
  if (mode != kOnDisplay) {
    if (IsCariKilitli(code, kBankModule, kCustomerTransfers, false)) {
      ShowError(code + GetMessageText(kLockedCurrentAccount));
      return false;
    }
    const int currency = row["DOVIZ_TIPI"].AsInteger();
    // An account not kept in foreign currency drops any rate left from the account before it.
    if (row["DOVIZLIMI"].AsString() != "E") {
      counter_rate_ = {};
    } else if (mode == kOnSave) {
      // An account with currency 0 has no currency to compare, so the save accepts whatever rate
      // is held.
      if (currency > 0 && (currency != counter_rate_.DovTip || counter_rate_.Kur <= 0)) return false;
    } else {
      // The account's own currency is preset and passed to AskRate as fixed; without one, the
      // currency held so far is left alone.
      if (currency != 0) {
        counter_rate_.DovTip = currency;
        fixed = true;
      }
      ask = true;
      // With this parameter on, the question is skipped when the customer has no currency of its
      // own or has the transfer account's. For a transfer account in currency 1, customers with 0
      // or 1 are not asked about, and one with 2 is.
      if (GetPrgParamBool("BANKA", "CARIYE_BANKA_DOVIZ_OTOMATIK_AT") &&
          (currency == 0 || currency == account_.currency))
        ask = false;
    }
  }
  if (mode != kOnSave) counter_name_->SetText(row["CARI_ISIM"].AsString());
  // Default codes are offered to a new row only, and only where the edit is enabled, so an
  // existing transfer keeps its codes.
  if (mode == kOnExit && log_.State() == dsInsert) {
    if (const std::optional<RefProje> codes = GetRefProje({}, {}, code)) {
      if (!codes->proje_kodu.isEmpty() && FindComponent<QWidget>(*this, "ProjeKodu")->isEnabled())
        log_["PROJEKODU"] = codes->proje_kodu;
      if (!codes->referans_kodu.isEmpty() && FindComponent<QWidget>(*this, "MuhRefKod")->isEnabled())
        log_["MUHREFKOD"] = codes->referans_kodu;
    }
  }
  // Set to 0 before the query, so a failure does not leave the previous customer's balance on
  // show. The figure is debit less credit: 500 and 200 give 300.
  balance_->SetText("0");
  try {
    balance_->SetText(FloatToStrDec(
        2, false, QueryFloat("select (sum(borc) - sum(alacak)) from cahar where cari_kod = $0", code)));
  } catch (const std::exception&) {
    // The balance is only shown.
  }
  // In this direction the customer's default bank row supplies the counter bank. The fields are
  // written whether or not such a row exists, so the bank of the previous customer does not stay
  // behind.
  if (mode == kOnExit && direction_->ItemIndex() == 1 && log_.State() != dsBrowse) {
    const TXQuery bank("Select * from cabnksabitotr where carikodu=$0 And DefaultMu='E'", code);
    log_["KARSIBANKAKODU"] = bank["BANKAKODU"].AsString();
    log_["KARSISUBEKODU"] = bank["SUBEKODU"].AsString();
    log_["KARSIBANKAHESNO"] = bank["BANKAHESNO"].AsString();
    log_["KARSIIBANNO"] = bank["IBANNO"].AsString();
    bank_name_->SetText(bank["BANKAADI"].AsString());
    branch_name_->SetText(bank["SUBEADI"].AsString());
    if (bank.Found()) {
      IBANAciklamaYaz(ShortBankCode(bank["IBANNO"].AsString().mid(4, 5)),
                      bank["IBANNO"].AsString().mid(10, 16));
      ShowBankNames();
    } else {
      ClearIbanDescription();
    }
  }
  if (ask && !from_excel_) AskRate(counter_rate_, fixed);
  return true;
}

// A refused code returns the clerk to the transfer page and aborts. The currency amount is opened
// and the default descriptions written only after the check, which is what sets the counter rate.
void TFrmBnkHavale::CounterLeft() {
  if (log_.State() == dsBrowse) return;
  if (!KarsiHesapKontrol(kOnExit)) {
    GoToTransferPage();
    Abort();
  }
  if (counter_rate_.DovTip > 0) KontrolAc("DovizTutar", true);
  VarsayilanAciklamalar(true);
}

void TFrmBnkHavale::CounterLookup() {
  LookupChoice choice;
  if (mode_ == dtCariHvl) {
    choice = OpenLookup({"CASABIT", {{"CARI_KOD", {5, 306}}, {"CARI_ISIM", {5, 307}}}, {5, 305}});
  } else {
    // Repeats the conditions of CounterBankAccount, so the list leaves out accounts which that
    // check would refuse for their type or bank.
    const QString filter = UsableAccountTypes() + " And KavHesKodu<>" + SQLQuotedStr(account_.code) +
                           (mode_ == dtBankaHvl ? " And TcmbBankaKodu<>" : " And TcmbBankaKodu=") +
                           SQLQuotedStr(account_.tcmb_bank);
    choice = GetPrgParamBool("BANKA", "ISLETME_BANKA") ? BankaHesapRehberi(filter, 0)
                                                       : BankaHesapRehberiTum(filter);
  }
  // A cancelled lookup leaves the typed code untouched.
  if (choice) log_["KARSIHESKOD"] = choice.Key();
}

namespace {

LookupRequest AccountBanksLookup(const QString& account) {
  // CounterBankLookup reads the answer by position: 0 bank, 2 branch, 4 account number, 5 IBAN.
  // Moving a column here means changing those indexes too.
  return {"CABNKSABITOTR",
          {{"BANKAKODU", BankText(342)},
           {"BANKAADI", BankText(147)},
           {"SUBEKODU", BankText(343)},
           {"SUBEADI", BankText(364)},
           {"BANKAHESNO", BankText(2152)},
           {"IBANNO", GetMessageText(-4390)},
           {"DURUMACIK", BankText(137)},
           {"DEFAULTMU", BankText(2153)}},
          BankText(345),
          "CariKodu=" + SQLQuotedStr(account)};
}

// The counter account's bank rows by their IBANs, for the IBAN button.
LookupRequest AccountIbansLookup(const QString& account) {
  // IbanLookup reads positions 0 to 3, a different layout from the list above because the two name
  // columns are absent.
  return {"CABNKSABITOTR",
          {{"BANKAKODU", BankText(342)},
           {"SUBEKODU", BankText(343)},
           {"BANKAHESNO", BankText(2152)},
           {"IBANNO", GetMessageText(-4390)},
           {"DURUMACIK", BankText(137)}},
          BankText(342),
          "CariKodu=" + SQLQuotedStr(account)};
}

}  // namespace

void TFrmBnkHavale::CounterBankLookup() {
  // For a customer transfer with the first choice set, the customer's own bank rows are offered
  // and fill all four fields. The general branch list fills only bank and branch, so the account
  // number and IBAN stay as they were.
  if (lookup_choice_->ItemIndex() == 0 && mode_ == dtCariHvl) {
    const LookupChoice choice = OpenLookup(AccountBanksLookup(log_["KARSIHESKOD"].AsString()));
    if (!choice) return;
    log_["KARSIBANKAKODU"] = choice[0];
    log_["KARSISUBEKODU"] = choice[2];
    log_["KARSIBANKAHESNO"] = choice[4];
    log_["KARSIIBANNO"] = choice[5];
  } else {
    const LookupChoice choice = OpenLookup({"TCMBSUBESABITOTR",
                                            {{"BANKAKODU", BankText(342)},
                                             {"BANKAADI", BankText(147)},
                                             {"SUBEKODU", BankText(343)},
                                             {"SUBEADI", BankText(364)},
                                             {"DURUMACIK", BankText(137)}},
                                            BankText(138)});
    if (!choice) return;
    log_["KARSIBANKAKODU"] = choice[0];
    log_["KARSISUBEKODU"] = choice[2];
  }
  ShowBankNames();
}

void TFrmBnkHavale::CounterBranchLookup() {
  // Under the same condition as in CounterBankLookup, the branch button opens the customer's IBAN
  // list instead of the branch list.
  if (lookup_choice_->ItemIndex() == 0 && mode_ == dtCariHvl) return IbanLookup();
  const QString bank = log_["KARSIBANKAKODU"].AsString().trimmed();
  // Without a bank code the list is not filtered; the chosen row then supplies the bank as well as
  // the branch.
  const LookupChoice choice = TCMBSubeRehberi(bank.isEmpty() ? QString() : "BankaKodu=" + SQLQuotedStr(bank));
  if (!choice) return;
  log_["KARSIBANKAKODU"] = choice[0];
  log_["KARSISUBEKODU"] = choice[2];
  ShowBankNames();
}

void TFrmBnkHavale::IbanLookup() {
  if (lookup_choice_->ItemIndex() != 0) return;
  const LookupChoice choice = OpenLookup(AccountIbansLookup(log_["KARSIHESKOD"].AsString()));
  if (!choice) return;
  log_["KARSIBANKAKODU"] = choice[0];
  log_["KARSISUBEKODU"] = choice[1];
  log_["KARSIBANKAHESNO"] = choice[2];
  log_["KARSIIBANNO"] = choice[3];
  ShowBankNames();
}

void TFrmBnkHavale::ShowBankNames() {
  QString bank;
  QString branch;
  // The result can be ignored because the names come back empty when the pair is not found, which
  // clears the two edits.
  TCMBSubeBul(log_["KARSIBANKAKODU"].AsString(), log_["KARSISUBEKODU"].AsString(), bank, branch);
  bank_name_->SetText(bank);
  branch_name_->SetText(branch);
}

// The IBAN's bank may differ from the counter bank typed, which the clerk may then take from it.
void TFrmBnkHavale::IBANNoBankPart(const QString& bank_part) {
  const QString match = MatchIBANBankCode(bank_part, log_["KARSIBANKAKODU"].AsString());
  // Only a new row is questioned or changed; for other rows the bank part is just kept for the
  // description.
  if (log_.State() == dsInsert) {
    if (match == kIBANBankNotFound) {
      if (!from_excel_) ShowMesaj(BankText(kIbanBankUnknown), mkError);
    } else if (match != log_["KARSIBANKAKODU"].AsString() && !from_excel_ &&
               AskYesNo(BankText(kIbanTakeBank), mkCaution)) {
      // The branch is emptied together with the change of bank, since its code belonged to the old
      // one.
      log_["KARSIBANKAKODU"] = ShortBankCode(match);
      log_["KARSISUBEKODU"] = QString();
    }
  }
  // The not-found marker is no bank code and is kept whole. IBANNoAccountPart uses this value for
  // the description, so the bank part has to be handled first.
  iban_bank_ = match == kIBANBankNotFound ? match : ShortBankCode(match);
}

void TFrmBnkHavale::IBANNoAccountPart(const QString& account_part) {
  // The clerk is asked only when the two numbers differ by SameAccountNumber, and a refusal keeps
  // the typed one. Rows coming from Excel are not asked about and keep theirs too.
  if (log_.State() == dsInsert && !SameAccountNumber(account_part, log_["KARSIBANKAHESNO"].AsString()) &&
      !from_excel_ && AskYesNo(BankText(kIbanTakeAccount), mkCaution))
    log_["KARSIBANKAHESNO"] = account_part;
  iban_account_ = account_part;
  IBANAciklamaYaz(iban_bank_, account_part);
}

// Both parts are dropped on leaving, so the next IBAN does not start with the bank of this one.
void TFrmBnkHavale::IBANNoExit() {
  iban_bank_.clear();
  iban_account_.clear();
}

namespace {

// The bank's name by the short form of its code, else by the code itself.
QString BankaAdiBul(const QString& code) {
  const TBankaAdiEngine& names = TBankaAdiEngine::Instance();
  // Tries the short form first and the code as given second. An unknown bank yields an empty name,
  // so the marker text does not reach the description.
  QString name = names.FindIt(ShortBankCode(code));
  if (name == kBankNameNotFound) name = names.FindIt(code);
  return name == kBankNameNotFound ? QString() : name;
}

}  // namespace

// IBANAciklamaYaz puts its text in two places, the description and the edit's tooltip, so both are
// emptied here.
void TFrmBnkHavale::ClearIbanDescription() {
  iban_description_->Clear();
  if (QWidget* edit = FindComponent<QWidget>(*this, "IBANNo")) edit->setToolTip({});
}

void TFrmBnkHavale::IBANAciklamaYaz(const QString& bank, const QString& account) {
  const QString text =
      BankText(2264) + bank + " " + BankText(2265) + BankaAdiBul(bank) + " " + BankText(2271) + account;
  iban_description_->SetText(text);
  // The edit is looked up by name and may be absent, in which case only the description is
  // written.
  if (QWidget* edit = FindComponent<QWidget>(*this, "IBANNo")) edit->setToolTip(text);
}
