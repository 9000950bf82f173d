/*
 * Logs each refresh and area change, and reports a load as complete one frame after the area is
 * set.
 */
#include "stage/SearchAreaUI.h"

#include <string>

#include "framework/core/Utils.h"
#include "framework/scene/StandInLog.h"

namespace VantrelPuzzle::Stage {

void SearchAreaUI::UpdateTargetMountInfo(bool isInit) {
  Drovane::StandInLog::Announce("SearchAreaUI");
  Drovane::StandInLog::Record(std::string("SearchAreaUI.UpdateTargetMountInfo ") + (isInit ? "true" : "false"));
}

void SearchAreaUI::SetData(int areaId, std::function<void()> onLoadComplete) {
  _areaId = areaId;
  Drovane::StandInLog::Announce("SearchAreaUI");
  Drovane::StandInLog::Record("SearchAreaUI.SetData " + std::to_string(areaId));
  Engine::Ref<SearchAreaUI> self(this);
  Drovane::Utils::CallAfterFrame([self, onLoadComplete] {
    // An empty onLoadComplete is skipped, since calling an empty std::function throws.
    if (self && onLoadComplete) onLoadComplete();
  });
}

}  // namespace VantrelPuzzle::Stage
