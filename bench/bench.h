#pragma once

#include <QString>
#include <functional>

// What a case measured in one run: our way, and the floor that it is compared with.
struct Measurement {
  double ours;
  double floor;
};

// The wall-clock seconds that `work` takes.
double Seconds(const std::function<void()>& work);

// The least of several timings, for work that is short enough to be disturbed by the machine.
double BestSeconds(int runs, const std::function<void()>& work);

// A folder under build/ in which generated companies are kept between runs.
QString BenchCacheFolder();

// `count`, or that part of it which KAVREL_BENCH_SCALE asks for: 0.01 tries a case out quickly.
int Scaled(int count);

bool AddBenchCase(const char* name, Measurement (*run)());

// Defines a case: BENCH_CASE(SqlPoint, "sql-point") { ...; return {ours, floor}; }
#define BENCH_CASE(function, name)                                                   \
  static Measurement function();                                                     \
  [[maybe_unused]] static const bool function##Added = AddBenchCase(name, function); \
  static Measurement function()
