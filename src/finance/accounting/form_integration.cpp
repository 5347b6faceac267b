/*
 * Ties a form's document to the journal voucher posted from it, by way of the integration key the
 * form supplies. The key leads to the voucher's date, and the e-ledger period, the accounting date
 * lock and the user's reverse entry right then decide whether the document may be saved or its
 * form is locked. The same key opens the voucher, and the form's own answers decide whether it is
 * printed after saving.
 */
#include "finance/accounting/form_integration.h"

#include "core/baselib/messages.h"
#include "core/baselib/periods.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/suite_programs.h"
#include "core/baselib/warning.h"
#include "core/rights/date_locks.h"
#include "core/rights/program_rights.h"
#include "core/session/local_calendar.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"
#include "finance/accounting/e_ledger.h"
#include "finance/accounting/provider.h"
#include "forms/base_form.h"
#include "forms/links/form_link.h"
#include "forms/links/link_factory.h"
#include "platform/base/exception.h"

namespace {

constexpr int kPostingModule = 13;
constexpr int kConfirmReverseEntry = 1248;
constexpr int kPostedSuffix = 1249;

IIntegration& Integration(TForm* form) {
  auto* integration = dynamic_cast<IIntegration*>(form);
  if (!integration) throw Exception("Integration Interface is not supported!");
  return *integration;
}

bool HasReverseEntryRight() { return HasMuhTersKayitRight(Session().Kavrel_Modul, Session().Kavrel_Program); }

bool DateLockRefuses(bool show) { return !CheckAccountingDateLock(LockOperation::kUpdate, 0, show); }

// Locked while the e-ledger is closed, or when the date lock refuses a user who may not correct by reverse
// entry.
bool LockedFor(TForm* form, TDateTime date, bool mark_caption) {
  // Both checks give the same answer, but CheckFormEDefterPeriod also appends the refusal to the
  // form's caption.
  const bool open = mark_caption ? CheckFormEDefterPeriod(form, date) : IsEDefterPeriodOpen(date);
  if (!open) return true;
  return !HasReverseEntryRight() && DateLockRefuses(false);
}

}  // namespace

bool SupportsIntegration(TForm* form) { return dynamic_cast<IIntegration*>(form) != nullptr; }

bool IsIntegrationActive(TForm*) { return Session().MuhEnteg; }

QString GetFormIntegrationKey(TForm* form) {
  QString key;
  Integration(form).GetIntegrationKey(key);
  return key.left(50);
}

bool FindVoucherByIntegrationKey(const QString& key, const Connect_Rec* connect, TDateTime* date) {
  // An empty key belongs to no posting, so it is answered without a query; `date` is left
  // untouched whenever nothing is found.
  if (key.isEmpty()) return false;
  TXQuery query;
  if (connect)
    query.SwitchMultiLogin(npDazid, connect->Db_Type, connect->Db_Name, connect->Db_UserName,
                           connect->Db_Password);
  if (!query.RecSQL(TXQuery::SQLWithNoLock("SELECT FISNO, TARIH FROM MUHFIS WHERE ENTEGREFKEY LIKE " +
                                           SQLQuotedStr(key))))
    return false;
  if (date) *date = query["TARIH"].AsDateTime();
  return true;
}

bool CheckFormIntegrationEntry(TForm* form, bool ask, const Connect_Rec* connect) {
  // Called for its exception alone: a form without the interface fails here even when posting is
  // switched off.
  Integration(form);
  if (!Session().MuhEnteg) return true;
  TDateTime date = 0;
  if (!FindVoucherByIntegrationKey(GetFormIntegrationKey(form), connect, &date)) return true;
  if (!IsEDefterPeriodOpen(date))
    RaiseWarning(GetModulMessageText(6312, 255, LocalizationConvert::GetLocalMonthFromDateTime(date)));
  // Without the reverse entry right the date lock decides, and it may show its own message.
  if (!HasReverseEntryRight()) return CheckAccountingDateLock(LockOperation::kUpdate, 0, true);
  // A user with the right passes unasked when the date lock refuses; when it does not, the
  // question below is put if `ask` is set.
  if (DateLockRefuses(false)) return true;
  if (ask) return AskYesNo(GetModulMessageText(kConfirmReverseEntry, kPostingModule));
  return true;
}

void RefreshFormIntegrationLock(TForm* form) {
  if (!Session().MuhEnteg) return;
  IIntegration& integration = Integration(form);
  TDateTime date = 0;
  bool locked = false;
  if (FindVoucherByIntegrationKey(GetFormIntegrationKey(form), nullptr, &date)) {
    // The caption is set before LockedFor runs, because a form with a tag gets its caption rebuilt
    // here and would lose the e-ledger text that LockedFor appends. The `true` means that a
    // voucher exists, not that the form is locked.
    UpdateFormIntegrationCaption(form, true);
    locked = LockedFor(form, date, true);
  } else {
    UpdateFormIntegrationCaption(form, false);
  }
  // Also called with false, so that a form which moves from a locked document to an unposted one
  // is released again.
  integration.SetIntegrationLocked(locked);
}

