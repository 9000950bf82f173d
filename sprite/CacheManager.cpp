/*
 * Hands out copies of template objects and takes them back for reuse. Instantiate returns the
 * oldest idle copy of the template's key, or clones the template and tags the clone with a
 * CacheKey. That component's Start lists the new copy as in use, Destroy moves it to the idle
 * list, and its OnDestroy strikes it from whichever list holds it. Both maps are shared by the
 * whole program and keyed alike.
 */
#include "sprite/CacheManager.h"

#include <algorithm>

#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/core/Log.h"
#include "framework/core/Utils.h"
#include "sprite/CacheKey.h"

namespace Quill::Cache {

namespace {
using Engine::GameObject;
using Engine::Ref;

// By identity (slot and generation), so a dying object still matches itself.
bool Erase(CacheManager::List& list, GameObject* obj) {
  const Ref<GameObject> target(obj);
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (*it == target) {
      list.erase(it);
      return true;
    }
  }
  return false;
}

bool Holds(const CacheManager::List& list, const GameObject* obj) {
  return std::any_of(list.begin(), list.end(), [&](const Ref<GameObject>& r) { return r.Get() == obj; });
}

void Park(GameObject* obj) {
  Drovane::Utils::SetObjectActive(obj, false);
  // At the scene root an idle copy no longer depends on the parent it was used under.
  obj->transform()->SetParent(nullptr, true);
}
}  // namespace

std::map<int, CacheManager::List>& CacheManager::m_Cache() {
  static std::map<int, List> m;
  return m;
}

std::map<int, CacheManager::List>& CacheManager::m_Using() {
  static std::map<int, List> m;
  return m;
}

void CacheManager::MakeLists(int keyId) {
  auto& c = m_Cache()[keyId];
  // A vector keeps its capacity when emptied, so the reservation is made once per list, however
  // often this is called.
  if (c.capacity() == 0) c.reserve(MAX_CAPACITY);
  auto& u = m_Using()[keyId];
  if (u.capacity() == 0) u.reserve(MAX_CAPACITY);
}

int CacheManager::GetKeyId(const GameObject* original) {
  if (!original) return KeyOfInstanceId(0);
  // A copy passed as the template yields its own template's key, so copies of copies share one
  // list.
  if (auto* key = original->GetComponent<CacheKey>()) return key->m_Id;
  return KeyOfInstanceId(original->GetInstanceID());
}

GameObject* CacheManager::Instantiate(const GameObject* original) {
  if (!original) {
    Engine::Log::Warning("cache: Instantiate without a template");
    return nullptr;
  }
  const int key = GetKeyId(original);
  MakeLists(key);
  List& idleList = m_Cache()[key];
  while (!idleList.empty()) {
    Ref<GameObject> first = idleList.front();
    // Destroy appends at the back, so the front is the copy that has been idle longest.
    idleList.erase(idleList.begin());
    GameObject* obj = first.Get();
    if (!obj) continue;  // destroyed behind the cache's back
    m_Using()[key].push_back(first);
    Drovane::Utils::SetObjectActive(obj, true);
    return obj;
  }
  // A new clone is not listed here: CacheKey::Start does that, while reused copies were listed
  // above.
  GameObject* copy = GameObject::Instantiate(original);
  if (!copy) return nullptr;
  if (!copy->GetComponent<CacheKey>()) copy->AddComponent<CacheKey>()->m_Id = key;
  return copy;
}

void CacheManager::Destroy(GameObject* obj) {
  if (!obj) return;
  auto* key = obj->GetComponent<CacheKey>();
  if (!key) {
    Engine::Object::Destroy(obj);
    return;
  }
  auto it = m_Using().find(key->m_Id);
  // Only a copy in use is parked, so a second Destroy of an idle copy changes nothing and cannot
  // list it twice.
  if (it == m_Using().end() || !Holds(it->second, obj)) return;
  // After ClearCache alone the key has no idle list any more.
  MakeLists(key->m_Id);
  Park(obj);
  Erase(m_Using()[key->m_Id], obj);
  m_Cache()[key->m_Id].emplace_back(obj);
}

void CacheManager::Add(GameObject* obj, int keyId) {
  MakeLists(keyId);
  m_Using()[keyId].emplace_back(obj);
}

void CacheManager::Remove(GameObject* obj, int keyId) {
  auto u = m_Using().find(keyId);
  if (u != m_Using().end() && Erase(u->second, obj)) return;
  auto c = m_Cache().find(keyId);
  if (c != m_Cache().end()) Erase(c->second, obj);
}

void CacheManager::MoveAllUsingToCache() {
  for (auto& [key, list] : m_Using()) {
    for (auto& ref : list) {
      GameObject* obj = ref.Get();
      if (!obj) continue;
      Park(obj);
      m_Cache()[key].push_back(ref);
    }
  }
  // References whose object is gone were skipped above and vanish here.
  m_Using().clear();
}

void CacheManager::ClearCache() {
  // Destroys are deferred to the end of the frame: the keys' OnDestroy then
  // finds the lists already gone.
  std::map<int, List> idleCopies;
  idleCopies.swap(m_Cache());
  for (auto& [key, list] : idleCopies) {
    for (auto& ref : list) {
      if (GameObject* obj = ref.Get()) Engine::Object::Destroy(obj);
    }
  }
  // ClearAll empties the in-use map first, so the warning comes only from a direct call with lists
  // still there.
  if (!m_Using().empty()) Engine::Log::Warning("Some of gameobjects which have been using will not be destroyed");
}

void CacheManager::ClearAll(bool unloadResources, bool gcCollect) {
  // Moving first lets ClearCache reach the copies in use as well.
  MoveAllUsingToCache();
  ClearCache();
  if (unloadResources) Engine::Resources::UnloadUnusedAssets();
  if (gcCollect) Engine::Resources::CollectGarbage();
}

// The returned pointer dangles once ClearCache or Reset drops the key's list.
const CacheManager::List* CacheManager::idle(int keyId) {
  auto it = m_Cache().find(keyId);
  return it == m_Cache().end() ? nullptr : &it->second;
}

const CacheManager::List* CacheManager::using_(int keyId) {
  auto it = m_Using().find(keyId);
  return it == m_Using().end() ? nullptr : &it->second;
}

size_t CacheManager::usingKeyCount() { return m_Using().size(); }

// Forgets the references without destroying the objects behind them.
void CacheManager::Reset() {
  m_Cache().clear();
  m_Using().clear();
}

void CacheKey::Start() { CacheManager::Add(gameObject(), m_Id); }

void CacheKey::OnDestroy() { CacheManager::Remove(gameObject(), m_Id); }

}  // namespace Quill::Cache
