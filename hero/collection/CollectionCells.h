#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "PellowEnums.h"
#include "data/ClientCollectionData.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "network/state/MirrorCallbacks.h"

namespace Engine {
class GameObject;
class GrayOutEffect;
class Slider;
class Text;
}  // namespace Engine
namespace Drovane {
class DisableStateButton;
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
  ENGINE_TYPE_NAME(VantrelPuzzle::Collection, CollectionIcon)
  ENGINE_COMPONENT(CollectionIcon)

  Engine::Ref<Engine::Text> nameText;
  Engine::Ref<Engine::GameObject> redDotObject;
  std::vector<Engine::Ref<Engine::GrayOutEffect>> grayscaleEffects;
  bool HideRedDot = false;
  std::optional<Network::ClientCollectionData> CollectionData;

  void SetEquipmentData(int32_t equipmentTableId);
  void SetMountData(int32_t mountTableId);
  void SetGrayscale(bool on);
  // Opens the item's detail window; its first reward hides this icon's dot.
  void ClickIcon();
  // Binds this copy's button; once per copy.
  void BindButton();

  int32_t TableId() const { return _tableId; }
  bool IsMount() const { return _mount; }
  bool Grayscale() const { return _grey; }
  bool RedDotShown() const;

  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  void _UpdateCollectionInfo(const Network::ClientCollectionData* entry);

  int32_t _tableId = 0;
  bool _mount = false;
  bool _grey = true;
};

// A rarity header.
class CollectionItem_Rarity : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Collection, CollectionItem_Rarity)
  ENGINE_COMPONENT(CollectionItem_Rarity)
  Engine::Ref<Engine::Text> rarityText;
  // rarity - 1, as the header's picture selector shows it.
  int selected = -1;
  void SetData(PellowBase::EquipmentRarityType rarity);
  void RemapReferences(const Engine::CloneMap& map) override;
};

// A catalogue row of up to four equipment pieces or mounts.
class CollectionItem_Base : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Collection, CollectionItem_Base)
  ENGINE_COMPONENT(CollectionItem_Base)
  std::vector<Engine::Ref<CollectionIcon>> icons;
  void SetData(const CollectionDataEquipment& row);
  void SetData(const CollectionDataMount& row);
  void RemapReferences(const Engine::CloneMap& map) override;
};

// One equipment set: its name and six pieces (hair, body, pants, gloves, shoes, accessory).
class CollectionItem_SetEquipment : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Collection, CollectionItem_SetEquipment)
  ENGINE_COMPONENT(CollectionItem_SetEquipment)
  Engine::Ref<Engine::Text> textSetName;
  std::vector<Engine::Ref<CollectionIcon>> equipmentItems;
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
  // The gauge's fill picture: true for the full one.
  bool enoughSlider = false;

  void SetEquipmentData(int32_t equipmentTableId);
  void SetMountData(int32_t mountTableId);
  void ClickRegist();
  void ClickUpgrade();
  void ClickNotEnoughRegist();
  void ClickNotEnoughUpgrade();
  // Binds the buttons of this copy; once per copy.
  void BindButtons();

  int32_t TableId() const { return _tableId; }
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  const IUpgradable* _Row() const;
  void _UpdateItemUpgradeState();
  void _Redraw();

  int32_t _tableId = 0;
  bool _mount = false;
};

// A growth row of up to three cells.
class CollectionItem_Growth : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Collection, CollectionItem_Growth)
  ENGINE_COMPONENT(CollectionItem_Growth)
  std::vector<Engine::Ref<GrowthMenuItem>> growthMenuItems;
  void SetData(const CollectionDataEquipment& row);
  void SetData(const CollectionDataMount& row);
  void RemapReferences(const Engine::CloneMap& map) override;
};

}  // namespace VantrelPuzzle::Collection
