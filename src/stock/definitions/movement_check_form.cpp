/*
 * Runs a correction over a range of stock codes from a small dialog, or turns the same range into
 * a scheduler task. Run checks both codes, asks for confirmation, writes a start and a finish
 * entry to the log, and leaves the work to HareketKontroluCalistir. That method does everything in
 * one transaction and reports progress through ShowStatus, which keeps the window painted
 * meanwhile.
 */
#include "stock/definitions/movement_check_form.h"

#include <QCoreApplication>

#include "controls/edits/screen.h"
#include "controls/lookups/lookup_button.h"
#include "core/baselib/messages.h"
#include "core/support/module_numbers.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "database/driver/internal_log.h"
#include "forms/records/record_services.h"
#include "platform/ui/focus.h"
#include "platform/ui/popup_menu.h"
#include "services/scheduler/scheduler_task.h"
#include "stock/costing/delivery_reset.h"

namespace {

constexpr int kOkCaption = -44;
constexpr int kCancelCaption = -25;

constexpr int kMovementCheckProgram = 351;
constexpr int kMovementCheckTask = 6;

namespace msg {
constexpr int kLogSource = 95;
constexpr int kStarted = 1028;
constexpr int kFinished = 1029;
constexpr int kDone = 1035;
constexpr int kConfirm = 1082;
constexpr int kRunning = 1123;
constexpr int kStockCode = 506;
constexpr int kStockLookup = 498;
constexpr int kStockName = 507;
constexpr int kFirstCode = 2980;
constexpr int kLastCode = 2981;
constexpr int kScheduledTask = 16535;
constexpr int kCodeRange = 16536;
}  // namespace msg

const LookupRequest kStockLookup{
    "STSABIT", {{"STOK_KODU", msg::kStockCode}, {"STOK_ADI", msg::kStockName}}, msg::kStockLookup};

}  // namespace

// A negative program number means that the caller gave no usable origin, so the form falls back to
// its own module and program; any other origin is kept.
THarKontrolForm::THarKontrolForm(const FormOrigin& origin, const QString& stock_code)
    : TKavForm(origin.program < 0 ? FormOrigin{kStockModule, kMovementCheckProgram} : origin),
      FStokKodu(stock_code) {
  Tag = 96;
}

void THarKontrolForm::BuildScreen() {
  // Asked once, so the menu button and the menu entry are shown or hidden together.
  const bool schedules = isSchedulerForm(*this);
  schedule_menu_ = new TPopupMenu(this, "PopupSchedule");
  schedule_menu_->Add("ZamanlanmGrev1", GetMessageText(msg::kScheduledTask), [this] { ZamanlanmisGorev(); });

  SetContent(Column{
      Fields(
          {{Label(msg::kCodeRange).Name("STOK_KODU_L"),
            Row{
                Edit("STOK_KODU__1")
                    .Width(20)
                    .As(first_)
                    .Lookup(
                        kStockLookup, [this](const LookupChoice&) { FirstCodeLeft(); }, "StokRehBtn1")
                    .OnExit([this] { FirstCodeLeft(); }),
                Edit("STOK_KODU__2").Width(20).As(last_).Lookup(kStockLookup, "StokRehBtn2").OnExit([this] {
                  if (!IsStock(*last_)) Abort();
                }),
            }}}),
      Buttons{
          Button("tamambtn", kOkCaption, kbtnOk).As(ok_).Default().OnClick([this] { Run(); }),
          ToolButton("tamambtnMenu", GetMessageText(msg::kScheduledTask), kbtnDown)
              .IconOnly()
              .Visible(schedules)
              .OnClick([this] { schedule_menu_->PopupBelow(*ok_); }),
          Button("iptalbtn", kCancelCaption, kbtnCancel).OnClick([this] { Close(); }),
      },
      Label("").Name("StatusBarInfo").As(status_),
  });
  schedule_menu_->actions().first()->setVisible(schedules);
  // Both ends start with the same code, which makes the range a single stock.
  first_->SetText(FStokKodu);
  last_->SetText(FStokKodu);
}

