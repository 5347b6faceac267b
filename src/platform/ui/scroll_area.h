#pragma once

#include <QScrollArea>

// A frameless scroll area that asks for the size of its content, so that it scrolls only when it must.
class ContentScrollArea : public QScrollArea {
 public:
  explicit ContentScrollArea(QWidget* parent);

  void SetContent(QWidget* content);
  QSize sizeHint() const override;

 protected:
  bool event(QEvent* event) override;
  bool viewportEvent(QEvent* event) override;

 private:
  // Whether either bar has a range: a bar without one keeps its value whatever it is set to.
  bool CanScroll() const;
};
