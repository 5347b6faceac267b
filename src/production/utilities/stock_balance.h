#pragma once

#include <QString>
#include <QStringList>

#include "platform/base/date_time.h"

// How the invoice parameters are read for a balance: not at all, or with the transfer approval off or on.
enum TFaturaParametreOkumaTipi { fpotNone, fpotFalse, fpotTrue };

// What MrpStokBakiyesi is asked, in the order of its arguments.
struct TMrpBalanceRequest {
  QString stock;
  QString variant;            // empty: the stock as a whole
  bool balance_table = true;  // false: sum the movements between the dates
  TDateTime start = 0;
  TDateTime end = 0;
  int branch_based = 0;  // 1: the company's branches and warehouses of URMSUBEDEPO
  int warehouse = 0;     // 0: none
  QString company;       // empty: the session's
  QString work_order;
  QStringList* cache = nullptr;  // "key=value" lines
  int cache_mode = -1;           // 1 read, 0 write, other none
  QStringList warehouses;
  TFaturaParametreOkumaTipi invoice_parameters = fpotNone;
  QString plant;
};

// The stock's balance as the MRP counts it, net of work-order reservations where the production parameters
// ask for it. A total is never added to its parts: without a variant the stock's own row is read, and a
// warehouse of a listed branch is not added to that branch's total.
double MrpStokBakiyesi(const TMrpBalanceRequest& request);

// The stock's balance in a warehouse less what open work orders still reserve of it there.
double RezervasyonluSerbestBakiye(const QString& stock, const QString& variant, int warehouse);
// What a customer's order line has reserved of its product, and what is free of it.
double MusSipRezerveMamulBakiye(const QString& stock, const QString& variant, const QString& order, int line,
                                int warehouse);
