#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/CancellationToken.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Image.h"
#include "framework/ui/RectTransformObject.h"
#include "gameui/item/ItemViewType.h"

namespace VantrelPuzzle::Data {
class IItem;
}

namespace VantrelPuzzle::GameItem {

class RewardItemInfo;

// Root of the item views: one icon, the shown row and amount, and the icon
// load under way (a newer load cancels it).
class BaseItemComponent : public Drovane::RectTransformObject {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::GameItem, BaseItemComponent)

  Engine::Ref<Engine::Image> itemIcon;

  // Rows belong to the tables; a view never frees one. Null: nothing shown.
  virtual const Data::IItem* ItemData() const { return _itemData; }
  virtual void SetItemData(const Data::IItem* item) { _itemData = item; }
  int64_t ItemAmount() const { return _itemAmount; }

  virtual void SetItem(int32_t itemId, int64_t amount) = 0;
  virtual Engine::Task<> SetItemAsync(int32_t itemId, int64_t amount) = 0;
  virtual void SetItem(const Data::IItem* item, int64_t amount) = 0;
  virtual Engine::Task<> SetItemAsync(const Data::IItem* item, int64_t amount) = 0;
  virtual void SetRewardView() {}

  void SetItem(const RewardItemInfo& rewardInfo);
  // The item information popup as a reward; nothing without a row.
  void ShowItemInfo();
  void ShowItemInfo(ItemViewType viewType);
  // Completes with the cancellation failure when a newer load replaced it.
  Engine::Task<> SetItemIcon(std::string iconPath);

  void RemapReferences(const Engine::CloneMap& map) override;

  // The lenient row of an id; an id without a row is logged once per id.
  static const Data::IItem* FindItem(int32_t itemId, const char* who);
  // Opens ItemInfoUI for the row.
  static void OpenItemInfo(const Data::IItem* item, int64_t amount, ItemViewType viewType);

 protected:
  BaseItemComponent() = default;
  // A copy is another view: no load of its own yet.
  BaseItemComponent(const BaseItemComponent& other)
      : Drovane::RectTransformObject(other),
        itemIcon(other.itemIcon),
        _itemData(other._itemData),
        _itemAmount(other._itemAmount) {}

  // Hides the icon; a load under way ends cancelled.
  void _ClearIcon();

  const Data::IItem* _itemData = nullptr;
  int64_t _itemAmount = -1;
  std::shared_ptr<Engine::CancellationTokenSource> _cancellationToken;

 private:
  static Engine::Task<> _LoadIcon(Engine::Ref<BaseItemComponent> self, std::string iconPath,
                                  std::shared_ptr<Engine::CancellationTokenSource> source);
};

// Shows or hides the object of a component; nothing when it is gone.
void SetShown(Engine::Component* component, bool shown);
void SetShown(Engine::GameObject* object, bool shown);

}  // namespace VantrelPuzzle::GameItem
