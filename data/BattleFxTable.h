#pragma once
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/TableEnums.h"
#include "data/TableSchema.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "engine/Transform.h"

namespace Drovane {
class ParticleObject;
}

namespace VantrelPuzzle::Data {

class BattleFxData {
 public:
  // Unscaled seconds LoadIngameAssets waits for a registration before it fails.
  static constexpr double RegisterTimeout = 10.0;

  int32_t Id = 0;
  CHARACTER_TRANSFORM_TYPE CharacterPivot = CHARACTER_TRANSFORM_TYPE::NONE;
  std::string FxPrefab;

  // Registers the particle ("BattlePool", 1, 1, Ingame) and checks once per
  // frame until it is registered; fails naming FxPrefab after RegisterTimeout.
  Engine::Task<void> LoadIngameAssets() const;
  Drovane::ParticleObject* SpawnFx() const;
};

template <>
struct RowColumns<BattleFxData> {
  using R = BattleFxData;
  static constexpr auto list =
      std::tuple{Col("Id", &R::Id), Col("CharacterPivot", &R::CharacterPivot), Col("FxPrefab", &R::FxPrefab)};
};

class BattleFxTable {
 public:
  static constexpr std::string_view ExcelName = "BattleFx";
  std::vector<BattleFxData> data;
  void Load(const nlohmann::json& root, std::string_view file);
  // Every call raises DuplicateKeyError when the rows repeat an id.
  const BattleFxData& GetData(int32_t id) const;
  std::optional<int32_t> DuplicateId() const { return _duplicateId; }

 private:
  std::unordered_map<int32_t, uint32_t> _fxDictionary;
  std::optional<int32_t> _duplicateId;
};

// One effect to play on a bone.
class BattleFxPlayData {
 public:
  Engine::Ref<Engine::Transform> target_bone;
  std::string fx_prefab;

  // Null, attaching nothing, when the bone is gone or nothing spawned.
  Drovane::ParticleObject* Play() const;
};

}  // namespace VantrelPuzzle::Data
