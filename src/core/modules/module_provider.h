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

  IStackGlobal GetCurrentStackGlobal() const override { return GetStackGlobal(CreateDataGlobal()); }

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
