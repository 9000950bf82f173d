/*
 * Joins names into asset address strings without checking that the asset exists. GetAtlasPath
 * takes its first part from GetAtlasTypeName, so a type without a name throws from both.
 */
#include "data/VantrelAtlasPathMaker.h"

#include "data/TableErrors.h"

namespace VantrelPuzzle {

std::string VantrelAtlasPathMaker::GetAtlasTypeName(AtlasType type) {
  switch (type) {
    case AtlasType::CollectionAtlas:
      return "CollectionAtlas";
    case AtlasType::CommonUI:
      return "CommonUI";
    case AtlasType::FarmUI:
      return "FarmUI";
    case AtlasType::IngameUI:
      return "IngameUI";
    case AtlasType::Item:
      return "Item";
    case AtlasType::SkillAtlas:
      return "SkillAtlas";
    // CharacterAtlas and numbers cast from outside the enum come through here to the throw. A new
    // atlas type does too until it gets a case above.
    default:
      break;
  }
  throw Data::OutOfRangeError("AtlasType: " + std::to_string(static_cast<int>(type)) + " has no atlas name");
}

std::string VantrelAtlasPathMaker::GetAtlasPath(AtlasType type, std::string_view spriteName) {
  return GetAtlasTypeName(type) + "[" + std::string(spriteName) + "]";
}

std::string VantrelAtlasPathMaker::GetCharacterIconPath(std::string_view iconName) {
  return "CharacterIcon/" + std::string(iconName) + ".png";
}

}  // namespace VantrelPuzzle
