// Linked into every program of the ThreadSanitizer build only.
//
// Qt starts a child process by cloning with a shared address space, and the sanitizer's own handling of
// clone stops the program with an internal check when it sees that. The child only runs Qt's code and
// then replaces itself, so the clone is passed straight to the C library, past the sanitizer.
#include <dlfcn.h>

#include <cstdarg>

extern "C" int clone(int (*function)(void*), void* stack, int flags, void* argument, ...) {
  va_list rest;
  va_start(rest, argument);
  void* parent_tid = va_arg(rest, void*);
  void* tls = va_arg(rest, void*);
  void* child_tid = va_arg(rest, void*);
  va_end(rest);
  using Clone = int (*)(int (*)(void*), void*, int, void*, ...);
  static const auto next = reinterpret_cast<Clone>(dlsym(RTLD_NEXT, "clone"));
  return next(function, stack, flags, argument, parent_tid, tls, child_tid);
}
