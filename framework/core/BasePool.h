#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "framework/core/IPoolObject.h"

namespace Engine {
class Transform;
}

namespace Drovane {

// One prototype and its copies, on a scene object of its own. Copies go out
// first-in-first-out and come back through Despawn. Scene-component copies
// that the engine destroyed meanwhile (a scene change) are dropped, never
// handed out again.
class BasePool : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(Drovane, BasePool)

  static constexpr const char* kPoolSuffix = " 풀";
  // Growth rounds one Spawn may try before it gives up on a prototype that
  // yields nothing usable.
  static constexpr int kMaxGrowthPerSpawn = 2;

  ~BasePool() override;

  static BasePool* CreatePool(Engine::Transform* parent, IPoolObject* originalObject, int defaultPoolSize,
                              int increasementSize, const std::string& tag);
  void InitPool(IPoolObject* originalObject, int defaultPoolSize, int increasementSize, const std::string& tag);
  // The pool owns the prototype from now on (plain prototypes).
  void AdoptPrototype(std::unique_ptr<IPoolObject> prototype) { ownedPrototype_ = std::move(prototype); }
  // Takes ownership of a plain copy made by Allocate; returns it.
  IPoolObject* Adopt(std::unique_ptr<IPoolObject> copy);

  virtual IPoolObject* Spawn();
  // Null with a log line when the copy is not a T (the copy goes back).
  template <typename T>
  T* Spawn() {
    IPoolObject* copy = Spawn();
    if (!copy) return nullptr;
    // Copies of one prototype share its class, so the cross-cast's offset is
    // learnt once per pool and asked type; a spawn is on the battle's hot path.
    const std::type_info& from = typeid(*copy);
    if (&from == castFrom_ && &typeid(T) == castTo_)
      return reinterpret_cast<T*>(reinterpret_cast<char*>(copy) + castOffset_);
    if (T* t = dynamic_cast<T*>(copy)) {
      castFrom_ = &from;
      castTo_ = &typeid(T);
      castOffset_ = reinterpret_cast<char*>(t) - reinterpret_cast<char*>(copy);
      return t;
    }
    Engine::Log::Error("pool: copy of \"" + name() + "\" is not a " + Engine::TypeName<T>::Full());
    Despawn(copy);
    return nullptr;
  }
  // Spawn straight under a parent: the same world placement as a spawn to the
  // scene's top followed by a reparenting, in one move instead of two (a
  // battle trail is spawned under its target on every attack).
  template <typename T>
  T* Spawn(Engine::Transform* parent) {
    Engine::Transform* const outer = _spawnParent;
    _spawnParent = parent;
    T* copy = Spawn<T>();
    _spawnParent = outer;
    return copy;
  }
  // Where a copy being handed out goes: the scene's top unless a spawn names a parent.
  Engine::Transform* SpawnParent() const { return _spawnParent; }
  void Despawn(IPoolObject* instance);
  void DespawnAll();
  void RemovePool();

  virtual void IncreasePoolInstance(int increaseSize);
  virtual void AddToDespawnQueue(IPoolObject* instance);

  int objectCount() const { return static_cast<int>(_spawnedPool.size() + _despawnedQueue.Count()); }
  int SpawnedCount() const { return static_cast<int>(_spawnedPool.size()); }
  int ReadyCount() const { return static_cast<int>(_despawnedQueue.Count()); }
  IPoolObject* OriginalObject() const { return _originalObject; }
  int PoolKey() const { return _originalObject ? _originalObject->GetObjectID() : 0; }
  bool IsRemoved() const { return _isDestroyed; }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }

 private:
  Engine::Transform* _spawnParent = nullptr;
  const std::type_info* castFrom_ = nullptr;
  const std::type_info* castTo_ = nullptr;
  std::ptrdiff_t castOffset_ = 0;
  // A pooled object and, for a scene component, a weak handle to test it by.
  struct Entry {
    IPoolObject* object = nullptr;
    Engine::Ref<Engine::Object> engineObject;
    // The component's game object, found once when the entry is made (a
    // cast per spawn and despawn showed in the battle's profile).
    Engine::Ref<Engine::GameObject> owner;
    bool IsLive() const;
  };
  // First-in-first-out ring; grows, never shrinks, so steady use allocates nothing.
  class Ring {
   public:
    size_t Count() const { return count_; }
    bool Empty() const { return count_ == 0; }
    void Push(Entry e);
    Entry Pop();
    bool Contains(const IPoolObject* object) const;

   private:
    std::vector<Entry> items_;
    size_t head_ = 0;
    size_t count_ = 0;
  };
  static Entry MakeEntry(IPoolObject* object);

  std::vector<Entry> _spawnedPool;
  Ring _despawnedQueue;
  int _defaultPoolSize = 0;
  int _increasementSize = 1;
  IPoolObject* _originalObject = nullptr;
  std::unique_ptr<IPoolObject> ownedPrototype_;
  std::vector<std::unique_ptr<IPoolObject>> ownedCopies_;
  std::string tag_;
  bool _isDestroyed = false;
};

}  // namespace Drovane
