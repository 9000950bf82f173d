#pragma once
#include <array>
#include <vector>

#include "data/ShopTable.h"
#include "data/TableEnums.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"

namespace Engine {
class GameObject;
}

namespace VantrelPuzzle::Shop {

class ShopProductInfo;

enum class MainShopScrollElementType { None = 0, Slot1 = 1, Slot2 = 2, Slot3 = 3, Empty = 4 };

// One row of the shop list: its slot type and the products it holds.
class ShopScrollElementData {
 public:
  MainShopScrollElementType elementType = MainShopScrollElementType::None;
  std::vector<Data::CertifiedShopProductData> shopDatas;

  // Slot1, Slot2 and Slot3 rows hold 1, 2 and 3 products; any other row counts as full.
  bool IsFull() const;
  bool IsSameMainShopSlotType(Data::MainShopSlotType slotType) const;
};

// The view of one row; the slot rows show up to three cards, the rest hide.
class ShopScrollElement : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Shop, ShopScrollElement)
  ENGINE_COMPONENT(ShopScrollElement)

  // The row's cards, as many as its slot type shows (none for a blank row).
  std::vector<Engine::Ref<ShopProductInfo>> productInfos;

  // A row template of `cards` cards under `go`.
  static ShopScrollElement* Build(Engine::GameObject* go, int cards);
  // Card i shows product i, or hides when the row has fewer.
  void SetData(const ShopScrollElementData& scrollElementData);
  void RemapReferences(const Engine::CloneMap& map) override;
};

}  // namespace VantrelPuzzle::Shop
