#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "framework/core/TimerManager.h"
#include "hero/collection/CollectionTypes.h"
#include "network/state/MirrorCallbacks.h"

namespace Engine {
class GameObject;
class LoopGridView;
class LoopGridViewItem;
class Slider;
class Text;
}  // namespace Engine
namespace Drovane {
class DisableStateButton;
class GameObjectSelector;
class TabButton;
}  // namespace Drovane

namespace VantrelPuzzle::Collection {

class FilterEquipment;
class FilterMount;
class DotAlarmForCollection;
class DotAlarmForCollectionCategory;

// Both category panels: a list of rarity headers and item rows for the
// current filter of the collection type in view.
class CollectionCategoryInfo : public Engine::Component {
 public:
  Engine::Ref<Engine::LoopGridView> loopListView;
  Engine::Ref<FilterEquipment> equipmentFilter;
  Engine::Ref<FilterMount> mountFilter;
  Engine::Ref<Engine::Text> textCollectionCount;
  Engine::Ref<Engine::GameObject> rootCollectionCount;
  CollectionType collectionType = CollectionType::Equipment;

  virtual int _MaxRow() const = 0;
  virtual Engine::LoopGridViewItem* OnGetScrollItem(Engine::LoopGridView* list, int index) = 0;
  virtual void Init(CollectionType type);
  virtual void _GatherList();

  void RemapReferences(const Engine::CloneMap& map) override;

 protected:
  void _EnsureList();
  bool IsEquipment() const { return collectionType == CollectionType::Equipment; }
};

// The catalogue tab: rows of four, first rewards and the claim-all button.
class BaseCategory : public CollectionCategoryInfo {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Collection, BaseCategory)
  ENGINE_COMPONENT(BaseCategory)
  static constexpr int MaxRow = 4;

  Engine::Ref<Drovane::DisableStateButton> getAllButton;
  Engine::Ref<Engine::GameObject> setButton;

  int _MaxRow() const override { return MaxRow; }
  Engine::LoopGridViewItem* OnGetScrollItem(Engine::LoopGridView* list, int index) override;
  void Init(CollectionType type) override;
  void _GatherList() override;
  void ResetGetAllButton();
  void OnClickGetAllReward();
  void OnClickGetAllDisable();

  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  void _UpdateGetAllButton();
};

// The growth track's level, experience bar and level-up effect for the slot
// or element in view.
class CollectionLevelInfo : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Collection, CollectionLevelInfo)
  ENGINE_COMPONENT(CollectionLevelInfo)
  static constexpr double LevelUpEffectSeconds = 5.0;

  Engine::Ref<Engine::Text> levelDesc;
  Engine::Ref<Engine::Slider> expSlider;
  Engine::Ref<Engine::Text> expText;
  Engine::Ref<Engine::GameObject> fxLevelUp;
  CollectionType collectionType = CollectionType::Equipment;
  int32_t lastLevel = -1;

  void SetCollection(CollectionType type, FilterEquipment* equipment, FilterMount* mount);
  void OnEnable() override;
  void OnDisable() override;
  bool EffectRunning() const { return levelUpFxTimer.has_value(); }
  // The running level-up effect's timer, or none.
  std::optional<Drovane::TimerHandle> levelUpFxTimer;

  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  void _OnFilterChanged();
  void _OnSlotLevelUpdated();
  void _UpdateLevelInfo();
  void _StopEffect();

  Engine::Ref<FilterEquipment> _equipment;
  Engine::Ref<FilterMount> _mount;
  Network::CallbackId _slotLevelId = Network::CallbackId::Make();
};

// The growth tab: rows of three cells and the register-all button.
class GrowthCategory : public CollectionCategoryInfo {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Collection, GrowthCategory)
  ENGINE_COMPONENT(GrowthCategory)
  static constexpr int MaxRow = 3;

  Engine::Ref<CollectionLevelInfo> collectionLevelInfo;
  Engine::Ref<Drovane::DisableStateButton> registAllButton;
  Engine::Ref<Engine::GameObject> setButton;

  int _MaxRow() const override { return MaxRow; }
  Engine::LoopGridViewItem* OnGetScrollItem(Engine::LoopGridView* list, int index) override;
  void Init(CollectionType type) override;
  void _GatherList() override;
  void ClickRegistAll();
  void ClickRegistAllDisable();
  void OnEnable() override;
  void OnDisable() override;
  bool RegistAllEnabled() const;
  static bool _IsRegisterable(const IUpgradable& item, int32_t grade, int32_t registeredCount);

  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  void _UpdateRegistAllButton();
  void _AfterRegistAll();
  Network::CallbackId _growthOneId = Network::CallbackId::Make();
};

// One collection under its two category tabs and its filter bar.
class CollectionInfo : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Collection, CollectionInfo)
  ENGINE_COMPONENT(CollectionInfo)

  // Tab 0 the catalogue, tab 1 the growth tab.
  Engine::Ref<Drovane::TabButton> categoryTab;
  // Object 0 the equipment filter bar, object 1 the mount one.
  Engine::Ref<Drovane::GameObjectSelector> collectionFilterSelector;
  // Object 0 the catalogue panel, object 1 the growth panel.
  Engine::Ref<Drovane::GameObjectSelector> categoryObjectSelector;
  Engine::Ref<BaseCategory> baseCategory;
  Engine::Ref<GrowthCategory> growthCategory;
  // The panel of the category in view.
  Engine::Ref<CollectionCategoryInfo> selectedCategoryInfo;
  std::vector<Engine::Ref<DotAlarmForCollection>> tabAlarm;
  std::vector<Engine::Ref<DotAlarmForCollectionCategory>> alarms;
  CollectionType collectionType = CollectionType::Equipment;
  CollectionCategoryType collectionCategory = CollectionCategoryType::Base;

  void SetCollectionType(CollectionType type);
  void SetCollectionCategory(CollectionCategoryType category);
  void ClickBaseCategory() { SetCollectionCategory(CollectionCategoryType::Base); }
  void ClickGrowthCategory() { SetCollectionCategory(CollectionCategoryType::Growth); }
  // The tab in view pressed again: it stays as it is.
  void ClickCategoryInView() {}
  void MoveToGrowthItemPos(bool isEquip, int32_t itemId);
  void CheckBaseCategoryGetRewardButton();
  CollectionCategoryInfo* SelectedCategoryInfo() const;

  void OnEnable() override;
  void OnDisable() override;
  void RemapReferences(const Engine::CloneMap& map) override;
};

}  // namespace VantrelPuzzle::Collection
