#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/TypeName.h"
#include "framework/ui/BaseUI.h"

namespace VantrelPuzzle::Data {
class SearchLevelData;
}

namespace VantrelPuzzle::Stage {

enum class WorldMapStateType : int32_t { Stage = 0, Search = 1 };

// The world map: opens an area's search screen, or in stage mode the stage
// page. The area icons, their timers and reward boxes are not built here.
class UIWorldMap : public Drovane::BaseUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Stage, UIWorldMap)
  ENGINE_COMPONENT(UIWorldMap)

  static constexpr const char* InputLockKey = "UIWorldMapInputLockKey";

  void OnClickSearchTab();
  // Every road calls openComplete exactly once: the area's screen loaded, its
  // unlock condition shown, or the id refused (logged).
  void OpenSearchArea(int areaId, bool isShotCut, std::function<void()> openComplete);
  // The stage page for the stage that opens the area, or its condition popup.
  void OpenStagePage(int areaId);

  WorldMapStateType mapStateType() const { return _mapStateType; }
  // An area's level-1 row: its first row of level 1, else its first row; null for none.
  static const Data::SearchLevelData* LevelOneRow(int areaId);

 private:
  WorldMapStateType _mapStateType = WorldMapStateType::Stage;
};

}  // namespace VantrelPuzzle::Stage
