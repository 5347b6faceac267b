/*
 * Saves a transfer's log row together with its postings. StoreTransfer takes the branch lock,
 * prepares the row, lets the caller's write_row store it and then posts it, all before a single
 * commit. A new record is prepared by settling its number, key and approval; an edited one by
 * taking back its earlier postings. The number, key and approval are set in the open dataset
 * before write_row is called, so the order of these steps matters.
 */
#include "finance/banks/transfers/transfer_save.h"

#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/warning.h"
#include "core/modules/module_object.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "finance/accounts/bank_data.h"
#include "finance/accounts/bank_movements.h"
#include "platform/base/exception.h"
#include "services/workflow/workflow_task.h"

namespace {

constexpr int kRemovalDone = 1965;
constexpr int kBankText = 27;
constexpr int kReferenceCaption = 354;

// A free number returns at once and leaves both reference fields of the result empty; they are
// filled only when the number was replaced.
void Renumber(TXQuery& log, TransferSave& save, TransferSaved& saved) {
  const QString reference = log["REFERANSNO"].AsString();
  if (!QueryExists("Select ReferansNo From TblBnkLogTra Where ReferansNo=$0", reference)) return;
  QString echoed;
  QString next;
  // The save's own series comes first; without one, the prefix of the taken number is used, so the
  // new number stays in the same series.
  BankaReferansNoAl(save.series.isEmpty() ? ReferansOnEki(reference) : save.series, echoed, {}, next);
  saved.old_reference = reference;
  saved.new_reference = next;
  log["REFERANSNO"] = next;
}

void StartApproval(TXQuery& log, int mode, const TransferSave& save) {
  TWorkFlowTra task{.PATHKODU = save.workflow_path,
                    .MODULNO = kBankModule,
                    .PROGRAMNO = TransferProgram(mode),
                    .DBOPTYPE = wfOpInsert};
  // The text names the reference, so Renumber must have run before the approval is started.
  task.ILKACIKLAMA = task.GetUpdInsValue() + "[" + BankText(kBankText) + "] " + BankText(kReferenceCaption) +
                     ":" + log["REFERANSNO"].AsString();
  task.WFONTABLES = "TblBnkHesTra, TblBnkLogTra";
  // The list follows what gets posted: the current-account table only for dtCariHvl, the
  // accounting table only when accounting integration is on.
  if (mode == dtCariHvl) task.WFONTABLES += ",TblCahar";
  if (GV().Mh_Hes_Ent) task.WFONTABLES += ",TblMuhagec";
  task.WFPROCESSTYPE = wfProNone;
  log["ONAYNUM"] = task.Start();
  log["ONAYTIPI"] = "I";
}

// The postings of an edited transfer go before it is posted again; a removal that did not succeed fails the
// save, so that nothing is posted on top of what stayed.
void TakeBackPostings(TXQuery& log, TransferPosting& posting) {
  const QString key = log["ENTEGREFKEY"].AsString();
  // Yedek15 is read before the removal touches the movements and travels on in the posting, which
  // HavaleHesaplaraIsle receives later.
  posting.kept_yedek15 = QueryString(" Select Yedek15 From BnkHesTra Where KavHesKodu=$0 And Entegrefkey=$1",
                                     log["KAVHESKODU"].AsString(), key);
  BankRemoval removal;
  removal.key = key;
  removal.description = posting.caption;
  removal.reference = log["REFERANSNO"].AsString();
  removal.reverse_reference = log["TERSREFERANSNO"].AsString();
  removal.yedek3 = log["YEDEK3"].IsNull() ? -1 : log["YEDEK3"].AsInteger();
  removal.card_transfer = posting.mode == dtVirman;
  // StoreTransfer already has a transaction open, and the removal must stand or fall with it.
  removal.outer_transaction = true;
  removal.keep_posting = true;
  QString answer;
  BankaEntegrasyonSil(removal, answer);
  if (answer != BankText(kRemovalDone)) RaiseWarning(answer);
}

}  // namespace

// Call this after opening the transaction, as StoreTransfer and ReverseTransfer do. The branch is
// the session's, not one read from the transfer.
void LockBranchBankParameters() {
  TXQuery lock;
  lock.RecSQLLocked("Select * From TblBnkParamSube Where SUBE_KODU = " + QString::number(GV().Kavrel_Sube()),
                    "TblBnkParamSube", "SUBE_KODU = " + QString::number(GV().Kavrel_Sube()));
}

TransferSaved StoreTransfer(TXQuery& log, TransferPosting& posting, TransferSave& save,
                            const TDataSet::Event& write_row) {
  TransferSaved saved;
  Transaction transaction;
  LockBranchBankParameters();
  // The posting belongs to the caller and may have served an earlier save, whose kept value must
  // not reach this one.
  posting.kept_yedek15.clear();
  if (posting.new_record) {
    Renumber(log, save, saved);
    // The key is built from the reference number, so it is made only after Renumber has settled
    // that number.
    log["ENTEGREFKEY"] = TransferIntegrationKey(posting.mode, log["REFERANSNO"].AsString());
    if (!save.workflow_path.isEmpty()) StartApproval(log, posting.mode, save);
  } else if (posting.mode != dtVirman && save.own_record) {
    TakeBackPostings(log, posting);
  }
  write_row();
  saved.posted = HavaleHesaplaraIsle(log, posting);
  transaction.Commit();
  return saved;
}
