/*
 * Numbers sprite renderers by depth every late update. Registers enter the manager's list when
 * enabled and leave it when disabled; the list is sorted by z, and each register takes one or more
 * consecutive order values.
 */
#include "sprite/RenderingOrderManager.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "sprite/InsertionSort.h"
#include "sprite/RenderingOrderRegister.h"
#include "sprite/SmartList.h"

namespace Quill::TwoD {

Engine::Ref<RenderingOrderManager> RenderingOrderManager::instance_;

RenderingOrderManager* RenderingOrderManager::GetOrCreate() {
  if (RenderingOrderManager* m = instance()) return m;
  auto* go = Engine::GameObject::Create("Rendering Order Manager");
  return go->AddComponent<RenderingOrderManager>();
}

void RenderingOrderManager::Add(RenderingOrderRegister* t) { Generic::SmartList::Add(list_, t); }

void RenderingOrderManager::Remove(RenderingOrderRegister* t) { Generic::SmartList::Remove(list_, t); }

void RenderingOrderManager::Awake() {
  list_.reserve(MAX);
  instance_ = this;
}

void RenderingOrderManager::OnDestroy() {
  list_.clear();
  if (instance_.RawPointer() == this) instance_.Reset();
}

void RenderingOrderManager::LateUpdateMe() {
  // The list keeps its order between frames, so sorting is cheap while objects hardly move.
  InsertionSort<RenderingOrderRegister>::Sort(list_, SortBy::Z);
  int order = 0;
  for (RenderingOrderRegister* reg : list_) {
    const auto& renderers = reg->spriteRenderers();
    if (!renderers.empty()) {
      for (size_t j = 0; j < renderers.size(); ++j) {
        if (Engine::SpriteRenderer* r = renderers[j].Get()) r->sortingOrder = order + static_cast<int>(j);
      }
      // Registers with three layers, no layer list and two layers take 0 to 2, 3, and 4 to 5. A
      // missing layer still uses up its number.
      order += static_cast<int>(renderers.size());
    } else {
      if (Engine::SpriteRenderer* r = reg->spriteRenderer()) r->sortingOrder = order;
      order += 1;
    }
  }
}

void RenderingOrderRegister::Awake() {
  spriteRenderer_ = gameObject()->GetComponentInChildren<Engine::SpriteRenderer>(true);
  // Must happen before the first late update, which overwrites the authored sortingOrder values
  // read here.
  if (m_SpriteRenderers.size() > 1) {
    // The layers of one object keep their authored relative order.
    std::stable_sort(m_SpriteRenderers.begin(), m_SpriteRenderers.end(), [](const auto& a, const auto& b) {
      int oa = a ? a->sortingOrder : 0;
      int ob = b ? b->sortingOrder : 0;
      return oa < ob;
    });
  }
}

void RenderingOrderRegister::OnEnable() { RenderingOrderManager::GetOrCreate()->Add(this); }

void RenderingOrderRegister::OnDisable() {
  if (RenderingOrderManager* m = RenderingOrderManager::instance()) m->Remove(this);
}

}  // namespace Quill::TwoD
