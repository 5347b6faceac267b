#pragma once

#include <QString>

#include "finance/banks/transfers/transfer_kinds.h"

// Field checks of the transfer screens. A flag of 0 is a field being left, where an empty code passes;
// any other flag is a save.

bool RefKodKontrol(int flag, const QString& code);
bool ProjeKodKontrol(int flag, const QString& code);
bool PlasiyerKodKontrol(int flag, const QString& code);

// An accounting code: normalised to the chart's level widths and a detail account, with its name and
// whether the account asks for a reference code. Without accounting posting the code is cleared and passes.
struct AccountingCode {
  QString code;
  QString name;
  bool reference_required = false;
};
bool MuhKoduKontrol(int flag, AccountingCode& account, bool reference_in_use);

// Whether this screen in this mode entered the row: its key carries the module and program before the
// reference. Never for internal transfers, which other screens post too.
bool KendiKaydiMi(int mode, const QString& key, const QString& reference);

// The central bank's names of a bank and branch; false when either code is empty or the pair is not listed.
bool TCMBSubeBul(const QString& bank, const QString& branch, QString& bank_name, QString& branch_name);

// The account's bank, as the central bank names it.
struct OwnAccount {
  QString code;
  int type = 0;
  int state = 0;
  int currency = 0;
  bool locked = false;
  bool fixed_rate = false;
  QString tcmb_bank;
  QString tcmb_branch;
  QString accounting_code;
  QString description;
  QString bank_name;
  QString branch_name;
  QString account_number;
  QString iban;
  QString currency_name;
  double balance = 0;
  double currency_balance = 0;
  bool found = false;
};
// A transfer account of the branch, of the kinds that transfers use.
OwnAccount ReadOwnAccount(const QString& code);
