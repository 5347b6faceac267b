#pragma once

#include <QString>
#include <utility>
#include <vector>

#include "platform/base/date_time.h"

// A withholding code (a row of TEVKIFATKOD): the share PAY/PAYDA of the VAT that the buyer keeps.
struct TTevkifatKod {
  QString FKod;  // matched against special code 2 of a header or a line
  QString FSatisHesapKodu;
  QString FAlisHesapKodu;
  double FPay = 0;
  double FPayda = 0;
  int FIsletmeKodu = -1;       // -1 for every business unit
  int FSubeKodu = -1;          // -1 for every branch
  TDateTime FBitisTarihi = 0;  // the last day it holds; unset for no end
  int FEDevletTevKod = 0;      // the kind in the tax authority's list
};

// The withholding codes of the company, read once when the engine is made.
class TTevkifatManager {
 public:
  // The branch is not used: every code is read.
  explicit TTevkifatManager(int branch = -1);

  // Tries code, branch and unit; then code, every branch and unit; then code, every branch and every unit.
  // The first code that holds on the date becomes the active one.
  bool FindKey(int branch, const QString& code, TDateTime date);
  const TTevkifatKod& AktifTevKod() const { return active_; }

  // Whether the code holds on the date: it has no end, or the date is not after it.
  static bool Gecerli(const TTevkifatKod& code, TDateTime date);
  int Count() const { return static_cast<int>(codes_.size()); }

 private:
  const TTevkifatKod* Find(const QString& key, TDateTime date) const;

  // In the table's order, under their upper-cased keys; a lookup finds the first that holds.
  std::vector<std::pair<QString, TTevkifatKod>> codes_;
  TTevkifatKod active_;
};
