#pragma once

#include <QObject>
#include <QThread>
#include <atomic>
#include <functional>
#include <memory>

#include "platform/base/exception.h"

class TCoreThread;

class EBackgroundWorker : public Exception {
 public:
  using Exception::Exception;
};

// Runs OnWork on a thread that carries the session; its other events run on the user-interface thread.
// Destroying it cancels the work and waits for it, so declare it after the members that OnWork uses.
class TKavBackgroundWorker : public QObject {
 public:
  explicit TKavBackgroundWorker(const QString& name = {});
  ~TKavBackgroundWorker() override;

  // What it throws is shown to the user, and the run ends as cancelled.
  std::function<void()> OnWork;
  std::function<void(int percent_done)> OnWorkProgress;
  std::function<void(int id, int value)> OnWorkFeedback;
  // The worker is idle again, and may be started from here.
  std::function<void(bool cancelled)> OnWorkComplete;

  QThread::Priority Priority = QThread::NormalPriority;
  // The thread takes the session without its module object.
  bool BasisCreate = false;

  void Execute();
  // Only asks: OnWork looks at CancellationPending, and calls AcceptCancellation when it stops.
  void Cancel();
  // Handles the worker's own events, and no input, until it is idle.
  void WaitFor();

  bool IsWorking() const { return thread_ != nullptr; }
  bool CancellationPending() const { return cancellation_pending_; }
  bool IsCancelled() const { return cancelled_; }

  // For OnWork only. Those that wait end it with EAbort when the worker is being destroyed.
  void ReportProgress(int percent_done);
  void ReportProgressWait(int percent_done);
  void ReportFeedback(int id, int value = 0);
  void ReportFeedbackWait(int id, int value = 0);
  void Synchronize(const std::function<void()>& method);
  void AcceptCancellation();

 private:
  class Thread;

  void Work();
  void Complete(const std::exception_ptr& error);
  void RequireWorkerThread(const char* operation) const;
  void Post(const char* operation, const std::function<void()>& call);
  void PostAndWait(const char* operation, const std::function<void()>& call);

  std::unique_ptr<TCoreThread> thread_;
  std::atomic<bool> cancellation_pending_ = false;
  std::atomic<bool> cancelled_ = false;
  std::atomic<bool> abandoned_ = false;
};
