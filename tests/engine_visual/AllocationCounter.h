#pragma once
#include <cstddef>

// Counts global operator new calls while armed (the replacement lives in
// AllocationCounter.cpp and serves this whole test executable).
struct AllocationCounter {
  static void Arm();
  static size_t Disarm();  // allocations since Arm
};
