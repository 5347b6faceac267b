#pragma once

#include <QToolButton>

// A tool button that, switched off and on again (or on and off) in one go, does not repaint: it paints
// again once the events of the moment are handled, and only where it would then look otherwise than it
// does. Its enabled state itself changes at once.
class ToolButton : public QToolButton {
 public:
  explicit ToolButton(QWidget* parent = nullptr);

 protected:
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  // What the button is painted from that switching it off and on can change.
  struct Look {
    bool enabled = false;
    bool down = false;
    bool under_mouse = false;
    bool operator==(const Look&) const = default;
  };

  Look Now() const { return {isEnabled(), isDown(), underMouse()}; }

  // What the screen shows; empty where the last paint did not cover the whole button.
  std::optional<Look> shown_;
  bool check_posted_ = false;
};
