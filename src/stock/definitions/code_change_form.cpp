/*
 * Shows a screen that takes an old and a new stock code and has the database procedure
 * KSP_STOKKODU_CHANGE carry out the change. The old code is checked when its field is left; the OK
 * button runs ChecksPass, decides between change and merge, asks, and calls RunChange. RunChange
 * logs the start, runs the procedure in a transaction and reports the outcome. IsSomeStocksBarcode
 * is also open to other callers.
 */
#include "stock/definitions/code_change_form.h"

#include <QCoreApplication>

#include "controls/edits/screen.h"
#include "controls/lookups/lookup_button.h"
#include "core/baselib/messages.h"
#include "core/baselib/switches.h"
#include "core/baselib/warning.h"
#include "core/modules/module_object.h"
#include "database/dataset/stored_procedure.h"
#include "database/dataset/transaction.h"
#include "database/driver/internal_log.h"
#include "platform/base/text.h"
#include "platform/ui/components.h"
#include "platform/ui/focus.h"

namespace {

constexpr int kOkCaption = -44;
constexpr int kCancelCaption = -25;

namespace msg {
constexpr int kChangeFailed = 299;
constexpr int kStockCode = 506;
constexpr int kStockLookup = 498;
constexpr int kStockName = 507;
constexpr int kMerge = 1027;
constexpr int kStarted = 1028;
constexpr int kFinished = 1029;
constexpr int kOldCode = 1030;
constexpr int kNewCode = 1031;
constexpr int kMerged = 1032;
constexpr int kChanged = 1034;
constexpr int kLogSource = 1036;
constexpr int kWorking = 1124;
constexpr int kAskChange = 1125;
constexpr int kNewCodeFailed = 1140;
constexpr int kIsABarcode = 2470;
constexpr int kMoveVariants = 16537;
constexpr int kDeleteOldCode = 16538;
constexpr int kRequired = -97991;
constexpr int kNoSuchStock = -95401;
}  // namespace msg

const LookupRequest kStockLookup{
    "STSABIT", {{"STOK_KODU", msg::kStockCode}, {"STOK_ADI", msg::kStockName}}, msg::kStockLookup};

bool IsStock(const QString& code) {
  return QueryExists("SELECT STOK_ADI FROM STSABIT WHERE STOK_KODU = $0", code);
}

}  // namespace

// The three barcode columns of the stock card are tried first, then the separate barcode table;
// the first hit ends the search.
bool IsSomeStocksBarcode(const QString& code) {
  for (const char* column : {"BarKod1", "BarKod2", "BarKod3"})
    if (QueryExists(SQLWithNoLock(QString("Select Stok_Kodu From StSabit Where %1 = $0").arg(column)), code))
      return true;
  return QueryExists(SQLWithNoLock("Select Stok_Kodu From StokBar Where BarKod = $0"), code);
}

void TKodDegisForm::BuildScreen() {
  SetContent(Column{
      Fields({
          {Label(msg::kOldCode).Name("ESKI_KOD_L"),
           Edit("ESKI_KOD").Width(25).As(old_).Lookup(kStockLookup, "StokRehberBtn1").OnExit([this] {
             // RaiseWarning leaves the handler by an exception, so the lines after a warning in
             // OldCodeLeft do not run.
             OldCodeLeft();
           })},
          {Label(msg::kNewCode).Name("YENI_KOD_L"),
           Edit("YENI_KOD").Width(25).As(new_).Lookup(kStockLookup, "StokRehberBtn2")},
      }),
      Check("Sil_CB", msg::kDeleteOldCode).As(delete_old_),
      Check("CBTransfer", msg::kMoveVariants).Checked().Visible(GV().EsnekYapVarMi).As(move_variants_),
      Buttons{
          Button("tamambtn", kOkCaption, kbtnOk).Default().OnClick([this] { Change(); }),
          Button("iptalbtn", kCancelCaption, kbtnCancel).OnClick([this] { Close(); }),
      },
      Label("").Name("StatusBarInfo").As(status_),
  });
}

