#pragma once

#include <QWidget>
#include <memory>

#include "platform/ui/messages.h"

class QLabel;

// With WParam 1 a wait dialog steps aside for a modal window; with any other it comes back.
inline constexpr int kWaitDialogVisibility = 1029;

// The "please wait" window of a long operation on the user-interface thread. It shows while it lives.
class TWaitDialog : public QWidget, public MessageTarget {
 public:
  TWaitDialog();
  ~TWaitDialog() override;

  // An empty caption keeps the usual one.
  [[nodiscard]] static std::unique_ptr<TWaitDialog> ShowWaitDialog(const QString& caption = {},
                                                                   const QString& message = {},
                                                                   bool close_auto = true);

  // The dialog that this thread showed last, for code that has no reference to it; null when there is none.
  static TWaitDialog* Current();
  static void UpdateWaitMessage(const QString& message);
  // Takes that dialog off the screen; its owner still destroys it.
  static void CloseCurrent();

  void SetCaption(const QString& caption);
  // The dialog grows to fit, and never shrinks.
  void SetWaitMessage(const QString& message);

  // Whether it obeys kWaitDialogVisibility.
  bool CloseAuto = true;

  void WndProc(TMessage& message) override;

 protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void Centre();

  QLabel* header_;
  QLabel* message_;
};
