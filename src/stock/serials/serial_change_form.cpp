/*
 * A dialog that replaces one serial number with another throughout SERITRA. Leaving a field checks
 * its content, and the OK button checks again before it writes, since the button's handler does
 * not rely on those exit checks. The update runs in a transaction, and after a success the emptied
 * dialog stays open for the next number.
 */
#include "stock/serials/serial_change_form.h"

#include "controls/edits/screen.h"
#include "controls/lookups/lookup_button.h"
#include "core/baselib/messages.h"
#include "core/baselib/warning.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "platform/base/exception.h"
#include "platform/base/text.h"
#include "platform/ui/components.h"
#include "platform/ui/focus.h"

namespace {

constexpr int kOkCaption = -44;
constexpr int kCancelCaption = -25;

namespace msg {
constexpr int kSerials = 1003;
constexpr int kSerialNumber = 2919;
constexpr int kChangeFailed = 2920;
constexpr int kOldNumber = -92905;
constexpr int kNewNumber = -92906;
constexpr int kDone = -1644;
constexpr int kRequired = -97991;
constexpr int kNoSuchSerial = -97994;
}  // namespace msg

const LookupRequest kSerialLookup{"SERITRA", {{"DISTINCT SERI_NO", msg::kSerialNumber}}, msg::kSerials};

}  // namespace

void TSeriNoDegisForm::BuildScreen() {
  SetContent(Column{
      Fields({
          {Label(msg::kOldNumber),
           Edit("EskiSeriNo").Width(30).As(old_).Lookup(kSerialLookup, "EskiSeriRehber").OnExit([this] {
             OldNumberLeft();
           })},
          {Label(msg::kNewNumber),
           Edit("YeniSeriNo").Width(30).As(new_).Lookup(kSerialLookup, "YeniSeriRehber").OnExit([this] {
             // The exit check gives way when the focus is moving to the cancel button; otherwise
             // an empty field would keep the user from closing the dialog.
             if (new_->Text().trimmed().isEmpty() &&
                 FocusDestination(this) != ::FindComponent<QWidget>(*this, "IptalBtn"))
               RaiseWarning(msg::kRequired);
           })},
      }),
      Buttons{
          Button("TamamBtn", kOkCaption, kbtnOk).Default().OnClick([this] { Change(); }),
          Button("IptalBtn", kCancelCaption, kbtnCancel).OnClick([this] { Close(); }),
      },
  });
}

// A number that no serial record holds keeps the focus and says so, unless the user is leaving the dialog.
void TSeriNoDegisForm::OldNumberLeft() {
  if (QueryExists("SELECT SERI_NO\nFROM SERITRA\nWHERE SERI_NO = $0", old_->Text())) return;
  if (FocusDestination(this) == ::FindComponent<QWidget>(*this, "IptalBtn")) return;
  const QString number = old_->Text().trimmed();
  // An empty number gets its own message, so the next one can always quote a number.
  if (number.isEmpty()) RaiseWarning(msg::kRequired);
  RaiseWarning(msg::kNoSuchSerial, number);
}

void TSeriNoDegisForm::Change() {
  const QString old_number = old_->Text().trimmed();
  const QString new_number = new_->Text().trimmed();
  if (old_number.isEmpty()) {
    SetFocus(old_);
    return;
  }
  // Numbers that differ only in case count as equal under Turkish rules, so nothing is written for
  // them.
  if (new_number.isEmpty() || TurkishUpper(old_number) == TurkishUpper(new_number)) {
    SetFocus(new_);
    return;
  }
  try {
    Transaction transaction;
    // The condition names the number alone, so the records of every stock that carries it are
    // changed together.
    ExecuteSQL("UPDATE SERITRA SET SERI_NO=$0 WHERE SERI_NO=$1", new_number, old_number);
    transaction.Commit();
  } catch (const std::exception& error) {
    // On a failure both fields keep their text, so the user can correct the new number and try
    // again.
    SetFocus(new_);
    ShowMesaj(GetMessageText(msg::kChangeFailed) + kLineBreak + ExceptionText(error), mkError);
    return;
  }
  old_->SetText({});
  new_->SetText({});
  SetFocus(old_);
  ShowMesaj(GetMessageText(msg::kDone), mkError);
}
