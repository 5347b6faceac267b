// Part of the product's library wherever it allocates through mimalloc.
//
// mimalloc keeps the memory that it took in 2 MB pages while any of it is in use (allocator_settings.cpp),
// and gives back what is wholly free only when it is asked to collect. Every two seconds the main thread
// looks at the processor time that the program took since it last looked: when that was next to nothing, the
// program is at rest, and the allocator collects what the program freed, once, until the program works again.
// A clerk's burst of saves keeps the program busy, so its memory stays mapped from one save to the next.
#include <mimalloc.h>
#include <QCoreApplication>
#include <QTimer>
#include <ctime>

namespace {

constexpr int kLookMs = 2000;
// A program that took less than 1 % of one processor since the last look is at rest.
constexpr std::clock_t kAtRest = CLOCKS_PER_SEC * kLookMs / 1000 / 100;

void CollectAtRest() {
  auto* look = new QTimer(QCoreApplication::instance());
  look->setTimerType(Qt::VeryCoarseTimer);
  QObject::connect(look, &QTimer::timeout, [last = std::clock(), collected = false]() mutable {
    const std::clock_t now = std::clock();
    const bool atRest = now - last < kAtRest;
    last = now;
    if (atRest && !collected) mi_collect(true);
    collected = atRest;
  });
  look->start(kLookMs);
}
Q_COREAPP_STARTUP_FUNCTION(CollectAtRest)

}  // namespace
