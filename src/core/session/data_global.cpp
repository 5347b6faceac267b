#include "core/session/data_global.h"

#include "core/session/session.h"

constinit thread_local TModulRights* CurrentHakBelir = nullptr;
thread_local std::shared_ptr<IVMGlobal> CurrentVMGlobal;

bool IsBridgeActive() { return CurrentVMGlobal != nullptr; }

IDataGlobal::~IDataGlobal() = default;

TBasisDataGlobal::TBasisDataGlobal(TBasisClass* session, std::shared_ptr<IVMGlobal> bridge,
                                   QObject* main_window, TModulRights* rights)
    : session_(session), bridge_(std::move(bridge)), main_window_(main_window), rights_(rights) {}

TBasisDataGlobal CreateDataGlobal() {
  QObject* main_window = CurrentBasisClass ? CurrentBasisClass->MainFormHandle.data() : nullptr;
  return {CurrentBasisClass, CurrentVMGlobal, main_window, CurrentHakBelir};
}
