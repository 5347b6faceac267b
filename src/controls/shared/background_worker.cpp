/*
 * Runs one job at a time on a second thread and brings its events back through calls posted to the
 * worker object. Execute starts the thread, whose body is Work; Work runs OnWork and then posts
 * Complete, which joins the thread and leaves the worker idle. A non-null thread_ is what counts
 * as running, so a finished job stays running until Complete has been handled.
 */
#include "controls/shared/background_worker.h"

#include <QCoreApplication>
#include <QSemaphore>

#include "core/session/core_thread.h"
#include "platform/base/format.h"
#include "platform/base/handoff.h"
#include "platform/ui/guard.h"
#include "platform/ui/messages.h"

namespace {

constexpr int kWaitSliceMs = 2;

template <typename Event, typename... Values>
std::function<void()> Raising(const Event& event, Values... values) {
  // The event is captured by reference and so read when the posted call runs, while the values are
  // copied, since the reporting function may have returned by then.
  return [&event, values...] {
    if (event) event(values...);
  };
}

}  // namespace

class TKavBackgroundWorker::Thread : public TCoreThread {
 public:
  explicit Thread(TKavBackgroundWorker& owner) : owner_(owner) {}
  Thread(TKavBackgroundWorker& owner, IStackGlobal session)
      : TCoreThread(std::move(session)), owner_(owner) {}

 private:
  void InternalIPSExecute() override { owner_.Work(); }

  TKavBackgroundWorker& owner_;
};

TKavBackgroundWorker::TKavBackgroundWorker(const QString& name) { setObjectName(name); }

TKavBackgroundWorker::~TKavBackgroundWorker() {
  // Set before the wait: a job blocked in PostAndWait polls this flag and leaves by Abort, where
  // it could otherwise wait for a handler that this thread is too busy to run.
  abandoned_ = true;
  Cancel();
  if (thread_) thread_->WaitFor();
}

void TKavBackgroundWorker::Execute() {
  if (IsWorking())
    throw EBackgroundWorker(Format("The background worker named '%s' is already running", objectName()));
  cancelled_ = cancellation_pending_ = false;
  thread_ =
      BasisCreate ? std::make_unique<Thread>(*this, CreateStackGlobal()) : std::make_unique<Thread>(*this);
  thread_->start(Priority);
}

void TKavBackgroundWorker::Work() {
  std::exception_ptr error;
  try {
    if (OnWork) OnWork();
  } catch (...) {
    error = std::current_exception();
    AcceptCancellation();
  }
  PostCall(this, [this, error] { Complete(error); });
}

void TKavBackgroundWorker::Complete(const std::exception_ptr& error) {
  thread_->WaitFor();
  // Cleared before the handlers run, so that OnWorkComplete finds IsWorking false and may call
  // Execute again.
  thread_.reset();
  if (error) Guarded([&] { std::rethrow_exception(error); });
  if (OnWorkComplete) OnWorkComplete(cancelled_);
}

void TKavBackgroundWorker::Cancel() {
  if (IsWorking()) cancellation_pending_ = true;
}

void TKavBackgroundWorker::WaitFor() {
  while (IsWorking()) {
    // The thread's end alone does not finish the loop; the Complete that Work posted must also
    // run, as it resets thread_.
    if (thread_->wait(kWaitSliceMs)) TakeOver(thread_.get());
    CheckSynchronize();
    QCoreApplication::sendPostedEvents(this);
  }
}

void TKavBackgroundWorker::RequireWorkerThread(const char* operation) const {
  if (QThread::currentThread() != thread_.get())
    throw EBackgroundWorker(
        Format("You must call '%s.%s' only inside the OnWork event handler", objectName(), operation));
}

void TKavBackgroundWorker::Post(const char* operation, const std::function<void()>& call) {
  RequireWorkerThread(operation);
  PostCall(this, call);
}

void TKavBackgroundWorker::PostAndWait(const char* operation, const std::function<void()>& call) {
  // Shared by both sides, because after Abort the waiting side is gone while the posted call may
  // still have to release it.
  const auto done = std::make_shared<QSemaphore>();
  Post(operation, [done, call] {
    if (call) Guarded(call);
    HandOver(done.get());
    done->release();
  });
  while (!done->tryAcquire(1, kWaitSliceMs))
    if (abandoned_) Abort();
  TakeOver(done.get());
}

void TKavBackgroundWorker::ReportProgress(int percent_done) {
  Post("ReportProgress", Raising(OnWorkProgress, percent_done));
}

void TKavBackgroundWorker::ReportProgressWait(int percent_done) {
  PostAndWait("ReportProgressWait", Raising(OnWorkProgress, percent_done));
}

void TKavBackgroundWorker::ReportFeedback(int id, int value) {
  Post("ReportFeedback", Raising(OnWorkFeedback, id, value));
}

void TKavBackgroundWorker::ReportFeedbackWait(int id, int value) {
  PostAndWait("ReportFeedbackWait", Raising(OnWorkFeedback, id, value));
}

void TKavBackgroundWorker::Synchronize(const std::function<void()>& method) {
  PostAndWait("Synchronize", method);
}

void TKavBackgroundWorker::AcceptCancellation() {
  RequireWorkerThread("AcceptCancellation");
  cancelled_ = true;
  cancellation_pending_ = false;
}
