#include "platform/ui/scroll_area.h"

#include <QApplication>

ContentScrollArea::ContentScrollArea(QWidget* parent) : QScrollArea(parent) {
  setFrameShape(QFrame::NoFrame);
  setWidgetResizable(true);
  setFocusPolicy(Qt::NoFocus);
  viewport()->setAutoFillBackground(false);
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    // Scrolling under a held mouse button would move the control away from the click.
    if (now && widget() && widget()->isAncestorOf(now) && !QGuiApplication::mouseButtons())
      ensureWidgetVisible(now);
  });
}

void ContentScrollArea::SetContent(QWidget* content) {
  setWidget(content);
  content->setAutoFillBackground(false);
  content->show();
}

QSize ContentScrollArea::sizeHint() const { return widget() ? widget()->sizeHint() : QSize(0, 0); }

bool ContentScrollArea::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::LayoutRequest) updateGeometry();
  return QScrollArea::viewportEvent(event);
}
