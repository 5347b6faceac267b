/*
 * Turns the engine's failures into the driver's exception, so that callers see a SQL Server error
 * number with an SQLSTATE. The named helpers all end in the Fail that takes a state, which is
 * where the throw happens; those that give only a number get their state from StateOf.
 */
#include "suite/tsql/error.h"

#include "platform/database/driver.h"

namespace tsql {
namespace {

// Numbers missing from the table get the general state: 2627 gives "23000", while 1222 gives
// "42000". The map is built on the first call and shared from then on.
const char* StateOf(int number) {
  static const std::map<int, const char*> kStates = {
      {109, "21S01"},  {110, "21S01"},  {207, "42S22"},  {208, "42S02"},  {213, "21S01"},  {220, "22003"},
      {241, "22007"},  {242, "22007"},  {245, "22018"},  {512, "21000"},  {515, "23000"},  {544, "23000"},
      {545, "23000"},  {547, "23000"},  {1779, "42S11"}, {1913, "42S11"}, {2601, "23000"}, {2627, "23000"},
      {2705, "42S21"}, {2714, "42S01"}, {3701, "42S02"}, {3703, "42S12"}, {3728, "42S12"}, {3902, "25000"},
      {3903, "25000"}, {8115, "22003"}, {8134, "22012"}, {8152, "22001"}};
  const auto found = kStates.find(number);
  return found == kStates.end() ? "42000" : found->second;
}

}  // namespace

void Fail(int number, const std::string& text) { Fail(StateOf(number), number, text); }

void Fail(const char* state, int number, const std::string& text) {
  throw EDriverError::SqlServer(state, number, QString::fromStdString(text));
}

void Unsupported(const std::string& what) {
  // Passes its state itself, because StateOf(0) would answer "42000".
  Fail("HYC00", 0, "The embedded engine does not support " + what + ".");
}

void FailCancelled() { Fail("HY008", 0, "Operation canceled."); }

void FailLockTimeout(const std::string& what) {
  Fail(kLockTimeout, "Lock request time out period exceeded: another session is using " + what + ".");
}

void FailUnknownObject(const std::string& name) { Fail(208, "Invalid object name '" + name + "'."); }

void FailUnknownColumn(const std::string& name) { Fail(207, "Invalid column name '" + name + "'."); }

void FailDivisionByZero() { Fail(8134, "Divide by zero error encountered."); }

}  // namespace tsql
