#include "ranch/building/AttractEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/CloneMap.h"
#include "engine/Task.h"
#include "engine/Transform.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/TweenAnimation.h"
#include "engine/ui/Text.h"

namespace VantrelPuzzle::Ranch::Building::UI {

void AttractEffect::InitItem(int32_t itemId) {
  _init = true;
  _tableId = itemId;
}

void AttractEffect::Emit(float r) {
  _emitted = std::max(1, static_cast<int>(std::lround(10.0f * r)));
  if (Engine::GameObject* target = attractTarget.Get()) target->SetActive(true);
  if (Engine::ParticleSystem* particles = attractParticleSys.Get()) particles->Play();
  // A later emission keeps the target shown for its own life time.
  _HideTargetLater(Engine::Ref<AttractEffect>(this), ++_run).Forget();
}

Engine::Task<> AttractEffect::_HideTargetLater(Engine::Ref<AttractEffect> self, uint64_t run) {
  Engine::Task<> wait = Engine::Task<>::Delay(self->lifeTime);
  co_await wait;
  if (AttractEffect* me = self.Get(); me && me->_run == run)
    if (Engine::GameObject* target = me->attractTarget.Get()) target->SetActive(false);
}

ProduceAmountIndicator* ProduceAmountIndicator::Spawn(ProduceAmountIndicator* original, Engine::Transform* parent) {
  if (!original) return nullptr;
  Engine::GameObject* copy = Engine::GameObject::Instantiate(original->gameObject(), parent);
  if (!copy) return nullptr;
  copy->SetActive(true);
  return copy->GetComponent<ProduceAmountIndicator>();
}

void ProduceAmountIndicator::Show(const std::string& text) {
  if (Engine::Text* t = amount.Get()) t->SetText(text);
  gameObject()->SetActive(true);
  for (Engine::TweenAnimation* tween : gameObject()->GetComponentsInChildren<Engine::TweenAnimation>(true))
    if (tween->gameObject() == gameObject()) tween->Restart();
  Engine::Object::Destroy(gameObject(), Duration());
}

float ProduceAmountIndicator::Duration() const {
  float longest = 0.0f;
  for (Engine::TweenAnimation* tween : gameObject()->GetComponentsInChildren<Engine::TweenAnimation>(true))
    if (tween->gameObject() == gameObject()) longest = std::max(longest, tween->delay + tween->duration);
  return std::max(1.0f, std::ceil(longest));
}

void ProduceAmountIndicator::RemapReferences(const Engine::CloneMap& map) { map.Remap(amount); }

}  // namespace VantrelPuzzle::Ranch::Building::UI
