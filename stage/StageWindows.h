#pragma once
#include <functional>

#include "engine/Task.h"
#include "engine/core/TypeName.h"
#include "framework/ui/BaseUI.h"
#include "stage/search/UIWorldMapSelect.h"

namespace VantrelPuzzle::Stage {

// The stage and world-map windows the scenes open; they record their calls.
class UIWorldMap : public Drovane::BaseUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Stage, UIWorldMap)
  ENGINE_COMPONENT(UIWorldMap)
  void OnClickSearchTab();
  // Calls openComplete once the area (or its unlock condition) is shown.
  void OpenSearchArea(int areaId, bool isShotCut, std::function<void()> openComplete);
};

class UITotalWar : public Drovane::BaseUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Stage, UITotalWar)
  ENGINE_COMPONENT(UITotalWar)
  // Completes a frame later, calling onLoadComplete once.
  Engine::Task<> LoadingTotalWarInfo(std::function<void()> onLoadComplete, bool hide);
};

}  // namespace VantrelPuzzle::Stage
