#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "bench/bench.h"
#include "tests/support/headless_application.h"

namespace {

std::map<std::string, Measurement (*)()>& Cases() {
  static std::map<std::string, Measurement (*)()> cases;
  return cases;
}

double Load() {
  double load = 0;
  return getloadavg(&load, 1) == 1 ? load : 0;
}

// Runs the case and writes its line to `out`: the name, our seconds, the floor's, their ratio, the least and
// the greatest ratio of the pairs timed in turn, the peak memory in MiB and the load when the case began.
int Measure(const std::string& name, char** argv, FILE* out) {
  int argc = 1;
  const HeadlessApplication application(argc, argv);
  const double load = Load();
  try {
    const Measurement measured = Cases().at(name)();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    char spread[64] = "-";
    if (measured.highest > 0)
      std::snprintf(spread, sizeof spread, "%.2f-%.2f", measured.lowest, measured.highest);
    std::fprintf(out, "%s\t%.6f\t%.6f\t%.2f\t%s\t%ld\t%.1f\n", name.c_str(), measured.ours, measured.floor,
                 measured.ours / measured.floor, spread, usage.ru_maxrss / 1024, load);
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s: %s\n", name.c_str(), error.what());
    return 1;
  }
}

// A process for each case, so that the peak memory is the case's own. Gives the ratio that it measured, or
// nothing when it failed.
bool MeasureInChild(const std::string& name, char** argv, double& ratio) {
  int ends[2];
  if (pipe(ends) != 0) return false;
  std::fflush(stdout);
  const pid_t child = fork();
  if (child == 0) {
    close(ends[0]);
    FILE* out = fdopen(ends[1], "w");
    const int status = Measure(name, argv, out);
    std::fclose(out);
    std::exit(status);
  }
  close(ends[1]);
  std::string line;
  char buffer[256];
  for (ssize_t got; (got = read(ends[0], buffer, sizeof buffer)) > 0;) line.append(buffer, got);
  close(ends[0]);
  int status = 0;
  if (child <= 0 || waitpid(child, &status, 0) != child || status != 0 || line.empty()) return false;
  std::fputs(line.c_str(), stdout);
  std::fflush(stdout);
  // The ratio is the fourth field.
  size_t field = 0;
  for (int tab = 0; tab < 3 && field != std::string::npos; ++tab) field = line.find('\t', field + 1);
  ratio = field == std::string::npos ? 0 : std::atof(line.c_str() + field + 1);
  return true;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace

bool AddBenchCase(const char* name, Measurement (*run)()) { return Cases().emplace(name, run).second; }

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
