#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "PellowEnums.h"
#include "data/ShopTable.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/core/Color.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Text.h"
#include "network/state/ServerDataContainer.h"

namespace VantrelPuzzle {


// The price of one shop product, by its cost type.
class ShopCostInfo : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle, ShopCostInfo)
  virtual void SetCost(const Data::CertifiedShopProductData& shopData) = 0;
};

// A store product: the store's localised price and currency code.
class ShopCostCash : public ShopCostInfo {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle, ShopCostCash)
  ENGINE_COMPONENT(ShopCostCash)

  Engine::Ref<Engine::Text> priceText;
  Engine::Ref<Engine::Text> priceCurrency;

  void SetCost(const Data::CertifiedShopProductData& shopData) override;
  void RemapReferences(const Engine::CloneMap& map) override;
};

// Free: the layout shows the label.
class ShopCostFree : public ShopCostInfo {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle, ShopCostFree)
  ENGINE_COMPONENT(ShopCostFree)
  void SetCost(const Data::CertifiedShopProductData&) override {}
};

// Gold or diamonds: the price against what is owned, kept up to date while
// the product is shown (one subscription, dropped before the next).
class ShopCostGameItem : public ShopCostInfo {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle, ShopCostGameItem)
  ENGINE_COMPONENT(ShopCostGameItem)

  Engine::Ref<Engine::Text> priceText;

  ShopCostGameItem() = default;
  // A copy watches nothing until it is set.
  ShopCostGameItem(const ShopCostGameItem& other) : ShopCostInfo(other), priceText(other.priceText) {}

  void SetCost(const Data::CertifiedShopProductData& shopData) override;
  PellowBase::ItemType WatchedType() const { return _itemType; }
  bool HoldsProduct() const { return _shopData.has_value(); }
  void OnDestroy() override;
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  void _ResetCost();
  void _OnUnRegist();

  PellowBase::ItemType _itemType = PellowBase::ItemType::None;
  // The product shown, or none; a copy, so a reloaded table never leaves it dangling.
  std::optional<Data::CertifiedShopProductData> _shopData;
  Network::CallbackId _callbackId = Network::CallbackId::Make();
  bool _registered = false;
};

// The diamond price of recharging search tickets.
class ChargeSearchTicketDiamondPrice : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle, ChargeSearchTicketDiamondPrice)
  ENGINE_COMPONENT(ChargeSearchTicketDiamondPrice)

  Engine::Ref<Engine::Text> price;
  Engine::Color enoughColor = Engine::Color::white();
  Engine::Color notEnoughColor{0.92f, 0.35f, 0.2f, 1.0f};

  void Awake() override;
  void OnEnable() override;
  int32_t Price() const { return _price; }
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  int32_t _price = 0;
};

}  // namespace VantrelPuzzle
