/*
 * Builds sprite addresses such as "CommonUI[item_bg_Rare]" by choosing a sprite name from an enum
 * or a rank and wrapping it in the atlas name. Each lookup has a fallback sprite, so an unexpected
 * value still gives a complete address.
 */
#include "hero/GetGameUIAtlasPath.h"

#include "PellowEnums.h"

namespace VantrelPuzzle::Hero {

namespace {

using PellowBase::CharacterElementType;
using PellowBase::EquipmentRarityType;

std::string InAtlas(GetGameUIAtlasPath::AtlasType atlasType, const char* sprite) {
  return GetGameUIAtlasPath::AtlasName(atlasType) + "[" + sprite + "]";
}

}  // namespace

std::string GetGameUIAtlasPath::AtlasName(AtlasType atlasType) {
  return atlasType == AtlasType::Farm ? "FarmUI" : "CommonUI";
}

std::string GetGameUIAtlasPath::GetRankingTrophySprite(int32_t rank) {
  // The table runs backwards: rank 1 reads trophies[0], which is total_war_trophy_5, and rank 4
  // reads total_war_trophy_2. The range test comes first, so rank 0 or 5 never indexes the array.
  static const char* const trophies[] = {"total_war_trophy_5", "total_war_trophy_4", "total_war_trophy_3",
                                         "total_war_trophy_2"};
  return InAtlas(AtlasType::Farm, rank >= 1 && rank <= 4 ? trophies[rank - 1] : "total_war_trophy_1");
}

std::string GetGameUIAtlasPath::GetItemRarityBgSpriteName(AtlasType atlasType, EquipmentRarityType rarity) {
  // The sprite names follow no single pattern (item_bg_Rare but item_bg_legendary), so they are
  // spelled out, not derived from the rarity.
  switch (rarity) {
    case EquipmentRarityType::Rare:
      return InAtlas(atlasType, "item_bg_Rare");
    case EquipmentRarityType::Epic:
      return InAtlas(atlasType, "item_bg_Epic");
    case EquipmentRarityType::Legend:
      return InAtlas(atlasType, "item_bg_legendary");
    default:
      // Normal has no case of its own and shares this sprite with unknown values.
      return InAtlas(atlasType, "item_bg_normal");
  }
}

std::string GetGameUIAtlasPath::GetItemRarityRankSpriteName(AtlasType atlasType, EquipmentRarityType rarity) {
  switch (rarity) {
    case EquipmentRarityType::Normal:
      return InAtlas(atlasType, "item_bg_rank_normal");
    case EquipmentRarityType::Rare:
      return InAtlas(atlasType, "item_bg_rank_rare");
    case EquipmentRarityType::Epic:
      return InAtlas(atlasType, "item_bg_rank_epic");
    case EquipmentRarityType::Legend:
      return InAtlas(atlasType, "item_bg_rank_legendary");
    default:
      // Normal has its own rank sprite above, so only values outside the four rarities get this
      // plain background.
      return InAtlas(atlasType, "item_bg_normal");
  }
}

std::string GetGameUIAtlasPath::GetElementSpriteName(AtlasType atlasType, CharacterElementType elementType) {
  switch (elementType) {
    case CharacterElementType::Ice:
      return InAtlas(atlasType, "icon_elemental_ice_medium_circle");
    case CharacterElementType::Wind:
      return InAtlas(atlasType, "icon_elemental_wind_medium_circle");
    case CharacterElementType::Light:
      return InAtlas(atlasType, "icon_elemental_light_medium_circle");
    case CharacterElementType::Dark:
      return InAtlas(atlasType, "icon_elemental_dark_medium_circle");
    default:
      // Any value without a case, ALL included, takes the fire icon.
      return InAtlas(atlasType, "icon_elemental_fire_medium_circle");
  }
}

}  // namespace VantrelPuzzle::Hero
