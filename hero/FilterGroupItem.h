#pragma once
#include <functional>
#include <vector>

#include "PellowEnums.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "gameui/common/TabButtonFunc.h"
#include "network/state/CharacterUtils.h"

namespace VantrelPuzzle::Hero {

// The one element, one rarity and sort choice of a list; ALL and All mean no restriction.
struct FilterGroupData {
  PellowBase::CharacterElementType elementType = PellowBase::CharacterElementType::ALL;
  PellowBase::EquipmentRarityType rarityType = PellowBase::EquipmentRarityType::All;
  bool sortUp = false;
  bool sortLevel = false;
  bool sortGrade = false;
};

// The filter bar's tabs: a click hands the tab's own value to its callback.
class CharacterElementTypeTab : public Lobby::TabButtonFunc {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Hero, CharacterElementTypeTab)
  ENGINE_COMPONENT(CharacterElementTypeTab)
  PellowBase::CharacterElementType type = PellowBase::CharacterElementType::ALL;
  std::function<void(PellowBase::CharacterElementType, bool)> callback;
  void OnTabClick() {
    if (callback) callback(type, true);
  }
};

class RarityTypeTab : public Lobby::TabButtonFunc {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Hero, RarityTypeTab)
  ENGINE_COMPONENT(RarityTypeTab)
  PellowBase::EquipmentRarityType rarityType = PellowBase::EquipmentRarityType::All;
  std::function<void(PellowBase::EquipmentRarityType, bool)> callback;
  void OnTabClick() {
    if (callback) callback(rarityType, true);
  }
};

class CharacterTypeTab : public Lobby::TabButtonFunc {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Hero, CharacterTypeTab)
  ENGINE_COMPONENT(CharacterTypeTab)
  Network::C_CharacterType type = Network::C_CharacterType::None;
  std::function<void(Network::C_CharacterType)> callback;
  void OnTabClick() {
    if (callback) callback(type);
  }
};

// Element and rarity tabs and sort buttons over a list. The bar filters
// nothing itself: every change hands the whole record to CallBackEvent, once
// the bar is set up (never during a set-up).
class FilterGroupItem : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Hero, FilterGroupItem)
  ENGINE_COMPONENT(FilterGroupItem)

  bool elementGroupTabsCheckOn = true;
  bool rarityGroupTabsCheckOn = false;
  Engine::Ref<Engine::GameObject> elementGroupObj;
  std::vector<Engine::Ref<CharacterElementTypeTab>> attributeTypeTabs;
  Engine::Ref<Engine::GameObject> rarityGroupObj;
  std::vector<Engine::Ref<RarityTypeTab>> rarityTypeTab;
  Engine::Ref<Engine::GameObject> sortUp, sortDown, sortLevel, sortGrad;
  std::function<void(const FilterGroupData&)> CallBackEvent;

  const FilterGroupData& GetFilterData() const { return filterData; }
  bool IsInit() const { return _init; }

  // Every element and rarity, by grade, descending; the owner's callback dropped.
  void SetInit();
  // The same with no sort key; the direction marks stay as they are.
  void SetInitWithOutSort();
  // `isRefresh` changes nothing; the tabs pass true.
  void ChangeAtttributeTabs(PellowBase::CharacterElementType elementType, bool isRefresh);
  void ChangeRarityTabs(PellowBase::EquipmentRarityType rarity, bool isRefresh);
  void OnClickSortUpDown(bool isChageUp);
  void OnClickSortToGrade();
  void OnClickToSortToLevel();

  void RemapReferences(const Engine::CloneMap& map) override;

  FilterGroupData filterData;

 private:
  void _ResetTabs(bool sortGrade);
  void _ShowSortKeyMarks();
  void _CallBackEvent();
  bool _init = false;
};

}  // namespace VantrelPuzzle::Hero
