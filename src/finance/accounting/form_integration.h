#pragma once

#include <QString>

#include "platform/base/date_time.h"

class TForm;
struct Connect_Rec;

// A form that posts its document straight into a journal voucher.
class IIntegration {
 public:
  virtual ~IIntegration() = default;
  // The form disables its editing controls while it is locked.
  virtual void SetIntegrationLocked(bool locked) = 0;
  // The document's key as its voucher lines carry it; it is compared with LIKE.
  virtual void GetIntegrationKey(QString& key) = 0;
  virtual bool CanPrintVoucher() = 0;
  // The form prints the voucher itself, so the print after saving is skipped.
  virtual bool PrintsVoucherItself() = 0;
};

bool SupportsIntegration(TForm* form);
bool IsIntegrationActive(TForm* form = nullptr);
// The form's key, cut to 50 characters.
QString GetFormIntegrationKey(TForm* form);
// Whether a voucher line carries the key; `date` receives its date.
bool FindVoucherByIntegrationKey(const QString& key, const Connect_Rec* connect = nullptr,
                                 TDateTime* date = nullptr);
// Before a form saves: whether its document may be saved again (e-ledger period, accounting date lock, and
// the user's confirmation where he may correct by reverse entry).
bool CheckFormIntegrationEntry(TForm* form, bool ask, const Connect_Rec* connect = nullptr);
// After a form loaded a document: locks it while its voucher may not change, and marks the caption.
void RefreshFormIntegrationLock(TForm* form);
bool IsFormIntegrationLocked(TForm* form);
// Opens the journal voucher of the form's document.
void ShowFormIntegrationVoucher(TForm* form);
void OpenIntegrationVoucher(TForm* form, const QString& key);
// The voucher of the latest direct posting under the key: the one with the highest number.
bool FindLastDirectVoucher(const QString& key, QString& month, QString& voucher, QString& year);
void UpdateFormIntegrationCaption(TForm* form, bool locked, const QString& suffix = {});
bool CheckFormEDefterPeriod(TForm* form, TDateTime voucher_date);
bool CanFormPrintVoucher(TForm* form);
bool FormPrintsVoucherItself(TForm* form);
void PrintFormVoucher(TForm* form, const QString& voucher, int month, int year);
// The print event of a posting: prints the voucher of the form that saved, when it may.
void PrintVoucherAfterSave(TForm* form, const QString& guid, int year, int month, const QString& voucher);
