#pragma once

#include <QThread>
#include <exception>

#include "core/session/stack_global.h"

// A worker thread that works in the session of the thread that made it. The session must outlive it, and
// a descendant calls WaitFor before its own members go.
class TCoreThread : public QThread {
 public:
  // Captures the session with its module object.
  TCoreThread();
  // Pass CreateStackGlobal() for a thread that needs no module object, or that has no session to take.
  explicit TCoreThread(IStackGlobal stack_global);
  ~TCoreThread() override;

  // Asks the work to stop; it sees that through Terminated.
  void Terminate() { terminated_ = true; }
  bool Terminated() const { return terminated_; }

  // Waits for the end, serving the worker's Synchronize calls meanwhile.
  void WaitFor();

  // What the work threw; read it once the thread has ended.
  std::exception_ptr FatalException() const { return fatal_exception_; }

 protected:
  virtual void InternalIPSExecute() {}

 private:
  void run() final;

  IStackGlobal stack_global_;
  std::atomic<bool> terminated_ = false;
  std::exception_ptr fatal_exception_;
};
