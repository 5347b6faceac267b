#pragma once

#include <QString>
#include <functional>

// What a case measured in one run: our way, and the floor that it is compared with. A case that times the two
// in turn (`InTurn`) also gives the least and the greatest ratio of one timing of ours to the floor's beside
// it.
struct Measurement {
  double ours;
  double floor;
  double lowest = 0;
  double highest = 0;
};

// One timing of one side: its seconds. What it does before or after the timed part is not counted.
using Timing = std::function<double()>;

// The wall-clock seconds that `work` takes.
double Seconds(const std::function<void()>& work);

// The least of several timings, for work that is short enough to be disturbed by the machine.
double BestSeconds(int runs, const std::function<void()>& work);

// Times our way and its floor in turn, `runs` times each (ours, floor, ours, floor …), so that load that
// comes and goes on the machine falls on both alike: the median of each side, and the spread of the pairs'
// ratios. A growth case, whose floor is the smaller run of itself, times the floor first in each pair.
enum class Order { kOursFirst, kFloorFirst };
Measurement InTurn(int runs, const Timing& ours, const Timing& floor, Order order = Order::kOursFirst);

// The same for work that is timed whole.
Measurement TimedInTurn(int runs, const std::function<void()>& ours, const std::function<void()>& floor,
                        Order order = Order::kOursFirst);

// A folder under build/ in which generated companies are kept between runs.
QString BenchCacheFolder();

// `count`, or that part of it which KAVREL_BENCH_SCALE asks for: 0.01 tries a case out quickly.
int Scaled(int count);

bool AddBenchCase(const char* name, Measurement (*run)());

// A growth case compares a larger run of our own work with a smaller one, each of which gives the seconds of
// its timed part. Each run is a process of its own, so that neither finds the heap that the other grew, and
// `./dev bench` times them in turn, `pairs` times each (smaller, larger, smaller, larger …): the medians and
// the spread of the pairs' ratios, as `InTurn` gives them.
using Side = double (*)();
bool AddGrowthCase(const char* name, int pairs, Side smaller, Side larger);

// Defines a case: BENCH_CASE(SqlPoint, "sql-point") { ...; return {ours, floor}; }
#define BENCH_CASE(function, name)                                                   \
  static Measurement function();                                                     \
  [[maybe_unused]] static const bool function##Added = AddBenchCase(name, function); \
  static Measurement function()

// Defines a growth case: GROWTH_CASE(NumberGrowth, "number-growth", 5, [] { return ...; }, [] { return ...;
// });
#define GROWTH_CASE(function, name, pairs, smaller, larger) \
  [[maybe_unused]] static const bool function##Added = AddGrowthCase(name, pairs, smaller, larger)
