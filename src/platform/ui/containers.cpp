#include "platform/ui/containers.h"

#include <QKeyEvent>
#include <QTabBar>

#include "platform/ui/focus.h"
#include "platform/ui/guard.h"

TTabSheet::TTabSheet(QString caption, std::function<void(TTabSheet&)> builder, QWidget* parent)
    : TPanel(parent), caption_(std::move(caption)), builder_(std::move(builder)) {}

void TTabSheet::EnsureBuilt() {
  if (const auto builder = std::exchange(builder_, nullptr)) builder(*this);
}

void TTabSheet::SetCaption(const QString& caption) {
  caption_ = caption;
  if (pages_) pages_->setTabText(PageIndex(), caption);
}

void TTabSheet::SetTabVisible(bool visible) {
  if (std::exchange(tab_visible_, visible) == visible || !pages_) return;
  pages_->setTabVisible(PageIndex(), visible);
}

int TTabSheet::PageIndex() const { return pages_ ? pages_->indexOf(this) : -1; }

void TTabSheet::showEvent(QShowEvent* event) {
  Guarded([this] { EnsureBuilt(); });
  TPanel::showEvent(event);
}

TPageControl::TPageControl(QWidget* parent) : QTabWidget(parent) {
  // Tab and Enter go from field to field without stopping at the tabs.
  tabBar()->setFocusPolicy(Qt::ClickFocus);
  tabBar()->installEventFilter(this);
  Connect(this, &QTabWidget::currentChanged, this, [this] { PageChanged(); });
}

TPageControl::~TPageControl() { disconnect(this, &QTabWidget::currentChanged, this, nullptr); }

void TPageControl::AddPage(TTabSheet* page) {
  page->pages_ = this;
  const int index = addTab(page, page->Caption());
  if (!page->TabVisible())
    setTabVisible(index, false);
  else if (!ActivePage() || !ActivePage()->TabVisible())
    setCurrentIndex(index);
}

TTabSheet* TPageControl::PageAt(int index) const { return dynamic_cast<TTabSheet*>(widget(index)); }

void TPageControl::SetActivePage(TTabSheet* page) { setCurrentWidget(page); }

bool TPageControl::SelectPage(int index) {
  if (index == currentIndex()) return true;
  if (index < 0 || !isTabVisible(index) || !isTabEnabled(index) || !SetFocus(tabBar())) return false;
  bool allowed = false;
  changing_to_ = index;
  Guarded([&] { allowed = !OnChanging || OnChanging(); });
  changing_to_ = -1;
  if (allowed) setCurrentIndex(index);
  return allowed;
}

void TPageControl::PageChanged() {
  TTabSheet* page = ActivePage();
  if (!page) return;
  page->EnsureBuilt();
  if (page->OnShow) page->OnShow();
  if (OnChange) OnChange();
}

int TPageControl::NeighbourPage(int step) const {
  for (int distance = 1; distance < count(); ++distance) {
    const int index = (currentIndex() + distance * step + count()) % count();
    if (isTabVisible(index) && isTabEnabled(index)) return index;
  }
  return currentIndex();
}

// Every way in which the user changes the page goes through SelectPage.
bool TPageControl::eventFilter(QObject* watched, QEvent* event) {
  if (watched != tabBar()) return QTabWidget::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      if (const auto* press = static_cast<QMouseEvent*>(event); press->button() == Qt::LeftButton)
        SelectPage(tabBar()->tabAt(press->position().toPoint()));
      return true;
    case QEvent::Shortcut:
      for (int index = 0; index < count(); ++index)
        if (QKeySequence::mnemonic(tabText(index)) == static_cast<QShortcutEvent*>(event)->key() &&
            SelectPage(index))
          break;
      return true;
    case QEvent::KeyPress: {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key != Qt::Key_Left && key != Qt::Key_Right) return false;
      SelectPage(NeighbourPage((key == Qt::Key_Right) != isRightToLeft() ? 1 : -1));
      return true;
    }
    case QEvent::Wheel:
      return true;
    default:
      return false;
  }
}

void TPageControl::keyPressEvent(QKeyEvent* event) {
  const bool control = event->modifiers() & Qt::ControlModifier;
  const int key = event->key();
  if (control && (key == Qt::Key_Tab || key == Qt::Key_PageDown))
    SelectPage(NeighbourPage(1));
  else if (control && (key == Qt::Key_Backtab || key == Qt::Key_PageUp))
    SelectPage(NeighbourPage(-1));
  else
    event->ignore();
}
