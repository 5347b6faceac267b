#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "platform/base/date_time.h"
#include "reporting/prequery/report_thread.h"

class TBasGFrmDM;
class TRaporForm;

// One accounting voucher that a run has written.
struct TEntFisKaydi {
  QString FisNo;  // up to 15 characters
  int GorunenAy = 0;
  int FisAy = 0;  // AY_KODU
  int GorunenYil = 0;
  int FisYil = 0;  // YIL_KODU
  TDateTime FisTarihi = 0;
  QString FisAciklama;  // up to 30 characters
};

// Lists the vouchers with their debit and credit totals as the ledger holds them; each voucher number opens
// its voucher.
class TEntFisRaporThread : public TRaporThread {
 public:
  TEntFisRaporThread(TRaporForm& form, int transfer_ref, std::vector<TEntFisKaydi> vouchers);

 private:
  void KavrelExecute() override;

  const std::vector<TEntFisKaydi> FisList;
  const int AktarimRefNo;
};

// Sets up a report form that has no pre-query screen, and shows it.
void RaporFormuHazirla(TRaporForm& form);

// Shows the list of the vouchers in a report form of its own; the form is returned for the caller to watch.
// Without a caption the form is named after the list.
TRaporForm& ShowIntegrationVouchers(int transfer_ref, std::vector<TEntFisKaydi> vouchers,
                                    TBasGFrmDM* owner = nullptr, const QString& caption = {});
