#pragma once
#include <cstdint>
#include <string>

#include "PellowFwd.h"
#include "data/TableEnums.h"
#include "network/state/CharacterUtils.h"

namespace VantrelPuzzle::Hero {

// Sprite addresses of the game UI atlases: "<atlas>[<sprite>]".
class GetGameUIAtlasPath {
 public:
  enum class AtlasTypes : int32_t { Common = 0, Farm = 1, Ingame = 2, SKill = 3 };

  // Unknown values name the common atlas.
  static std::string GetAtlasTypeName(AtlasTypes type);
  // Values that are not a single element give the fire sprites.
  static std::string GetElementSpriteName(AtlasTypes type, PellowBase::CharacterElementType elementType);
  static std::string GetElementAttackSpriteName(AtlasTypes type, PellowBase::CharacterElementType elementType);
  static std::string GetElementDefenseSpriteName(AtlasTypes type, PellowBase::CharacterElementType elementType);
  static std::string GetElementSkillOutLineSpriteName(AtlasTypes type, PellowBase::CharacterElementType elementType);
  static std::string GetElementSkillOutLineSpriteNameTypeCircle(AtlasTypes type,
                                                                PellowBase::CharacterElementType elementType);
  static std::string GetStat1TypeSpriteName(AtlasTypes type, PellowBase::StatType statType);
  static std::string GetStat2TypeSpriteName(AtlasTypes type, PellowBase::StatType statType);
  static std::string GetItemRarityBgSpriteName(AtlasTypes type, PellowBase::EquipmentRarityType rarity);
  static std::string GetItemRarityRankSpriteName(AtlasTypes type, PellowBase::EquipmentRarityType rarity);
  // In the farm atlas: attack sprites for the attack kinds, defence sprites for the resistances.
  static std::string GetHeroTypeSpriteName(Data::ElementalStatType statType);
  // The hero row's SymbolPath; without the row, the atlas's placeholder symbol.
  static std::string GetHeroSymbolSpriteName(AtlasTypes type, int32_t heroId);
  // The trophy of a rank in the farm atlas: ranks 1 to 4 have their own, any
  // other rank the plain one.
  static std::string GetRankingTrophySprite(int32_t rank);
  // A full farm-atlas address; buildings without a dispatch icon give "".
  static std::string GetRanchIcon(PellowBase::BuildingType type);
  // The rider's or mount's IconPath as its row gives it; "" without a row.
  static std::string GetCharIconSpriteName(Network::C_CharacterType charType, int32_t id);
  static std::string GetStatTypeToText(PellowBase::StatType statType);
};

}  // namespace VantrelPuzzle::Hero
