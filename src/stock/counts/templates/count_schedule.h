#pragma once

#include <QList>

#include "platform/base/date_time.h"

// The K-th weekday W (1 Monday to 7 Sunday) of month m, counted from the month's first day f; a week that
// the month lacks gives its last such weekday.
TDateTime AyinHaftaGunu(int month, int week, int weekday, TDateTime first_day);

struct TSayimDongusu {
  int Dongu = 1;      // every N years, months or weeks
  int DonguTipi = 0;  // 0 yearly, 1 monthly, 2 weekly
  int GunTipi = 0;    // 0 fixed day, 1 the K-th weekday
  int HaftaGunu = 1;  // 1 Monday to 7 Sunday
  int Hafta = 1;      // K, 1 to 5
  int DinamikAy = 1;
  int SabitAy = 1;
  int SabitGun = 1;
  TDateTime BitisTarihi = 0;  // none when not after 1900-01-01
  TDateTime BaslangicTarihi = 0;
};

// The count dates of a cyclic template in ascending order, up to its end date or, without one, a year
// (four years for a yearly cycle) from its start. A cycle below 1 has no dates.
QList<TDateTime> SayimTarihleriniHesapla(const TSayimDongusu& cycle);
