#pragma once
#include <memory>
#include <optional>
#include <string>

#include "PellowEnums.h"
#include "data/ShopTable.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "engine/core/TypeName.h"
#include "network/state/MirrorCallbacks.h"
#include "shop/ShopPrice.h"

namespace Engine {
class CancellationTokenSource;
class GameObject;
class Image;
class Text;
}  // namespace Engine

namespace Drovane {
class DisableStateButton;
}

namespace VantrelPuzzle::Shop {

class ShopProductBand;

// One product card (the shop's rows and the purchase popup): icon, names,
// bonus, band, price, limit and state. Parts a layout leaves out are skipped.
class ShopProductInfo : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Shop, ShopProductInfo)
  ENGINE_COMPONENT(ShopProductInfo)
  ShopProductInfo() = default;
  // A copy shows nothing and watches nothing until it is filled.
  ShopProductInfo(const ShopProductInfo& other);

  // The card's parts under `go`; its tap is bound as "ClickProduct" when `tappable`.
  static ShopProductInfo* Build(Engine::GameObject* go, bool tappable);
  // A "price" child of `go` with the cost views of every cost type.
  static ShopPrice* BuildPrice(Engine::GameObject* go);

  Engine::Ref<Engine::Text> productName;
  Engine::Ref<Engine::GameObject> bonusRoot;
  Engine::Ref<Engine::Text> bonusDescription;
  Engine::Ref<Engine::Image> bunusItemIcon;
  Engine::Ref<Engine::Text> description;
  Engine::Ref<Engine::Text> limitCount;
  Engine::Ref<Engine::Image> icon;
  Engine::Ref<ShopPrice> price;
  Engine::Ref<ShopProductBand> productBand;
  Engine::Ref<Drovane::DisableStateButton> purchaseButton;
  Engine::Ref<Engine::GameObject> diamondWarning;
  Engine::Ref<Engine::GameObject> redDot;

  void SetData(const Data::CertifiedShopProductData& productData);
  void Show(bool show);
  // Opens the purchase popup for the card's product.
  void ClickProduct();
  // Binds the card's tap to this card (each copy binds its own).
  void BindButton();
  ShopProductPurchaseState PurchaseState() const { return _purchaseState; }
  const std::optional<Data::CertifiedShopProductData>& productData() const { return _productData; }

  // Built in the one builder every card shares (main thread only).
  static std::string PrintLimitCount(PellowBase::ShopResetType resetType, int remainCount, int limitCount);
  static inline std::string limitCostBuilder;

  void OnEnable() override;
  void OnDisable() override;
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  void _UpdatePurchaseState();
  // The product's picture, then the bonus item's; a newer product cancels the older loads.
  static Engine::Task<> _LoadIcon(Engine::Ref<ShopProductInfo> self, Data::CertifiedShopProductData product,
                                  std::shared_ptr<Engine::CancellationTokenSource> source);

  std::optional<Data::CertifiedShopProductData> _productData;
  ShopProductPurchaseState _purchaseState = ShopProductPurchaseState::Available;
  Network::CallbackId _callbackId = Network::CallbackId::Make();
  bool _watching = false;
  bool _bound = false;
  std::shared_ptr<Engine::CancellationTokenSource> _iconLoad;
};

}  // namespace VantrelPuzzle::Shop
