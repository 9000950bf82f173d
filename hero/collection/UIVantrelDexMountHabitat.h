#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "framework/ui/BaseUI.h"
#include "framework/ui/GameObjectSelector.h"

namespace Engine {
class GameObject;
class LoopGridView;
class LoopGridViewItem;
class Text;
}  // namespace Engine

namespace VantrelPuzzle::Data {
class MountTableData;
class SearchGroupData;
class SearchMapData;
}  // namespace VantrelPuzzle::Data

namespace VantrelPuzzle::Dex {

// One search map in a map list: its name, the selection mark and whether it is marked.
class HabitatSearchMapItem : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Dex, HabitatSearchMapItem)
  ENGINE_COMPONENT(HabitatSearchMapItem)

  Engine::Ref<Engine::Text> textName;
  Engine::Ref<Engine::GameObject> selectObject;
  // 0 marked, 1 not marked.
  Engine::Ref<Drovane::GameObjectSelector> habitatState;

  void InitAction(std::function<void(int)> onMapSelect) { _onSearchMapSelect = std::move(onMapSelect); }
  void SetMapData(int mapIndex, const Data::SearchMapData& mapData, bool isHabitat, bool isSelected);
  void ClickItem();
  int MapIndex() const { return _mapIndex; }
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  std::function<void(int)> _onSearchMapSelect;
  int _mapIndex = -1;
};

// One search level of the selected map: whether the mount lives there and
// whether the level is open; a tap on an open habitat leads to the map.
class HabitatSearchLevelItem : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Dex, HabitatSearchLevelItem)
  ENGINE_COMPONENT(HabitatSearchLevelItem)

  Engine::Ref<Engine::Text> textLevel;
  // 0 habitat, 1 not a habitat.
  Engine::Ref<Drovane::GameObjectSelector> stateSelector;
  Engine::Ref<Engine::GameObject> lockObject;

  void Init(int32_t mountId) { _mountId = mountId; }
  void SetData(int32_t mapId, int32_t level, const std::vector<const Data::SearchGroupData*>& searchGroupDatas);
  void ClickItem();
  bool IsHabitat() const { return _isHabitat; }
  bool IsLocked() const;
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  int32_t _mountId = 0;
  int32_t _searchMapId = 0;
  int32_t _searchLevel = 0;
  bool _isHabitat = false;
};

// Where a mount lives: every search map, the ones it is found on marked, and
// the selected map's search levels.
class UIVantrelDexMountHabitat : public Drovane::BaseUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Dex, UIVantrelDexMountHabitat)
  ENGINE_COMPONENT(UIVantrelDexMountHabitat)

  static constexpr const char* MapCellName = "HabitatSearchMapItem";
  static constexpr const char* LevelCellName = "HabitatSearchLevelItem";
  // More maps than this scroll.
  static constexpr int MaxUnscrolledMaps = 10;

  Engine::Ref<Engine::LoopGridView> searchMapGrid;
  Engine::Ref<Engine::LoopGridView> searchLevelGrid;
  Engine::Ref<Engine::Text> textSearchLevelSubTitle;

  void SetMountTableData(const Data::MountTableData& mountTableData);
  void _OnMapSelect(int selectedMapIndex);

  const std::vector<int32_t>& HabitatMaps() const { return _habitatMaps; }
  int SelectedSearchMapIndex() const { return _selectedSearchMapIndex; }
  int SearchLevelCount() const { return static_cast<int>(_levels.size()); }
  // Builds a window with both grids, one template per cell kind and a close
  // button, for the collection's mount page and the tests.
  static UIVantrelDexMountHabitat* Build(Engine::GameObject* go);
  static Drovane::BaseUI* Make(Engine::GameObject* go, const nlohmann::json& params);
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  Engine::LoopGridViewItem* _MapCell(Engine::LoopGridView* grid, int index);
  Engine::LoopGridViewItem* _LevelCell(Engine::LoopGridView* grid, int index);
  void _RedrawMap(int index);

  int32_t _mountId = 0;
  std::vector<const Data::SearchMapData*> _searchMapDatas;
  int _selectedSearchMapIndex = -1;
  // Search level -> the selected map's group rows of that level.
  std::map<int32_t, std::vector<const Data::SearchGroupData*>> _searchLevelDatas;
  std::vector<int32_t> _levels;
  std::vector<int32_t> _habitatMaps;
  bool _levelGridMade = false;
  bool _mapGridMade = false;
};

// The search-map grid of the habitat and reward windows: made once with
// `cell`, refreshed after; it scrolls only past `maxUnscrolled` maps.
void ShowSearchMapGrid(Engine::LoopGridView* grid, int count, int maxUnscrolled, bool& made,
                       std::function<Engine::LoopGridViewItem*(Engine::LoopGridView*, int)> cell);

}  // namespace VantrelPuzzle::Dex
