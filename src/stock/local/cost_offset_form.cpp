/*
 * Asks for a boundary date and an optional stock group, then runs the cost offset in the
 * foreground with its progress in a label. The date also yields the voucher key by which the
 * accounting integration locks the form, so leaving the date field refreshes the lock and Run
 * checks it once more before posting.
 */
#include "stock/local/cost_offset_form.h"

#include <QCoreApplication>

#include "controls/edits/buttons.h"
#include "controls/edits/screen.h"
#include "controls/lookups/lookup_button.h"
#include "core/baselib/messages.h"
#include "platform/base/exception.h"
#include "platform/ui/components.h"
#include "platform/ui/focus.h"
#include "stock/local/cost_offset.h"

namespace {

constexpr int kOkCaption = -44;
constexpr int kCancelCaption = -25;

namespace msg {
constexpr int kBoundaryDate = 1149;
constexpr int kGroupCode = 521;
constexpr int kGroupName = 828;
constexpr int kGroupLookup = 495;
constexpr int kFinished = 1029;
constexpr int kFailed = 1140;
}  // namespace msg

const LookupRequest kGroupLookup{
    "STGRUP", {{"GRUP_KOD", msg::kGroupCode}, {"GRUP_ISIM", msg::kGroupName}}, msg::kGroupLookup};

}  // namespace

// The As() calls fill the member pointers, so the default date can be set only after SetContent.
void TLokMalMah_Form::BuildScreen() {
  SetContent(Column{
      Fields({
          {Label(msg::kBoundaryDate).Name("SinirTar_L"),
           Date("SinirTar").As(SinirTar).OnExit([this] { SinirTarExit(); })},
          {Label(msg::kGroupCode).Name("Grup_Kodu_L"),
           Edit("Grup_Kodu").Width(10).As(Grup_Kodu).Lookup(kGroupLookup, "RehberBtn_GrupKodu")},
      }),
      Buttons{
          Button("tamambtn", kOkCaption, kbtnOk).Default().As(tamambtn).OnClick([this] { Run(); }),
          Button("iptalbtn", kCancelCaption, kbtnCancel).OnClick([this] {
            ShowStatus({});
            Close();
          }),
      },
      Label("").Name("StatusBarInfo").As(StatusBarInfo),
  });
  SinirTar->SetAsDate(Today());
}

// Only the OK button is locked; the date stays editable, so the user can move to another one.
void TLokMalMah_Form::SetIntegrationLocked(bool locked) { tamambtn->setEnabled(!locked); }

// An empty field yields the key of date 0 instead of being read as a date.
void TLokMalMah_Form::GetIntegrationKey(QString& key) {
  const TDateTime date = SinirTar->IsEmpty() ? 0 : SinirTar->AsDate();
  key = CostOffsetKey(date);
}

// A new date means a new key, hence a new lock state. An empty field leaves the button as it was.
void TLokMalMah_Form::SinirTarExit() {
  if (SinirTar->IsEmpty()) return;
  SinirTar->AsDate();
  RefreshFormIntegrationLock(this);
}

// Posts synchronously, so the controls captured by the progress callback outlive the call.
void TLokMalMah_Form::Run() {
  if (SinirTar->IsEmpty()) {
    SetFocus(SinirTar);
    return;
  }
  const TDateTime boundary = SinirTar->AsDate();
  if (!CheckFormIntegrationEntry(this, true)) Abort();
  QStringList findings;
  try {
    PostLocalCostOffset(boundary, Grup_Kodu->Text().trimmed(), findings,
                        [this](const QString& text) { ShowStatus(text); });
  } catch (const std::exception& error) {
    ShowStatus({});
    const QString reason = ExceptionText(error);
    // An exception without text would show an empty box, so a general failure message takes its
    // place.
    ShowError(reason.isEmpty() ? GetMessageText(msg::kFailed) : reason);
    return;
  }
  ShowStatus({});
  ShowError(msg::kFinished);
}

// The posting blocks the event loop, so the label repaints only if events are processed here. User
// input is held back meanwhile; otherwise a click could start a second run or close the form in
// the middle of the first.
void TLokMalMah_Form::ShowStatus(const QString& text) {
  StatusBarInfo->SetCaption(text);
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
