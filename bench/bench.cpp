#include "bench/bench.h"

#include <QCoreApplication>
#include <QDir>
#include <algorithm>
#include <chrono>

double Seconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double BestSeconds(int runs, const std::function<void()>& work) {
  double best = Seconds(work);
  for (int run = 1; run < runs; ++run) best = std::min(best, Seconds(work));
  return best;
}

QString BenchCacheFolder() {
  const QString folder = QCoreApplication::applicationDirPath() + "/bench-cache";
  QDir().mkpath(folder);
  return folder;
}

int Scaled(int count) {
  const double scale = qEnvironmentVariable("KAVREL_BENCH_SCALE", "1").toDouble();
  return std::max(1, static_cast<int>(count * scale));
}
