/*
 * Builds a product card and fills it with a product: texts, price, band, purchase state and
 * pictures. SetData does the immediate work and starts a coroutine that brings in the product's
 * picture and then the bonus item's, cancelling the load of the product before it. While enabled,
 * the card also listens for shop state changes and refreshes its limit text, red dot and button
 * through _UpdatePurchaseState. Build or a clone only supplies the parts; the tap works after
 * BindButton, and the card has no product until SetData.
 */
#include "shop/ShopProductInfo.h"

#include "data/DataTable.h"
#include "data/ItemTable.h"
#include "data/localization/Localization.h"
#include "engine/CancellationToken.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/OperationCanceled.h"
#include "engine/Transform.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/asset/AddressablesManager.h"
#include "framework/ui/ButtonBinding.h"
#include "framework/ui/DisableStateButton.h"
#include "network/state/ServerDataContainer.h"
#include "shop/ShopProductBand.h"
#include "shop/UIShopProductInfo.h"

namespace VantrelPuzzle::Shop {

using PellowBase::ShopCostType;
using PellowBase::ShopResetType;

namespace {

Engine::GameObject* Child(Engine::GameObject* parent, const std::string& name) {
  Engine::GameObject* go = Engine::GameObject::CreateUI(name);
  go->transform()->SetParent(parent->transform(), false);
  return go;
}

template <class T>
T* ViewUnder(Engine::GameObject* parent, const std::string& name) {
  // The component sits on a new child object of its own, so each view can be switched on and off
  // by itself.
  Engine::GameObject* go = Child(parent, name);
  return go->AddComponent<T>();
}

// A sprite of the out-of-game cache, null when the load fails; a cancel after it
// finished still means a newer product owns the image.
Engine::Task<Engine::SpritePtr> LoadSprite(std::string address, const Engine::CancellationTokenSource* source) {
  Drovane::AddressablesManager* assets = Drovane::AddressablesManager::Instance();
  // With no manager or no address the result is null straight away, the same as for a failed load,
  // so callers have one case to test.
  if (!assets || address.empty()) co_return nullptr;
  auto load = assets->LoadAssetAsync<Engine::Sprite>(address, Drovane::AssetCacheType::OutGame, source);
  Engine::SpritePtr sprite = co_await load;
  // _LoadIcon does not catch this, so the exception ends it too, before the older product's
  // picture can reach the card.
  if (source->IsCancellationRequested()) throw Engine::OperationCanceled();
  co_return sprite;
}

}  // namespace

// Only the references to parts are copied. The product, the icon load and the flags start from
// their defaults and the copy makes its own callback id. A copied _bound would stop BindButton
// from binding the copy's tap, and a copied _watching would stop OnEnable from subscribing it.
ShopProductInfo::ShopProductInfo(const ShopProductInfo& other)
    : Engine::Component(other),
      productName(other.productName),
      bonusRoot(other.bonusRoot),
      bonusDescription(other.bonusDescription),
      bunusItemIcon(other.bunusItemIcon),
      description(other.description),
      limitCount(other.limitCount),
      icon(other.icon),
      price(other.price),
      productBand(other.productBand),
      purchaseButton(other.purchaseButton),
      diamondWarning(other.diamondWarning),
      redDot(other.redDot) {}

ShopProductInfo* ShopProductInfo::Build(Engine::GameObject* go, bool tappable) {
  auto* card = go->AddComponent<ShopProductInfo>();
  // This only makes the card able to take a tap; the handler is attached by BindButton.
  if (tappable) go->AddComponent<Engine::Button>();
  card->icon = ViewUnder<Engine::Image>(go, "icon");
  card->productName = ViewUnder<Engine::Text>(go, "productName");
  Engine::GameObject* bonus = Child(go, "bonusRoot");
  card->bonusRoot = bonus;
  card->bonusDescription = ViewUnder<Engine::Text>(bonus, "bonusDescription");
  card->bunusItemIcon = ViewUnder<Engine::Image>(bonus, "bunusItemIcon");
  // Stays hidden until _LoadIcon has a bonus picture to put in it.
  bonus->SetActive(false);
  card->description = ViewUnder<Engine::Text>(go, "description");
  card->limitCount = ViewUnder<Engine::Text>(go, "limitCount");
  card->productBand = ShopProductBand::Build(Child(go, "productBand"));
  card->diamondWarning = Child(go, "diamondWarning");
  card->redDot = Child(go, "redDot");
  card->price = BuildPrice(go);
  card->purchaseButton = ViewUnder<Drovane::DisableStateButton>(go, "purchaseButton");
  return card;
}

ShopPrice* ShopProductInfo::BuildPrice(Engine::GameObject* go) {
  Engine::GameObject* priceRoot = Child(go, "price");
  auto* price = priceRoot->AddComponent<ShopPrice>();
  // Each view goes into the slot of its enum value, which is how ShopPrice::SetCost looks it up.
  // None and CostGachaTicket get no view here, so their slots stay null.
  price->costViews[static_cast<size_t>(ShopCostType::CostFree)] = ViewUnder<ShopCostFree>(priceRoot, "costFree");
  auto* gold = ViewUnder<ShopCostGameItem>(priceRoot, "costGold");
  gold->priceText = ViewUnder<Engine::Text>(gold->gameObject(), "priceText");
  price->costViews[static_cast<size_t>(ShopCostType::CostGold)] = gold;
  auto* dia = ViewUnder<ShopCostGameItem>(priceRoot, "costDia");
  dia->priceText = ViewUnder<Engine::Text>(dia->gameObject(), "priceText");
  price->costViews[static_cast<size_t>(ShopCostType::CostDia)] = dia;
  auto* cash = ViewUnder<ShopCostCash>(priceRoot, "costCash");
  cash->priceText = ViewUnder<Engine::Text>(cash->gameObject(), "priceText");
  cash->priceCurrency = ViewUnder<Engine::Text>(cash->gameObject(), "priceCurrency");
  price->costViews[static_cast<size_t>(ShopCostType::CostCash)] = cash;
  return price;
}

void ShopProductInfo::BindButton() {
  if (_bound) return;
  // Set even when the object has no Button, so the Button must be there before the first call;
  // later calls return at once.
  _bound = true;
  Engine::Ref<ShopProductInfo> self(this);
  if (auto* button = gameObject()->GetComponent<Engine::Button>())
    Drovane::ButtonBinding::Bind(button, "ClickProduct", [self] {
      if (ShopProductInfo* card = self.Get()) card->ClickProduct();
    });
}

void ShopProductInfo::SetData(const Data::CertifiedShopProductData& productData) {
  // Stored first because _UpdatePurchaseState and ClickProduct read the product from here, not
  // from the argument.
  _productData = productData;
  Show(true);
  // The older coroutine holds its own shared pointer to its source, so it can still see the cancel
  // after _iconLoad is replaced on the next line.
  if (_iconLoad) _iconLoad->Cancel();
  _iconLoad = std::make_shared<Engine::CancellationTokenSource>();
  // The load outlives this call, so it gets a Ref to the card, its own copy of the product and
  // shared ownership of the source. Nothing waits for it.
  _LoadIcon(Engine::Ref<ShopProductInfo>(this), productData, _iconLoad).Forget();
  if (Engine::Text* t = productName.Get()) t->SetText(productData.LocalizedName);
  if (Engine::Text* t = bonusDescription.Get()) t->SetText(productData.LocalizedExplainSimple);
  if (Engine::Text* t = description.Get()) t->SetText(productData.LocalizedDescription);
  // Has to run before _UpdatePurchaseState below, which takes over the state that this call works
  // out.
  if (ShopPrice* p = price.Get()) p->SetCost(productData);
  if (ShopProductBand* band = productBand.Get()) band->SetBandType(productData.BandType);
  if (Engine::GameObject* w = diamondWarning.Get()) w->SetActive(productData.CostType == ShopCostType::CostDia);
  _UpdatePurchaseState();
}

void ShopProductInfo::Show(bool show) { gameObject()->SetActive(show); }

Engine::Task<> ShopProductInfo::_LoadIcon(Engine::Ref<ShopProductInfo> self, Data::CertifiedShopProductData product,
                                          std::shared_ptr<Engine::CancellationTokenSource> source) {
  // LoadSprite only borrows the source as a raw pointer; the shared pointer in this coroutine's
  // frame keeps it alive across the wait.
  auto load = LoadSprite(product.IconPath, source.get());
  Engine::SpritePtr sprite = co_await load;
  ShopProductInfo* card = self.Get();
  // The card may have been destroyed during the wait, so it is looked up again through the Ref
  // before use.
  if (!card) co_return;
  if (Engine::Image* image = card->icon.Get(); image && sprite) image->sprite = sprite;
  if (product.ExplainSimpleIcon == PellowBase::ItemType::None || !card->bunusItemIcon) {
    if (Engine::GameObject* bonus = card->bonusRoot.Get()) bonus->SetActive(false);
    co_return;
  }
  // Hidden while the bonus picture loads. The early exits below then leave it hidden, and it is
  // shown again only once the picture has arrived.
  if (Engine::GameObject* bonus = card->bonusRoot.Get()) bonus->SetActive(false);
  const Data::DataTable* tables = Data::DataTable::Instance();
  const Data::IItem* item =
      tables && tables->itemTable ? tables->itemTable->GetItem(product.ExplainSimpleIcon) : nullptr;
  if (!item) {
    Engine::Log::Warningf("shop: product {} names a bonus item type with no item row", product.MerchandiseId);
    co_return;
  }
  auto bonusLoad = LoadSprite(item->IconPath(), source.get());
  Engine::SpritePtr bonusSprite = co_await bonusLoad;
  // Looked up afresh after the second wait, since the pointer from before it may no longer be
  // valid.
  card = self.Get();
  if (!card || !bonusSprite) co_return;
  if (Engine::GameObject* bonus = card->bonusRoot.Get()) bonus->SetActive(true);
  if (Engine::Image* image = card->bunusItemIcon.Get()) image->sprite = bonusSprite;
}

void ShopProductInfo::ClickProduct() {
  if (_productData) UIShopProductInfo::Show(*_productData);
}

void ShopProductInfo::_UpdatePurchaseState() {
  // The shop state callback can arrive before SetData has given the card a product.
  if (!_productData) return;
  const auto& d = *_productData;
  if (Engine::Text* t = limitCount.Get()) {
    const bool limited = d.BuyLimitCount != 0;
    t->gameObject()->SetActive(limited);
    if (limited) {
      auto* mirror = Network::ServerDataContainer::TryInstance();
      // Without a mirror nothing counts as bought. With a limit of 5 and 2 bought, the text gets 3
      // left of 5.
      const int bought = mirror ? mirror->GetShopBuyCount(d.MerchandiseId, d.BuyLimitResetType) : 0;
      // Bought past the limit reads 0 left: the difference alone would show a negative count.
      t->SetText(PrintLimitCount(d.BuyLimitResetType, std::max(d.BuyLimitCount - bought, 0), d.BuyLimitCount));
    }
  }
  // The red dot is for free products: others switch it off here, and a free one lights it below
  // only while it can still be claimed.
  if (Engine::GameObject* dot = redDot.Get(); dot && d.CostType != ShopCostType::CostFree) dot->SetActive(false);
  ShopPrice* p = price.Get();
  // A layout with no price part has no state to read, so the product counts as available.
  _purchaseState = p ? p->PurchaseState() : ShopProductPurchaseState::Available;
  if (Engine::GameObject* dot = redDot.Get(); dot && d.CostType == ShopCostType::CostFree)
    dot->SetActive(_purchaseState == ShopProductPurchaseState::Available);
  if (Drovane::DisableStateButton* b = purchaseButton.Get())
    b->SetDisableState(_purchaseState != ShopProductPurchaseState::Available);
}

// Joins a localised label and the remaining and total counts. A reset type other than day, week or
// month uses the general label. For 3 left of 5 the label is followed by " 3/5"; for 0 left the
// zero is wrapped in a colour tag and the "/5" stays plain.
std::string ShopProductInfo::PrintLimitCount(ShopResetType resetType, int remainCount, int limitCount) {
  const char* key = "Shop/Limit_Count";
  if (resetType == ShopResetType::Month) key = "Shop/Limit_Count_Month";
  if (resetType == ShopResetType::Week) key = "Shop/Limit_Count_Week";
  if (resetType == ShopResetType::Day) key = "Shop/Limit_Count_Day";
  // The builder is shared by all cards, so it is cleared before use. The return value is a copy,
  // so the next call does not alter a string already handed out.
  std::string& out = limitCostBuilder;
  out.clear();
  out += Localization::GetLocalString(key);
  if (remainCount == 0) {
    out += " <color=#EB5932>0</color>/";
    out += std::to_string(limitCount);
  } else {
    out += ' ';
    out += std::to_string(remainCount);
    out += '/';
    out += std::to_string(limitCount);
  }
  return out;
}

void ShopProductInfo::OnEnable() {
  auto* mirror = Network::ServerDataContainer::TryInstance();
  // _watching prevents a second subscription. If the mirror does not exist yet the flag stays
  // false, so a later enable tries again.
  if (!mirror || _watching) return;
  Engine::Ref<ShopProductInfo> self(this);
  mirror->OnShopStateChanged.Add(_callbackId, [self] {
    if (ShopProductInfo* card = self.Get()) card->_UpdatePurchaseState();
  });
  _watching = true;
}

void ShopProductInfo::OnDisable() {
  if (!_watching) return;
  // Cleared even if the mirror is gone, so the next enable can subscribe again.
  _watching = false;
  if (auto* mirror = Network::ServerDataContainer::TryInstance()) mirror->OnShopStateChanged.Remove(_callbackId);
}

// The copy constructor copies references that still point into the source card; this redirects
// them to the clone's parts. A new reference to a part needs a line both here and there.
void ShopProductInfo::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(productName);
  map.Remap(bonusRoot);
  map.Remap(bonusDescription);
  map.Remap(bunusItemIcon);
  map.Remap(description);
  map.Remap(limitCount);
  map.Remap(icon);
  map.Remap(price);
  map.Remap(productBand);
  map.Remap(purchaseButton);
  map.Remap(diamondWarning);
  map.Remap(redDot);
}

}  // namespace VantrelPuzzle::Shop
