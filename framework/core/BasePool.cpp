/*
 * Circulates copies of one prototype between a queue of ready ones and a list of those handed out.
 * Spawn moves a copy from queue to list, filling the queue through the prototype's Allocate when
 * it runs dry; Despawn moves it back after ending the handles taken on it. Both test an entry
 * before using it, so copies the engine destroyed drop out. InitPool must come before the first
 * Spawn, since without a prototype nothing can be made, and after RemovePool nothing is handed
 * out.
 */
#include "framework/core/BasePool.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace Drovane {

bool BasePool::Entry::IsLive() const {
  if (!object) return false;
  // A handle that was never set marks a plain object, which counts as live; one whose target has
  // gone yields null from Get below and counts as dead.
  if (engineObject.IsNativeNull()) return true;
  Engine::Object* o = engineObject.Get();
  if (!o || o->IsDestroyRequested()) return false;
  if (owner.IsNativeNull()) return true;  // not a component
  Engine::GameObject* go = owner.Get();
  // A component goes down with its game object, so a destroy request on the owner alone is enough
  // to reject the copy.
  return go && !go->IsDestroyRequested();
}

void BasePool::Ring::Push(Entry e) {
  if (count_ == items_.size()) {
    // Unrolls the ring so the oldest entry lands at index 0. With 8 full slots and head 5, entry 3
    // comes from (5 + 3) % 8 = 0, and the new ring has 16 slots. The minimum of 8 also keeps the
    // modulo below from dividing by zero on the first push.
    std::vector<Entry> grown(std::max<size_t>(8, items_.size() * 2));
    for (size_t i = 0; i < count_; ++i) grown[i] = items_[(head_ + i) % items_.size()];
    items_.swap(grown);
    head_ = 0;
  }
  items_[(head_ + count_) % items_.size()] = e;
  ++count_;
}

// The ring must not be empty, or count_ would wrap below zero; callers test Empty first.
BasePool::Entry BasePool::Ring::Pop() {
  Entry e = items_[head_];
  items_[head_] = Entry{};
  head_ = (head_ + 1) % items_.size();
  --count_;
  return e;
}

bool BasePool::Ring::Contains(const IPoolObject* object) const {
  for (size_t i = 0; i < count_; ++i) {
    if (items_[(head_ + i) % items_.size()].object == object) return true;
  }
  return false;
}

BasePool::Entry BasePool::MakeEntry(IPoolObject* object) {
  Entry e;
  e.object = object;
  if (!object) return e;
  Engine::Object* o = object->AsEngineObject();
  e.engineObject = o;
  if (auto* c = dynamic_cast<Engine::Component*>(o)) e.owner = c->gameObject();
  return e;
}

BasePool::~BasePool() = default;

BasePool* BasePool::CreatePool(Engine::Transform* parent, IPoolObject* originalObject, int defaultPoolSize,
                               int increasementSize, const std::string& tag) {
  if (!originalObject) {
    Engine::Log::Error("pool: CreatePool without a prototype; no pool made");
    return nullptr;
  }
  auto* go = Engine::GameObject::Create(originalObject->GetPoolName() + kPoolSuffix);
  if (parent) go->transform()->SetParent(parent, true);
  auto* pool = go->AddComponent<BasePool>();
  pool->InitPool(originalObject, defaultPoolSize, increasementSize, tag);
  return pool;
}

void BasePool::InitPool(IPoolObject* originalObject, int defaultPoolSize, int increasementSize,
                        const std::string& tag) {
  _originalObject = originalObject;
  if (_originalObject) _originalObject->OnRegist(this);
  _defaultPoolSize = defaultPoolSize;
  // A pool that grows by nothing could never hand out a copy once dry.
  _increasementSize = std::max(1, increasementSize);
  IncreasePoolInstance(defaultPoolSize);
  tag_ = tag;
}

IPoolObject* BasePool::Adopt(std::unique_ptr<IPoolObject> copy) {
  IPoolObject* raw = copy.get();
  // Moving the owner into the list leaves the object where it is, so the raw pointer stays valid.
  if (raw) ownedCopies_.push_back(std::move(copy));
  return raw;
}

void BasePool::IncreasePoolInstance(int increaseSize) {
  if (_isDestroyed || !_originalObject) return;
  for (int i = 0; i < increaseSize; ++i) AddToDespawnQueue(_originalObject->Allocate(this));
}

void BasePool::AddToDespawnQueue(IPoolObject* instance) {
  // A copy queued twice would later be handed to two users at once, hence the scan.
  if (_isDestroyed || !instance || _despawnedQueue.Contains(instance)) return;
  _despawnedQueue.Push(MakeEntry(instance));
}

IPoolObject* BasePool::Spawn() {
  if (_isDestroyed) return nullptr;
  int growth = 0;
  for (;;) {
    if (_despawnedQueue.Empty()) {
      // With an increase size of 5 and a prototype that yields only null, two rounds make ten
      // Allocate calls, and the third look at the empty queue gives up.
      if (growth == kMaxGrowthPerSpawn) {
        Engine::Log::Error("pool: \"" + name() + "\" could not make a usable copy; nothing spawned");
        return nullptr;
      }
      ++growth;
      IncreasePoolInstance(_increasementSize);
      continue;
    }
    Entry e = _despawnedQueue.Pop();
    if (!e.IsLive()) continue;  // destroyed behind the pool's back: dropped
    _spawnedPool.push_back(e);
    e.object->OnSpawn(this);
    return e.object;
  }
}

void BasePool::Despawn(IPoolObject* instance) {
  if (!instance) return;
  auto it =
      std::find_if(_spawnedPool.begin(), _spawnedPool.end(), [&](const Entry& e) { return e.object == instance; });
  // A copy that is not out, such as one despawned a second time, is ignored here.
  if (it == _spawnedPool.end()) return;
  Entry e = *it;
  _spawnedPool.erase(it);
  if (!e.IsLive()) return;
  instance->OnDespawn(this);
  // Handles still resolve during OnDespawn, but end before the copy is queued for its next user.
  instance->AdvancePoolGeneration();
  AddToDespawnQueue(instance);
}

void BasePool::DespawnAll() {
  // OnDespawn may despawn other copies; walk a stable copy of the list.
  std::vector<Entry> spawned;
  // With the list emptied first, a nested Despawn of a copy from this walk finds nothing, so each
  // copy is queued only once.
  spawned.swap(_spawnedPool);
  for (Entry& e : spawned) {
    if (!e.IsLive()) continue;
    e.object->OnDespawn(this);
    e.object->AdvancePoolGeneration();
    AddToDespawnQueue(e.object);
  }
  spawned.clear();
  if (_spawnedPool.empty()) _spawnedPool.swap(spawned);  // keep the capacity
}

void BasePool::RemovePool() {
  // Set first, so an OnRemove that calls back into the pool can neither spawn a copy nor queue
  // one.
  _isDestroyed = true;
  std::vector<Entry> spawned;
  spawned.swap(_spawnedPool);
  for (Entry& e : spawned) {
    if (!e.IsLive()) continue;
    e.object->AdvancePoolGeneration();
    e.object->OnRemove();
  }
  while (!_despawnedQueue.Empty()) {
    Entry e = _despawnedQueue.Pop();
    if (!e.IsLive()) continue;
    e.object->AdvancePoolGeneration();
    e.object->OnRemove();
  }
}

}  // namespace Drovane
