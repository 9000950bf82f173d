#pragma once
#include <cstdint>
#include <string>

namespace Engine {
class Object;
}

namespace Drovane {

class BasePool;

// The pool contract. Every pooled object also holds a slot in one handle
// table whose generation moves on each time the object goes back to its pool,
// so a PoolHandle kept from an earlier use tests as gone.
class IPoolObject {
 public:
  IPoolObject();
  // A copy is a new pooled object with its own slot.
  IPoolObject(const IPoolObject&);
  IPoolObject& operator=(const IPoolObject&) { return *this; }
  virtual ~IPoolObject();

  virtual int GetObjectID() const = 0;
  virtual std::string GetPoolName() const = 0;
  virtual void OnRegist(BasePool* pool) = 0;
  // Makes one new copy. A plain object hands it to `pool->Adopt`, which owns it
  // from then on; a scene component is owned by the engine.
  virtual IPoolObject* Allocate(BasePool* pool) = 0;
  virtual void OnRemove() = 0;
  virtual void OnSpawn(BasePool* pool) = 0;
  virtual void OnDespawn(BasePool* pool) = 0;
  // The engine object behind a scene component, so a pool can test whether a
  // scene change destroyed it; null for plain objects.
  virtual Engine::Object* AsEngineObject() { return nullptr; }

  uint32_t PoolSlot() const { return poolSlot_; }
  uint32_t PoolGeneration() const;
  // Ends every handle taken so far.
  void AdvancePoolGeneration();

  static IPoolObject* ResolvePoolSlot(uint32_t slot, uint32_t generation);

 private:
  uint32_t poolSlot_;
};

}  // namespace Drovane
