#pragma once
#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"

namespace VantrelPuzzle::Battle {

// Owns every record it hands out. A record given back is cleared and kept
// for reuse (up to `maxFree`); one given back twice, or not from this pool,
// is an error and is ignored. Nothing is freed while the pool lives, so a
// pointer to a record stays valid until the pool ends.
template <typename T>
class RecordPool {
 public:
  explicit RecordPool(size_t initialRoom = 10, size_t maxFree = 10000) : _maxFree(maxFree) {
    _all.reserve(initialRoom);
    _free.reserve(initialRoom);
  }

  // A copy (of a component that holds the pool) starts empty: records belong
  // to the pool that made them.
  RecordPool(const RecordPool& other) : _maxFree(other._maxFree) {}
  RecordPool& operator=(const RecordPool&) = delete;

  T* Get() {
    if (!_free.empty()) {
      T* record = _free.back();
      _free.pop_back();
      return record;
    }
    _all.push_back(std::make_unique<T>());
    return _all.back().get();
  }

  void Release(T* record) {
    if (!record) return;
    if (std::find(_free.begin(), _free.end(), record) != _free.end()) {
      Engine::Log::Error("battle: a record given back twice to its pool");
      return;
    }
    if (std::none_of(_all.begin(), _all.end(), [record](const auto& r) { return r.get() == record; })) {
      Engine::Log::Error("battle: a record given back to a pool that did not make it");
      return;
    }
    record->Clear();
    if (_free.size() < _maxFree) _free.push_back(record);
  }

  size_t CountFree() const { return _free.size(); }
  size_t CountAll() const { return _all.size(); }

 private:
  size_t _maxFree;
  std::vector<std::unique_ptr<T>> _all;
  std::vector<T*> _free;
};

}  // namespace VantrelPuzzle::Battle
