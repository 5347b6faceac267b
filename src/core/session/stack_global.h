#pragma once

#include <QString>
#include <memory>
#include <mutex>
#include <vector>

#include "core/session/data_global.h"

// A captured session that can be installed in a thread's slots, for good or for a block of work.
class TBasisStackGlobal {
 public:
  explicit TBasisStackGlobal(const IDataGlobal& data_global);
  virtual ~TBasisStackGlobal();

  // Writes the captured session into the calling thread's slots.
  void Activate();

  // Saves the slots and activates; blocks nest. Prefer SessionScope.
  void EnterIPSBlock();
  // Puts the slots back; throws when no block was entered.
  void LeaveIPSBlock();

  void SaveContext();
  void RestoreContext();

 protected:
  // Writes the slots, both to activate and to restore. A family adds the slot of its module object.
  virtual void LoadDataGlobal(const IDataGlobal& data_global);

 private:
  const TBasisDataGlobal captured_;
  std::mutex mutex_;
  std::vector<TBasisDataGlobal> saved_;
};

using IStackGlobal = std::shared_ptr<TBasisStackGlobal>;

// Runs a scope in a captured session.
class [[nodiscard]] SessionScope {
 public:
  explicit SessionScope(IStackGlobal stack_global);
  ~SessionScope();
  SessionScope(const SessionScope&) = delete;
  SessionScope& operator=(const SessionScope&) = delete;

 private:
  IStackGlobal stack_global_;
};

// Makes the stack globals of one program family. A session names its provider (GetSGProviderClassName).
class TBasisSGProvider {
 public:
  virtual ~TBasisSGProvider();
  virtual IStackGlobal GetStackGlobal(const IDataGlobal& data_global) const;
  virtual IStackGlobal GetCurrentStackGlobal() const;
};

inline constexpr char kBasisSGProviderName[] = "TBasisSGProvider";

// Registering a name again replaces its provider. The base provider is always known.
void RegisterSGProvider(const QString& name, std::shared_ptr<const TBasisSGProvider> provider);

// The handshake with which every call from the host begins: installs the host's session until the next one.
void CreateAndRunByClassName(const IDataGlobal& host);

// Captures the calling thread's session with its module object, through the session's provider.
IStackGlobal CallClassMethodByName(const TBasisClass& session);

// These two carry no module object.
IStackGlobal CreateStackGlobal();
void ActivateStackGlobal(const IDataGlobal& data_global);
