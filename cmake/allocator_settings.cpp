// Linked into every program and library that allocates through mimalloc.
//
// mimalloc takes its memory from the system in 2 MB pages where the system allows them. A save then finds no
// page of its memory missing (the small pages of the system were each faulted in, zeroed, when first used,
// some six a save as the list's rows and pictures grew), and walks the window's and the list's pictures
// through fewer page-table entries. mimalloc gives such memory back only where a whole segment of it is free,
// and only when it is asked to collect: the product's library asks for that when the program is at rest
// (allocator_idle.cpp), so that a program at rest still gives its memory back.
//
// Pages that mimalloc does give back after they were freed (where it took no 2 MB pages) are kept for a second
// instead of 25 ms, so that a burst of saves finds them mapped.
#include <mimalloc.h>

namespace {

void SetOptions() {
  mi_option_set(mi_option_decommit_delay, 1000);
  mi_option_set(mi_option_large_os_pages, 1);
}

// A program sets them before any of its libraries starts, since their starts allocate: the memory taken before
// the settings, the first segment that all later small blocks share, would stay in small pages. A library that
// another program loads sets them as it starts.
[[gnu::section(".preinit_array"), gnu::used]] void (*kSetFirst)() = SetOptions;
const bool kSet = (SetOptions(), true);

}  // namespace
