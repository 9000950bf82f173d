#pragma once
#include <atomic>
#include <cstdint>
#include <string>

namespace PellowServerCore::Memory {

enum class PoolObjectState : int32_t { CREATED = 0, IN_POOL = 1, USING = 2 };

class PoolObjectOwner {
 public:
  virtual ~PoolObjectOwner() = default;
  virtual void PushObject(class PoolObject* object) = 0;
};

// Base of pooled objects; counts and flags change atomically because a send
// buffer is released on the network thread while the main thread takes others.
class PoolObject {
 public:
  virtual ~PoolObject() = default;

  int64_t UniqueId = 0;
  PoolObjectOwner* OwnerPool = nullptr;
  std::atomic<int32_t> State{static_cast<int32_t>(PoolObjectState::CREATED)};

  virtual void Init() {}
  virtual void Clear() {}
  virtual void Dispose() {}

  void OnPop() {
    mDisposeFlag.store(0);
    State.store(static_cast<int32_t>(PoolObjectState::USING));
    Init();
  }
  void OnPush() {
    Clear();
    State.store(static_cast<int32_t>(PoolObjectState::IN_POOL));
  }
  int32_t IncreaseRefCount() { return mRefCount.fetch_add(1) + 1; }
  // True when the count reached 0 (the object went back to its pool).
  bool DecreaseRefCount();
  int32_t GetRefCount() const { return mRefCount.load(); }
  virtual std::string TypeNameForErrors() const { return "PoolObject"; }

 protected:
  std::atomic<int32_t> mDisposeFlag{0};
  std::atomic<int32_t> mRefCount{0};
};

}  // namespace PellowServerCore::Memory
