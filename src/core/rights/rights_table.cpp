/*
 * Holds the date windows and collects the rights granted per program, combining repeated grants
 * into one entry.
 */
#include "core/rights/rights_table.h"

#include <cmath>

namespace {

// 1 January 1900; this day and any before it stand for "no date".
constexpr double kLastEmptyDate = 2;

}  // namespace

DateWindow DateWindow::Of(double start, double end) {
  return {start > kLastEmptyDate ? start : 0, end > kLastEmptyDate ? end : 0};
}

bool DateWindow::IsValid() const { return start > kLastEmptyDate && start <= end; }

// The end needs no rounding, since a whole day is compared with it: with an end of 45010, the date
// 45010.9 becomes 45010 and still lies inside.
bool DateWindow::Contains(double date) const {
  return std::floor(start) <= std::floor(date) && std::floor(date) <= end;
}

void DateWindow::Merge(const DateWindow& other) {
  if (start == 0 || other.start < start) start = other.start;
  if (end == 0 || other.end > end) end = other.end;
}

void TModulRights::Grant(int module, int program, int rights, const DateWindow& window) {
  // The first grant creates an empty entry; later ones only add bits, so 1 and then 4 give 5.
  Entry& entry = entries_[{module, program}];
  entry.rights |= rights;
  entry.window.Merge(window);
}

const TModulRights::Entry* TModulRights::Find(int module, int program) const {
  const auto found = entries_.find({module, program});
  return found == entries_.end() ? nullptr : &found->second;
}
