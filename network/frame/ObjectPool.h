/*
 * Provides two growing object pools that own what they create and lend out raw pointers. Pop takes
 * the most recently returned object and expands the pool when none is idle; Push hands one back.
 * ObjectPool also numbers its objects, runs their OnPop and OnPush hooks and sets OwnerPool so
 * that an object can return itself. SimpleObjectPool does none of this and works with types that
 * have no such base.
 */
#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/TypeName.h"
#include "network/frame/PoolObject.h"

namespace PellowServerCore::Memory {

// The name the overflow error ends with; the class's short name unless a type says otherwise.
template <class T>
struct PoolTypeName {
  static std::string Get() { return std::string(Engine::TypeName<T>::Short()); }
};
class SocketBuffer;
template <>
struct PoolTypeName<SocketBuffer> {
  static std::string Get() { return "SocketBuffer"; }
};

// A pool of PoolObjects with ids; Pop and Push from any thread.
template <class T>
class ObjectPool : public PoolObjectOwner {
 public:
  ObjectPool(std::function<T*()> createFunc, int initPoolCount, int expandObjectCount, int maxPoolCount)
      : mObjectCreateFunc(std::move(createFunc)),
        mExpandCount(expandObjectCount),
        mInitCount(initPoolCount),
        mMaxCount(maxPoolCount) {
    if (initPoolCount <= 0) throw std::invalid_argument("ObjectPool's initial object count is less than zero.");
    Expand(initPoolCount);
  }

  T* Pop() {
    // Loops because another thread may take the new objects before this one locks again. Expand is
    // called with mBagLock released, as it takes that lock itself.
    for (;;) {
      {
        std::lock_guard lock(mBagLock);
        if (!mObjectPool.empty()) {
          T* value = mObjectPool.back();
          mObjectPool.pop_back();
          mRemainCount.fetch_sub(1);
          value->OnPop();
          return value;
        }
      }
      Expand(mExpandCount);
    }
  }

  void Push(T* value) {
    if (!value) throw std::invalid_argument("Tried push null object into a pool.");
    // Cleared before it enters the bag, while no other thread can pop it.
    value->OnPush();
    std::lock_guard lock(mBagLock);
    mObjectPool.push_back(value);
    mRemainCount.fetch_add(1);
  }
  // The cast holds because Expand sets OwnerPool to this pool only on objects of type T.
  void PushObject(PoolObject* object) override { Push(static_cast<T*>(object)); }

  void Expand() { Expand(mExpandCount); }
  void Expand(int count) {
    // mLock lets one expansion run at a time, while mBagLock is held just for the insertion, so
    // Pop and Push are not blocked while objects are being created.
    std::lock_guard lock(mLock);
    for (int i = 0; i < count; ++i) {
      std::unique_ptr<T> created(mObjectCreateFunc());
      created->OwnerPool = this;
      // Ids start at 1, so the id is also the number made so far. With a maximum of 12 and steps
      // of 5, the third expansion adds 11 and 12, then throws at 13; those two stay in the pool.
      created->UniqueId = mIssuedObjectId.fetch_add(1) + 1;
      // Objects made so far, in the bag or out of it, are what the maximum bounds.
      if (created->UniqueId > mMaxCount)
        throw std::length_error("ObjectPool's object count overflow : " + PoolTypeName<T>::Get());
      T* raw = created.get();
      {
        std::lock_guard bag(mBagLock);
        mOwned.push_back(std::move(created));
        mObjectPool.push_back(raw);
      }
      mRemainCount.fetch_add(1);
    }
    ++mExpandFuncCallCount;
  }

  int RemainCount() const { return mRemainCount.load(); }
  int ExpandFuncCallCount() const { return mExpandFuncCallCount.load(); }

 private:
  std::atomic<int64_t> mIssuedObjectId{0};
  // Idle objects only, not owned here.
  std::vector<T*> mObjectPool;
  // Owns every object, popped ones included, so no borrowed pointer may outlive the pool.
  std::vector<std::unique_ptr<T>> mOwned;
  std::function<T*()> mObjectCreateFunc;
  std::atomic<int> mRemainCount{0};
  int mExpandCount;
  int mInitCount;
  int mMaxCount;
  std::mutex mLock;
  std::mutex mBagLock;
  // The constructor's own expansion counts too, so this is 1 after construction.
  std::atomic<int> mExpandFuncCallCount{0};
};

// A pool of plain objects: no ids, no callbacks, no lock on Expand.
template <class T>
class SimpleObjectPool {
 public:
  SimpleObjectPool(std::function<T*()> createFunc, int initPoolCount, int expandObjectCount, int maxPoolCount)
      : mObjectCreateFunc(std::move(createFunc)), mMaxCount(maxPoolCount) {
    if (initPoolCount < 0) throw std::invalid_argument("Objectpool initial object count is negative.");
    // At least 1 for both, so an expansion always adds something and the loop in Pop can finish.
    mInitCount = std::max(initPoolCount, 1);
    mExpandCount = std::max(expandObjectCount, 1);
    Expand(mInitCount);
  }

  T* Pop() {
    for (;;) {
      {
        std::lock_guard lock(mBagLock);
        if (!mObjectPool.empty()) {
          T* value = mObjectPool.back();
          mObjectPool.pop_back();
          --mRemainCount;
          return value;
        }
      }
      Expand(mExpandCount);
    }
  }
  void Push(T* value) {
    if (!value) throw std::invalid_argument("Tried push null object into a pool.");
    std::lock_guard lock(mBagLock);
    mObjectPool.push_back(value);
    ++mRemainCount;
  }
  void Expand() { Expand(mExpandCount); }
  void Expand(int count) {
    for (int i = 0; i < count; ++i) {
      std::lock_guard lock(mBagLock);
      mOwned.emplace_back(mObjectCreateFunc());
      mObjectPool.push_back(mOwned.back().get());
      // Compares the idle count, which drops with each Pop, whereas ObjectPool bounds all objects
      // made.
      if (++mRemainCount > mMaxCount)
        throw std::length_error("ObjectPool's object count overflow : " + PoolTypeName<T>::Get());
    }
  }
  int RemainCount() const { return mRemainCount.load(); }

 private:
  std::vector<T*> mObjectPool;
  std::vector<std::unique_ptr<T>> mOwned;
  std::function<T*()> mObjectCreateFunc;
  std::atomic<int> mRemainCount{0};
  int mExpandCount = 1;
  int mInitCount = 1;
  int mMaxCount;
  std::mutex mBagLock;
};

}  // namespace PellowServerCore::Memory
