#pragma once
#include <cstdint>
#include <memory>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "PellowEnums.h"
#include "data/ClientCollectionData.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "hero/collection/CollectionTypes.h"
#include "network/state/MirrorCallbacks.h"

namespace Engine {
class GameObject;
class GrayOutEffect;
class Image;
class Slider;
struct Sprite;
class Text;
}  // namespace Engine
namespace Drovane {
class DisableStateButton;
}
namespace VantrelPuzzle::GameItem {
class EquipItemComponent;
class MountItemComponent;
}  // namespace VantrelPuzzle::GameItem
namespace VantrelPuzzle::Hero {
class EquipmentSkillInfo;
}
namespace VantrelPuzzle::Data {
class EquipmentSetTableData;
}

namespace VantrelPuzzle::Collection {

class CollectionDataEquipment;
class CollectionDataMount;
class IUpgradable;

// One catalogue item: grey until collected, a red dot while its first reward
// waits. Keeps the design id and a copy of the entry, never the mirror's record.
class CollectionIcon : public Engine::Component {
 public:
  Engine::Ref<Engine::Text> nameText;
  Engine::Ref<Engine::GameObject> redDotObject;
  std::vector<Engine::Ref<Engine::GrayOutEffect>> grayscaleEffects;
  bool HideRedDot = false;
  std::optional<Network::ClientCollectionData> CollectionData;

  // Each kind shows only its own: the other kind's setter logs and does nothing.
  virtual void SetEquipmentData(int32_t equipmentTableId);
  virtual void SetMountData(int32_t mountTableId);
  // Opens the item's detail window; its first reward hides this icon's dot.
  virtual void ClickIcon() = 0;
  void SetGrayscale(bool on);
  // Binds this copy's button; once per copy.
  void BindButton();

  int32_t TableId() const { return _tableId; }
  virtual bool IsMount() const = 0;
  bool Grayscale() const { return _grey; }
  bool RedDotShown() const;

  void RemapReferences(const Engine::CloneMap& map) override;

 protected:
  void _UpdateCollectionInfo(const Network::ClientCollectionData* entry);
  // The callback the detail window runs once the first reward is taken.
  std::function<void()> _HideRedDotCallback();

  int32_t _tableId = 0;

 private:
  bool _grey = true;
};

class CollectionIconEquipment : public CollectionIcon {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Collection, CollectionIconEquipment)
  ENGINE_COMPONENT(CollectionIconEquipment)
  Engine::Ref<GameItem::EquipItemComponent> equipItem;
  void SetData(int32_t equipmentTableId) { SetEquipmentData(equipmentTableId); }
  void SetEquipmentData(int32_t equipmentTableId) override;
  void ClickIcon() override;
  bool IsMount() const override { return false; }
  void RemapReferences(const Engine::CloneMap& map) override;
};

class CollectionIconMount : public CollectionIcon {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Collection, CollectionIconMount)
  ENGINE_COMPONENT(CollectionIconMount)
  Engine::Ref<GameItem::MountItemComponent> mountItem;
  void SetMountData(int32_t mountTableId) override;
  void ClickIcon() override;
  bool IsMount() const override { return true; }
  void RemapReferences(const Engine::CloneMap& map) override;
};

// A rarity header: one picture object per rarity, the header's shown.
class CollectionItem_Rarity : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Collection, CollectionItem_Rarity)
  ENGINE_COMPONENT(CollectionItem_Rarity)
  Engine::Ref<Engine::Text> rarityText;
  // Normal, Rare, Epic, Legend.
  std::vector<Engine::Ref<Engine::GameObject>> raritySelector;
  // rarity - 1, the object the selector shows.
  int selected = -1;
  void SetData(PellowBase::EquipmentRarityType rarity);
  void RemapReferences(const Engine::CloneMap& map) override;
};

// A catalogue row of up to four equipment pieces.
class CollectionItem_BaseEquipment : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Collection, CollectionItem_BaseEquipment)
  ENGINE_COMPONENT(CollectionItem_BaseEquipment)
  std::vector<Engine::Ref<CollectionIconEquipment>> equipmentItems;
  void SetData(const CollectionDataEquipment& row);
  void RemapReferences(const Engine::CloneMap& map) override;
};

