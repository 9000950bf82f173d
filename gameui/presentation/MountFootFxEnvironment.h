#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "framework/core/ParticleObject.h"
#include "gameui/character/CharacterSoundClip.h"

namespace VantrelPuzzle {

enum class FX_TYPE : int32_t { NONE = 0, NORMAL = 1, ATTACK = 2 };

// The scene's ground material and the pools of its mount foot effects: dust at
// foot steps (NORMAL) and at heavy hits (ATTACK).
class MountFootFxEnvironment : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle, MountFootFxEnvironment)
  ENGINE_COMPONENT(MountFootFxEnvironment)

  static constexpr const char* PoolTag = "BattlePool";
  static constexpr int DefaultPoolSize = 4;
  static constexpr int PoolGrowth = 2;

  struct FxData {
    FX_TYPE fxType = FX_TYPE::NONE;
    Engine::Ref<Engine::GameObject> footFx;  // the effect template
    Engine::Ref<Drovane::ParticleObject> _particleOrigin;
    // Its pool, by the pool key; 0 before Awake made it.
    int _particlePool = 0;
  };

  static MountFootFxEnvironment* Instance() { return _instance.Get(); }

  std::vector<FxData> fXs;
  GameItem::C_MaterialType groundmaterialType = GameItem::C_MaterialType::None;

  // A pooled effect of that type, or none.
  Drovane::ParticleObject* SpawnFootFx(FX_TYPE type);

  void Awake() override;
  void OnDestroy() override;
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  static inline Engine::Ref<MountFootFxEnvironment> _instance;
};

}  // namespace VantrelPuzzle
