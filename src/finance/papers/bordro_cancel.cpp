/*
 * Undoes a received bordro from the outside in: the papers are checked and locked, then the
 * account movement, voucher, workflow tasks and ledger rows that are found through them are dealt
 * with, and the paper rows go after that. The order matters because the keys and approval numbers
 * are read from the papers. A failed step raises a warning that leaves the function before the
 * commit. The log entry and the messages to users follow once the transaction's block has closed.
 */
#include "finance/papers/bordro_cancel.h"

#include <memory>

#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/baselib/warning.h"
#include "core/modules/integration_record.h"
#include "core/modules/module_object.h"
#include "core/rights/date_locks.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "database/driver/internal_log.h"
#include "finance/accounting/account_descriptions.h"
#include "finance/accounting/provider.h"
#include "finance/accounting/provider_factory.h"
#include "finance/accounts/account_movement.h"
#include "finance/papers/bordro_summary.h"
#include "finance/papers/paper_kinds.h"
#include "platform/base/format.h"
#include "services/mail/html_page.h"
#include "services/mail/mail_sending.h"
#include "services/mail/recipient_lists.h"
#include "services/notifications/notification_sending.h"
#include "services/workflow/workflow_task.h"

namespace {

constexpr int kPapersMoved = -2578;
constexpr int kLockedAccount = -1369;
constexpr int kPaperTexts = 100;
constexpr int kMovementNotRemoved = 410;
constexpr int kPapersNotRemoved = 411;
constexpr int kVoucherNotRemoved = 462;
constexpr int kPartsNotRemoved = 1357;
constexpr int kCancellationProcess = 8;
constexpr int kCancelDescription = 86;
constexpr int kCancellationNotice = 204;
constexpr char kTitle[] = "Senet/Çek İptali";

// A kind other than the three named gets the last suffix, so there is a text for each value.
QString LogSuffix(int kind) {
  switch (kind) {
    case kCustomerNotes:
      return " MS";
    case kOwnNotes:
      return " BS";
    case kCustomerCheques:
      return " MÇ";
    default:
      return " BÇ";
  }
}

// The users who follow cancellations get the page by mail, the notice by SMS and as a notification.
void Tell(int kind, const QString& bordro, const THTML& page) {
  // One list serves mail and SMS. The mail needs at least one main recipient, so a list with copy
  // addresses alone sends none; the notification depends neither on the list nor on the SMS
  // switch.
  const TMailList list = KullaniciMailListesiDoldur(kCancellationProcess);
  if (!list.ToAdr.isEmpty()) page.SendIt(list.ToAdr, list.CCAdr, kTitle);
  if (Session().KavrelSMSAcik) BordroIptalSMSYolla(false, bordro, kind, list);
  BildirimYollaListe(kTitle, BordroIptalMetni(false, bordro, kind), kCancellationProcess,
                     kCancellationNotice);
}

}  // namespace

// The parts table is named after the papers' table with PARCA added, so `table` must be the same
// name that the papers are read from.
void BordroParcaSil(QString& error, const QString& bordro, const QString& table) {
  try {
    // An exit bordro may carry the same number: its parts stay.
    ExecuteSQL(
        "DELETE FROM " + table + "PARCA WHERE BORDRO_NO = $0 AND A_V = 'A' AND " + Session().WhereXValue(),
        bordro);
  } catch (const std::exception&) {
    // The text is set before the warning is raised, so that a caller who catches it still has the
    // text.
    error = GetModulMessageText(kPartsNotRemoved, kCustomerCheques);
    RaiseWarning(error);
  }
}

// Guarantors of all bordros sit in one table, so number and branch alone pick the rows. A failure
// gives the same message as one in the parts.
void BordroKefilSil(QString& error, const QString& bordro) {
  try {
    ExecuteSQL("DELETE FROM KEFILTRA WHERE BORDRO_NO = $0 AND " + Session().WhereXValue(), bordro);
  } catch (const std::exception&) {
    error = GetModulMessageText(kPartsNotRemoved, kCustomerCheques);
    RaiseWarning(error);
  }
}

