#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "PellowEnums.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Task.h"
#include "engine/core/TypeName.h"
#include "engine/core/Vector3.h"
#include "framework/core/MonoBehaviourPoolObject.h"

namespace Engine {
class Canvas;
class ParticleSystem;
class Sprite;
class Text;
class Transform;
}  // namespace Engine
namespace Drovane {
class SoundPlayer;
}

namespace VantrelPuzzle::Ranch::Building::UI {

// A counter of the top bar that collected items fly to. `None` takes any item.
class ItemAttractorTarget : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Ranch::Building::UI, ItemAttractorTarget)
  ENGINE_COMPONENT(ItemAttractorTarget)

  PellowBase::ItemType _myType = PellowBase::ItemType::None;

  // Every enabled target, in the order they were enabled.
  static std::vector<Engine::Ref<ItemAttractorTarget>>& Targets();
  PellowBase::ItemType getItemType() const { return _myType; }

  void OnEnable() override;
  void OnDisable() override;
};

// Keeps the particles' attractor on the chosen counter every frame, and the
// emitter at the start point as the counter's camera sees it.
class ItemAttractorTargetPosConstraint : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Ranch::Building::UI, ItemAttractorTargetPosConstraint)
  ENGINE_COMPONENT(ItemAttractorTargetPosConstraint)
  enum class ConstraintType : int { WorldToWorld = 0, WorldToUI = 1 };

  Engine::Ref<ItemAttractorTarget> _target;
  Engine::Ref<Engine::Transform> _start;
  PellowBase::ItemType _targetItemType = PellowBase::ItemType::None;
  Engine::Ref<Engine::Transform> attractEffectObject;
  ConstraintType constraintType = ConstraintType::WorldToUI;
  Engine::Ref<Engine::Canvas> _worldSpaceCanvas;
  Engine::Vector3 _originPos{0.0f, 0.0f, 0.0f};

  // The followed counter; one no longer active in the scene is dropped.
  ItemAttractorTarget* GetTarget();
  // The first active counter of the type, else the last active generic one;
  // false (the target kept) when neither is there.
  bool SetTarget(PellowBase::ItemType targetItemType);

  void OnEnable() override;
  void LateUpdate() override;
  void RemapReferences(const Engine::CloneMap& map) override;
};

// The particles of a spray: the item's icon, and the counter to fly to.
class ItemAttractorParticle : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Ranch::Building::UI, ItemAttractorParticle)
  ENGINE_COMPONENT(ItemAttractorParticle)

  Engine::Ref<Engine::ParticleSystem> attractParticleSys;
  PellowBase::ItemType _itemType = PellowBase::ItemType::None;
  Engine::Ref<ItemAttractorTargetPosConstraint> attractorTargetConstraint;

  // Only the counter: the item's type as the constraint's target.
  void SetConstraint(int32_t itemId);
  // The counter, the type and the icon; the icon loads in the background.
  void SetItemId(int32_t itemId);
  Engine::Task<> SetItemAsync(int32_t itemId);
  int Emit(int count);
  PellowBase::ItemType getItemType() const { return _itemType; }
  // The particle system draws no sheet here: the loaded icon is kept as what
  // its sheet's sprite 0 would be.
  const std::shared_ptr<Engine::Sprite>& sheetSprite() const { return _sheetSprite; }

  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  // The item's type, or nullopt-like None with a log line for an unknown id.
  static bool _ItemType(int32_t itemId, PellowBase::ItemType& type, std::string* iconPath);
  std::shared_ptr<Engine::Sprite> _sheetSprite;
  uint64_t _load = 0;
};

// Collected items fly from the building to the top bar as a spray of icons.
class AttractEffect : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Ranch::Building::UI, AttractEffect)
  ENGINE_COMPONENT(AttractEffect)

  Engine::Ref<ItemAttractorParticle> attractorParticle;
  float lifeTime = 5.0f;
  Engine::Ref<Engine::GameObject> attractTarget;

  // The component on `go` with its emitter, constraint and hidden attractor
  // target as children, the way the scenes lay them out.
  static AttractEffect* Build(Engine::GameObject* go);

  void InitItem(int32_t itemId);
  // Shows the attractor for lifeTime seconds and emits the item's particles.
  void Emit(float r);
  // 1 for a mount baby; else r x 15 truncated, at least 2.
  static int ParticleCount(int32_t tableId, float r);
  int32_t TableId() const { return _tableId; }
  // Particles of the last emission.
  int EmittedCount() const { return _emitted; }

  void Start() override;
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  bool _HasAttractTarget();
  Engine::Routine _Emit(float r, uint64_t run);
  bool _init = false;
  int32_t _tableId = 201;
  Engine::Ref<Drovane::SoundPlayer> _sound;
  int _emitted = 0;
  uint64_t _run = 0;
};

// The "+N" that rises over a building after a harvest; a pooled object that
// goes back to its pool after its longest tween.
class ProduceAmountIndicator : public Drovane::MonoBehaviourPoolObject {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Ranch::Building::UI, ProduceAmountIndicator)
  ENGINE_COMPONENT(ProduceAmountIndicator)

  Engine::Ref<Engine::Text> amount;

  // A copy from the template's pool (registered on first use) under
  // `parent`, or null without a template.
  static ProduceAmountIndicator* Spawn(ProduceAmountIndicator* original, Engine::Transform* parent);
  // The template's pool under the ranch's tag (10 copies, 5 more at a time),
  // made once.
  static void Pool(ProduceAmountIndicator* original);
  // "+amount", back to the pool after the longest tween.
  void Show(int32_t value);
  // The text as it is, back after the longest tween in whole seconds.
  void Show(const std::string& text);
  // The longest tween of this object, in seconds (0 without one).
  float Duration();

  void Start() override;
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  void _Measure();
  Engine::Routine _DespawnLater(float seconds);
  float _duration = 0.0f;
  bool _measured = false;
};

}  // namespace VantrelPuzzle::Ranch::Building::UI
