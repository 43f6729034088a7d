// Checks of what must always hold, each with the reason it matters: on in Debug and sanitizer builds,
// gone from release ones (the condition is then not even evaluated).
#pragma once

#include <cstdio>
#include <cstdlib>

// Says where and why, then stops: a broken invariant goes no further than the line that saw it.
[[noreturn]] inline void CheckFailed(const char* file, int line, const char* condition, const char* reason) {
  std::fprintf(stderr, "%s:%d: check failed: %s (%s)\n", file, line, reason, condition);
  std::fflush(stderr);
  std::abort();
}

#ifdef NDEBUG
#define GB_CHECK(condition, reason) static_cast<void>(sizeof(!(condition)))
#else
#define GB_CHECK(condition, reason) \
  ((condition) ? static_cast<void>(0) : CheckFailed(__FILE__, __LINE__, #condition, reason))
#endif
