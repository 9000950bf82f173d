#pragma once
#include <cstdint>
#include <string>

#include "PellowFwd.h"

namespace VantrelPuzzle::Hero {

// Sprite addresses of the game UI atlases: "<atlas>[<sprite>]".
class GetGameUIAtlasPath {
 public:
  enum class AtlasType : int32_t { Common = 0 };

  static std::string AtlasName(AtlasType atlasType);
  static std::string GetItemRarityBgSpriteName(AtlasType atlasType, PellowBase::EquipmentRarityType rarity);
  static std::string GetItemRarityRankSpriteName(AtlasType atlasType, PellowBase::EquipmentRarityType rarity);
  static std::string GetElementSpriteName(AtlasType atlasType, PellowBase::CharacterElementType elementType);
};

}  // namespace VantrelPuzzle::Hero
