#pragma once

#include <QString>

#include "core/baselib/number_kinds.h"
#include "finance/banks/transfers/transfer_kinds.h"

class TDataSet;

// What a posting needs to know of the screen that saves the transfer.
struct TransferPosting {
  int mode = dtCariHvl;
  // A reversal is being posted: its descriptions start with "TERS/".
  bool reverse = false;
  // A new transfer: its voucher is new, else it replaces the one under the key.
  bool new_record = true;
  QString caption;
  // What the bank movement of an edited transfer kept in YEDEK15.
  QString kept_yedek15;
  bool reference_in_use = false;
  // Card charges go to the expense account of the sales side.
  bool card_charges_from_sales = false;
  TDovizKur counter_rate;
  TKDSVal decimals{};
};

// What it wrote: the current-account movement's key (-1 for none) and the voucher.
struct TransferPosted {
  int account_movement = -1;
  QString voucher;
  int voucher_month = 0;
  int voucher_year = 0;
  bool can_print_voucher = false;
};

// Turns one log row into its bank movements, the current-account movement of a customer transfer, its charge
// and tax, and the voucher. Runs in the caller's transaction and raises on any failure, leaving the rollback
// to the caller. The rate of a reversal's counter side may change in `posting`.
TransferPosted HavaleHesaplaraIsle(const TDataSet& log, TransferPosting& posting);
