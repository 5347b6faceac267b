/*
 * Cancels the branch's stock movements by a stored procedure after the user has confirmed, then
 * logs the end and informs the mail list. Only a failure up to and including the procedure is
 * reported as a failed cancellation; trouble with the later log entry or messages does not change
 * the outcome.
 */
#include "module/cancel_movements.h"

#include "core/baselib/messages.h"
#include "core/baselib/not_available.h"
#include "core/baselib/trace.h"
#include "core/modules/module_object.h"
#include "database/dataset/stored_procedure.h"
#include "database/driver/internal_log.h"
#include "platform/ui/guard.h"
#include "services/mail/html_page.h"
#include "services/mail/recipient_lists.h"
#include "services/notifications/notification_sending.h"

namespace {

constexpr int kQuestions[] = {1037, 1157, 1158};
constexpr int kLogTitle = 95;
constexpr int kStarted = 1028;
constexpr int kFinished = 1029;
constexpr int kCancelled = 1038;
constexpr int kFailed = 1140;

constexpr int kCancellationProcess = 3;

void Log(int event) { WriteInternalLog(GetMessageText(kLogTitle), GetMessageText(event)); }

// False when nobody is on the cancellation's mail list: then nobody is told of it, nor is the clerk.
bool TellSubscribers() {
  const TMailList subscribers = KullaniciMailListesiDoldur(kCancellationProcess);
  if (subscribers.ToAdr.isEmpty()) return false;
  THTML page;
  page.InitPage("Stok Hareket İptali");
  page.Text("Tüm Stok Hareketler iptal Edildi.");
  page.DonePage();
  page.SendIt(subscribers.ToAdr, subscribers.CCAdr, "Stok Hareket Iptali");
  BildirimYollaListe("Stok Hareket Iptali", "Tüm Stok Hareketler iptal Edildi.", kCancellationProcess,
                     kEventNotice);
  return true;
}

bool RunCancellation() {
  try {
    // Inside the try, so if the start cannot be logged the procedure is not run.
    Log(kStarted);
    TKSPCall call("KSP_STHAR_IPTAL");
    call.XQuery().SetLog(false);
    call.Add(QString::number(GV().Kavrel_Sube())).Run();
    return true;
  } catch (const Exception& error) {
    DebugTrace("KSP_STHAR_IPTAL", error.Message());
    return false;
  }
}

}  // namespace

void CancelAllMovements() {
  // Any answer but yes, to whichever question, leaves before anything is logged or changed.
  for (const int question : kQuestions)
    if (ShowMesaj(GetMessageText(question), mkYesNoCancel) != maYes) return;
  if (!RunCancellation()) return ShowError(kFailed);

  // The movements are gone by now, whatever becomes of these two.
  Guarded([] { Log(kFinished); });
  // Starts as true so that the clerk still gets the closing message when TellSubscribers throws;
  // only an empty list sets it to false.
  bool told = true;
  Guarded([&] { told = TellSubscribers(); });
  if (told) ShowError(kCancelled);
}