void AlindiBordroSil(const QString& bordro, const QString& table, int kind, bool in_transaction) {
  const QString branch = " AND " + Session().WhereXValue();
  // This condition names the states that block the cancellation. Papers in state 'B' never block
  // by it; with DURUMIADE on, those in state 'I' do not either.
  const QString returned =
      GetPrgParamBool("CEKSENET", "DURUMIADE") ? "SC_SONDUR NOT IN ('B', 'I')" : "SC_SONDUR <> 'B'";
  QStringList papers;
  // Declared outside the block because it is filled while the papers still exist and sent when
  // they are gone.
  THTML page;
  {
    std::unique_ptr<Transaction> transaction;
    // An own transaction is opened when the caller holds none; leaving early destroys it
    // uncommitted.
    if (!in_transaction) transaction = std::make_unique<Transaction>();
    // A single paper outside place 'P' or in a blocking state is enough to refuse the whole
    // bordro.
    if (QueryInt("SELECT COUNT(*) FROM " + table + " WHERE SC_ALB_NO = $0 AND (SC_YERI <> 'P' OR " +
                     returned + ")" + branch,
                 bordro) > 0)
      RaiseWarning(GetMessageText(kPapersMoved));

    // The first paper speaks for the bordro: giver and entry date are changed for all its papers
    // together, as the functions in bordro_changes.cpp do.
    TXQuery first(
        "SELECT SC_VERENK, SC_GIRTRH FROM " + table + " WHERE SC_ALB_NO = $0" + branch + " ORDER BY SC_NO",
        bordro);
    // A locked date ends the run here, before anything is deleted and without a message to the
    // users.
    if (!CheckDateLock(-1, -1, LockOperation::kDelete, {.date = first["SC_GIRTRH"].AsDateTime()})) return;
    const QString giver = first["SC_VERENK"].AsString();
    page.InitPage(GetModulMessageText(kind == kOwnNotes     ? 1200
                                      : kind == kOwnCheques ? 1201
                                                            : 1261,
                                      kind) +
                  " " + bordro);
    // Read before the delete, since these rows feed both the page and the voucher description
    // further down.
    TXQuery shown("SELECT * FROM " + table + " WHERE SC_ALB_NO = $0" + branch + " ORDER BY SC_NO", bordro);
    QString unused_text;
    BordroHtmlTablosu(shown, page, kCancelledEntry, 0, unused_text);
    // Movement and voucher are both found by this key, which contains the full giver code, while
    // the movement's account code below is cut to 15 characters.
    const QString key = BordroEntegRefKey(kind, true, bordro, giver);

    TXQuery locked;
    // The lock keeps the rows from changing until the delete. Their numbers are collected because
    // the ledger update needs a key for each paper.
    locked.RecSQLLocked("SELECT SC_NO FROM " + table + " WHERE SC_ALB_NO = " + SQLQuotedStr(bordro) + branch,
                        "TBL" + table, "SC_ALB_NO = " + SQLQuotedStr(bordro));
    for (const auto& row : locked) papers.append(row["SC_NO"].AsString());

    TCaharKayit movement;
    CaharKayitTemizle(movement);
    movement.CariKod = giver.left(15);
    movement.EntRefKey = key;
    movement.Islem = kCaharDelete;
    QString error;
    int unused = 0;
    // A text from the movement's own failure gets the locked account message added; without one
    // the general text is shown.
    if (!CaharKayitYaz(movement, error, unused))
      RaiseWarning(error.isEmpty() ? GetModulMessageText(kMovementNotRemoved, kPaperTexts)
                                   : error + GetMessageText(kLockedAccount));

    if (GV().Mh_Hes_Ent) {
      const std::unique_ptr<TBaseARProvider> provider =
          TTicariProviderFactory::createARProvider(true, true, true, false);
      provider->CanDoPrint = false;
      QString text;
      GetCariMuhAciklama(
          kCancelDescription, shown,
          (NormalizeBelgeNo(bordro) + " nolu alındı bordrosu silindi." + LogSuffix(kind)).left(100), text);
      // Cutting the default text does not limit what the call returns, so the result is cut to 100
      // characters too.
      text = text.left(100);
      try {
        // The lookup must come first, as it decides the branch. An old voucher is finished off
        // with no new lines added; where none is found, a log record carrying the description is
        // written.
        provider->ProcessOldRecord(key);
        if (!provider->GetOldRecFound()) {
          Enteg_rec log = InitApiRecord();
          log.Kull_Id = Session().Kavrel_User;
          log.Aciklama = text;
          log.EntegrefKey = key;
          provider->AddToAccList(log);
          provider->ProcessLogRecord(Session().GetValue(), text);
        } else {
          provider->ProcessNewRecord(Session().GetValue());
        }
      } catch (const std::exception& failure) {
        const QString reason = provider->GetLastError();
        RaiseWarning(GetModulMessageText(kVoucherNotRemoved, kPaperTexts) +
                     (reason.isEmpty() ? QString::fromUtf8(failure.what()) : reason));
      }
    }

    // Papers of one bordro can carry different approvals, so each distinct number above 0 has its
    // task handled once. This has to happen while the papers can still be queried.
    if (Session().WorkPlaceVarMi)
      for (const QString& approval : QueryStrings(
               "SELECT DISTINCT ONAYNUM FROM " + table + " WHERE SC_ALB_NO = $0 AND ONAYNUM > 0" + branch,
               bordro))
        TWorkFlowTra::DeleteCondition(approval.toInt());

    // Ledger rows are marked with type 3, the day and the user, not deleted. Rows already at 3 are
    // outside the listed types and keep their first date and user. For a kind of 7, paper "123"
    // and giver "C1" the key is "07K123C1".
    for (const QString& paper : papers)
      ExecuteSQL(
          "UPDATE TBLMUHAGEC SET KAYITTIPI = 3, DUZELTMETARIHI = $0, DUZELTMEYAPANKUL = $1 "
          "WHERE ENTEGREFKEY = $2 AND KAYITTIPI IN (1, 2, 5)",
          SqlDate(Today()), Session().Kavrel_User_Name,
          QString::number(kind).rightJustified(2, '0') + "K" + paper + giver);

    try {
      ExecuteSQL("DELETE FROM " + table + " WHERE SC_ALB_NO = $0" + branch, bordro);
    } catch (const std::exception&) {
      RaiseWarning(GetModulMessageText(kPapersNotRemoved, kPaperTexts));
    }
    QString failure;
    BordroParcaSil(failure, bordro, table);
    // Guarantors are looked for with customer notes alone, and the table may be absent from a
    // database, hence the check before the delete.
    if (kind == kCustomerNotes && TabloVarMi("KEFILTRA")) BordroKefilSil(failure, bordro);
    TBordroMasKayit master;
    master.BordroTip = kEntryBordro;
    master.BordroNo = bordro;
    master.ModulNo = kind;
    BordroMasSil(master, true);
    // Inside a caller's transaction nothing is committed here; the deletes stand or fall with the
    // caller's own commit.
    if (transaction) transaction->Commit();
  }
  if (Session().Log_Tutulacak)
    WriteInternalLog(table, SQLQuotedStr(bordro) + " " + GetModulMessageText(897, kPaperTexts));
  page.DonePage();
  Tell(kind, bordro, page);
}
