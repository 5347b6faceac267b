#include "module/start_up.h"

#include "core/baselib/siblings.h"
#include "core/support/profiler.h"
#include "module/visual_style.h"

void StartUp() {
  static bool started = false;
  if (std::exchange(started, true)) return;

  InitDllHandleUnit();
  qAddPostRoutine(FinalizeDllHandleUnit);
  StartProfiling();
  qAddPostRoutine(StopProfiling);
  LoadVisualStyle();

  // The interfaces of the lower floors, such as UpperFormServices(), one line each.
}
