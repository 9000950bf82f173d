#include "stage/SearchAreaUI.h"

#include <string>

#include "framework/scene/StandInLog.h"

namespace VantrelPuzzle::Stage {

void SearchAreaUI::UpdateTargetMountInfo(bool isInit) {
  Drovane::StandInLog::Announce("SearchAreaUI");
  Drovane::StandInLog::Record(std::string("SearchAreaUI.UpdateTargetMountInfo ") + (isInit ? "true" : "false"));
}

}  // namespace VantrelPuzzle::Stage
