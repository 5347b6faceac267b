#include "platform/ui/scroll_area.h"

#include <QApplication>
#include <QScrollBar>
#include <QStyle>

ContentScrollArea::ContentScrollArea(QWidget* parent) : QScrollArea(parent) {
  setFrameShape(QFrame::NoFrame);
  setWidgetResizable(true);
  setFocusPolicy(Qt::NoFocus);
  viewport()->setAutoFillBackground(false);
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    // Scrolling under a held mouse button would move the control away from the click. Content that fits has
    // nowhere to be scrolled to, and asking where the control's caret is costs an edit's layout.
    if (now && widget() && CanScroll() && widget()->isAncestorOf(now) && !QGuiApplication::mouseButtons())
      ensureWidgetVisible(now);
  });
}

void ContentScrollArea::SetContent(QWidget* content) {
  setWidget(content);
  content->setAutoFillBackground(false);
  content->show();
}

bool ContentScrollArea::CanScroll() const {
  const auto has_range = [](const QScrollBar* bar) { return bar->minimum() < bar->maximum(); };
  return has_range(horizontalScrollBar()) || has_range(verticalScrollBar());
}

QSize ContentScrollArea::sizeHint() const { return widget() ? widget()->sizeHint() : QSize(0, 0); }

// Without a frame the area itself paints only the corner between its two bars; the viewport and the content
// paint themselves. A style sheet may give the area a border or a background of its own.
bool ContentScrollArea::event(QEvent* event) {
  if (event->type() == QEvent::Paint && frameShape() == QFrame::NoFrame &&
      !(horizontalScrollBar()->isVisible() && verticalScrollBar()->isVisible()) &&
      !style()->inherits("QStyleSheetStyle"))
    return true;
  return QScrollArea::event(event);
}

bool ContentScrollArea::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::LayoutRequest) updateGeometry();
  return QScrollArea::viewportEvent(event);
}
