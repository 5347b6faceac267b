#pragma once

// Qt's event queues and thread waits synchronise inside Qt, where ThreadSanitizer cannot see them when Qt
// is not built for it. Where our own data crosses threads through them, these two calls mark the crossing:
// what a thread wrote before HandOver(key) is visible to the thread that passes TakeOver(key) afterwards.
// They cost nothing in other builds.

#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define KAVREL_THREAD_SANITIZER 1
#include <sanitizer/tsan_interface.h>
#endif
#endif

#ifdef KAVREL_THREAD_SANITIZER
constexpr bool kHandOverMarked = true;
#else
constexpr bool kHandOverMarked = false;
#endif

inline void HandOver([[maybe_unused]] const void* key) {
#ifdef KAVREL_THREAD_SANITIZER
  __tsan_release(const_cast<void*>(key));
#endif
}

inline void TakeOver([[maybe_unused]] const void* key) {
#ifdef KAVREL_THREAD_SANITIZER
  __tsan_acquire(const_cast<void*>(key));
#endif
}
