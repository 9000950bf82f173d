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

bool ShopScrollElementData::IsSameMainShopSlotType(Data::MainShopSlotType slotType) const {
  const int t = static_cast<int>(slotType);
  return t >= 1 && t <= 3 && t == static_cast<int>(elementType);
}

ShopScrollElement* ShopScrollElement::Build(Engine::GameObject* go, int cards) {
  auto* row = go->AddComponent<ShopScrollElement>();
  for (int i = 0; i < cards; ++i) {
    Engine::GameObject* card = Engine::GameObject::CreateUI("productInfo" + std::to_string(i + 1));
    card->transform()->SetParent(go->transform(), false);
    row->productInfos.emplace_back(ShopProductInfo::Build(card, true));
  }
  return row;
}

void ShopScrollElement::SetData(const ShopScrollElementData& scrollElementData) {
  for (size_t i = 0; i < productInfos.size(); ++i) {
    ShopProductInfo* card = productInfos[i].Get();
    if (!card) continue;
    card->BindButton();
    if (i < scrollElementData.shopDatas.size())
      card->SetData(scrollElementData.shopDatas[i]);
    else
      card->Show(false);
  }
}

void ShopScrollElement::RemapReferences(const Engine::CloneMap& map) {
  for (auto& ref : productInfos) map.Remap(ref);
}

}  // namespace VantrelPuzzle::Shop
