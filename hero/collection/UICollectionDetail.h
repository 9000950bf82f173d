#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "framework/ui/BaseUI.h"

namespace Engine {
class Button;
class GameObject;
class Image;
struct Sprite;
class Text;
}  // namespace Engine

namespace VantrelPuzzle {
class RewardButton;
}
namespace VantrelPuzzle::GameItem {
class CharacterGrade;
class EquipItemComponent;
}  // namespace VantrelPuzzle::GameItem
namespace VantrelPuzzle::Hero {
class EquipmentDetailInfo;
class MountDetailInfo;
}  // namespace VantrelPuzzle::Hero

namespace VantrelPuzzle::Collection {

// Shared by both detail windows: the item's name, grade and track level, its
// main stat at that level, and the first-reward button, which keeps the window
// open until the claim is answered.
class UICollectionDetail : public Drovane::BaseUI {
 public:
  Engine::Ref<Engine::Text> itemName;
  Engine::Ref<Engine::Text> levelText;
  Engine::Ref<Engine::Text> gradeText;
  Engine::Ref<Engine::Text> statText;
  // The first reward's item and amount; shown while the reward can be taken.
  Engine::Ref<RewardButton> rewardButton;

  void ClickFirstGetReward();
  int32_t TableId() const { return _tableId; }
  bool CloseBlocked() const { return _blockClose; }
  void RemapReferences(const Engine::CloneMap& map) override;

 protected:
  static void Build(UICollectionDetail* ui, Engine::GameObject* go);
  void _Set(bool mount, int32_t tableId, bool hideReward, std::function<void()> onFirstReward);

  int32_t _tableId = 0;
  // The owned grade (0 unowned) and the track level the window shows.
  int32_t _grade = 0;
  int32_t _level = 1;
  bool _mount = false;
  std::function<void()> _onFirstReward;

 private:
  void _EndFirstReward();
};

class UICollectionDetail_Equipment : public UICollectionDetail {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Collection, UICollectionDetail_Equipment)
  ENGINE_COMPONENT(UICollectionDetail_Equipment)
  static Drovane::BaseUI* Make(Engine::GameObject* go, const nlohmann::json& params);
  void SetEquipmentData(int32_t equipmentTableId, bool hideReward, std::function<void()> onFirstReward);
  // The piece's stats, grade stats and set skills at the shown grade and level.
  Engine::Ref<Hero::EquipmentDetailInfo> equipmentDetailInfo;
  Engine::Ref<GameItem::EquipItemComponent> equipComponent;
  // The piece's slot picture: slotIcons[slot number - 1].
  Engine::Ref<Engine::Image> slotImage;
  std::vector<std::shared_ptr<const Engine::Sprite>> slotIcons;
  void RemapReferences(const Engine::CloneMap& map) override;
};

class UICollectionDetail_Mount : public UICollectionDetail {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Collection, UICollectionDetail_Mount)
  ENGINE_COMPONENT(UICollectionDetail_Mount)
  static Drovane::BaseUI* Make(Engine::GameObject* go, const nlohmann::json& params);
  void SetMountData(int32_t mountTableId, bool hideReward, std::function<void()> onFirstReward);
  // Opens the habitat window for the shown mount; nothing without a mount row.
  void ClickMountHabitat();
  // The mount's rarity, class, stats and skills at the shown grade and level.
  Engine::Ref<Hero::MountDetailInfo> mountDetailInfo;
  // The name and level texts are the shared window's itemName and levelText.
  Engine::Ref<Engine::Text> mountName;
  Engine::Ref<Engine::Text> mountLevel;
  // The element picture: elementImages in the order Fire, Ice, Wind, Light, Dark.
  Engine::Ref<Engine::Image> mountElement;
  std::vector<std::shared_ptr<const Engine::Sprite>> elementImages;
  // Hidden while the mount is not collected.
  Engine::Ref<GameItem::CharacterGrade> mountGrade;
  void RemapReferences(const Engine::CloneMap& map) override;
};

}  // namespace VantrelPuzzle::Collection
