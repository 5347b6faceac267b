#pragma once

#include <QString>
#include <vector>

#include "controls/lookups/lookup_request.h"
#include "finance/papers/part_rows.h"

// The bordro whose total is shared among current accounts.
struct SplitBordro {
  bool local_only = false;  // only parts in local money
  int currency = 0;         // the papers' one foreign currency; 0 for local money
  double local_total = 0;
  double currency_total = 0;
  int module = 0;  // the paper kind, whose texts the form shows
  QString table;   // the paper table
  QString bordro;
  QString bordro_column;  // SC_ALB_NO or SC_VERB_NO
};

// Lets the user enter the parts, one for each current account, on the split entry form; true when he
// confirmed parts that make the bordro's total. The list comes back as the form left it, and `print` says
// whether the parts are to be printed.
bool ParcalamaGirisi(std::vector<TParcalama>& parts, bool local_only, int currency, double local_total,
                     double currency_total, int module, bool& print, const QString& table,
                     const QString& bordro, const QString& bordro_column);

struct PartTotals {
  double local = 0;
  double currency = 0;
};
PartTotals ParcaToplamlari(const std::vector<TParcalama>& parts);
// Whether the parts make the bordro's total, both rounded to the decimals: its currency total when the bordro
// is in a foreign currency, else its local total.
bool ParcalarBordroyuTutar(const PartTotals& totals, const SplitBordro& bordro, int decimals);

// The papers of the bordro, for a part's related paper: the number with its amount, giver, receiver and due
// date. Its table is empty when the bordro's table is no paper table.
LookupRequest ParcaCekSenetRehberi(const SplitBordro& bordro);

// The checks of a part's codes; empty codes are the caller's business.
// A related paper must be one of the bordro's papers.
bool BordroCekSenetVarMi(const SplitBordro& bordro, const QString& number);
bool ProjeVarMi(const QString& code);
bool PlasiyerVarMi(const QString& code);
