#include "platform/ui/beep.h"

#include <QApplication>
#include <atomic>

namespace {

std::atomic<int> beeps = 0;

}  // namespace

void Beep() {
  ++beeps;
  QApplication::beep();
}

int BeepCount() { return beeps; }
