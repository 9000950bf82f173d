#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace VantrelPuzzle {

// Asset addresses of sprites inside the named atlases, and of character icons.
class VantrelAtlasPathMaker {
 public:
  enum class AtlasType : int32_t {
    CharacterAtlas = 0,  // not addressable this way: GetCharacterIconPath
    CollectionAtlas = 1,
    CommonUI = 2,
    FarmUI = 3,
    IngameUI = 4,
    Item = 5,
    SkillAtlas = 6,
  };

  // CharacterAtlas and values outside 1-6 throw Data::OutOfRangeError naming "AtlasType".
  static std::string GetAtlasTypeName(AtlasType type);
  // "Item[Gold]": one sprite inside an atlas asset.
  static std::string GetAtlasPath(AtlasType type, std::string_view spriteName);
  static std::string GetCharacterIconPath(std::string_view iconName);
};

}  // namespace VantrelPuzzle
