#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "bench/bench.h"
#include "tests/support/headless_application.h"

namespace {

struct Growth {
  int pairs = 0;
  Side smaller = nullptr;
  Side larger = nullptr;
};

// A case measures itself, or is a growth case whose runs the harness times each in a process of its own.
struct Case {
  Measurement (*run)() = nullptr;
  Growth growth;
};

std::map<std::string, Case>& Cases() {
  static std::map<std::string, Case> cases;
  return cases;
}

double Load() {
  double load = 0;
  return getloadavg(&load, 1) == 1 ? load : 0;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

long PeakMebibytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024;
}

// A case's line: the name, our seconds, the floor's, their ratio, the least and the greatest ratio of the
// pairs timed in turn, the peak memory in MiB and the load when the case began.
std::string Line(const std::string& name, const Measurement& measured, long peak, double load) {
  char spread[64] = "-";
  if (measured.highest > 0)
    std::snprintf(spread, sizeof spread, "%.2f-%.2f", measured.lowest, measured.highest);
  char line[512];
  std::snprintf(line, sizeof line, "%s\t%.6f\t%.6f\t%.2f\t%s\t%ld\t%.1f\n", name.c_str(), measured.ours,
                measured.floor, measured.ours / measured.floor, spread, peak, load);
  return line;
}

// Runs the case and writes its line to `out`.
int Measure(const std::string& name, char** argv, FILE* out) {
  int argc = 1;
  const HeadlessApplication application(argc, argv);
  const double load = Load();
  try {
    const Measurement measured = Cases().at(name).run();
    std::fputs(Line(name, measured, PeakMebibytes(), load).c_str(), out);
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s: %s\n", name.c_str(), error.what());
    return 1;
  }
}

// Runs one side of a growth case and writes its seconds and its peak memory to `out`.
int MeasureSide(const std::string& name, Side side, char** argv, FILE* out) {
  int argc = 1;
  const HeadlessApplication application(argc, argv);
  try {
    const double seconds = side();
    std::fprintf(out, "%.9f\t%ld\n", seconds, PeakMebibytes());
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s: %s\n", name.c_str(), error.what());
    return 1;
  }
}

// Runs `work` in a process of its own, so that the peak memory and the heap are its own, and gives what it
// wrote, or nothing when it failed.
std::optional<std::string> InChild(const std::function<int(FILE*)>& work) {
  int ends[2];
  if (pipe(ends) != 0) return std::nullopt;
  std::fflush(stdout);
  const pid_t child = fork();
  if (child == 0) {
    close(ends[0]);
    FILE* out = fdopen(ends[1], "w");
    const int status = work(out);
    std::fclose(out);
    std::exit(status);
  }
  close(ends[1]);
  std::string line;
  char buffer[256];
  for (ssize_t got; (got = read(ends[0], buffer, sizeof buffer)) > 0;) line.append(buffer, got);
  close(ends[0]);
  int status = 0;
  if (child <= 0 || waitpid(child, &status, 0) != child || status != 0 || line.empty()) return std::nullopt;
  return line;
}

// The smaller and the larger run in turn, each in a process of its own.
std::optional<std::string> MeasureGrowth(const std::string& name, const Growth& growth, char** argv) {
  const double load = Load();
  std::vector<double> seconds[2];
  long peak = 0;
  Measurement measured{};
  for (int pair = 0; pair < std::max(1, growth.pairs); ++pair) {
    for (int side = 0; side < 2; ++side) {
      const auto line = InChild(
          [&](FILE* out) { return MeasureSide(name, side ? growth.larger : growth.smaller, argv, out); });
      double taken = 0;
      long kibibytes = 0;
      if (!line || std::sscanf(line->c_str(), "%lf\t%ld", &taken, &kibibytes) != 2) return std::nullopt;
      seconds[side].push_back(taken);
      peak = std::max(peak, kibibytes);
    }
    const double ratio = seconds[1].back() / seconds[0].back();
    measured.lowest = pair == 0 ? ratio : std::min(measured.lowest, ratio);
    measured.highest = std::max(measured.highest, ratio);
  }
  measured.ours = Median(seconds[1]);
  measured.floor = Median(seconds[0]);
  return Line(name, measured, peak, load);
}

// A process for each case, so that the peak memory is the case's own. Gives the ratio that it measured, or
// nothing when it failed.
bool MeasureInChild(const std::string& name, char** argv, double& ratio) {
  const Case& measured = Cases().at(name);
  const auto line = measured.run ? InChild([&](FILE* out) { return Measure(name, argv, out); })
                                 : MeasureGrowth(name, measured.growth, argv);
  if (!line) return false;
  std::fputs(line->c_str(), stdout);
  std::fflush(stdout);
  // The ratio is the fourth field.
  size_t field = 0;
  for (int tab = 0; tab < 3 && field != std::string::npos; ++tab) field = line->find('\t', field + 1);
  ratio = field == std::string::npos ? 0 : std::atof(line->c_str() + field + 1);
  return true;
}

}  // namespace

bool AddBenchCase(const char* name, Measurement (*run)()) {
  return Cases().emplace(name, Case{run, {}}).second;
}

bool AddGrowthCase(const char* name, int pairs, Side smaller, Side larger) {
  return Cases().emplace(name, Case{nullptr, {pairs, smaller, larger}}).second;
}

int main(int argc, char** argv) {
  std::vector<std::string> names(argv + 1, argv + argc);
  if (names.size() == 1 && names.front() == "--names") {
    for (const auto& [name, run] : Cases()) std::printf("%s\n", name.c_str());
    return 0;
  }
  int runs = 1;
  if (const auto option = std::find(names.begin(), names.end(), "--runs"); option != names.end()) {
    runs = option + 1 == names.end() ? 0 : std::atoi((option + 1)->c_str());
    if (runs < 1) {
      std::fprintf(stderr, "--runs wants the number of runs.\n");
      return 2;
    }
    names.erase(option, option + 2);
  }
  for (const std::string& name : names) {
    if (Cases().contains(name)) continue;
    std::fprintf(stderr, "There is no benchmark named %s.\n", name.c_str());
    return 2;
  }
  if (names.empty())
    for (const auto& [name, run] : Cases()) names.push_back(name);

  std::printf("case\tours (s)\tfloor (s)\tratio\tspread\tpeak MiB\tload\n");
  bool all_ran = true;
  std::map<std::string, std::vector<double>> ratios;
  for (int run = 1; run <= runs; ++run) {
    if (runs > 1) std::printf("# run %d of %d, load %.1f\n", run, runs, Load());
    for (const std::string& name : names) {
      double ratio = 0;
      const bool ran = MeasureInChild(name, argv, ratio);
      all_ran &= ran;
      if (ran) ratios[name].push_back(ratio);
    }
  }
  if (runs > 1) {
    std::printf("# the ratios of the %d runs: least, median, greatest\n", runs);
    for (const std::string& name : names) {
      const std::vector<double>& found = ratios[name];
      if (found.empty()) continue;
      const auto [least, greatest] = std::minmax_element(found.begin(), found.end());
      std::printf("%s\t%.2f\t%.2f\t%.2f\t%zu of %d ran\n", name.c_str(), *least, Median(found), *greatest,
                  found.size(), runs);
    }
  }
  return all_ran ? 0 : 1;
}
