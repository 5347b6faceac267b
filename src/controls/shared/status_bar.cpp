/*
 * Mirrors a status bar through its layout direction, which is also the only record of whether it
 * is flipped.
 */
#include "controls/shared/status_bar.h"

#include "platform/ui/components.h"
#include "platform/ui/form.h"

// With a direction of its own, it does not follow its form's.
TKavStatusBar::TKavStatusBar(QWidget* parent) : QStatusBar(parent) { setLayoutDirection(Qt::LeftToRight); }

// Toggles: a second call restores the first direction.
void TKavStatusBar::FlipChildren() {
  const TForm* form = ParentForm(this);
  if (form && ClassNameOf(*form) == "TGnlFatFrm")
    setLayoutDirection(isFlipped() ? Qt::LeftToRight : Qt::RightToLeft);
}

QWidget* GetStatusPanelBiDi(const QList<QWidget*>& panels, int index) {
  const auto* bar =
      panels.isEmpty() ? nullptr : dynamic_cast<const TKavStatusBar*>(panels.first()->parentWidget());
  // With four panels on a flipped bar, index 0 gives panel 3. An index out of range gives null.
  return panels.value(bar && bar->isFlipped() ? panels.size() - index - 1 : index);
}
