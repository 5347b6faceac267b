// Linked into every program and library that allocates through mimalloc.
//
// mimalloc gives the pages of freed memory back to the system 25 ms after they were freed, and a page given
// back faults again, zeroed, when it is next used. A clerk's saves come in bursts, each making and freeing the
// same blocks (a list's rows, its cells' pictures, a reading's fields), so freed pages are kept for a second:
// a burst of saves finds its memory mapped, and a program at rest still gives its memory back.
#include <mimalloc.h>

namespace {

const bool kPagesKept = [] {
  mi_option_set(mi_option_decommit_delay, 1000);
  return true;
}();

}  // namespace
