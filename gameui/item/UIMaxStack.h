#pragma once
#include <cstdint>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "PellowRecords.h"
#include "data/NeighbourEnums.h"
#include "data/RewardItemInfo.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "framework/ui/BaseUI.h"
#include "framework/ui/GameObjectSelector.h"
#include "gameui/item/RewardInfo.h"

namespace VantrelPuzzle::Data {
class IItem;
}

namespace VantrelPuzzle::GameItem {

// The kinds of storage a reward can overflow.
enum class MaxStackType : int32_t { Asset = 0, Inventory = 1, Rider = 2, Mount = 3, MountReady = 4, Warehouse = 5 };

// The storage check before items are handed out: nothing overflows, the
// action runs at once; otherwise this window lists the full kinds, offers
// to make room and, in the force-enter layout, to go ahead anyway.
class UIMaxStack : public Drovane::BaseUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::GameItem, UIMaxStack)
  ENGINE_COMPONENT(UIMaxStack)

  // Boxes inside boxes are opened this deep; deeper ones are checked as items.
  static constexpr int MaxBoxDepth = 8;

  // `declinedCallback`, when given, runs if the window closes without going on.
  static void CheckMaxStack(MaxStackUIType uiType, int32_t itemId, int64_t itemAmount,
                            const std::function<void()>& notMaxCallback,
                            const std::function<void()>& declinedCallback = {});
  // Paired by index; arrays of unequal length pair up to the shorter (logged).
  static void CheckMaxStack(MaxStackUIType uiType, const std::vector<int32_t>& itemIds,
                            const std::vector<int64_t>& itemAmounts, const std::function<void()>& notMaxCallback,
                            const std::function<void()>& declinedCallback = {});
  static void CheckMaxStack(MaxStackUIType uiType, const std::vector<RewardInfo>& rewards,
                            const std::function<void()>& notMaxCallback,
                            const std::function<void()>& declinedCallback = {});
  static void CheckMaxStack(MaxStackUIType uiType, const std::vector<PellowBase::SimpleRewardItem>& rewards,
                            const std::function<void()>& notMaxCallback,
                            const std::function<void()>& declinedCallback = {});
  static void CheckMaxStack(MaxStackUIType uiType, const std::vector<RewardItemInfo>& rewards,
                            const std::function<void()>& notMaxCallback,
                            const std::function<void()>& declinedCallback = {});
  // The item about to be used from the inventory: its boxes are opened; always force-enter.
  static void CheckMaxStackForInventory(const Data::IItem* itemData, int64_t itemCount,
                                        const std::function<void()>& notMaxCallback);
  // MountReady: whether `count` more mounts exceed the taming slots (a missing
  // slot count reads as -1, so any mount does); false for every other kind.
  static bool IsCharacterMaxStack(MaxStackType type, int64_t count);
  static bool CheckItemMaxStack(const Data::IItem* itemData, int64_t count);
  static MaxStackType KindOf(const Data::IItem* itemData);
  // The entries of the last check, boxes opened and equal items merged.
  static const std::vector<RewardItemInfo>& CheckedItems() { return _checkMaxItemIDList; }

  // One object per kind, indexed by its value.
  std::vector<Engine::Ref<Engine::GameObject>> maxStackTypeMark;
  // 0 the force-enter layout (with its Yes button), 1 the block layout.
  Engine::Ref<Drovane::GameObjectSelector> typeSelector;

  void ShowMaxStackForceEnterMode(const std::vector<MaxStackType>& maxStackTypes, std::function<void()> forceEnter);
  void ShowMaxStackBlockMode(const std::vector<MaxStackType>& maxStackTypes);
  void ClickYes();
  void ClickAsset();
  void ClickInventory();
  void ClickRider();
  void ClickMount();
  void ClickMountReady();
  void ClickWarehouse();

  static Drovane::BaseUI* Build(Engine::GameObject* go, const nlohmann::json& params);
  static void Register();
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  static void _AddCheckItem(const Data::IItem* itemData, int64_t amount, bool isInventory, int depth);
  static void _CheckBoxReward(const Data::IItem* boxItemData, int64_t boxAmount, bool isInventory, int depth);
  static void _AddById(int32_t itemId, int64_t amount);
  static void _CheckStart(MaxStackUIType uiType, const std::function<void()>& notMaxCallback,
                          const std::function<void()>& declinedCallback = {});
  void _ShowKinds(const std::vector<MaxStackType>& kinds);

  static inline std::vector<RewardItemInfo> _checkMaxItemIDList;
  std::function<void()> _enter;
  std::function<void()> _declined;

 public:
  // The caller's declined callback; run once when the window closes without ClickYes.
  void SetDeclined(std::function<void()> declined) { _declined = std::move(declined); }
  void OnClose() override;
};

}  // namespace VantrelPuzzle::GameItem
