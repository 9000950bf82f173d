#pragma once
#include <cstddef>
#include <map>
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/assets/AssetReference.h"
#include "engine/core/TypeName.h"
#include "framework/core/MonoBehaviourPoolObject.h"
#include "puzzle/PuzzleEnums.h"
#include "puzzle/PuzzleServices.h"

namespace Engine {
class CloneMap;
class GameObject;
}  // namespace Engine

namespace VantrelPuzzle::Battle::Skill {

using Puzzle::PuzzleFxType;

// One effect the battle can show: its type, its template and, once the
// template's copy has arrived, that copy as the source of the type's pool.
struct PuzzleFx {
  PuzzleFxType fxType = PuzzleFxType::None;
  Engine::AssetReference asset;
  Engine::Ref<Drovane::MonoBehaviourPoolObject> CachedAsset;

  // One copy from the pool of CachedAsset, or none before it has arrived.
  Drovane::MonoBehaviourPoolObject* Spawn() const;
};

// The battle scene's board and skill effects by type. Each type's template is
// loaded once, on its first preparation, into a pool tagged "BattlePool";
// requests take copies that go back by themselves. The first preparation of
// a type fixes its row and pool for the rest of the scene.
class PuzzleFxManager : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Battle::Skill, PuzzleFxManager)
  ENGINE_COMPONENT(PuzzleFxManager)

  static constexpr int PoolGrowth = 5;
  static constexpr int PoolSizeAboveLowestQuality = 10;
  static constexpr int PoolSizeAtLowestQuality = 1;
  // Stack-block effects stay few whatever the quality.
  static constexpr int StackBlockPoolSize = 1;
  static constexpr const char* TemplateKind = "PuzzleFxManager";
  static constexpr const char* FxTemplateKind = "PuzzleFx";

  std::vector<PuzzleFx> defaultFx;
  std::vector<PuzzleFx> customFx;

  PuzzleFxManager() = default;
  PuzzleFxManager(const PuzzleFxManager& other)
      : Engine::Component(other), defaultFx(other.defaultFx), customFx(other.customFx) {}

  static PuzzleFxManager* Instance() { return _instance.Get(); }
  // None without a live manager, for a type never prepared (logged once per
  // type) and while the type's template has not arrived.
  static Drovane::MonoBehaviourPoolObject* Spawn(PuzzleFxType skillFxType);
  // The board calls it once when it initialises.
  static void PrepareDefaultFx();
  // Skills and HUDs call it when they are set up; a type customFx lacks does nothing.
  static void Prepare(PuzzleFxType skillFxType);
  // What the board holds: it forwards to whichever manager is live.
  static Puzzle::IPuzzleFx& BoardFx();

  static int DefaultFxPoolSize(int qualityLevel);
  static int CustomFxPoolSize(PuzzleFxType type, int qualityLevel);

  bool IsPrepared(PuzzleFxType type) const { return _fxDictionary.count(type) != 0; }
  // The row entered for the type, or none.
  const PuzzleFx* PreparedRow(PuzzleFxType type) const;

  // "PuzzleFxManager" (params.defaultFx / customFx: [{"fxType", "asset"}]) and
  // "PuzzleFx" (a particle effect; params.name, params.duration).
  static void RegisterTemplateKinds();
  static Engine::GameObject* BuildFx(const std::string& name, float duration);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // Where a prepared row lives: the rows belong to the two lists.
  struct Slot {
    bool custom = false;
    size_t index = 0;
  };

  Drovane::MonoBehaviourPoolObject* _Spawn(PuzzleFxType fxType);
  void _PrepareDefaultFxs();
  void _PrepareCustomFx(PuzzleFxType fxType);
  // The row is one of the two lists' own; the dictionary keeps where it lives,
  // so a row is never copied out of the list that owns it.
  void _Prepare(PuzzleFx& puzzleFx, int defaultPoolSize, int increasementSize);
  std::optional<Slot> _SlotOf(const PuzzleFx& puzzleFx) const;
  void _OnArrived(Slot slot, PuzzleFxType fxType, int defaultPoolSize, Engine::GameObject* copy);
  PuzzleFx* _Row(Slot slot);
  const PuzzleFx* _Row(Slot slot) const;

  static inline Engine::Ref<PuzzleFxManager> _instance;
  std::map<PuzzleFxType, Slot> _fxDictionary;
  std::vector<PuzzleFxType> _warnedTypes;
};

}  // namespace VantrelPuzzle::Battle::Skill
