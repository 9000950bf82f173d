// Routine frame storage. A routine's frame size is fixed per routine body, and
// the same bodies start again and again (a hit effect's lifetime, a timer), so
// freed frames are kept in per-size lists of this thread and handed out again
// instead of going back to the heap. Under AddressSanitizer a kept frame is
// poisoned, so a use after its routine ended is still reported.
#include <cstddef>
#include <new>
#include <vector>

#include "engine/Routine.h"

#if defined(__SANITIZE_ADDRESS__)
#define ENGINE_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENGINE_ASAN 1
#endif
#endif

#ifdef ENGINE_ASAN
#include <sanitizer/asan_interface.h>
#define ENGINE_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define ENGINE_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define ENGINE_POISON(p, n) ((void)(p), (void)(n))
#define ENGINE_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace Engine {

namespace {

constexpr std::size_t kGranule = 16;
constexpr std::size_t kLargest = 4096;  // larger frames are rare; the heap takes them

std::size_t Bucket(std::size_t size) { return (size + kGranule - 1) / kGranule; }

// Set once this thread's lists are destroyed: routines ended later (a world
// torn down at exit) go straight to the heap.
thread_local bool tFramesGone = false;

struct FreeFrames {
  std::vector<std::vector<void*>> bySize = std::vector<std::vector<void*>>(kLargest / kGranule + 1);
  ~FreeFrames() {
    tFramesGone = true;
    for (size_t b = 0; b < bySize.size(); ++b)
      for (void* frame : bySize[b]) {
        ENGINE_UNPOISON(frame, b * kGranule);
        ::operator delete(frame);
      }
  }
};

FreeFrames* Frames() {
  if (tFramesGone) return nullptr;
  thread_local FreeFrames frames;
  return &frames;
}

}  // namespace

void* RoutinePromise::operator new(std::size_t size) {
  FreeFrames* frames = size <= kLargest ? Frames() : nullptr;
  if (!frames) return ::operator new(size);
  const std::size_t bucket = Bucket(size);
  auto& list = frames->bySize[bucket];
  if (list.empty()) return ::operator new(bucket * kGranule);
  void* frame = list.back();
  list.pop_back();
  ENGINE_UNPOISON(frame, bucket * kGranule);
  return frame;
}

void RoutinePromise::operator delete(void* frame, std::size_t size) noexcept {
  if (FreeFrames* frames = size <= kLargest ? Frames() : nullptr) {
    const std::size_t bucket = Bucket(size);
    try {
      frames->bySize[bucket].push_back(frame);
      ENGINE_POISON(frame, bucket * kGranule);
      return;
    } catch (...) {
      // No room to keep it: back to the heap.
    }
  }
  ::operator delete(frame);
}

}  // namespace Engine
