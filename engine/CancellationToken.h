#pragma once
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/OperationCanceled.h"

namespace Engine {

namespace Detail {
struct CancelState {
  bool canceled = false;
  int nextId = 1;
  std::vector<std::pair<int, std::function<void()>>> callbacks;
};
}  // namespace Detail

// Observes one cancellation source. The default token can never be cancelled.
// Waits that take a token notice a cancel at the next routine pass of the frame.
class CancellationToken {
 public:
  CancellationToken() = default;
  static CancellationToken None() { return {}; }

  bool IsCancellationRequested() const { return state_ && state_->canceled; }
  bool CanBeCanceled() const { return state_ != nullptr; }
  void ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) throw OperationCanceled();
  }
  // Runs at once when already cancelled. Returns a token for Unregister (0 when
  // it ran at once or the token cannot be cancelled).
  int Register(std::function<void()> callback) const;
  void Unregister(int registration) const;

 private:
  friend class CancellationTokenSource;
  explicit CancellationToken(std::shared_ptr<Detail::CancelState> s) : state_(std::move(s)) {}
  std::shared_ptr<Detail::CancelState> state_;
};

class CancellationTokenSource {
 public:
  CancellationTokenSource() : state_(std::make_shared<Detail::CancelState>()) {}

  CancellationToken Token() const { return CancellationToken(state_); }
  bool IsCancellationRequested() const { return state_->canceled; }
  // Idempotent; callbacks run once, in registration order.
  void Cancel();
  // Drops callbacks; the tokens stay valid and uncancelled.
  void Dispose() { state_->callbacks.clear(); }

 private:
  std::shared_ptr<Detail::CancelState> state_;
};

inline int CancellationToken::Register(std::function<void()> callback) const {
  if (!state_) return 0;
  if (state_->canceled) {
    callback();
    return 0;
  }
  int id = state_->nextId++;
  state_->callbacks.emplace_back(id, std::move(callback));
  return id;
}

inline void CancellationToken::Unregister(int registration) const {
  if (!state_) return;
  auto& cbs = state_->callbacks;
  for (auto it = cbs.begin(); it != cbs.end(); ++it) {
    if (it->first == registration) {
      cbs.erase(it);
      return;
    }
  }
}

inline void CancellationTokenSource::Cancel() {
  if (state_->canceled) return;
  state_->canceled = true;
  auto callbacks = std::move(state_->callbacks);
  state_->callbacks.clear();
  for (auto& [id, cb] : callbacks) cb();
}

}  // namespace Engine
