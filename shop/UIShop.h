#pragma once
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "PellowFwd.h"
#include "data/SharedTableEnums.h"
#include "data/TableEnums.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "framework/ui/BaseUI.h"
#include "shop/ShopScrollElement.h"

namespace Engine {
class GameObject;
class LoopGridView;
class LoopGridViewItem;
}  // namespace Engine

namespace Drovane {
class TabButton;
}

namespace VantrelPuzzle::Shop {

// The main shop: the server's main-shop products of one tab, in rows of one
// to three cards by slot type; a card opens the purchase popup.
class UIShop : public Drovane::BaseUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Shop, UIShop)
  ENGINE_COMPONENT(UIShop)

  static constexpr const char* LockKey = "UIShop";

  // The layout: the list with its row templates and the buttons bound
  // "ClickCommonTab", "ClickPackageTab", "ExitShop" and "Close".
  static Drovane::BaseUI* Make(Engine::GameObject* go, const nlohmann::json& params);

  Engine::Ref<Drovane::TabButton> shopTab;
  Engine::Ref<Engine::GameObject> contentsRoot;
  Engine::Ref<Engine::LoopGridView> listView;

  // Asks the server for the buy counts, then builds the tab; an error answer only releases the lock.
  void Init(PellowBase::ItemType shotcutTarget, Data::MainShopTabType shopTapType);
  void ClickCommonTab();
  void ClickPackageTab();
  void Close() override;
  void ExitShop();

  // The rows of the sorted products, as the list shows them.
  static std::vector<ShopScrollElementData> LayOut(const std::vector<Data::CertifiedShopProductData>& products);
  static bool _IsShotCutTargetReward(PellowBase::ItemType shotCutTarget, int32_t rewardId);

  const std::vector<ShopScrollElementData>& rows() const { return _shopProductDatas; }
  Data::MainShopTabType currentTab() const { return _currentTab; }
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  // The rows of the sorted products, replacing the last ones.
  void _AddShopProductData(const std::vector<Data::CertifiedShopProductData>& products);
  void _InitShopData(PellowBase::ItemType shotcutTarget, Data::MainShopTabType shopTapType);
  // The buy counts, then the shop's data.
  void _RequestUserState(PellowBase::ItemType shotcutTarget, Data::MainShopTabType shopTapType);
  void _UpdateItemList();
  void _OnClickTab();
  Engine::LoopGridViewItem* _GetListItem(Engine::LoopGridView* grid, int index);

  std::vector<ShopScrollElementData> _shopProductDatas;
  Data::MainShopTabType _currentTab = Data::MainShopTabType::Common;
  bool _listInited = false;
};

}  // namespace VantrelPuzzle::Shop
