#pragma once
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

// Progress of a scene load or unload. Completes on a later frame, never inside
// the request. Shared: copies observe the same operation.
class AsyncOperation {
 public:
  AsyncOperation() : state_(std::make_shared<State>()) {}

  bool isDone() const { return state_->done; }
  // 0 at the request, 0.9 while held by allowSceneActivation = false, 1 when done.
  float progress() const { return state_->progress; }
  bool allowSceneActivation() const { return state_->allowActivation; }
  void SetAllowSceneActivation(bool v) { state_->allowActivation = v; }
  // Runs when done (at once if it is).
  void OnCompleted(std::function<void()> cb) {
    if (state_->done) cb();
    else state_->completed.push_back(std::move(cb));
  }

 private:
  friend class SceneManager;
  struct State {
    bool done = false;
    float progress = 0.0f;
    bool allowActivation = true;
    std::vector<std::function<void()>> completed;
  };
  void Finish() {
    state_->done = true;
    state_->progress = 1.0f;
    auto cbs = std::move(state_->completed);
    state_->completed.clear();
    for (auto& cb : cbs) cb();
  }
  std::shared_ptr<State> state_;
};

}  // namespace Engine
