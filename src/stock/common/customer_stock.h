#pragma once

#include <QString>

#include "platform/base/date_time.h"

// Customer-stock records (CARISTOK): what holds for one stock with one current account.

// Whether the company keeps them by start date, and by branch.
bool CustomerStockIsByDate();
bool CustomerStockIsByBranch();

struct CustomerStockKey {
  QString account;
  QString stock;
  QString variant;
  int branch = -1;  // -1: common to the branches
  TDateTime start_date = 0;
};

// Whether a record may be saved: a branch's not beside a common one, and a new common one not beside any.
bool CariStokKayitSayisi(const CustomerStockKey& key, bool being_edited);

// " AND ..." for the records that have started by the date, and " ORDER BY ..." with the latest start first.
QString BasTarKisitiEkle(TDateTime date);
QString BasTarSiralamaEkle(const QString& first_column = {});
