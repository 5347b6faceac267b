#include "forms/links/link_label.h"

#include "controls/edits/control_values.h"
#include "controls/edits/label.h"
#include "forms/base_form.h"
#include "platform/base/exception.h"

namespace {

// A link to the screen's own program keeps the values that it has.
void UpdateLinkLabelValues(const TKavLabel& label, TKavFormLink& link) {
  const auto* form = dynamic_cast<TBasisKavForm*>(ParentForm(&label));
  if (form && form->KavMdlNo() == link.ModulNo && form->KavPrgNo() == link.ProgramNo) return;
  for (TKavFormLinkControl& control : link.Controls)
    if (control.RefCtrlName) control.CtrlValue = GetControlText(control.RefCtrlName);
}

QString TextOfControl(const TKavLabel& label, const QString& name) {
  const TForm* form = ParentForm(&label);
  const auto* control = form ? dynamic_cast<QWidget*>(form->FindComponent(name)) : nullptr;
  if (!control) throw Exception("The link of " + label.objectName() + " names no control: " + name);
  return GetControlText(control);
}

}  // namespace

void AttachLink(TKavLabel& label, std::function<TKavFormLink()> make_link) {
  label.KavFormLinkEnabled = true;
  label.setProperty("HelpKeyword", "-999");
  // A label follows its link only when it has this handler.
  if (!label.OnKavlinkExecute) label.OnKavlinkExecute = [] {};
  label.FollowLink = [make_link = std::move(make_link)] { make_link().LinkExecute(); };
}

void AttachLink(TKavLabel& label, TKavLinkAction action, const QStringList& source_controls) {
  AttachLink(label, [&label, action, source_controls] {
    QStringList values;
    for (const QString& name : source_controls) values.append(TextOfControl(label, name));
    return TKavFormlinkFactory::GetKavLink(action, values);
  });
}

void AttachLink(TKavLabel& label, TKavLinkAction action, const char* source_control) {
  AttachLink(label, action, QStringList{source_control});
}

void AttachLink(TKavLabel& label, const TKavFormLink& link) {
  AttachLink(label, [&label, link] {
    TKavFormLink current = link;
    UpdateLinkLabelValues(label, current);
    return current;
  });
}
