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

// The view of one row, by the row's template: the slot rows show up to three
// cards, the blank row and the expand button nothing.
class ShopScrollElement : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Shop, ShopScrollElement)

  // A row template of `cards` cards (1 to 3; 0 the blank row) under `go`.
  static ShopScrollElement* Build(Engine::GameObject* go, int cards);
  virtual void SetData(const ShopScrollElementData& scrollElementData) = 0;

 protected:
  // Card `card` shows product `index` of the row, or hides when the row has fewer.
  static void ShowProduct(const Engine::Ref<ShopProductInfo>& card, const ShopScrollElementData& row, size_t index);
};

class MainShopSlot1 : public ShopScrollElement {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Shop, MainShopSlot1)
  ENGINE_COMPONENT(MainShopSlot1)
  Engine::Ref<ShopProductInfo> productInfo;
  void SetData(const ShopScrollElementData& scrollElementData) override;
  void RemapReferences(const Engine::CloneMap& map) override;
};

class MainShopSlot2 : public ShopScrollElement {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Shop, MainShopSlot2)
  ENGINE_COMPONENT(MainShopSlot2)
  Engine::Ref<ShopProductInfo> productInfo1;
  Engine::Ref<ShopProductInfo> productInfo2;
  void SetData(const ShopScrollElementData& scrollElementData) override;
  void RemapReferences(const Engine::CloneMap& map) override;
};

class MainShopSlot3 : public ShopScrollElement {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Shop, MainShopSlot3)
  ENGINE_COMPONENT(MainShopSlot3)
  Engine::Ref<ShopProductInfo> productInfo1;
  Engine::Ref<ShopProductInfo> productInfo2;
  Engine::Ref<ShopProductInfo> productInfo3;
  void SetData(const ShopScrollElementData& scrollElementData) override;
  void RemapReferences(const Engine::CloneMap& map) override;
};

// The blank row that ends a tab's list.
class MainShopEmpty : public ShopScrollElement {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Shop, MainShopEmpty)
  ENGINE_COMPONENT(MainShopEmpty)
  void SetData(const ShopScrollElementData&) override {}
};

// A row kind the shop never lays out; its view shows nothing.
class MainShopExpandButton : public ShopScrollElement {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Shop, MainShopExpandButton)
  ENGINE_COMPONENT(MainShopExpandButton)
  void SetData(const ShopScrollElementData&) override {}
};

}  // namespace VantrelPuzzle::Shop
