#pragma once

#include <QString>

#include "platform/base/date_time.h"

// Small dialogs of the paper screens, each asking for one value.

// A new entry date for the papers of a bordro; true with the date when confirmed.
bool GirisTarihDegistir(int kind, TDateTime& new_date, bool opening_entry, TDateTime old_date);
// Lets the user edit a movement's description; the text comes back however the dialog closes.
void HareketAciklamaOku(QString& description);

// How many copies a bulk entry makes of a paper, and how their due dates follow: `days` apart (interval) or
// on that day of each month (fixed).
struct BulkEntry {
  int count = 0;
  int days = 0;
  int kind = 0;  // 0 interval, 1 fixed day
};
bool TopluCSGir(int module, int program, BulkEntry& entry);

// A project code for the papers of a bordro; true with the code when confirmed, else the code is empty.
bool ProjeKoduOku(QString& project);

// The exchange-rate difference of a paper: its currency amount at the rate of the date and kind (1 buying, 2
// selling, 3 and 4 the banknote rates; 0 or less the company's) less its local amount. With `ask` the
// currency and rate are asked for; with `write` the paper keeps the difference. Differences of 0.1 or less
// count as none.
void KurFarkiHesapla(const QString& paper, int& currency, double& difference, double local_amount,
                     double currency_amount, const QString& table, bool write, bool ask, TDateTime rate_date,
                     int conversion_kind);
