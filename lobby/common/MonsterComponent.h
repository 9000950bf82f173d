#pragma once
#include <cstdint>
#include <string>

#include "PellowEnums.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace VantrelPuzzle::Data {
class MonsterData;
}

namespace VantrelPuzzle {

// The monster panel of the enemy HUD: the monster's name, icon and element.
class MonsterComponent : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle, MonsterComponent)
  ENGINE_COMPONENT(MonsterComponent)

  Engine::Ref<Engine::Text> monsterName;
  Engine::Ref<Engine::Image> monsterIcon;

  // Name and element at once, the icon when its picture has loaded (a missing
  // picture leaves the icon as it was, with a warning). Recorded
  // "MonsterComponent.SetMonsterData <id>".
  Engine::Task<> SetMonsterData(const Data::MonsterData& monsterData);

  int32_t MonsterId() const { return _monsterId; }
  PellowBase::CharacterElementType Element() const { return _element; }
  const std::string& IconPath() const { return _iconPath; }

  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  int32_t _monsterId = 0;
  PellowBase::CharacterElementType _element = PellowBase::CharacterElementType::ALL;
  std::string _iconPath;
};

}  // namespace VantrelPuzzle
