#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace Quill::Cache {

// Reuses scene objects in place of creating and destroying them: copies are
// grouped by their template's key; Destroy deactivates a copy and keeps it
// for the next Instantiate of the same template (oldest first). Holds
// references only and has no size limit.
class CacheManager {
 public:
  static constexpr int MAX_CAPACITY = 200;
  using List = std::vector<Engine::Ref<Engine::GameObject>>;

  static Engine::GameObject* Instantiate(const Engine::GameObject* original);
  static void Destroy(Engine::GameObject* obj);
  static void Add(Engine::GameObject* obj, int keyId);
  static void Remove(Engine::GameObject* obj, int keyId);
  static void MoveAllUsingToCache();
  static void ClearCache();
  static void ClearAll(bool unloadResources, bool gcCollect);
  static void MakeLists(int keyId);
  static int GetKeyId(const Engine::GameObject* original);
  // An instance number as a key: 0 is kept for "no key" and becomes INT32_MAX.
  static int KeyOfInstanceId(int32_t instanceId) { return instanceId == 0 ? 2147483647 : instanceId; }

  // Read access for tests and tools; null when the key has no list.
  static const List* idle(int keyId);
  static const List* using_(int keyId);
  static size_t usingKeyCount();
  // Drops both maps (a fresh run).
  static void Reset();

 private:
  // The idle copies and the copies handed out, per key; made on first use so
  // that no other static's start-up order matters.
  static std::map<int, List>& m_Cache();
  static std::map<int, List>& m_Using();
};

}  // namespace Quill::Cache
