#pragma once
#include <cstdint>
#include <string>

#include "data/IItem.h"
#include "engine/CloneMap.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameui/item/CharacterGrade.h"

namespace VantrelPuzzle::GameItem {

// What a search point yields: a plain item with its count, a mount (stars of
// the owned grade, slot level, rarity background and element mark) or a mount
// baby. An id without a row leaves the view empty (logged once per id); a
// mount without a slot record hides its level.
class SearchItemComponent : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::GameItem, SearchItemComponent)
  ENGINE_COMPONENT(SearchItemComponent)

  Engine::Ref<Engine::Image> itemIcon;
  Engine::Ref<Engine::GameObject> itemObj;
  Engine::Ref<Engine::GameObject> mountObj;
  Engine::Ref<Engine::GameObject> mountBabyObj;
  Engine::Ref<Engine::Text> countTxt;
  Engine::Ref<Engine::Image> mountRankBgImg;
  Engine::Ref<Engine::Image> mountElementalTypeMarkImg;
  Engine::Ref<Engine::Text> mountLevelTxt;
  Engine::Ref<CharacterGrade> mountGrade;

  void SetItem(int32_t itemId, int64_t amount);
  void SetItem(const Data::IItem* itemData, int64_t amount);
  bool IsMountItem() const;
  const Data::IItem* ItemData() const { return _ItemData; }
  // Loads the row's icon into itemIcon; the path is not used, the icon is
  // neither hidden nor shown, and a newer item drops an older load.
  Engine::Task<> SetItemIcon(const std::string& iconPath);

  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  void _SelectItemComponent();
  void _SetMountData();
  void _UpdateCount();
  Engine::Task<> _LoadIcon(Engine::Ref<SearchItemComponent> self, uint64_t generation);
  Engine::Task<> _SetMountImage(Engine::Ref<SearchItemComponent> self, uint64_t generation);

  const Data::IItem* _ItemData = nullptr;
  int64_t _itemAmount = -1;
  // A newer item wins over the images still loading for an older one.
  uint64_t _generation = 0;
};

}  // namespace VantrelPuzzle::GameItem
