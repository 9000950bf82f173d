#pragma once
#include <functional>

#include "engine/Task.h"
#include "engine/core/TypeName.h"
#include "framework/ui/BaseUI.h"
#include "stage/search/UIWorldMap.h"
#include "stage/search/UIWorldMapSelect.h"

namespace VantrelPuzzle::Stage {

// The total war screen; it records its calls.
class UITotalWar : public Drovane::BaseUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Stage, UITotalWar)
  ENGINE_COMPONENT(UITotalWar)
  // Completes a frame later, calling onLoadComplete once.
  Engine::Task<> LoadingTotalWarInfo(std::function<void()> onLoadComplete, bool hide);
};

}  // namespace VantrelPuzzle::Stage