// A catalogue row of up to four mounts.
class CollectionItem_BaseMount : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Collection, CollectionItem_BaseMount)
  ENGINE_COMPONENT(CollectionItem_BaseMount)
  std::vector<Engine::Ref<CollectionIconMount>> mountItems;
  void SetData(const CollectionDataMount& row);
  void RemapReferences(const Engine::CloneMap& map) override;
};

// One equipment set: its name, six pieces (hair, body, pants, gloves, shoes,
// accessory) and its set skills.
class CollectionItem_SetEquipment : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Collection, CollectionItem_SetEquipment)
  ENGINE_COMPONENT(CollectionItem_SetEquipment)
  Engine::Ref<Engine::Text> textSetName;
  std::vector<Engine::Ref<CollectionIconEquipment>> equipmentItems;
  Engine::Ref<Hero::EquipmentSkillInfo> setSkillInfo;
  void SetData(const Data::EquipmentSetTableData& set);
  void RemapReferences(const Engine::CloneMap& map) override;
};

// One growth cell: stored copies, the registration gauge, and a register or
// an elevate button.
class GrowthMenuItem : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Collection, GrowthMenuItem)
  ENGINE_COMPONENT(GrowthMenuItem)

  // Fired after every single-cell register or elevate answer.
  static inline Network::MulticastCallback<> OnGrowthOne;

  Engine::Ref<CollectionIcon> collectionIcon;
  Engine::Ref<Drovane::DisableStateButton> registButton;
  Engine::Ref<Drovane::DisableStateButton> upgradeButton;
  Engine::Ref<Engine::Slider> upgradeSlider;
  Engine::Ref<Engine::Text> textCount;
  Engine::Ref<Engine::Text> textGauge;
  Engine::Ref<Engine::Text> textRegistExp;
  Engine::Ref<Engine::Text> textUpgradeItemCount;
  // The upgrade item's picture, loaded in the background.
  Engine::Ref<Engine::Image> upgradeItem;
  // The gauge's fill and its two pictures: full, and not yet full.
  Engine::Ref<Engine::Image> sliderImage;
  std::shared_ptr<const Engine::Sprite> enoughSliderImage;
  std::shared_ptr<const Engine::Sprite> notEnoughSliderImage;
  // True while the fill shows enoughSliderImage.
  bool enoughSlider = false;
  CollectionType collectionType = CollectionType::Equipment;

  // Shows the cell's icon, then its state; the icon never shows a red dot.
  void Awake() override;
  void SetEquipmentData(int32_t equipmentTableId);
  void SetMountData(int32_t mountTableId);
  // The cell's design row, looked up by its id (null before a set or for an unknown id).
  const IUpgradable* upgradableItem() const;
  // The upgrade item's icon address last asked for.
  const std::string& UpgradeItemIconAddress() const { return _upgradeIconAddress; }
  void ClickRegist();
  void ClickUpgrade();
  void ClickNotEnoughRegist();
  void ClickNotEnoughUpgrade();
  // Binds the buttons of this copy; once per copy.
  void BindButtons();

  int32_t TableId() const { return _tableId; }
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  void _UpdateItemUpgradeState();
  void _LoadUpgradeItemIcon(int32_t itemId);
  void _Redraw();

  int32_t _tableId = 0;
  std::string _upgradeIconAddress;
};

// A growth row of up to three equipment cells.
class CollectionItem_GrowthEquipment : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Collection, CollectionItem_GrowthEquipment)
  ENGINE_COMPONENT(CollectionItem_GrowthEquipment)
  std::vector<Engine::Ref<GrowthMenuItem>> growthMenuItems;
  void SetData(const CollectionDataEquipment& row);
  void RemapReferences(const Engine::CloneMap& map) override;
};

// A growth row of up to three mount cells.
class CollectionItem_GrowthMount : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Collection, CollectionItem_GrowthMount)
  ENGINE_COMPONENT(CollectionItem_GrowthMount)
  std::vector<Engine::Ref<GrowthMenuItem>> growthMenuItems;
  void SetData(const CollectionDataMount& row);
  void RemapReferences(const Engine::CloneMap& map) override;
};

// Marks the growth tab's list object; it has no behaviour.
class CollectionItem_GrowthCategory : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Collection, CollectionItem_GrowthCategory)
  ENGINE_COMPONENT(CollectionItem_GrowthCategory)
};

}  // namespace VantrelPuzzle::Collection
