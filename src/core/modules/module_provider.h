#pragma once

#include "core/session/stack_global.h"

// Carries a program family's module object with its session: the two are one object, in two slots. `Slot`
// returns the calling thread's slot of the family.
template <typename ModuleObject, ModuleObject*& (*Slot)()>
class TModuleSGProvider : public TBasisSGProvider {
 public:
  IStackGlobal GetStackGlobal(const IDataGlobal& data_global) const override {
    return std::make_shared<StackGlobal>(data_global);
  }

  // Built from the family's slot, so that a thread without a module object hands on no session.
  IStackGlobal GetCurrentStackGlobal() const override {
    ModuleObject* const module = Slot();
    QObject* const main_window = module ? module->MainFormHandle.data() : nullptr;
    return GetStackGlobal(TBasisDataGlobal(module, CurrentVMGlobal, main_window, CurrentHakBelir));
  }

 private:
  class StackGlobal : public TBasisStackGlobal {
   public:
    using TBasisStackGlobal::TBasisStackGlobal;

   protected:
    void LoadDataGlobal(const IDataGlobal& data_global) override {
      TBasisStackGlobal::LoadDataGlobal(data_global);
      Slot() = dynamic_cast<ModuleObject*>(data_global.GetBasisClass());
    }
  };
};
