#pragma once
#include <utility>

namespace Drovane {

// A field that holds run-time state only (a tween handle, a running routine,
// a cached look-up). A copied component starts without it, as a fresh
// component would, instead of sharing the original's.
template <typename T>
struct RuntimeField {
  T value{};
  RuntimeField() = default;
  RuntimeField(const RuntimeField&) {}
  RuntimeField& operator=(const RuntimeField&) { return *this; }
  T* operator->() { return &value; }
  const T* operator->() const { return &value; }
  T& operator*() { return value; }
  const T& operator*() const { return value; }
};

}  // namespace Drovane
