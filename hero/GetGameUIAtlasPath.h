#pragma once
#include <cstdint>
#include <string>

#include "PellowFwd.h"

namespace VantrelPuzzle::Hero {

// Sprite addresses of the game UI atlases: "<atlas>[<sprite>]".
class GetGameUIAtlasPath {
 public:
  enum class AtlasType : int32_t { Common = 0, Farm = 1 };

  static std::string AtlasName(AtlasType atlasType);
  static std::string GetItemRarityBgSpriteName(AtlasType atlasType, PellowBase::EquipmentRarityType rarity);
  static std::string GetItemRarityRankSpriteName(AtlasType atlasType, PellowBase::EquipmentRarityType rarity);
  static std::string GetElementSpriteName(AtlasType atlasType, PellowBase::CharacterElementType elementType);
  // The trophy of a rank in the farm atlas: ranks 1 to 4 have their own, any
  // other rank the plain one.
  static std::string GetRankingTrophySprite(int32_t rank);
};

}  // namespace VantrelPuzzle::Hero
