#pragma once
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace VantrelPuzzle::Puzzle {

// A multicast board event. Handlers are removed by the token Add returned.
// A raise calls the handlers present when it began; handlers added during it
// wait for the next raise, handlers removed during it are skipped. Slots are
// reused, so a warm event allocates nothing.
template <typename... Args>
class PuzzleEvent {
 public:
  using Token = uint64_t;
  using Handler = std::function<void(Args...)>;

  Token Add(Handler handler) {
    if (!handler) return 0;
    Token token = next_++;
    // Growing the list under a running handler would move it mid-call.
    (depth_ > 0 ? pending_ : slots_).push_back(Slot{token, std::move(handler)});
    return token;
  }
  bool Remove(Token token) {
    if (token == 0) return false;
    for (size_t i = 0; i < pending_.size(); ++i) {
      if (pending_[i].token == token) {
        pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
        return true;
      }
    }
    for (size_t i = 0; i < slots_.size(); ++i) {
      if (slots_[i].token != token) continue;
      if (depth_ > 0) {
        slots_[i].token = 0;  // compacted once the raise ends
        dirty_ = true;
      } else {
        slots_.erase(slots_.begin() + static_cast<std::ptrdiff_t>(i));
      }
      return true;
    }
    return false;
  }
  bool HasHandlers() const {
    for (const Slot& s : slots_) {
      if (s.token != 0) return true;
    }
    return !pending_.empty();
  }
  size_t Count() const {
    size_t n = 0;
    for (const Slot& s : slots_) n += s.token != 0;
    return n + pending_.size();
  }
  void Clear() {
    pending_.clear();
    if (depth_ > 0) {
      for (Slot& s : slots_) s.token = 0;
      dirty_ = true;
    } else {
      slots_.clear();
    }
  }
  void Reserve(size_t n) {
    slots_.reserve(n);
    pending_.reserve(n);
  }

  void Invoke(Args... args) {
    const size_t count = slots_.size();
    ++depth_;
    for (size_t i = 0; i < count; ++i) {
      if (slots_[i].token == 0) continue;
      slots_[i].handler(args...);
    }
    if (--depth_ == 0) {
      if (dirty_) {
        std::erase_if(slots_, [](const Slot& s) { return s.token == 0; });
        dirty_ = false;
      }
      for (Slot& s : pending_) slots_.push_back(std::move(s));
      pending_.clear();
    }
  }

 private:
  struct Slot {
    Token token;
    Handler handler;
  };
  std::vector<Slot> slots_;
  std::vector<Slot> pending_;
  Token next_ = 1;
  int depth_ = 0;
  bool dirty_ = false;
};

}  // namespace VantrelPuzzle::Puzzle