bool IsFormIntegrationLocked(TForm* form) {
  if (!Session().MuhEnteg) return false;
  Integration(form);
  TDateTime date = 0;
  if (!FindVoucherByIntegrationKey(GetFormIntegrationKey(form), nullptr, &date)) return false;
  // Same decision as in RefreshFormIntegrationLock, but the caption stays as it is.
  return LockedFor(form, date, false);
}

void ShowFormIntegrationVoucher(TForm* form) {
  if (!Session().MuhEnteg || !SupportsIntegration(form)) return;
  OpenIntegrationVoucher(form, GetFormIntegrationKey(form));
}

void OpenIntegrationVoucher(TForm*, const QString& key) {
  // FindLastDirectVoucher leaves its outputs alone when it finds nothing; the link is then
  // executed with month "0" and an empty voucher and year.
  QString month = "0", voucher, year;
  FindLastDirectVoucher(key, month, voucher, year);
  TKavFormlinkFactory::GetKavLink(ActYevmiyeFis, {year, month, voucher}).LinkExecute();
}

bool FindLastDirectVoucher(const QString& key, QString& month, QString& voucher, QString& year) {
  TXQuery query;
  const QString quoted = SQLQuotedStr(key);
  // The subquery picks the highest ISLEMSIRANO among the key's "D" rows, and the descending order
  // then puts that posting's highest FISNO in the first row, the one that is read.
  if (!query.RecSQL("SELECT FISNO,TARIH,YIL_KODU FROM MUHFIS WHERE ENTEGREFKEY LIKE " + quoted +
                    " AND KAYITSEKLI=" + SQLQuotedStr("D") +
                    " AND ISLEMSIRANO=(SELECT MAX(ISLEMSIRANO) FROM MUHFIS WHERE ENTEGREFKEY LIKE " + quoted +
                    " AND KAYITSEKLI=" + SQLQuotedStr("D") + ") ORDER BY FISNO DESC"))
    return false;
  month = QString::number(GetMonth(query["TARIH"].AsDateTime()));
  voucher = query["FISNO"].AsString();
  year = query["YIL_KODU"].AsString();
  return true;
}

void UpdateFormIntegrationCaption(TForm* form, bool locked, const QString& suffix) {
  auto* kav_form = dynamic_cast<TBasisKavForm*>(form);
  // The form's own module number is used when it is positive, otherwise the session's, since the
  // caption texts are numbered within a module.
  const int module = kav_form && kav_form->KavMdlNo() > 0 ? kav_form->KavMdlNo() : Session().Kavrel_Modul;
  const QString lock_suffix =
      suffix.isEmpty() ? " -  " + GetModulMessageText(kPostedSuffix, kPostingModule) : suffix;
  const int tag = kav_form ? kav_form->Tag : 0;
  if (tag != 0) {
    // Starting from the message text instead of the present caption keeps repeated calls from
    // piling up suffixes. Tag 100, for example, takes its caption from text 100 and its tooltip
    // from text 101.
    QString caption = GetModulMessageText(tag, module).remove(u'&');
    if (locked) caption += lock_suffix;
    form->SetCaption(caption);
    form->setToolTip(GetModulMessageText(tag + 1, module));
  } else if (locked) {
    // Without a tag there is no text to rebuild from, so the suffix goes onto the present caption.
    form->SetCaption(form->Caption() + lock_suffix);
  }
}

bool CheckFormEDefterPeriod(TForm* form, TDateTime voucher_date) {
  QString message;
  const bool open = CheckEDefterPeriod(message, voucher_date);
  if (!open && !message.isEmpty()) form->SetCaption(form->Caption() + " -  " + message);
  return open;
}

bool CanFormPrintVoucher(TForm* form) {
  // A form without the interface simply answers false here, whereas Integration() would throw.
  auto* integration = dynamic_cast<IIntegration*>(form);
  return integration && integration->CanPrintVoucher();
}

bool FormPrintsVoucherItself(TForm* form) {
  auto* integration = dynamic_cast<IIntegration*>(form);
  return integration && integration->CanPrintVoucher() && integration->PrintsVoucherItself();
}

void PrintFormVoucher(TForm*, const QString& voucher, int month, int year) {
  PrintFisByDLL(voucher, month, year);
}

void PrintVoucherAfterSave(TForm* form, const QString&, int year, int month, const QString& voucher) {
  if (CanFormPrintVoucher(form) && !FormPrintsVoucherItself(form))
    PrintFormVoucher(form, voucher, month, year);
}
