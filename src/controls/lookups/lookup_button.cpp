/*
 * Runs the button that opens a table lookup and carries the choice into an edit. SetRequest stores
 * the request and fits the button's look to it; Click may fetch a fresh request first, then opens
 * the single or the multiple lookup and passes the result on. AttachLookup creates such a button
 * from a fixed request or from a function and places it in the edit.
 */
#include "controls/lookups/lookup_button.h"

#include <QLineEdit>

#include "controls/edits/control_values.h"
#include "controls/edits/custom_edit.h"
#include "controls/lookups/lookup_exports.h"
#include "core/baselib/switches.h"
#include "core/baselib/versions.h"
#include "platform/ui/components.h"
#include "platform/ui/form.h"
#include "platform/ui/guard.h"

namespace {

constexpr int kSeveralPointSize = 8;

}  // namespace

TRehberBtn::TRehberBtn(QWidget* parent) : TKavSpeedButton(parent, kbtnRehber) {}

bool TRehberBtn::ChoosesSeveral() const {
  return request_.multiple && !GetPrgParamBool("REHBER", "STANDART");
}

void TRehberBtn::SetRequest(const LookupRequest& request) {
  request_ = request;
  const bool several = ChoosesSeveral();
  setIcon(several ? QIcon() : ButtonIcon(kbtnRehber));
  setText(several ? "..." : "");
  // Starts from a default font each time, because a request fetched at a click can turn a multiple
  // button back into a single one, which must lose the bold type.
  QFont font;
  if (several) {
    font.setBold(true);
    font.setPointSize(kSeveralPointSize);
  }
  setFont(font);
}

// The hint is the lookup's caption, fetched only when someone wants to read it.
bool TRehberBtn::event(QEvent* event) {
  // Once set, the hint stays, even if a later request has another caption. The Tag serves as a
  // message number when the caption is empty.
  if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
    Guarded([this] {
      const QString caption = request_.caption.Text();
      setToolTip(caption.isEmpty() && Tag != 0 ? LookupCaption(Tag).Text() : caption);
    });
  }
  return TKavSpeedButton::event(event);
}

QString TRehberBtn::GetLookupCallerId() const {
  const QString holder = parentWidget() ? ClassNameOf(*parentWidget()) + '_' : QString();
  return GetModuleFileNameStr() + '_' + holder + objectName();
}

void TRehberBtn::Click() {
  // Cleared before OnGetRequest, which may throw; a refused click then leaves no earlier choice
  // behind.
  LastLookupValue().clear();
  ResultStr.clear();
  if (OnGetRequest) SetRequest(OnGetRequest());
  const TForm* form = ParentForm(this);
  SetLookupControlName(form ? ClassNameOf(*form) + '.' + objectName() : QString());

  if (!request_.table.isEmpty() && !request_.columns.empty()) {
    // Works on a copy, so the switch and the edit's present text, used as the preselected key, do
    // not stick to the stored request.
    LookupRequest request = request_;
    request.multiple = ChoosesSeveral();
    if (request.preselected.isEmpty() && !request.multiple)
      request.preselected = {GetControlText(LUCustomEdit)};
    const LookupChoice choice =
        request.multiple ? SelectMultipleLookupValues(kSelectMultipleForButton, GetLookupCallerId(), request)
                         : OpenLookupFor(GetLookupCallerId(), request);
    // Taken from the thread's value and not from the choice, because for several keys that value
    // is the finished list text.
    ResultStr = LastLookupValue();
    const QString before = GetControlText(LUCustomEdit);
    SetControlTextEx(LUCustomEdit, ResultStr);
    if (choice && OnChosen) OnChosen(choice);
    // A screen that puts another column of the choice into the edit sets its text anew, which would forget
    // that the user chose it.
    if (auto* edit = qobject_cast<QLineEdit*>(LUCustomEdit.data()); edit && GetControlText(edit) != before)
      edit->setModified(true);
  }
  TKavSpeedButton::Click();
}

void PlaceLookupButton(TCustomEdit& edit, TKavSpeedButton* button, const QString& name) {
  // The name has to be settled here, since it becomes part of the caller id and of the control
  // name given to the library.
  button->setObjectName(name.isEmpty() ? edit.objectName() + "Rehber" : name);
  edit.AddButton(button);
}

TRehberBtn& AttachLookup(TCustomEdit& edit, const LookupSource& source, const QString& name) {
  return AttachLookup(edit, source, {}, name);
}

TRehberBtn& AttachLookup(TCustomEdit& edit, const LookupSource& source,
                         std::function<void(const LookupChoice&)> on_chosen, const QString& name) {
  auto* button = new TRehberBtn(&edit);
  // With a function as source, fixed is a default request, so the button has no caption of its own
  // until the first click fetches one.
  button->SetRequest(source.fixed);
  button->OnGetRequest = source.changing;
  button->OnChosen = std::move(on_chosen);
  button->LUCustomEdit = &edit;
  PlaceLookupButton(edit, button, name);
  return *button;
}