// An empty code is accepted without a query, so either end of the range may be left blank.
bool THarKontrolForm::IsStock(const TCustomEdit& edit) const {
  const QString code = edit.Text().trimmed();
  return code.isEmpty() || QueryExists("SELECT STOK_ADI FROM STSABIT WHERE STOK_KODU = $0", code);
}

// A single stock is checked unless the last code is changed.
void THarKontrolForm::FirstCodeLeft() {
  if (!IsStock(*first_)) Abort();
  // Overwrites the last code each time: with A1 to A9 entered, leaving the first edit again gives
  // A1 to A1.
  last_->SetText(first_->Text());
}

// The codes are checked again because the default button can be pressed by Enter while an edit
// still has the focus, before its exit handler has run.
void THarKontrolForm::Run() {
  for (TCustomEdit* edit : {first_, last_}) {
    if (!IsStock(*edit)) {
      SetFocus(edit);
      return;
    }
  }
  if (!AskYesNo(msg::kConfirm)) return;
  const QString source = GetMessageText(msg::kLogSource);
  WriteInternalLog(source, GetMessageText(msg::kStarted) + GetMessageText(msg::kStockCode) + ":" +
                               first_->Text() + "..." + last_->Text());
  try {
    ShowStatus(GetMessageText(msg::kRunning));
    HareketKontroluCalistir();
    ShowStatus(GetMessageText(msg::kDone));
  } catch (...) {
    // The running text is cleared and the exception passed on, so after a failure neither the
    // finish entry nor the done message appears.
    ShowStatus({});
    throw;
  }
  WriteInternalLog(source, GetMessageText(msg::kFinished));
  ShowInfo(msg::kDone);
  ShowStatus({});
}

// One transaction: a failure leaves the balances as they were. The warehouse locks guard what users write,
// not what the movements already say.
void THarKontrolForm::HareketKontroluCalistir() {
  // An exception from the call skips Commit. Locals are destroyed in reverse order, so the lock
  // exemption ends before the transaction object does, and neither outlasts this method.
  Transaction transaction;
  const WarehouseLocksOmitted unlocked;
  SiparisDepoTeslimDuzelt(first_->Text().trimmed(), last_->Text().trimmed(), {},
                          [this](const QString& text) { ShowStatus(text); });
  transaction.Commit();
}

// The task receives the codes as they stand in the edits now; changing them afterwards does not
// alter it.
void THarKontrolForm::ZamanlanmisGorev() {
  TSchedulerTask task = TSchedulerTask::PreDefined(kMovementCheckTask, Caption());
  task.SETTINGS.PARAMS.push_back({.KEY = "StokHareketKontrol.BaslangicStokKodu",
                                  .VALUE = first_->Text(),
                                  .ENABLED = true,
                                  .ValueType = valstring,
                                  .Description = GetMessageText(msg::kFirstCode)});
  task.SETTINGS.PARAMS.push_back({.KEY = "StokHareketKontrol.BitisStokKodu",
                                  .VALUE = last_->Text(),
                                  .ENABLED = true,
                                  .ValueType = valstring,
                                  .Description = GetMessageText(msg::kLastCode)});
  GenerateSchedulerTask(*this, task);
}

// The work runs in the interface thread, so the label would not be repainted without handling
// events here. User input is held back, or a click could start a second run or close the form in
// the middle of the first.
void THarKontrolForm::ShowStatus(const QString& text) {
  status_->SetCaption(text);
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// The form lives on the stack, which works because ShowModal returns after the dialog is closed.
void ShowMovementCheckFor(const QString& stock_code) {
  THarKontrolForm form({kStockModule, kMovementCheckProgram}, stock_code);
  form.ShowModal();
}
