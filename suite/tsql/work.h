#pragma once

#include <type_traits>

namespace tsql {

// Work that a call does for its caller before it returns, borrowed from the caller: unlike a std::function it
// allocates nothing for a lambda that captures more than two references. It must not outlive the callable
// that it is made from.
class Work {
 public:
  template <class Callable>
    requires(!std::is_same_v<Callable, Work>)
  Work(const Callable& callable)  // NOLINT(google-explicit-constructor): a lambda is passed as it stands
      : callable_(&callable), call_([](const void* held) { (*static_cast<const Callable*>(held))(); }) {}

  void operator()() const { call_(callable_); }

 private:
  const void* callable_;
  void (*call_)(const void*);
};

}  // namespace tsql
