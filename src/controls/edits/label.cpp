#include "controls/edits/label.h"

#include "controls/edits/accessible_control.h"
#include "platform/ui/guard.h"

TKavLabel::TKavLabel(const QString& caption, QWidget* parent) : QLabel(parent) {
  InstallAccessibleControls();
  // Captions may hold data, which must not be taken for markup.
  setTextFormat(Qt::PlainText);
  SetCaption(caption);
  // The dots of Ö, Ü and İ rise above the font's ascent, and would be cut off.
  setContentsMargins(0, 2, 0, 2);
}

void TKavLabel::SetCaption(const QString& caption) { setText(caption); }

void TKavLabel::ShowAsLink(bool link) {
  if (font().underline() == link) return;
  QFont changed = font();
  changed.setUnderline(link);
  setFont(changed);
  setCursor(link ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TKavLabel::enterEvent(QEnterEvent* event) {
  ShowAsLink(KavFormLinkEnabled);
  QLabel::enterEvent(event);
}

void TKavLabel::leaveEvent(QEvent* event) {
  ShowAsLink(false);
  QLabel::leaveEvent(event);
}

void TKavLabel::mouseDoubleClickEvent(QMouseEvent* event) {
  QLabel::mouseDoubleClickEvent(event);
  if (KavFormLinkEnabled && Fire(OnKavlinkExecute)) Fire(FollowLink);
}
