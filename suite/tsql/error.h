#pragma once

#include <string>

namespace tsql {

// Throws SQL Server's error of that number, with the SQLSTATE that its ODBC driver gives it.
[[noreturn]] void Fail(int number, const std::string& text);
[[noreturn]] void Fail(const char* state, int number, const std::string& text);

// Refuses valid T-SQL that the engine has not been taught.
[[noreturn]] void Unsupported(const std::string& what);

[[noreturn]] void FailCancelled();
[[noreturn]] void FailLockTimeout(const std::string& what);
[[noreturn]] void FailUnknownObject(const std::string& name);
[[noreturn]] void FailUnknownColumn(const std::string& name);
[[noreturn]] void FailDivisionByZero();

constexpr int kLockTimeout = 1222;
constexpr int kDuplicateKey = 2627;
constexpr int kRaisedError = 50000;

}  // namespace tsql
