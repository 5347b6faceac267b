#include "forms/services/focus_highlight.h"

#include <QCheckBox>
#include <QRadioButton>

#include "core/session/session.h"
#include "platform/ui/components.h"
#include "platform/ui/focus_colour.h"

void FocusHighlight::Show(QWidget& control) {
  if (dynamic_cast<QCheckBox*>(&control) || dynamic_cast<QRadioButton*>(&control)) Colour(control);
  if (QLabel* label = LabelOf(control)) Colour(*label);
}

void FocusHighlight::Clear() {
  for (const QPointer<QWidget>& widget : std::exchange(shown_, {}))
    if (auto* shows = dynamic_cast<ShowsFocusColour*>(widget.data())) shows->ShowFocusColour({});
  for (const auto& [widget, palette] : std::exchange(coloured_, {}))
    if (widget) widget->setPalette(palette);
}

void FocusHighlight::Colour(QWidget& widget) {
  QPalette palette = widget.palette();
  const bool has_colour = CurrentBasisClass && Session().FocusColor.isValid();
  const QColor colour = has_colour ? Session().FocusColor : palette.color(QPalette::Link);
  if (auto* shows = dynamic_cast<ShowsFocusColour*>(&widget)) {
    shows->ShowFocusColour(colour);
    shown_.emplace_back(&widget);
    return;
  }
  coloured_.emplace_back(&widget, widget.testAttribute(Qt::WA_SetPalette) ? palette : QPalette());
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
    palette.setColor(group, QPalette::WindowText, colour);
  widget.setPalette(palette);
}
