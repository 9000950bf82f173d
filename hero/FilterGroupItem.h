#pragma once
#include <functional>

#include "PellowEnums.h"
#include "engine/Component.h"
#include "engine/core/TypeName.h"

namespace VantrelPuzzle::Hero {

// The element and sort choice of a character list.
struct FilterGroupData {
  PellowBase::CharacterElementType elementType = PellowBase::CharacterElementType::ALL;
  PellowBase::EquipmentRarityType rarityType = PellowBase::EquipmentRarityType::None;  // none: every rarity
  bool sortUp = false;
  bool sortLevel = false;
  bool sortGrade = true;
};

// Element tabs and sort buttons over a character list: every change reports
// the whole choice through CallBackEvent.
class FilterGroupItem : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Hero, FilterGroupItem)
  ENGINE_COMPONENT(FilterGroupItem)

  FilterGroupData filterData;
  std::function<void(const FilterGroupData&)> CallBackEvent;

  // Every element, by grade, descending; the callback cleared.
  void SetInit() {
    CallBackEvent = nullptr;
    filterData = {};
  }
  // A tab press.
  void SelectElement(PellowBase::CharacterElementType elementType) {
    filterData.elementType = elementType;
    _Changed();
  }
  // A sort button press: by level or by grade, and the direction.
  void SelectSort(bool sortLevel, bool sortUp) {
    filterData.sortLevel = sortLevel;
    filterData.sortGrade = !sortLevel;
    filterData.sortUp = sortUp;
    _Changed();
  }

 private:
  void _Changed() {
    if (CallBackEvent) CallBackEvent(filterData);
  }
};

}  // namespace VantrelPuzzle::Hero
