/*
 * Provides the clock and the statistics that the cases share. The timing helpers all rest on
 * Seconds, which uses a steady clock, so a change of the system time cannot bend a result. InTurn
 * gathers pairs of timings and reduces them to medians and a range of ratios.
 */
#include "bench/bench.h"

#include <QCoreApplication>
#include <QDir>
#include <algorithm>
#include <chrono>
#include <vector>

double Seconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double BestSeconds(int runs, const std::function<void()>& work) {
  // The first timing is taken whatever `runs` says, so 0 still gives a result.
  double best = Seconds(work);
  for (int run = 1; run < runs; ++run) best = std::min(best, Seconds(work));
  return best;
}

namespace {

// Needs at least one value, which InTurn ensures by running at least once. It sorts its own copy,
// so the caller's order stays.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace

Measurement InTurn(int runs, const Timing& ours, const Timing& floor, Order order) {
  std::vector<double> our_seconds, floor_seconds, ratios;
  for (int run = 0; run < std::max(1, runs); ++run) {
    if (order == Order::kFloorFirst) floor_seconds.push_back(floor());
    our_seconds.push_back(ours());
    if (order == Order::kOursFirst) floor_seconds.push_back(floor());
    // Each ratio pairs neighbouring timings, so the range is not derived from the medians.
    ratios.push_back(our_seconds.back() / floor_seconds.back());
  }
  const auto [lowest, highest] = std::minmax_element(ratios.begin(), ratios.end());
  return {Median(our_seconds), Median(floor_seconds), *lowest, *highest};
}

Measurement TimedInTurn(int runs, const std::function<void()>& ours, const std::function<void()>& floor,
                        Order order) {
  return InTurn(runs, [&] { return Seconds(ours); }, [&] { return Seconds(floor); }, order);
}

QString BenchCacheFolder() {
  const QString folder = QCoreApplication::applicationDirPath() + "/bench-cache";
  QDir().mkpath(folder);
  return folder;
}

int Scaled(int count) {
  // Text that is not a number reads as 0, and the count then becomes 1.
  const double scale = qEnvironmentVariable("KAVREL_BENCH_SCALE", "1").toDouble();
  return std::max(1, static_cast<int>(count * scale));
}
