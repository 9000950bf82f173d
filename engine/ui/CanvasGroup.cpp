#include "engine/ui/CanvasGroup.h"

#include "engine/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/ui/Selectable.h"

namespace Engine {

void CanvasGroup::SetAlpha(float a) { alpha_ = Mathf::Clamp01(a); }

void CanvasGroup::SetInteractable(bool value) {
  if (interactable_ == value) return;
  interactable_ = value;
  NotifySelectables();
}

void CanvasGroup::NotifySelectables() {
  if (!gameObject()) return;
  // Pooled widgets enable and disable their group every time they fly, so the
  // list's storage is kept; a nested call (a selectable that toggles another
  // group) takes an empty one instead of the one being walked.
  thread_local std::vector<Selectable*> spare;
  std::vector<Selectable*> found = std::move(spare);
  gameObject()->GetComponentsInChildren(found, true);
  for (Selectable* s : found) s->OnCanvasGroupChanged();
  found.clear();
  spare = std::move(found);
}

namespace {
template <typename F>
void WalkGroups(const Component* c, F&& visit) {
  if (!c || !c->gameObject()) return;
  for (const GameObject* go = c->gameObject(); go; go = go->parent()) {
    bool stop = false;
    for (auto& comp : go->components()) {
      auto* g = dynamic_cast<const CanvasGroup*>(comp.get());
      if (!g || !g->enabled() || g->IsDestroyRequested()) continue;
      if (!visit(*g)) return;
      stop = stop || g->ignoreParentGroups;
    }
    if (stop) return;
  }
}
}  // namespace

bool CanvasGroup::AllowsInteraction(const Component* c) {
  bool allowed = true;
  WalkGroups(c, [&](const CanvasGroup& g) { return allowed = g.interactable(); });
  return allowed;
}

bool CanvasGroup::AllowsRaycast(const Component* c) {
  bool allowed = true;
  WalkGroups(c, [&](const CanvasGroup& g) { return allowed = g.blocksRaycasts(); });
  return allowed;
}

float CanvasGroup::EffectiveAlpha(const Component* c) {
  float a = 1.0f;
  WalkGroups(c, [&](const CanvasGroup& g) {
    a *= g.alpha();
    return true;
  });
  return a;
}

}  // namespace Engine
