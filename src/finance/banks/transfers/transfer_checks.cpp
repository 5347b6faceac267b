/*
 * Validates the codes entered on the transfer screens and reads the records behind them. A refusal
 * comes back as false, or as a cleared found flag, and the caller decides how to report it.
 * TransferIntegrationKey builds the key of a posted transfer, and KendiKaydiMi recognises the same
 * prefix in an existing key.
 */
#include "finance/banks/transfers/transfer_checks.h"

#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/modules/module_object.h"
#include "database/cache/parameter_cache.h"
#include "database/dataset/xquery.h"
#include "finance/accounting/account_names.h"

// The module is padded to two digits and the program to three, so the prefix has a fixed width as
// long as the numbers fit: module 7 and program 12 would put 07012 before the reference.
QString TransferIntegrationKey(int mode, const QString& reference) {
  return QString::number(kBankModule).rightJustified(2, '0') +
         QString::number(TransferProgram(mode)).rightJustified(3, '0') + reference;
}

// The outer brackets keep the Or terms together when callers join further conditions with And.
QString UsableAccountTypes(const QString& column) {
  return "(" + column + "=0 Or " + column + "=14 Or " + column + "=7)";
}

QString BankText(int number) { return GetModulMessageText(number, kBankModule); }

bool RefKodKontrol(int flag, const QString& code) {
  if (code.trimmed().isEmpty()) return flag == 0;
  return QueryExists("Select Grup_Kod From MuhaRef Where Grup_Kod=$0", code.trimmed());
}

bool ProjeKodKontrol(int flag, const QString& code) {
  const bool projects = Session().Proje_Uygulamasi;
  // With projects switched off any code passes without a query; with them on, an empty code passes
  // only for flag 0.
  if (!projects || code.trimmed().isEmpty()) return !(projects && flag != 0);
  return QueryExists("Select Proje_Kodu From Proje Where Tur='M' And Proje_Kodu=$0", code.trimmed());
}

bool PlasiyerKodKontrol(int flag, const QString& code) {
  if (!GV().Plasiyer_Var) return true;
  if (!code.trimmed().isEmpty())
    return QueryExists("Select Plasiyer_Kodu From CariPlasiyer Where Plasiyer_Kodu=$0", code.trimmed());
  // On a save, an empty salesperson passes only if the parameter allows it.
  return flag == 0 || GetPrgParamBool("BANKA", "HAVALEEFT_PLASIYERBOSGECILSIN");
}

// Name and reference flag are reset first, so a refused code leaves nothing of the previous
// account in the structure. The code itself may come back changed, and callers store it again.
bool MuhKoduKontrol(int flag, AccountingCode& account, bool reference_in_use) {
  account.name.clear();
  account.reference_required = false;
  account.code = account.code.trimmed();
  if (flag == 0 && account.code.isEmpty()) return true;
  if (!GV().Mh_Hes_Ent) {
    account.code.clear();
    return true;
  }
  if (!HesapKoduSeviyeDuzenle(account.code)) return false;
  const TXQuery row("Select * From MuPlan Where AGM='M' And Hesap_Kodu=$0", account.code);
  if (!row.Found()) return false;
  account.name = row["HS_ADI"].AsString();
  if (reference_in_use) {
    const ParameterRow parameters = GetCachedQuery(PRM_MUHASEBE);
    QString references;
    // The block letters of the reference columns are joined and searched for the account's own.
    // With CREF1 "A" and CREF2 "B" the text is "AB": an account with block "B" needs a reference,
    // one with "C" or an empty block does not.
    for (const char* column : {"CREF1", "CREF2", "CREF3", "CREF4", "CREF5"})
      if (parameters.Has(column)) references += parameters.Text(column);
    const QString block = row["HS_BLKZ"].AsString().trimmed();
    account.reference_required = !block.isEmpty() && references.contains(block);
  }
  return true;
}

bool KendiKaydiMi(int mode, const QString& key, const QString& reference) {
  if (mode == dtVirman || reference.isEmpty()) return false;
  // The search stops where the reference begins, so digits inside the reference cannot pass for
  // the prefix. A key without the reference is searched whole.
  const qsizetype at = key.indexOf(reference);
  const QString head = at < 0 ? key : key.left(at);
  return head.contains(TransferIntegrationKey(mode, {}));
}

// Both names are emptied before any test, so a caller can show them without looking at the result.
bool TCMBSubeBul(const QString& bank, const QString& branch, QString& bank_name, QString& branch_name) {
  bank_name.clear();
  branch_name.clear();
  if (bank.trimmed().isEmpty() || branch.trimmed().isEmpty()) return false;
  const TXQuery row("Select * From TCMBSubeSabitOtr Where BankaKodu=$0 And SubeKodu=$1", bank.trimmed(),
                    branch.trimmed());
  if (!row.Found()) return false;
  bank_name = row["BANKAADI"].AsString();
  branch_name = row["SUBEADI"].AsString();
  return true;
}

OwnAccount ReadOwnAccount(const QString& code) {
  OwnAccount account;
  account.code = code.trimmed();
  if (account.code.isEmpty()) return account;
  // Account type 1 is accepted here, although UsableAccountTypes leaves it out.
  const TXQuery row(
      "Select * From BnkHesSabitOtr Where KavHesKodu=$0 And (HesapTipi=0 Or HesapTipi=14 Or "
      "HesapTipi=1 Or HesapTipi=7)",
      account.code);
  if (!row.Found()) return account;
  account.found = true;
  account.type = row["HESAPTIPI"].AsInteger();
  account.state = row["DURUM"].AsInteger();
  account.currency = row["DOVIZTIPI"].AsInteger();
  account.locked = row["KILIT"].AsString() == "E";
  account.fixed_rate = row["FAIZDEGVAR"].AsString() == "H";
  account.tcmb_bank = row["TCMBBANKAKODU"].AsString();
  account.tcmb_branch = row["TCMBSUBEKODU"].AsString();
  account.accounting_code = row["KAVMUHKODU"].AsString();
  account.description = row["ACIKLAMA"].AsString();
  account.bank_name = row["KAVBANKAISMI"].AsString();
  account.branch_name = row["KAVSUBEISMI"].AsString();
  account.account_number = row["BANKAHESNO"].AsString();
  account.iban = row["IBANNO"].AsString();
  account.currency_name = row["DOVIZISMI"].AsString();
  account.balance = row["HESBAKIYE"].AsFloat();
  account.currency_balance = row["HESBAKIYEDOV"].AsFloat();
  return account;
}
