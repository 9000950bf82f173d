#pragma once
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <vector>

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
  Engine::Ref<Engine::GameObject> grid;

  void SetData(int32_t searchMapId, int32_t searchLevel);
  void OnClick_Left();
  void OnClick_Right();
  void OnClicK_SortModeChange();
  void OnClick_SearchLevelChange();
  void OnClick_SearchLevelChangeDisable();
  void OnClick_Back() { Close(); }

  int32_t shownLevel() const;
  // The shown level's mount rows in display order (babies first, then by rarity).
  const std::vector<const Data::SearchGroupData*>& shownRows() const { return _shown; }
  static void SortRows(std::vector<const Data::SearchGroupData*>& rows, bool sortUp);

 private:
  void _UpdateUI();
  void _SetMountSlot();
  void _ApplyButtonCondition();

  int32_t _searchMapId = 0;
  int32_t _startSearchLevel = 1;
  int32_t _searchLevelIndex = 0;
  bool _isSortUp = true;
  std::vector<const Data::SearchLevelData*> _searchLevelData;
  std::vector<const Data::SearchGroupData*> _shown;
};

}  // namespace VantrelPuzzle::Search
