#pragma once
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "engine/core/TypeName.h"

namespace Engine {
class ParticleSystem;
class Text;
class Transform;
}  // namespace Engine

namespace VantrelPuzzle::Ranch::Building::UI {

// Collected items fly from the building to the top bar as a spray of icons.
class AttractEffect : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Ranch::Building::UI, AttractEffect)
  ENGINE_COMPONENT(AttractEffect)

  Engine::Ref<Engine::ParticleSystem> attractParticleSys;
  float lifeTime = 5.0f;
  Engine::Ref<Engine::GameObject> attractTarget;

  void InitItem(int32_t itemId);
  // Shows the attractor for lifeTime seconds and emits max(1, 10 × r) icons.
  void Emit(float r);
  int32_t TableId() const { return _tableId; }
  int EmittedCount() const { return _emitted; }

 private:
  static Engine::Task<> _HideTargetLater(Engine::Ref<AttractEffect> self, uint64_t run);
  bool _init = false;
  int32_t _tableId = 201;
  int _emitted = 0;
  uint64_t _run = 0;
};

// The "+N" that rises over a building after a harvest; it removes itself
// after its longest tween.
class ProduceAmountIndicator : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Ranch::Building::UI, ProduceAmountIndicator)
  ENGINE_COMPONENT(ProduceAmountIndicator)

  Engine::Ref<Engine::Text> amount;

  // A copy of the template under `parent`, or null without one.
  static ProduceAmountIndicator* Spawn(ProduceAmountIndicator* original, Engine::Transform* parent);
  void Show(int32_t value) { Show("+" + std::to_string(value)); }
  void Show(const std::string& text);
  // Whole seconds of the longest tween component on this object (at least 1).
  float Duration() const;
  void RemapReferences(const Engine::CloneMap& map) override;
};

}  // namespace VantrelPuzzle::Ranch::Building::UI
