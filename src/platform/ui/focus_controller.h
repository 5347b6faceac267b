#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

class QKeyEvent;
class QMouseEvent;
class QWindow;

// The machinery behind focus.h; only this folder uses it.
//
// Qt tells a widget that it has lost the focus but never asks. So the controller gets in first wherever the
// user moves the focus (Tab, Enter, clicks, mnemonics) and runs the exit handlers itself. When Qt moves the
// focus all the same, it runs them late and takes the focus back if one refuses.
class FocusController : public QObject {
 public:
  static FocusController& Instance();

  bool MoveTo(QWidget& control, Qt::FocusReason reason);
  bool MoveToNeighbour(QWidget& inside, bool forward);
  bool Commit(QWidget& inside);
  QWidget* ActiveControl(const QWidget& inside);
  QWidget* ExitDestination(const QWidget& inside);

  // Gives the keyboard to the form's remembered control, or to its first one.
  void Restore(QWidget& form);

  // The focused control was hidden or disabled: finds it a successor once the running handler is done.
  void SettleLater(QWidget& form);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The focus of one form or plain window.
  struct Scope {
    QPointer<QWidget> root;
    QPointer<QWidget> active;
    QPointer<QWidget> destination;
    // The active control and the containers around it, outermost first.
    QList<QPointer<QWidget>> entered;
    // Counts moves, so that a move notices that a handler has made another.
    int moves = 0;
    int exits_running = 0;
    bool giving = false;
  };
  using Destination = std::function<QWidget*()>;

  FocusController();

  std::shared_ptr<Scope> ScopeOf(const QWidget& widget);
  bool Move(Scope& scope, const Destination& destination, Qt::FocusReason reason, bool always_exit);
  bool ExitInnermost(Scope& scope);
  void Arrive(Scope& scope, QWidget& control, Qt::FocusReason reason);
  static void Give(Scope& scope, QWidget& control, Qt::FocusReason reason);
  void Settle(Scope& scope);

  void FocusMovedByQt(QWidget* now);
  bool RefusesPress(const QWindow& window, const QMouseEvent& press);
  bool RefusesShortcut(QWidget& widget);
  bool HandleKey(QWidget& widget, const QKeyEvent& key);
  bool HandleEnter(QWidget& widget);
  static bool HandleDoubleClick(QWidget& widget);

  QHash<const QWidget*, std::shared_ptr<Scope>> scopes_;
};

// The form that holds the widget, else its window.
QWidget& FocusRootOf(const QWidget& widget);

// The tab stop after or before the control, which need not be a stop itself; null when there is none.
QWidget* NeighbourStop(QWidget& root, QWidget* control, bool forward);
