#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/Ref.h"
#include "engine/Task.h"
#include "engine/assets/SceneInstance.h"

namespace Engine {

class GameObject;

enum class AsyncOperationStatus : int { None = 0, Succeeded = 1, Failed = 2 };

// "None", "Succeeded", "Failed": the texts callers show and log.
const char* StatusName(AsyncOperationStatus status);

// Progress of a download; other operations report zeros.
struct DownloadStatus {
  int64_t TotalBytes = 0;
  int64_t DownloadedBytes = 0;
  bool IsDone = false;
  float Percent() const;
};

namespace Detail {

// One asset-system operation, shared by every copy of its handle. `refs`
// counts the references taken by the request and by Acquire; at zero the
// operation gives back what it holds (`onLastRelease`) and every copy of its
// handle tests as invalid.
struct OperationState {
  uint64_t id = 0;
  std::string key;  // address, GUID or label, for messages
  int refs = 1;
  bool done = false;
  bool autoRelease = false;
  AsyncOperationStatus status = AsyncOperationStatus::None;
  float percent = 0.0f;
  std::function<float()> progress;  // live progress while not done, when the operation has one
  std::string error;
  DownloadStatus download;

  // Results; which one is meaningful depends on the operation.
  std::shared_ptr<void> asset;
  std::type_index assetType = typeid(void);
  Ref<GameObject> instance;
  SceneInstance scene;
  std::vector<std::string> names;
  int64_t number = 0;
  bool flag = false;

  int nextToken = 1;
  std::vector<std::pair<int, std::function<void()>>> completed;
  std::function<void()> onLastRelease;

  // Marks done and runs the completion callbacks once, each inside a boundary.
  void Finish(AsyncOperationStatus finalStatus, std::string errorText = {});
  // Failed while not yet done; completion follows on a later frame.
  void FailEarly(std::string errorText);
  void ReleaseOne();
};

// What Result() gives for each operation kind.
template <typename T>
struct OperationResult {
  using Type = std::shared_ptr<T>;
  static Type Get(const OperationState& s) {
    if (!s.asset || s.assetType != std::type_index(typeid(std::remove_const_t<T>))) return nullptr;
    return std::static_pointer_cast<T>(s.asset);
  }
};
template <>
struct OperationResult<void> {
  using Type = std::shared_ptr<void>;
  static Type Get(const OperationState& s) { return s.asset; }
};
template <>
struct OperationResult<GameObject> {
  using Type = GameObject*;
  static Type Get(const OperationState& s) { return s.instance.Get(); }
};
template <>
struct OperationResult<SceneInstance> {
  using Type = SceneInstance;
  static Type Get(const OperationState& s) { return s.scene; }
};
template <>
struct OperationResult<std::vector<std::string>> {
  using Type = std::vector<std::string>;
  static Type Get(const OperationState& s) { return s.names; }
};
template <>
struct OperationResult<int64_t> {
  using Type = int64_t;
  static Type Get(const OperationState& s) { return s.number; }
};
template <>
struct OperationResult<bool> {
  using Type = bool;
  static Type Get(const OperationState& s) { return s.flag; }
};

}  // namespace Detail

// A counted handle on one operation of the asset system. Copies share the
// operation; the request holds one reference, Acquire adds one, Release gives
// one back, and when the last goes the operation lets go of what it loaded
// (the asset unloads once nothing else holds it). Completion always arrives on
// a later frame than the request, at the routine pass (World.h).
//   T = an asset type (TextAsset, Sprite, TemplateAsset, ...): Result is a shared_ptr<T>.
//   T = void: untyped; Convert<U>() gives the typed handle.
//   T = GameObject: an instantiation; Result is the instance (null once destroyed).
//   T = SceneInstance, std::vector<std::string>, int64_t, bool: scene and content operations.
template <typename T = void>
class AsyncOperationHandle {
 public:
  using ResultType = typename Detail::OperationResult<T>::Type;

  AsyncOperationHandle() = default;
  explicit AsyncOperationHandle(std::shared_ptr<Detail::OperationState> state) : state_(std::move(state)) {}

