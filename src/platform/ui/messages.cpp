#include "platform/ui/messages.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <QTimer>
#include <future>

#include "platform/base/handoff.h"
#include "platform/ui/guard.h"

namespace {

constexpr int kPollMs = 10;

// A call queued for an object of the user-interface thread. It travels as an event of its own rather than as
// a queued slot, so that it is built wholly before it is handed over, and the hand-over can be marked.
class QueuedCall : public QEvent {
 public:
  explicit QueuedCall(std::function<void()> call) : QEvent(Kind()), call_(std::move(call)) { HandOver(this); }

  static Type Kind() {
    static const auto kind = static_cast<Type>(registerEventType());
    return kind;
  }

  void Run() { call_(); }

 private:
  std::function<void()> call_;
};

// Runs the queued calls of every object of the user-interface thread, whichever object receives them.
class QueuedCalls : public QObject {
 public:
  static void Install() {
    static QueuedCalls calls;
    QCoreApplication::instance()->installEventFilter(&calls);
  }

 protected:
  bool eventFilter(QObject* /*receiver*/, QEvent* event) override {
    if (event->type() != QueuedCall::Kind()) return false;
    static_cast<QueuedCall*>(event)->Run();
    return true;
  }
};

// Every event is taken over before anything reads it, so that ThreadSanitizer sees a queued call's
// hand-over before the first event filter looks at its type.
bool TakeOverEvent(void** notification) {
  TakeOver(notification[1]);
  return false;
}

void InstallQueuedCalls() {
  QueuedCalls::Install();
  if (kHandOverMarked) QInternal::registerCallback(QInternal::EventNotifyCallback, TakeOverEvent);
}
Q_COREAPP_STARTUP_FUNCTION(InstallQueuedCalls)

// Synchronize's calls are queued on an object of their own, so that they can be run without other events.
class SynchronizeQueue : public QObject {
 public:
  static QObject* Instance() {
    static SynchronizeQueue queue;
    return &queue;
  }

 private:
  SynchronizeQueue() { moveToThread(QCoreApplication::instance()->thread()); }
};

bool OnUiThread(const QObject& object) {
  const QCoreApplication* application = QCoreApplication::instance();
  return application && object.thread() == application->thread();
}

}  // namespace

MessageTarget::~MessageTarget() = default;

MessageWindow::MessageWindow(std::function<void(TMessage&)> handler, QObject* parent,
                             std::function<bool(int)> handles)
    : QObject(parent), handler_(std::move(handler)), handles_(std::move(handles)) {}

void MessageWindow::WndProc(TMessage& message) { handler_(message); }

bool MessageWindow::Handles(int msg) const { return !handles_ || handles_(msg); }

bool Handles(const QObject* target, int msg) {
  const auto* receiver = dynamic_cast<const MessageTarget*>(target);
  return receiver && receiver->Handles(msg);
}

qint64 SendMessage(QObject* target, TMessage& message) {
  auto* receiver = dynamic_cast<MessageTarget*>(target);
  if (!receiver) return 0;
  Synchronize([&, alive = QPointer(target)] {
    if (alive) receiver->WndProc(message);
  });
  return message.Result;
}

qint64 SendMessage(QObject* target, int msg, qint64 wparam, qint64 lparam, std::any data) {
  TMessage message{msg, wparam, lparam, std::move(data)};
  return SendMessage(target, message);
}

void PostMessage(QObject* target, int msg, qint64 wparam, qint64 lparam, std::any data) {
  PostCall(target, [=] { SendMessage(target, msg, wparam, lparam, data); });
}

void PostCall(QObject* context, std::function<void()> call) {
  if (!context) return;
  if (OnUiThread(*context))
    return QCoreApplication::postEvent(context, new QueuedCall([call = std::move(call)] { Guarded(call); }));
  QMetaObject::invokeMethod(context, [call = std::move(call)] { Guarded(call); }, Qt::QueuedConnection);
}

bool IsUiThread() {
  const QCoreApplication* application = QCoreApplication::instance();
  return !application || application->thread() == QThread::currentThread();
}

void Synchronize(const std::function<void()>& call) {
  if (IsUiThread()) return call();
  std::promise<void> done;
  QCoreApplication::postEvent(SynchronizeQueue::Instance(), new QueuedCall([&] {
                                try {
                                  call();
                                  done.set_value();
                                } catch (...) {
                                  done.set_exception(std::current_exception());
                                }
                              }));
  done.get_future().get();
}

void CheckSynchronize() {
  if (QCoreApplication::instance() && IsUiThread())
    QCoreApplication::sendPostedEvents(SynchronizeQueue::Instance(), QueuedCall::Kind());
}

void ProcessMessages() { QCoreApplication::processEvents(); }

bool ProcessMessagesUntil(const std::function<bool()>& done, int timeout_ms) {
  const QDeadlineTimer deadline(timeout_ms);
  // The condition may change without any event, so a timer ends each wait.
  QTimer wake;
  wake.start(kPollMs);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  return true;
}
