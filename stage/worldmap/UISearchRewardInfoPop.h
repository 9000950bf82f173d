#pragma once
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "PellowRecords.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "framework/ui/BaseUI.h"

namespace Engine {
class GameObject;
class GrayOutEffect;
class LoopGridView;
class LoopGridViewItem;
class Text;
}  // namespace Engine

namespace VantrelPuzzle::Data {
class SearchLevelData;
class SearchMapData;
}  // namespace VantrelPuzzle::Data

namespace VantrelPuzzle::GameItem {
class ComplexItemComponent;
}

namespace VantrelPuzzle::Stage {

// One search level's capture-mission reward and how it stands against the
// area's current reward level: later levels locked, the current one lit,
// earlier ones grey.
class SearchAreaRewardItem : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Stage, SearchAreaRewardItem)
  ENGINE_COMPONENT(SearchAreaRewardItem)

  Engine::Ref<GameItem::ComplexItemComponent> itemComponent;
  Engine::Ref<Engine::Text> areaLevelTxt;
  Engine::Ref<Engine::GameObject> lockObj;
  Engine::Ref<Engine::GameObject> fxObj;
  std::vector<Engine::Ref<Engine::GrayOutEffect>> grayEffects;

  void Init(const Data::SearchLevelData& searchLevelData,
            const PellowBase::SearchCaptureMissionRewardTimeData* currentSearchRewardData);
  void OnClickShowItemInfo();
  bool IsGray() const { return _gray; }

  // The cell's children under go ("OnClickShowItemInfo" bound on the picture).
  static SearchAreaRewardItem* Make(Engine::GameObject* go);
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  bool _gray = false;
};

// The capture-mission rewards of every search level, map by map, with how far
// the player has come on the selected map.
class UISearchRewardInfoPop : public Drovane::BaseUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Stage, UISearchRewardInfoPop)
  ENGINE_COMPONENT(UISearchRewardInfoPop)

  static constexpr const char* MapCellName = "HabitatSearchMapItem";
  static constexpr const char* RewardCellName = "SearchAreaRewardItem";
  // More maps than this scroll.
  static constexpr int MaxUnscrolledMaps = 10;

  static Drovane::BaseUI* Make(Engine::GameObject* go, const nlohmann::json& params);

  Engine::Ref<Engine::LoopGridView> searchMapGrid;
  Engine::Ref<Engine::LoopGridView> searchRewardGrid;

  void Init();
  void _OnMapSelect(int selectedMapIndex);

  const std::vector<int32_t>& HabitatMaps() const { return _habitatMaps; }
  int SelectedSearchMapIndex() const { return _selectedSearchMapIndex; }
  int SearchLevelCount() const { return static_cast<int>(_searchLevelDatas.size()); }
  const PellowBase::SearchCaptureMissionRewardTimeData* CurrentRecord() const {
    return _hasRecord ? &_currentSearchCaptureMissionRewardTimeData : nullptr;
  }

 private:
  Engine::LoopGridViewItem* _MapCell(Engine::LoopGridView* grid, int index);
  Engine::LoopGridViewItem* _RewardCell(Engine::LoopGridView* grid, int index);
  void _RedrawMap(int index);

  std::vector<const Data::SearchMapData*> _searchMapDatas;
  int _selectedSearchMapIndex = -1;
  std::vector<const Data::SearchLevelData*> _searchLevelDatas;
  std::vector<int32_t> _habitatMaps;
  // A copy: the mirror may replace its records while the window is open.
  PellowBase::SearchCaptureMissionRewardTimeData _currentSearchCaptureMissionRewardTimeData;
  bool _hasRecord = false;
  bool _mapGridMade = false;
  bool _rewardGridMade = false;
};

}  // namespace VantrelPuzzle::Stage
