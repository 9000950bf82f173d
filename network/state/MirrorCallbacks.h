#pragma once
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace VantrelPuzzle::Network {

// Who a mirror callback belongs to. C++ callables cannot be compared, so a
// subscriber makes one id per handler (once, e.g. as a member) and removes by it.
struct CallbackId {
  uint64_t value = 0;

  static CallbackId Make() {
    static std::atomic<uint64_t> next{1};
    return CallbackId{next.fetch_add(1)};
  }
  friend bool operator==(CallbackId a, CallbackId b) { return a.value == b.value; }
};

// A list of callbacks that may hold one id more than once; removing takes the
// last occurrence. Firing walks a copy, so a callback may add or remove itself.
template <class... Args>
class MulticastCallback {
 public:
  using Fn = std::function<void(Args...)>;

  void Add(CallbackId id, Fn fn) { _entries.emplace_back(id, std::move(fn)); }
  // False when the id is not in the list.
  bool Remove(CallbackId id) {
    for (auto it = _entries.rbegin(); it != _entries.rend(); ++it) {
      if (it->first == id) {
        _entries.erase(std::next(it).base());
        return true;
      }
    }
    return false;
  }
  void Fire(Args... args) const {
    if (_entries.empty()) return;
    auto snapshot = _entries;
    for (auto& [id, fn] : snapshot)
      if (fn) fn(args...);
  }
  bool Empty() const { return _entries.empty(); }
  size_t Count() const { return _entries.size(); }
  void Clear() { _entries.clear(); }

 private:
  std::vector<std::pair<CallbackId, Fn>> _entries;
};

// A set of callbacks holding each id at most once, in the order added.
template <class... Args>
class CallbackSet {
 public:
  using Fn = std::function<void(Args...)>;

  // False (and nothing changes) when the id is already held.
  bool Add(CallbackId id, Fn fn) {
    for (auto& e : _entries)
      if (e.first == id) return false;
    _entries.emplace_back(id, std::move(fn));
    return true;
  }
  bool Remove(CallbackId id) {
    auto it = std::find_if(_entries.begin(), _entries.end(), [&](const auto& e) { return e.first == id; });
    if (it == _entries.end()) return false;
    _entries.erase(it);
    return true;
  }
  void Fire(Args... args) const {
    if (_entries.empty()) return;
    auto snapshot = _entries;
    for (auto& [id, fn] : snapshot)
      if (fn) fn(args...);
  }
  bool Empty() const { return _entries.empty(); }
  size_t Count() const { return _entries.size(); }

 private:
  std::vector<std::pair<CallbackId, Fn>> _entries;
};

}  // namespace VantrelPuzzle::Network
