#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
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

int Measure(const std::string& name, char** argv) {
  int argc = 1;
  const HeadlessApplication application(argc, argv);
  try {
    const auto [ours, floor] = Cases().at(name)();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%s\t%.6f\t%.6f\t%.2f\t%ld\n", name.c_str(), ours, floor, ours / floor,
                usage.ru_maxrss / 1024);
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s: %s\n", name.c_str(), error.what());
    return 1;
  }
}

// A process for each case, so that the peak memory is the case's own.
bool MeasureInChild(const std::string& name, char** argv) {
  const pid_t child = fork();
  if (child == 0) std::exit(Measure(name, argv));
  int status = 0;
  return child > 0 && waitpid(child, &status, 0) == child && status == 0;
}

}  // namespace

bool AddBenchCase(const char* name, Measurement (*run)()) { return Cases().emplace(name, run).second; }

int main(int argc, char** argv) {
  std::vector<std::string> names(argv + 1, argv + argc);
  if (names.size() == 1 && names.front() == "--names") {
    for (const auto& [name, run] : Cases()) std::printf("%s\n", name.c_str());
    return 0;
  }
  for (const std::string& name : names) {
    if (Cases().contains(name)) continue;
    std::fprintf(stderr, "There is no benchmark named %s.\n", name.c_str());
    return 2;
  }
  if (names.empty())
    for (const auto& [name, run] : Cases()) names.push_back(name);

  bool all_ran = true;
  for (const std::string& name : names) all_ran &= MeasureInChild(name, argv);
  return all_ran ? 0 : 1;
}
