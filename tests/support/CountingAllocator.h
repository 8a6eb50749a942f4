#pragma once
// Counts heap allocations, so a test or a benchmark can show that a steady frame allocates
// nothing. It replaces the program's global operator new and delete: include it from exactly
// one source file of a program (a test binary or a benchmark), never from a header.
//
// An address-sanitizer build brings its own operator new; there GRANJA_COUNTS_ALLOCATIONS is
// not defined and nothing is counted (the callers skip their check).
#include <atomic>
#include <cstdlib>
#include <new>

namespace testing_support {
/// While true, every operator new adds one to allocationCount.
inline std::atomic<bool> countingAllocations{false};
/// Allocations counted so far; reset it before the stretch to measure.
inline std::atomic<long> allocationCount{0};
}  // namespace testing_support

// GCC cannot see that these replacements pair malloc with free on purpose.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

// GCC says so with __SANITIZE_ADDRESS__, clang with __has_feature(address_sanitizer).
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GRANJA_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define GRANJA_ADDRESS_SANITIZER 1
#endif

#ifndef GRANJA_ADDRESS_SANITIZER
#define GRANJA_COUNTS_ALLOCATIONS 1
void* operator new(std::size_t n) {
  if (testing_support::countingAllocations.load(std::memory_order_relaxed))
    testing_support::allocationCount.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#endif
