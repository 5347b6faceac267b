#pragma once

#include <span>

#include "suite/tsql/value.h"

namespace tsql {

// A function of T-SQL that evaluates all its arguments and then computes in C++.
struct Builtin {
  const char* name;
  // A letter for each parameter, which says what its argument is converted to: t text, i integer, f float,
  // n any number, d date and time, p the name of a date part. Those after "|" are optional, and "*" repeats
  // the last.
  const char* parameters;
  // Unknown: the type of the first argument. A VARCHAR of size 0 has the size of the first argument.
  Type result;
  Value (*run)(const Row& arguments);
  // Otherwise the result is NULL when an argument is.
  bool takes_null = false;
  // Whether each call gives another result.
  bool is_volatile = false;
};

std::span<const Builtin> Builtins();
// The index in Builtins, or -1.
int FindBuiltin(const std::string& name);

}  // namespace tsql
