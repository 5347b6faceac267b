#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "platform/base/date_time.h"

// The list price of a stock, from STOKFIAT. Nothing is found while the company's price system is off.

enum class PriceSide : char { kPurchase = 'A', kSale = 'S' };

struct PriceRequest {
  PriceSide side = PriceSide::kSale;
  QString stock;
  QString account;  // its price group chooses the rows
  TDateTime date = Today();
  int price_number = 1;  // 1 to 4; 0 is taken as 1
  QString price_group;
  bool group_first = false;  // a given price group decides, whatever the account
  bool any_account = false;  // look for the account in CASABITTEK instead of CASABIT
  int branch = -1;           // -1: any; only detailed price lists have branches
};

// One row of a price list.
struct TFiyatObje {
  double Fiyat = 0;   // the price that was asked for
  double Fiyat4 = 0;  // the row's fourth price
  int DovTip = 0;     // 0 is the local currency
  QString Yapkod;
  int OlcuBr = 0;
  int SubeKodu = -1;    // -1: every branch
  double DovFiyat = 0;  // not looked up
  bool SelectedFiyat = false;
};

// The row that is valid on the date and starts last.
std::optional<TFiyatObje> DetayliFiyatGetir(const PriceRequest& request);

// Every valid row of the detailed price lists, the one that starts last first. Rows in a foreign currency are
// left out unless the card has a currency on that side.
std::vector<TFiyatObje> DetayliFiyatListesiGetir(const PriceRequest& request);

// Marks the first line that fits, and only that one; an empty variant, a unit of 0 and no currency fit any.
// Failing that, a line without variant of exactly that unit and currency. False when none fits.
bool FiyatListesindenSec(std::vector<TFiyatObje>& lines, int branch, const QString& variant, int unit,
                         std::optional<int> currency);
// The price of the marked line; 0 without one.
double SeciliFiyatVer(const std::vector<TFiyatObje>& lines);
