/*
 * Undoes a bank transfer in one of two ways. A reversal copies the log row into a new row with the
 * opposite side, posts it through HavaleHesaplaraIsle and ties the two rows together by their
 * reference numbers. A cancellation only fills a BankRemoval from the row and leaves the work to
 * BankaEntegrasyonSil. The reversal opens its own transaction and takes the branch lock before it
 * draws a number, while the cancellation opens none here.
 */
#include "finance/banks/transfers/transfer_reverse.h"

#include "core/baselib/messages.h"
#include "core/baselib/versions.h"
#include "core/modules/module_object.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "finance/accounts/bank_data.h"
#include "finance/accounts/bank_movements.h"
#include "finance/banks/transfers/transfer_save.h"
#include "platform/base/exception.h"
#include "services/workflow/workflow_task.h"

namespace {

constexpr int kRemovalDone = 1965;

// The copy in ReverseTransfer skips these columns, so the new row does not take them over from the
// transfer. The comparison is exact, so the caller must pass the name in upper case.
bool KeptByRow(const QString& field) {
  return field == "SUBE_KODU" || field == "KAYITYAPANKUL" || field == "KAYITTARIHI" || field == "INCKEYNO" ||
         field == "DUZELTMEYAPANKUL" || field == "DUZELTMETARIHI";
}

// A transfer still waiting for its insert approval is approved by its reversal, and its approval dropped.
void ApproveWaiting(int approval, int mode) {
  // The test for 'I' limits the change to rows that still wait; rows of the same approval in
  // another state keep theirs.
  ExecuteSQL("Update TblBnkHesTra Set OnayTipi = 'A' Where OnayNum = #0 And OnayTipi = 'I'", approval);
  if (mode == dtCariHvl)
    ExecuteSQL("Update TblCahar Set OnayTipi = 'A' Where OnayNum = #0 And OnayTipi = 'I'", approval);
  if (GV().Mh_Hes_Ent)
    ExecuteSQL("Update TblMuhaGec Set OnayTipi = 'A' Where OnayNum = #0 And OnayTipi = 'I'", approval);
  TWorkFlowTra::DeleteCondition(approval);
}

}  // namespace

TransferReversed ReverseTransfer(const TDataSet& transfer, TDateTime date, TransferPosting& posting,
                                 QString& series) {
  TransferReversed reversed;
  Transaction transaction;
  LockBranchBankParameters();
  TXQuery reversal;
  reversal.SetTable("BNKLOGTRA", {"REFERANSNO"});
  reversal.OprTableName = "TBLBNKLOGTRA";
  reversal.AfterInsertOpr = aiNone;
  reversal.SetSQL("Select * From BnkLogTra Where ReferansNo=''");
  reversal.Open();
  reversal.Insert();
  for (int index = 0; index < transfer.FieldCount(); ++index) {
    const TField& field = transfer.Field(index);
    const QString name = field.FieldName().toUpper();
    // Fields are matched by name, so a column that the log table lacks is passed over, and a null
    // is left unset instead of being written as a value.
    if (KeptByRow(name) || !reversal.FindField(name)) continue;
    if (!field.IsNull()) reversal[name] = field.Value();
  }
  const QString original = transfer["REFERANSNO"].AsString();
  reversal["TERSKAYIT"] = "E";
  reversal["BNKOPTARIH"].SetAsDateTime(date);
  reversal["TERSREFERANSNO"] = original;
  // Any side other than "B" turns into "B", so the new row always has a side even when the
  // transfer's is empty.
  reversal["BA"] = transfer["BA"].AsString() == "B" ? "A" : "B";
  // The two charge sides are not turned round: a positive amount gets "B" whatever the transfer
  // had, and otherwise the copied side stays.
  if (transfer["GELGIDTUTAR"].AsFloat() > 0) reversal["GELGIDBA"] = "B";
  if (transfer["VERGITUTAR1"].AsFloat() > 0) reversal["VERGIBA1"] = "B";
  QString next;
  BankaReferansNoAl(ReferansOnEki(original), series, {}, next);
  reversal["REFERANSNO"] = next;
  // The approval number and state were copied from the transfer, so this reads the transfer's own
  // approval. It has to come before ONAYTIPI is set to "A" below, or a waiting approval would no
  // longer be recognised.
  const int approval = reversal["ONAYNUM"].AsInteger();
  if (approval > 0 && reversal["ONAYTIPI"].AsString() == "I") ApproveWaiting(approval, posting.mode);
  reversal["ONAYTIPI"] = "A";
  // The flag is set in the caller's posting and is not cleared here, so it is still set after the
  // return.
  posting.reverse = true;
  reversed.posted = HavaleHesaplaraIsle(reversal, posting);
  reversal.Post();
  ExecuteSQL("Update TblBnkLogTra Set TersReferansNo = $0, OnayTipi = 'A' Where ReferansNo = $1", next,
             original);
  const QString key = transfer["ENTEGREFKEY"].AsString();
  if (IsVersionAtLeast(5, 0, 12) && posting.mode == dtVirman && !key.isEmpty())
    ExecuteSQL("UPDATE BNKHESTRA SET YEDEK1 = NULL,YEDEK16=NULL WHERE YEDEK16 IS NOT NULL AND YEDEK16 =$0",
               key);
  transaction.Commit();
  reversed.reference = next;
  reversed.side = reversal["BA"].AsString();
  return reversed;
}

QString CancelTransfer(const TDataSet& transfer, int mode, const QString& caption, bool& done) {
  BankRemoval removal;
  removal.key = transfer["ENTEGREFKEY"].AsString();
  removal.description = caption;
  removal.reference = transfer["REFERANSNO"].AsString();
  removal.reverse_reference = transfer["TERSREFERANSNO"].AsString();
  // -1 keeps a null YEDEK3 apart from a stored 0.
  removal.yedek3 = transfer["YEDEK3"].IsNull() ? -1 : transfer["YEDEK3"].AsInteger();
  removal.card_transfer = mode == dtVirman;
  QString answer;
  BankaEntegrasyonSil(removal, answer);
  // Success is known only by comparing texts: the answer must equal the module's message for a
  // completed removal, and any other answer counts as a failure.
  done = answer == GetModulMessageText(kRemovalDone, kBankModule);
  return answer;
}
