#pragma once
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <vector>

#include "data/ShopTable.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "framework/core/BaseTimer.h"
#include "framework/ui/BaseUI.h"
#include "network/state/ClientPopupStoreData.h"

namespace Engine {
class GameObject;
class Image;
class ScrollRect;
class Text;
}  // namespace Engine

namespace Drovane {
class DisableStateButton;
}

namespace VantrelPuzzle::Shop {

class ShopPrice;

// One tab of the pop-up store: an open offer, its type's icon, and its
// selection (a selected tab shows its disabled state and cannot be tapped).
class PopupStoreTabItem : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Shop, PopupStoreTabItem)
  ENGINE_COMPONENT(PopupStoreTabItem)

  std::vector<Engine::Ref<Engine::Image>> iconTargets;
  // Sprite addresses by pop-up store type (index type - 1).
  std::vector<std::string> icons;

  void Init(int index, const Network::ClientPopupStoreData& data, bool selectState, std::function<void(int)> action);
  void SetSelectState(bool select);
  void OnClickItem();
  bool Selected() const;
  // The type of the first restriction row; None without one.
  PellowBase::ShopPopUpRectrictType PopupStoreType() const;
  const Network::ClientPopupStoreData& ClientData() const { return _clientData; }
  const Data::ShopPopUpStoreData* PopupStoreTableData() const { return _tableData; }
  // The icon shown, "" for a type without one.
  const std::string& shownIcon() const { return _shownIcon; }
  int index() const { return _index; }
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  std::function<void(int)> _clickCallBack;
  int _index = 0;
  Network::ClientPopupStoreData _clientData;
  const Data::ShopPopUpStoreData* _tableData = nullptr;
  std::vector<const Data::ShopPopUpStoreRestrictData*> _popupStoreRestrictTableData;
  std::string _shownIcon;
  Engine::Ref<Drovane::DisableStateButton> _disableStateButton;
};

// The pop-up store: the player's open offers as tabs, the selected one's
// name, text, picture, rewards, price and time left, and its buy button.
class PopupStoreUI : public Drovane::BaseUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Shop, PopupStoreUI)
  ENGINE_COMPONENT(PopupStoreUI)

  static constexpr int kRewardsWithoutScroll = 8;

  // The layout: the first tab (template of the others), texts, picture,
  // rewards and the price with the button bound "OnClickBuy".
  static Drovane::BaseUI* Make(Engine::GameObject* go, const nlohmann::json& params);

  bool _lockTrigger = true;
  // Product picture addresses by pop-up store type (index type - 1).
  std::vector<std::string> popupImages;
  Engine::Ref<PopupStoreTabItem> tabButtonPrefab;
  Engine::Ref<Engine::ScrollRect> rewardScroll;
  Engine::Ref<Engine::GameObject> rewardPrefab;
  Engine::Ref<Engine::GameObject> rewardRoot;
  Engine::Ref<Engine::Text> storeName;
  Engine::Ref<Engine::Text> storeDec;
  Engine::Ref<Engine::Text> storeTime;
  Engine::Ref<Engine::Image> productImage;
  Engine::Ref<ShopPrice> shopPrice;

  // Fills the opened window; an empty record (id 0) selects the first tab.
  void ShowPopupStore(const Network::ClientPopupStoreData& showData);
  void OnClickBuy();
  void Close() override;

  const std::vector<Network::ClientPopupStoreData>& openOffers() const { return _openPopupStoreDatas; }
  const std::vector<Engine::Ref<PopupStoreTabItem>>& tabs() const { return _tabButtonInstance; }
  PopupStoreTabItem* selectedTab() const { return _selectedTab.Get(); }
  size_t shownRewards() const;
  const std::string& shownPicture() const { return _shownPicture; }
  bool counting() const { return static_cast<bool>(_timer); }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void RemapReferences(const Engine::CloneMap& map) override;

  // The offers a window lists: not complete, ending after now, in list order.
  static std::vector<Network::ClientPopupStoreData> OpenOffers(const std::vector<Network::ClientPopupStoreData>& list,
                                                               Engine::DateTime now);

 private:
  void _OnSelect(int index);
  void _Select(PopupStoreTabItem* tab);
  void _SetRewards(int32_t rewardGroupId);
  void _StopTimer();
  void _OnTimerEnd();
  // Each second: the time left on the countdown.
  void _OnTimerUpdate(Drovane::BaseTimer* timer);
  void _SetTimeText(double seconds);

  std::vector<Network::ClientPopupStoreData> _openPopupStoreDatas;
  std::vector<Engine::Ref<PopupStoreTabItem>> _tabButtonInstance;
  std::vector<Engine::Ref<Engine::GameObject>> _rewardInstance;
  Engine::Ref<PopupStoreTabItem> _selectedTab;
  std::optional<Data::CertifiedShopProductData> _productData;
  Drovane::TimerHandle _timer;
  std::string _shownPicture;
  bool _triggerLocked = false;
};

}  // namespace VantrelPuzzle::Shop
