#include "module/start_up.h"

#include "core/baselib/siblings.h"
#include "module/visual_style.h"

void StartUp() {
  static bool started = false;
  if (std::exchange(started, true)) return;

  InitDllHandleUnit();
  qAddPostRoutine(FinalizeDllHandleUnit);
  LoadVisualStyle();

  // The interfaces of the lower floors, such as UpperFormServices(), one line each.
}