  bool IsValid() const { return state_ && state_->refs > 0; }
  bool IsDone() const { return IsValid() && state_->done; }
  AsyncOperationStatus Status() const { return IsValid() ? state_->status : AsyncOperationStatus::None; }
  ResultType Result() const {
    if (!IsValid() || state_->status != AsyncOperationStatus::Succeeded) return ResultType{};
    return Detail::OperationResult<T>::Get(*state_);
  }
  // The failure text; empty unless the operation failed.
  const std::string& ErrorText() const {
    static const std::string none;
    return IsValid() ? state_->error : none;
  }
  // The failure as an exception (Engine::Error with ErrorText), null unless failed.
  std::exception_ptr OperationException() const;
  float PercentComplete() const {
    if (!IsValid()) return 0.0f;
    if (state_->done) return 1.0f;
    return state_->progress ? state_->progress() : state_->percent;
  }
  DownloadStatus GetDownloadStatus() const { return IsValid() ? state_->download : DownloadStatus{}; }
  const std::string& DebugName() const {
    static const std::string none;
    return state_ ? state_->key : none;
  }
  int ReferenceCount() const { return IsValid() ? state_->refs : 0; }

  // Runs with this handle when the operation completes, at once when it has.
  // Returns a token for RemoveCompleted (0 when it ran at once or the handle is invalid).
  int Completed(std::function<void(const AsyncOperationHandle&)> callback) const {
    if (!IsValid() || !callback) return 0;
    if (state_->done) {
      callback(*this);
      return 0;
    }
    int token = state_->nextToken++;
    std::weak_ptr<Detail::OperationState> weak = state_;
    state_->completed.emplace_back(token, [weak, cb = std::move(callback)] {
      if (auto s = weak.lock()) cb(AsyncOperationHandle(s));
    });
    return token;
  }
  void RemoveCompleted(int token) const {
    if (!state_) return;
    auto& cbs = state_->completed;
    for (auto it = cbs.begin(); it != cbs.end(); ++it) {
      if (it->first == token) {
        cbs.erase(it);
        return;
      }
    }
  }

  // Completes with Result when the operation succeeds and with an empty result
  // when it fails; cancelled if the operation is released before it is done.
  Engine::Task<ResultType> ToTask() const;
  auto operator co_await() const { return ToTask().operator co_await(); }

  // Adds a reference; the returned copy is the same operation.
  AsyncOperationHandle Acquire() const {
    if (IsValid()) ++state_->refs;
    return *this;
  }
  // Gives one reference back. Does nothing on an invalid handle.
  void Release() const {
    if (IsValid()) state_->ReleaseOne();
  }

  template <typename U>
  AsyncOperationHandle<U> Convert() const {
    return AsyncOperationHandle<U>(state_);
  }
  operator AsyncOperationHandle<void>() const  // NOLINT: typed handles pass where untyped are kept
    requires(!std::is_void_v<T>)
  {
    return AsyncOperationHandle<void>(state_);
  }

  bool operator==(const AsyncOperationHandle& o) const { return state_ == o.state_; }
  const std::shared_ptr<Detail::OperationState>& State() const { return state_; }

 private:
  std::shared_ptr<Detail::OperationState> state_;
};

namespace Detail {
std::exception_ptr MakeOperationError(const std::string& text);
// A fresh operation holding the request's reference.
std::shared_ptr<OperationState> NewOperation(std::string key);
}  // namespace Detail

template <typename T>
std::exception_ptr AsyncOperationHandle<T>::OperationException() const {
  if (!IsValid() || state_->status != AsyncOperationStatus::Failed) return nullptr;
  return Detail::MakeOperationError(state_->error);
}

template <typename T>
Engine::Task<typename AsyncOperationHandle<T>::ResultType> AsyncOperationHandle<T>::ToTask() const {
  TaskCompletionSource<ResultType> source;
  if (!IsValid()) {
    source.TrySetCanceled();
    return source.task();
  }
  // The callback holds the source: if the operation goes without completing,
  // the last copy goes with it and the task is cancelled.
  Completed([source](const AsyncOperationHandle& h) mutable { source.TrySetResult(h.Result()); });
  return source.task();
}

}  // namespace Engine
