#include "core/session/stack_global.h"

#include <map>

#include "core/baselib/trace.h"
#include "core/session/session.h"
#include "platform/base/exception.h"

namespace {

struct ProviderRegistry {
  std::mutex mutex;
  std::map<QString, std::shared_ptr<const TBasisSGProvider>> by_name{
      {kBasisSGProviderName, std::make_shared<TBasisSGProvider>()}};
};

ProviderRegistry& Providers() {
  static ProviderRegistry registry;
  return registry;
}

std::shared_ptr<const TBasisSGProvider> ProviderOf(const TBasisClass& session) {
  const QString name = session.GetSGProviderClassName();
  const std::scoped_lock lock(Providers().mutex);
  const auto found = Providers().by_name.find(name);
  if (found == Providers().by_name.end()) throw Exception("Class " + name + " not found");
  return found->second;
}

}  // namespace

TBasisStackGlobal::TBasisStackGlobal(const IDataGlobal& data_global)
    : captured_(data_global.GetBasisClass(), data_global.GetBridgeGlobal(), nullptr,
                data_global.GetModulRights()) {}

TBasisStackGlobal::~TBasisStackGlobal() {
  // A context still saved here is one that a block forgot to restore.
  if (IsTraceOn()) DebugTrace("DataGlobalManager", "Aktif kayıt sayısı " + QString::number(saved_.size()));
}

void TBasisStackGlobal::Activate() { LoadDataGlobal(captured_); }

void TBasisStackGlobal::EnterIPSBlock() {
  SaveContext();
  Activate();
}

void TBasisStackGlobal::LeaveIPSBlock() { RestoreContext(); }

void TBasisStackGlobal::SaveContext() {
  const std::scoped_lock lock(mutex_);
  saved_.emplace_back(CurrentBasisClass, CurrentVMGlobal, nullptr, CurrentHakBelir);
}

void TBasisStackGlobal::RestoreContext() {
  const std::scoped_lock lock(mutex_);
  if (saved_.empty()) throw Exception("No session context was saved");
  LoadDataGlobal(saved_.back());
  saved_.pop_back();
}

void TBasisStackGlobal::LoadDataGlobal(const IDataGlobal& data_global) {
  CurrentBasisClass = data_global.GetBasisClass();
  CurrentHakBelir = data_global.GetModulRights();
  CurrentVMGlobal = data_global.GetBridgeGlobal();
}

SessionScope::SessionScope(IStackGlobal stack_global) : stack_global_(std::move(stack_global)) {
  stack_global_->EnterIPSBlock();
}

SessionScope::~SessionScope() { stack_global_->LeaveIPSBlock(); }

TBasisSGProvider::~TBasisSGProvider() = default;

IStackGlobal TBasisSGProvider::GetStackGlobal(const IDataGlobal& data_global) const {
  return std::make_shared<TBasisStackGlobal>(data_global);
}

IStackGlobal TBasisSGProvider::GetCurrentStackGlobal() const { return GetStackGlobal(CreateDataGlobal()); }

void RegisterSGProvider(const QString& name, std::shared_ptr<const TBasisSGProvider> provider) {
  const std::scoped_lock lock(Providers().mutex);
  Providers().by_name[name] = std::move(provider);
}

void CreateAndRunByClassName(const IDataGlobal& host) {
  const TBasisClass* session = host.GetBasisClass();
  if (!session) throw Exception("The host handed over no session");
  ProviderOf(*session)->GetStackGlobal(host)->Activate();
}

IStackGlobal CallClassMethodByName(const TBasisClass& session) {
  return ProviderOf(session)->GetCurrentStackGlobal();
}

IStackGlobal CreateStackGlobal() { return std::make_shared<TBasisStackGlobal>(CreateDataGlobal()); }

void ActivateStackGlobal(const IDataGlobal& data_global) { TBasisStackGlobal(data_global).Activate(); }
