/*
 * Loads the library from a session directory while a scoped wait cursor exists.
 */
#include "reporting/data/layout_library.h"

#include "core/session/session.h"
#include "platform/ui/wait_cursor.h"

std::shared_ptr<const Library> LoadLayoutLibrary(bool busy) {
  const WaitCursor cursor(busy && ShowsWaitCursor());
  return LoadDLL(Session().OrtakProgDir() + kLayoutLibrary);
}
