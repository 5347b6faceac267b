#pragma once

#include <QHash>
#include <QString>

#include "platform/base/date_time.h"

// The company's e-ledger settings, read once: whether postings are checked against the produced e-ledger
// months, the accounting period, and the programs whose documents fall under the check.
class TBFormMasPrm {
 public:
  explicit TBFormMasPrm(bool refresh);

  bool EDefterBelgelerKontrolEdilsin() const { return check_; }
  TDateTime BasTarih() const { return start_; }
  TDateTime BitTarih() const { return end_; }
  const QHash<QString, bool>& DictModProgs() const { return programs_; }
  bool CheckModProg(int module, int program) const;

 private:
  void PrepareEDefterKontrolModProgs();
  void Add(int module, int program);

  bool check_ = false;
  TDateTime start_ = 0;
  TDateTime end_ = 0;
  QHash<QString, bool> programs_;
};

// The settings; the session reads them on first use, or again when `refresh` is set.
TBFormMasPrm GetBFormMasPrm(bool refresh = false);

// Whether a voucher of that date may still be posted: false once the e-ledger of its month (or of a later
// one in the same year) has been produced.
bool IsEDefterPeriodOpen(TDateTime voucher_date);
// The same, with the refusal's text in `message`.
bool CheckEDefterPeriod(QString& message, TDateTime voucher_date);
// Refuses a voucher date of a produced e-ledger month with a warning naming the month.
void EnsureEDefterPeriodOpen(TDateTime voucher_date);
