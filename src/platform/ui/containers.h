#pragma once

#include <QGroupBox>
#include <QTabWidget>

#include "platform/ui/control.h"

// The widgets behind the layout nodes. Disabling a container disables all that it holds, and its OnExit runs
// when the focus leaves the whole of it.

class TPanel : public QWidget, public TControl {
 public:
  using QWidget::QWidget;
};

class TGroupBox : public QGroupBox, public TControl {
 public:
  using QGroupBox::QGroupBox;
};

class TPageControl;

class TTabSheet : public TPanel {
 public:
  // The builder fills the page when it is first shown or searched.
  TTabSheet(QString caption, std::function<void(TTabSheet&)> builder, QWidget* parent);

  // The page has taken over from another.
  TNotifyEvent OnShow;

  void EnsureBuilt();
  bool IsBuilt() const { return !builder_; }

  QString Caption() const { return caption_; }
  void SetCaption(const QString& caption);

  // A hidden page keeps its index.
  bool TabVisible() const { return tab_visible_; }
  void SetTabVisible(bool visible);

  TPageControl* PageControl() const { return pages_; }
  int PageIndex() const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  friend class TPageControl;

  QString caption_;
  std::function<void(TTabSheet&)> builder_;
  TPageControl* pages_ = nullptr;
  bool tab_visible_ = true;
};

// Tab pages. The user can leave a page only when its focused control agrees.
class TPageControl : public QTabWidget, public TControl {
 public:
  explicit TPageControl(QWidget* parent = nullptr);
  ~TPageControl() override;

  // Asked before the user changes the page; false or an exception keeps it. ChangingTo() is the page asked
  // for.
  std::function<bool()> OnChanging;
  int ChangingTo() const { return changing_to_; }
  // The active page changed, by the user or by code.
  TNotifyEvent OnChange;

  void AddPage(TTabSheet* page);
  TTabSheet* PageAt(int index) const;
  TTabSheet* ActivePage() const { return PageAt(currentIndex()); }
  void SetActivePage(TTabSheet* page);
  int ActivePageIndex() const { return currentIndex(); }
  void SetActivePageIndex(int index) { setCurrentIndex(index); }

  // Changes the page as a click on its tab does. False when the change was refused.
  bool SelectPage(int index);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  int NeighbourPage(int step) const;
  void PageChanged();

  int changing_to_ = -1;
};
