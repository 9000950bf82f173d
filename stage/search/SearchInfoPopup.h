#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <vector>

#include "PellowEnums.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "framework/ui/BaseUI.h"

namespace Engine {
class GameObject;
class Text;
}  // namespace Engine
namespace Drovane {
class DisableStateButton;
}
namespace VantrelPuzzle::Data {
class SearchGroupData;
class SearchLevelData;
}  // namespace VantrelPuzzle::Data
namespace VantrelPuzzle::GameItem {
class RewardItemComponent;
}

namespace VantrelPuzzle::Search {

// The information window of a search area: pages through its levels, lists
// the mounts each offers and switches the search to the shown level.
class SearchInfoPopup : public Drovane::BaseUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Search, SearchInfoPopup)
  ENGINE_COMPONENT(SearchInfoPopup)

  static Drovane::BaseUI* Make(Engine::GameObject* go, const nlohmann::json& params);

  Engine::Ref<Engine::Text> searchLevelValue, searchLevelTitle, textUnlockCondition;
  Engine::Ref<Drovane::DisableStateButton> selectSearchLevelBtn;
  // [0] shown while the higher rarities come first, [1] otherwise.
  std::array<Engine::Ref<Engine::GameObject>, 2> sortUpDownIcons;
  Engine::Ref<Engine::GameObject> gridRrectTr;
  // The slot every shown mount is copied from; hidden itself.
  Engine::Ref<GameItem::RewardItemComponent> originRewardItem;
  // One element filter: its element and the look shown while it is on.
  struct AttributeTypeTab {
    PellowBase::CharacterElementType type = PellowBase::CharacterElementType::ALL;
    Engine::Ref<Engine::GameObject> onMark;
    bool isOn = false;
  };
  std::vector<AttributeTypeTab> attributeTypeTabs;

  void SetData(int32_t searchMapId, int32_t searchLevel);
  void OnClick_Left();
  void OnClick_Right();
  void OnClicK_SortModeChange();
  void OnClick_SearchLevelChange();
  void OnClick_SearchLevelChangeDisable();
  void OnClick_Back() { Close(); }
  // The tab of that element on, the others off; the list shows that element's mounts.
  void ChageAtttributeTabs(PellowBase::CharacterElementType type, bool isRefresh);
  PellowBase::CharacterElementType elementType() const { return _elementType; }

  int32_t shownLevel() const;
  // The shown level's mount rows in display order (babies first, then by rarity).
  const std::vector<const Data::SearchGroupData*>& shownRows() const { return _shown; }
  // The slots shown, in grid order.
  const std::vector<Engine::Ref<GameItem::RewardItemComponent>>& shownSlots() const { return _currentMountSlotDic; }
  size_t pooledSlotCount() const { return _slotPool.size(); }
  static void SortRows(std::vector<const Data::SearchGroupData*>& rows, bool sortUp);

  // Level -> the rows of that level whose reward is a mount or a mount baby.
  using MountDataMap = std::map<int32_t, std::vector<const Data::SearchGroupData*>>;

 private:
  void _SetMountDataInfo();
  void _InitScrollListData();
  void _UpdateUI();
  void _DrawSearchLevel();
  void _SetMountSlot();
  void _ApplyButtonCondition();
  MountDataMap* _MountDatasOf(PellowBase::CharacterElementType type);
  GameItem::RewardItemComponent* _TakeSlot();

  int32_t _searchMapId = 0;
  int32_t _startSearchLevel = 1;
  int32_t _searchLevelIndex = 0;
  bool _isSortUp = true;
  bool _isInit = false;
  PellowBase::CharacterElementType _elementType = PellowBase::CharacterElementType::ALL;
  std::vector<const Data::SearchLevelData*> _searchLevelData;
  std::optional<MountDataMap> _searchGroupAllMountDatas;
  // Made when the first row of their element is met.
  std::optional<MountDataMap> _searchGroupFireMountDatas, _searchGroupIceMountDatas, _searchGroupWindMountDatas,
      _searchGroupLightMountDatas, _searchGroupDarkMountDatas;
  std::vector<Engine::Ref<GameItem::RewardItemComponent>> _currentMountSlotDic;
  std::deque<Engine::Ref<GameItem::RewardItemComponent>> _slotPool;
  std::vector<const Data::SearchGroupData*> _shown;
};

}  // namespace VantrelPuzzle::Search
