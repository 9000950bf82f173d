/*
 * Sorts out how many products a shop row can hold and puts them on its cards. Build makes a row
 * template for a given card count, and UIShop fills the rows its grid shows through SetData. The
 * slot rows pass each card to ShowProduct with a fixed position, which is the only link between a
 * card and its product: the first card takes index 0.
 */
#include "shop/ShopScrollElement.h"

#include <string>

#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "shop/ShopProductInfo.h"

namespace VantrelPuzzle::Shop {

bool ShopScrollElementData::IsFull() const {
  switch (elementType) {
    case MainShopScrollElementType::Slot1:
      return shopDatas.size() >= 1;
    case MainShopScrollElementType::Slot2:
      return shopDatas.size() >= 2;
    case MainShopScrollElementType::Slot3:
      return shopDatas.size() >= 3;
    default:
      return true;
  }
}

// Both enums are compared as numbers, 1 to 3 being the slot kinds. The range test keeps None (0)
// and Empty (4) from ever matching, even for a slot type with the same number.
bool ShopScrollElementData::IsSameMainShopSlotType(Data::MainShopSlotType slotType) const {
  const int t = static_cast<int>(slotType);
  return t >= 1 && t <= 3 && t == static_cast<int>(elementType);
}

namespace {

ShopProductInfo* Card(Engine::GameObject* row, int number) {
  Engine::GameObject* card = Engine::GameObject::CreateUI("productInfo" + std::to_string(number));
  card->transform()->SetParent(row->transform(), false);
  return ShopProductInfo::Build(card, true);
}

}  // namespace

ShopScrollElement* ShopScrollElement::Build(Engine::GameObject* go, int cards) {
  switch (cards) {
    case 1: {
      auto* row = go->AddComponent<MainShopSlot1>();
      row->productInfo = Card(go, 1);
      return row;
    }
    case 2: {
      auto* row = go->AddComponent<MainShopSlot2>();
      row->productInfo1 = Card(go, 1);
      row->productInfo2 = Card(go, 2);
      return row;
    }
    case 3: {
      auto* row = go->AddComponent<MainShopSlot3>();
      row->productInfo1 = Card(go, 1);
      row->productInfo2 = Card(go, 2);
      row->productInfo3 = Card(go, 3);
      return row;
    }
    default:
      return go->AddComponent<MainShopEmpty>();
  }
}

void ShopScrollElement::ShowProduct(const Engine::Ref<ShopProductInfo>& ref, const ShopScrollElementData& row,
                                    size_t index) {
  ShopProductInfo* card = ref.Get();
  if (!card) return;
  card->BindButton();
  // A row may be partly filled: with two products in a Slot3 row, indexes 0 and 1 get data and
  // index 2 hides the third card.
  if (index < row.shopDatas.size())
    card->SetData(row.shopDatas[index]);
  else
    card->Show(false);
}

void MainShopSlot1::SetData(const ShopScrollElementData& scrollElementData) {
  ShowProduct(productInfo, scrollElementData, 0);
}
// Build sets the reference on the template, so a copied row must be pointed at its own card, or
// SetData would fill the template's.
void MainShopSlot1::RemapReferences(const Engine::CloneMap& map) { map.Remap(productInfo); }

void MainShopSlot2::SetData(const ShopScrollElementData& scrollElementData) {
  ShowProduct(productInfo1, scrollElementData, 0);
  ShowProduct(productInfo2, scrollElementData, 1);
}
void MainShopSlot2::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(productInfo1);
  map.Remap(productInfo2);
}

void MainShopSlot3::SetData(const ShopScrollElementData& scrollElementData) {
  ShowProduct(productInfo1, scrollElementData, 0);
  ShowProduct(productInfo2, scrollElementData, 1);
  ShowProduct(productInfo3, scrollElementData, 2);
}
void MainShopSlot3::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(productInfo1);
  map.Remap(productInfo2);
  map.Remap(productInfo3);
}

}  // namespace VantrelPuzzle::Shop
