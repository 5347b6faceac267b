/*
 * Finds and marks the lock on the record a form shows, lists a program's tag tables and tells the
 * host of a record change. A lock is looked up by the session's module and program and the form's
 * joined log key, and the lookup also brings the caption up to date.
 */
#include "forms/services/record_services.h"

#include "core/baselib/messages.h"
#include "core/baselib/not_available.h"
#include "core/baselib/texts.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"
#include "forms/services/host_window.h"

namespace {

constexpr int kLockedMark = -6199;
constexpr int kSystemLock = 4;

}  // namespace

void LogAc(TBasisKavForm&) { NotAvailable("LogAc"); }

void ShowTagEditor(TBasisKavForm&, TagTarget) { NotAvailable("ShowTagEditor"); }

QList<std::pair<QString, QString>> TagTablesOf(int modul, int program) {
  QList<std::pair<QString, QString>> tables;
  for (const auto& row : TXQuery("SELECT DISTINCT MM.TABLENAME,MM.VIEWNAME FROM HASHTAGTABLEVIEW_MAPPING MM "
                                 "WHERE MM.MODUL_NO=#0 AND MM.PROGRAM_NO=#1",
                                 modul, program))
    tables.append({row["TABLENAME"].AsString(), row["VIEWNAME"].AsString()});
  return tables;
}

void CopyRecordLink(TBasisKavForm&) { NotAvailable("GenerateLink"); }

void ShowDV(TBasisKavForm&) { NotAvailable("ShowDV"); }

void ShowLockSettings(TBasisKavForm&, int, int) { NotAvailable("TFrmBelgeKilitlemeAyarlari"); }

bool MayChangeLock(TBasisKavForm& form) {
  const QString key = JoinHashDollar(form.GetLogKeyData());
  TXQuery lock;
  // An empty key skips the query, so a form that names no record counts as unlocked.
  const bool locked =
      !key.isEmpty() &&
      lock.RecSQL(
          "SELECT USERID,KILIT_DURUMU FROM LOCKEDDATAMAS WHERE MODUL_NO=#0 AND PROGRAM_NO=#1 AND KEYDATA=$2",
          {Session().Kavrel_Modul, Session().Kavrel_Program, key});
  ChangeCaptionForLock(form, locked);
  if (!locked) return true;
  // Reached only when a row was found, so its fields can be read. State 4 refuses everyone,
  // administrators included; in other states an administrator or the user named in the row may
  // change the lock.
  return lock["KILIT_DURUMU"].AsInteger() != kSystemLock &&
         (Session().AdminMi || lock["USERID"].AsInteger() == Session().Kavrel_User);
}

void ChangeCaptionForLock(TBasisKavForm& form, bool locked) {
  const QString mark = " " + GetMessageText(kLockedMark);
  // The old mark is removed first, so repeated calls with locked set leave one mark, and a call
  // without it restores the plain caption.
  form.SetCaption(RemoveText(mark, form.Caption()) + (locked ? mark : QString()));
}

void MasterFieldValuesChanged(TBasisKavForm& form) {
  SendMessage(HostWindow(), host_message::kMasterFieldsChanged, 0, 0, FormReference(form));
}
