#pragma once
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Drovane {

// Identity of one added callback. C++ callables cannot be compared, so removal
// goes through the token that adding returned; 0 never names an entry.
using DispatcherToken = uint64_t;

// An immutable, ordered list of callbacks behind an atomic pointer. Adds and
// removes build a new list and swap it in with compare-and-swap, so concurrent
// writers never lose an entry and a dispatch walks the list it read at its start.
template <typename... Args>
class CallbackList {
 public:
  using Callback = std::function<void(Args...)>;

  CallbackList() = default;
  CallbackList(const CallbackList&) = delete;
  CallbackList& operator=(const CallbackList&) = delete;

  DispatcherToken Add(Callback callback) {
    if (!callback) return 0;
    const DispatcherToken token = nextToken_.fetch_add(1, std::memory_order_relaxed);
    auto current = list_.load();
    for (;;) {
      auto next = std::make_shared<Entries>(current ? *current : Entries{});
      next->push_back(Entry{token, callback});
      if (list_.compare_exchange_weak(current, std::shared_ptr<const Entries>(std::move(next)))) return token;
    }
  }

  // False when the token names no entry of this list.
  bool Remove(DispatcherToken token) {
    auto current = list_.load();
    for (;;) {
      if (!current) return false;
      auto it = std::find_if(current->begin(), current->end(), [&](const Entry& e) { return e.token == token; });
      if (it == current->end()) return false;
      auto next = std::make_shared<Entries>(*current);
      next->erase(next->begin() + (it - current->begin()));
      std::shared_ptr<const Entries> replacement;
      if (!next->empty()) replacement = std::move(next);
      if (list_.compare_exchange_weak(current, replacement)) return true;
    }
  }

  void Clear() { list_.store(nullptr); }
  bool Empty() const { return list_.load() == nullptr; }
  size_t Count() const {
    auto current = list_.load();
    return current ? current->size() : 0;
  }

  // A callback that throws ends the dispatch; the exception reaches the caller.
  template <typename... CallArgs>
  void Invoke(CallArgs&&... args) const {
    auto current = list_.load();
    if (!current) return;
    for (const Entry& e : *current) e.callback(args...);
  }

 private:
  struct Entry {
    DispatcherToken token;
    Callback callback;
  };
  using Entries = std::vector<Entry>;

  std::atomic<std::shared_ptr<const Entries>> list_;
  std::atomic<DispatcherToken> nextToken_{1};
};

}  // namespace Drovane
