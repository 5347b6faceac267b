#pragma once

#include <memory>

class IVMGlobal;
class QObject;
class TBasisClass;
class TModulRights;

// Beside CurrentBasisClass, each thread has the user's rights and the host's scripting bridge, if any.
extern constinit thread_local TModulRights* CurrentHakBelir;
extern thread_local std::shared_ptr<IVMGlobal> CurrentVMGlobal;

bool IsBridgeActive();

// How a session travels between the host, the module and the sibling libraries.
class IDataGlobal {
 public:
  virtual ~IDataGlobal();

  virtual TBasisClass* GetBasisClass() const = 0;
  virtual TModulRights* GetModulRights() const = 0;
  // The host's main window.
  virtual QObject* GetModulHandle() const = 0;
  virtual std::shared_ptr<IVMGlobal> GetBridgeGlobal() const = 0;
};

class TBasisDataGlobal : public IDataGlobal {
 public:
  TBasisDataGlobal(TBasisClass* session, std::shared_ptr<IVMGlobal> bridge, QObject* main_window,
                   TModulRights* rights);

  TBasisClass* GetBasisClass() const override { return session_; }
  TModulRights* GetModulRights() const override { return rights_; }
  QObject* GetModulHandle() const override { return main_window_; }
  std::shared_ptr<IVMGlobal> GetBridgeGlobal() const override { return bridge_; }

 private:
  TBasisClass* session_;
  std::shared_ptr<IVMGlobal> bridge_;
  QObject* main_window_;
  TModulRights* rights_;
};

// What the calling thread holds now; the first argument of a call into a sibling library.
TBasisDataGlobal CreateDataGlobal();
