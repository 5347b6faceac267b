#pragma once

#include <QScopeGuard>
#include <QScopedValueRollback>

// Runs a function when the scope ends, however it ends: const ScopeExit restore([&] { ... });
template <typename Function>
class [[nodiscard]] ScopeExit : public QScopeGuard<Function> {
 public:
  explicit ScopeExit(Function function) : QScopeGuard<Function>(std::move(function)) {}
};
