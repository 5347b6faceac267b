#include "platform/ui/messages.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <QTimer>

#include "platform/ui/guard.h"

namespace {

constexpr int kPollMs = 10;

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

}  // namespace

MessageTarget::~MessageTarget() = default;

MessageWindow::MessageWindow(std::function<void(TMessage&)> handler, QObject* parent)
    : QObject(parent), handler_(std::move(handler)) {}

void MessageWindow::WndProc(TMessage& message) { handler_(message); }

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
  QMetaObject::invokeMethod(context, [call = std::move(call)] { Guarded(call); }, Qt::QueuedConnection);
}

bool IsUiThread() {
  const QCoreApplication* application = QCoreApplication::instance();
  return !application || application->thread() == QThread::currentThread();
}

void Synchronize(const std::function<void()>& call) {
  if (IsUiThread()) return call();
  std::exception_ptr error;
  const auto run = [&] {
    try {
      call();
    } catch (...) {
      error = std::current_exception();
    }
  };
  QMetaObject::invokeMethod(SynchronizeQueue::Instance(), run, Qt::BlockingQueuedConnection);
  if (error) std::rethrow_exception(error);
}

void CheckSynchronize() {
  if (QCoreApplication::instance() && IsUiThread())
    QCoreApplication::sendPostedEvents(SynchronizeQueue::Instance(), QEvent::MetaCall);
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
