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
#include "gameui/item/CharacterElement.h"

namespace VantrelPuzzle::Data {
class MonsterData;
}

namespace VantrelPuzzle {

// A monster's icon and element badge. Each setter starts its own icon load;
// an older load that ends later is ignored.
class MonsterComponent : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle, MonsterComponent)
  ENGINE_COMPONENT(MonsterComponent)

  Engine::Ref<Engine::Image> icon;                  // optional
  Engine::Ref<GameItem::CharacterElement> element;  // optional
  Engine::Ref<Engine::Text> monsterName;            // optional

  // An unknown id is logged and shows nothing.
  Engine::Task<> SetMonsterID(int32_t monsterID);
  // Element and name at once, the icon when its picture has loaded (a missing
  // picture leaves the icon as it was, with a warning).
  Engine::Task<> SetMonsterData(const Data::MonsterData& monsterData);
  Engine::Task<> SetIcon(const std::string& iconPath);

  int32_t MonsterId() const { return _monsterId; }
  PellowBase::CharacterElementType Element() const { return _element; }
  const std::string& IconPath() const { return _iconPath; }
  uint64_t IconGeneration() const { return _iconGeneration; }

  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  int32_t _monsterId = 0;
  PellowBase::CharacterElementType _element = PellowBase::CharacterElementType::ALL;
  std::string _iconPath;
  uint64_t _iconGeneration = 0;
};

// An item icon with a count.
class RewardButton : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle, RewardButton)
  ENGINE_COMPONENT(RewardButton)

  Engine::Ref<Engine::Image> itemIcon;
  Engine::Ref<Engine::Text> textCount;

  void SetReward(PellowBase::ItemType itemType, int64_t count);
  void SetReward(int32_t itemId, int64_t count);
  uint64_t IconGeneration() const { return _iconGeneration; }

  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  void _Show(const std::string& iconPath, int64_t count);
  static Engine::Task<> _Load(Engine::Ref<RewardButton> self, std::string iconPath, uint64_t generation);
  uint64_t _iconGeneration = 0;
};

}  // namespace VantrelPuzzle
