#pragma once
#include <cstddef>
#include <exception>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace Engine {

// A list of listeners raised in the order they were added. Adding returns the
// token that removes the listener. Persistent listeners stand for handlers
// bound in a layout: RemoveAllListeners keeps them, and a copied component
// keeps them too (run-time listeners are not copied).
template <typename... Args>
class Signal {
 public:
  using Listener = std::function<void(Args...)>;

  Signal() = default;
  Signal(const Signal& other) {
    for (const Entry& e : other.entries_) {
      if (e.persistent) entries_.push_back(e);
    }
    nextToken_ = other.nextToken_;
  }
  Signal& operator=(const Signal& other) {
    if (this != &other) {
      Signal copy(other);
      entries_ = std::move(copy.entries_);
      nextToken_ = copy.nextToken_;
    }
    return *this;
  }

  int AddListener(Listener fn) { return Add(std::move(fn), false); }
  int AddPersistentListener(Listener fn) { return Add(std::move(fn), true); }
  void RemoveListener(int token) {
    for (Entry& e : entries_) {
      if (e.token == token) e.removed = true;
    }
    Compact();
  }
  void RemoveAllListeners() {
    for (Entry& e : entries_) {
      if (!e.persistent) e.removed = true;
    }
    Compact();
  }
  int ListenerCount() const {
    int n = 0;
    for (const Entry& e : entries_) n += e.removed ? 0 : 1;
    return n;
  }

  // Listeners added while raising wait for the next Invoke; removed ones are
  // skipped at once. A throwing listener is logged and the others still run.
  void Invoke(Args... args) {
    const size_t count = entries_.size();
    ++depth_;
    for (size_t i = 0; i < count && i < entries_.size(); ++i) {
      if (entries_[i].removed) continue;
      Listener fn = entries_[i].fn;  // the entry may go away while it runs
      try {
        fn(args...);
      } catch (const std::exception& ex) {
        Log::Exception(std::string("ui: event listener threw: ") + ex.what());
      } catch (...) {
        Log::Exception("ui: event listener threw");
      }
    }
    --depth_;
    Compact();
  }

 private:
  struct Entry {
    int token;
    Listener fn;
    bool persistent;
    bool removed;
  };
  int Add(Listener fn, bool persistent) {
    int token = nextToken_++;
    entries_.push_back(Entry{token, std::move(fn), persistent, false});
    return token;
  }
  void Compact() {
    if (depth_ > 0) return;
    std::erase_if(entries_, [](const Entry& e) { return e.removed; });
  }

  std::vector<Entry> entries_;
  int nextToken_ = 1;
  int depth_ = 0;
};

}  // namespace Engine
