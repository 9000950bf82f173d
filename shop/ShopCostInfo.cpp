/*
 * Fills in the price part of a shop product, with one component per way of paying, plus a separate
 * label for the price of recharging search tickets. A caller hands a product to SetCost: the cash
 * view asks the store for its price, while the gold or diamond view keeps a copy, subscribes to
 * item counts and redraws on each change. That subscription is tied to the item type and callback
 * id it was made with, so it is dropped before either the type or the product is replaced. The
 * ticket label instead reads its price once from the configuration and picks its colour when
 * enabled.
 */
#include "shop/ShopCostInfo.h"

#include "boot/IAPManager.h"
#include "data/ConfigTables.h"
#include "data/DataTable.h"
#include "data/ShopTable.h"
#include "engine/CloneMap.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "framework/core/Utils.h"

namespace VantrelPuzzle {

using PellowBase::ItemType;
using PellowBase::ShopCostType;

void ShopCostCash::SetCost(const Data::CertifiedShopProductData& shopData) {
  const Platform::StoreProduct* product = Boot::IAPManager::GetProductInfo(shopData.ProductID);
  if (!product) {
    if (Engine::Text* t = priceText.Get()) t->SetText("No Data");
    return;
  }
  if (Engine::Text* t = priceText.Get()) t->SetText(Engine::Format::Number(product->localizedPrice, "G"));
  if (Engine::Text* t = priceCurrency.Get()) t->SetText(product->isoCurrencyCode);
}

void ShopCostCash::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(priceText);
  map.Remap(priceCurrency);
}

void ShopCostGameItem::SetCost(const Data::CertifiedShopProductData& shopData) {
  // Must come before the switch: the old subscription is removed by the item type still held in
  // _itemType, and once that is overwritten the old callback could no longer be found.
  _OnUnRegist();
  switch (shopData.CostType) {
    case ShopCostType::CostGold:
      _itemType = ItemType::Gold;
      break;
    case ShopCostType::CostDia:
      _itemType = ItemType::FreeDiamond;
      break;
    default:
      // _OnUnRegist has already cleared the product, so this view now holds none and _ResetCost
      // would do nothing.
      _itemType = ItemType::None;
      if (Engine::Text* t = priceText.Get()) t->SetText("0");
      return;
  }
  _shopData = shopData;
  if (Network::ServerDataContainer* mirror = Network::ServerDataContainer::TryInstance()) {
    Engine::Ref<ShopCostGameItem> self(this);
    // The callback goes through a Ref and tests it, so a call arriving after the component is gone
    // does nothing.
    auto refresh = [self] {
      if (ShopCostGameItem* me = self.Get()) me->_ResetCost();
    };
    mirror->RegistItemUpdateCallback(_itemType, _callbackId, refresh);
    // Diamonds are held as two item types, so a change in either one has to redraw the price. Both
    // entries share one callback id.
    if (_itemType == ItemType::FreeDiamond)
      mirror->RegistItemUpdateCallback(ItemType::CashDiamond, _callbackId, refresh);
    _registered = true;
  }
  _ResetCost();
}

void ShopCostGameItem::_ResetCost() {
  if (!_shopData || (_shopData->CostType != ShopCostType::CostGold && _shopData->CostType != ShopCostType::CostDia))
    return;
  Network::ServerDataContainer* mirror = Network::ServerDataContainer::TryInstance();
  const int64_t owned = mirror ? mirror->GetItemCountForDiamond(_itemType) : 0;
  if (Engine::Text* t = priceText.Get()) t->SetText(Drovane::Utils::ToEnoughCostOnly(owned, _shopData->CostValue));
}

void ShopCostGameItem::_OnUnRegist() {
  // _registered is true only if a mirror existed at subscription time, so a product shown without
  // one has nothing to remove.
  if (_shopData && _registered) {
    // At shut-down the mirror may already be gone: nothing to unregister from.
    if (Network::ServerDataContainer* mirror = Network::ServerDataContainer::TryInstance()) {
      mirror->UnRegistItemUpdateCallback(_itemType, _callbackId);
      if (_itemType == ItemType::FreeDiamond) mirror->UnRegistItemUpdateCallback(ItemType::CashDiamond, _callbackId);
    }
  }
  _registered = false;
  _shopData.reset();
}

void ShopCostGameItem::OnDestroy() { _OnUnRegist(); }

void ShopCostGameItem::RemapReferences(const Engine::CloneMap& map) { map.Remap(priceText); }

void ChargeSearchTicketDiamondPrice::Awake() {
  const Data::DataTable* tables = Data::DataTable::Instance();
  const Data::SearchConfigTable* config = tables ? tables->searchConfigTable.get() : nullptr;
  _price = 0;
  if (config) {
    auto it = config->keyValues.find(Data::SearchConfigKey::RechargeDiamondSearchTicketConsume);
    if (it != config->keyValues.end()) _price = it->second;
  }
  if (_price <= 0) Engine::Log::Warning("search: no search ticket recharge price in the configuration; 0 is shown");
  if (Engine::Text* t = price.Get()) t->SetText(Engine::Format::Number(_price, "N0"));
}

void ChargeSearchTicketDiamondPrice::OnEnable() {
  Network::ServerDataContainer* mirror = Network::ServerDataContainer::TryInstance();
  const int64_t owned = mirror ? mirror->GetItemCountForDiamond(ItemType::FreeDiamond) : 0;
  // Owning exactly the price is enough: at a price of 50, 50 owned gives enoughColor and 49 gives
  // notEnoughColor.
  if (Engine::Text* t = price.Get()) t->color = owned < _price ? notEnoughColor : enoughColor;
}

void ChargeSearchTicketDiamondPrice::RemapReferences(const Engine::CloneMap& map) { map.Remap(price); }

}  // namespace VantrelPuzzle