// An old code that no card has keeps the focus, unless the user is cancelling, and says why.
void TKodDegisForm::OldCodeLeft() {
  if (IsStock(old_->Text())) return;
  // Without this test a wrong code would keep the user from reaching the cancel button.
  if (FocusDestination(this) == ::FindComponent<QWidget>(*this, "iptalbtn")) return;
  const QString code = old_->Text().trimmed();
  if (code.isEmpty()) RaiseWarning(msg::kRequired);
  RaiseWarning(msg::kNoSuchStock, code);
}

// Returns false with the focus on the field to correct. Only the barcode case shows a message.
bool TKodDegisForm::ChecksPass() {
  const QString old_code = old_->Text().trimmed();
  const QString new_code = new_->Text().trimmed();
  if (old_code.isEmpty()) {
    SetFocus(old_);
    return false;
  }
  // The comparison ignores case, so changing "ab1" to "AB1" is refused as no change.
  if (new_code.isEmpty() || TurkishUpper(new_code) == TurkishUpper(old_code)) {
    SetFocus(new_);
    return false;
  }
  // A code that scans as another stock would be read as that one.
  if (!IsSomeStocksBarcode(new_code)) return true;
  ShowError(msg::kIsABarcode);
  SetFocus(new_);
  return false;
}

void TKodDegisForm::Change() {
  if (!ChecksPass()) return;
  // Decided once, before the question, so that the question, the procedure's argument and the
  // messages agree on whether this is a merge.
  const bool merging = IsStock(new_->Text().trimmed());
  if (!AskYesNo(merging ? msg::kMerge : msg::kAskChange)) {
    Close();
    return;
  }
  // A failed merge may be tried again; a failed change has nothing left to try.
  if (RunChange(merging) || !merging) Close();
  ShowStatus({});
}

bool TKodDegisForm::RunChange(bool merging) {
  const QString source = GetMessageText(msg::kLogSource);
  // Written before the transaction opens and outside the try block. A failed run therefore leaves
  // a start entry with no finish entry.
  WriteInternalLog(source, GetMessageText(msg::kStarted) + "  " + GetMessageText(msg::kOldCode) + ":" +
                               old_->Text() + GetMessageText(msg::kNewCode) + ":" + new_->Text());
  ShowStatus(GetMessageText(msg::kWorking));
  try {
    Transaction transaction;
    // The arguments are positional: old code, new code, merge, delete the old code, move variants,
    // user name. The variants box starts checked even where it is hidden, so its check mark counts
    // only when it is shown.
    TKSPCall("KSP_STOKKODU_CHANGE")
        .Add(old_->Text())
        .Add(new_->Text())
        .Add(YesNoLetter(merging))
        .Add(YesNoLetter(delete_old_->Checked()))
        .Add(YesNoLetter(move_variants_->Checked() && !move_variants_->isHidden()))
        .Add(GV().Kavrel_User_Name)
        .Run();
    // The commit stands inside the try block, so an error raised by it is reported like one from
    // the procedure.
    transaction.Commit();
  } catch (const std::exception& error) {
    // The working text is cleared before the error box opens, since the box waits for the user.
    ShowStatus({});
    ShowError(GetMessageText(merging ? msg::kChangeFailed : msg::kNewCodeFailed) + kLineBreak +
              ExceptionText(error));
    return false;
  }
  WriteInternalLog(source, GetMessageText(msg::kFinished));
  ShowStatus(GetMessageText(msg::kChanged));
  ShowInfo(merging ? msg::kMerged : msg::kChanged);
  return true;
}

// The procedure call blocks the event loop, so pending events are processed here to get the new
// caption painted. User input is held back, otherwise a second click on OK could start Change
// again while the first is still running.
void TKodDegisForm::ShowStatus(const QString& text) {
  status_->SetCaption(text);
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
