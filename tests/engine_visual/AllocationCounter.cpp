/*
 * Replaces the global new and delete operators with malloc and free, and counts the calls to new
 * made between Arm and Disarm, on whichever thread they happen.
 */
#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<bool> armed{false};
std::atomic<size_t> count{0};

void* Allocate(std::size_t n) {
  if (armed.load(std::memory_order_relaxed)) count.fetch_add(1, std::memory_order_relaxed);
  // A zero-byte request asks malloc for one byte, because malloc(0) may return null and would end
  // in bad_alloc.
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
}  // namespace

void AllocationCounter::Arm() {
  count = 0;
  armed = true;
}

size_t AllocationCounter::Disarm() {
  armed = false;
  return count.load();
}

void* operator new(std::size_t n) { return Allocate(n); }
void* operator new[](std::size_t n) { return Allocate(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
