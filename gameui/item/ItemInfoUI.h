#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "data/SimpleRewardItem.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseUI.h"
#include "gameui/item/ComplexItemComponent.h"
#include "gameui/item/ItemViewType.h"
#include "gameui/item/RewardInfoItemGrid.h"

namespace VantrelPuzzle::Data {
class IItem;
}

namespace VantrelPuzzle::GameItem {

// The popup that explains one item: icon and count, name, description and
// caption, a box's contents, and from the inventory a use button with a count
// selector, or a sell button while the inventory is open. Equipment, mounts
// and mount babies open their own hero-screen popups instead.
class ItemInfoUI : public Drovane::BaseUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::GameItem, ItemInfoUI)
  ENGINE_COMPONENT(ItemInfoUI)

  static constexpr const char* CaptionMyItemKey = "SystemInfo/Item_Have_Text";
  static constexpr const char* CaptionRewardKey = "SystemInfo/Item_Get_Text";
  static constexpr const char* CaptionRequirementKey = "SystemInfo/Item_Requirement_Text";
  static constexpr const char* SellDoNotKey = "SystemInfo/Sell_Do_Not";
  static constexpr const char* SellTitleKey = "SystemInfo/Sell_Pop_Title";
  static constexpr const char* SellTextKey = "SystemInfo/Sell_Pop_Dec_Item";
  static constexpr const char* SoldTitleKey = "Quest/Get_Item_Complit";

  using UseAction = std::function<void(int32_t count)>;

  // A null item (an id without a row) is logged and opens nothing.
  static void Show(const Data::IItem* item, int64_t amount, ItemViewType viewType);
  static void ShowMyItem(const Data::IItem* item, int64_t amount);
  static void ShowItemInventory(const Data::IItem* item, UseAction action, int64_t amount);

  // Layout (built by Build, or set by a template).
  Engine::Ref<Engine::RectTransform> contentRect;
  std::array<float, 2> contentSizeH{480.0f, 760.0f};
  Engine::Ref<Engine::GameObject> boxRoot;
  Engine::Ref<ComplexItemComponent> itemIcon;
  Engine::Ref<Engine::Text> itemName;
  Engine::Ref<Engine::Text> itemDesc;
  Engine::Ref<Engine::Text> itemCount;
  Engine::Ref<Engine::Text> itemViewStateText;
  Engine::Ref<RewardInfoItemGrid> boxRewardItems;
  float addUseCountInfoHeight = 200.0f;
  Engine::Ref<Engine::GameObject> useCountInfoRoot;
  Engine::Ref<Engine::Text> useCountTxt;
  Engine::Ref<Engine::Slider> useCountInfoSlider;
  Engine::Ref<Engine::GameObject> goUsedBtn;
  Engine::Ref<Engine::GameObject> goSellBtn;

  void SetItem(const Data::IItem* item, int64_t amount, ItemViewType viewType);
  void SetItemInventory(const Data::IItem* item, UseAction action, int64_t amount);

  void OnClickUsedItem();
  void OnClickSellItem();
  void OnClickSelectMinMaxUseItemCount(bool isMax);
  void OnClickMinusUseItemCount(int32_t minusCount);
  void OnClickPlusUseItemCount(int32_t plusCount);
  void OnSliderValueChanged(float value);
  // The sale's answer: the rewards window, the inventory refresh, then close.
  void OnSellAnswer(const std::vector<Network::SimpleRewardItem>& rewards);

  const Data::IItem* ItemData() const { return _itemData; }
  int32_t SelectedUseItemCount() const { return _selectedUseItemCount; }
  bool HasUseAction() const { return static_cast<bool>(_CallBackAction); }
  int32_t BoxRewardGroupID() const { return _boxRewardGroupId; }

  // Slider to count: whole, saturated to 32 bits, NaN as the minimum.
  static int32_t SliderToCount(float value);
  // The selector's maximum for a held amount: min(amount, 2,147,483,647).
  static float MaxOfAmount(int64_t amount);

  void RemapReferences(const Engine::CloneMap& map) override;
  static Drovane::BaseUI* Build(Engine::GameObject* go, const nlohmann::json& params);
  // The window template. Idempotent.
  static void Register();

 private:
  void _FillCommon(const Data::IItem* item, int64_t amount);
  void _SetNormalLayout();
  void _SetBoxLayout();
  void _CheckSelectUseCountype();
  void _UpdateUseItemCountInfo();
  void _SetSellButton();
  void _SetContentHeight(float height);
  void _SendSell();
  int32_t _SliderMin() const;
  int32_t _SliderMax() const;

  UseAction _CallBackAction;
  const Data::IItem* _itemData = nullptr;
  int32_t _selectedUseItemCount = 1;
  int32_t _boxRewardGroupId = 0;
};

}  // namespace VantrelPuzzle::GameItem
