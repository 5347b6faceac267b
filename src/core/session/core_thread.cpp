#include "core/session/core_thread.h"

#include "core/session/session.h"
#include "database/dataset/connection_table.h"
#include "platform/base/handoff.h"
#include "platform/ui/messages.h"

namespace {

constexpr unsigned long kWaitSliceMs = 2;

}  // namespace

TCoreThread::TCoreThread() : TCoreThread(CallClassMethodByName(Session())) {}

TCoreThread::TCoreThread(IStackGlobal stack_global) : stack_global_(std::move(stack_global)) {}

TCoreThread::~TCoreThread() {
  Terminate();
  WaitFor();
}

void TCoreThread::WaitFor() {
  while (!wait(kWaitSliceMs))
    if (IsUiThread()) CheckSynchronize();
  TakeOver(this);
}

void TCoreThread::run() {
  try {
    const SessionScope session(stack_global_);
    InternalIPSExecute();
  } catch (...) {
    fatal_exception_ = std::current_exception();
  }
  ReleaseSessionConnections();
  HandOver(this);
}
