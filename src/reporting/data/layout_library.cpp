#include "reporting/data/layout_library.h"

#include "core/session/session.h"

std::shared_ptr<const Library> LoadLayoutLibrary() {
  return LoadDLL(Session().OrtakProgDir() + kLayoutLibrary);
}
