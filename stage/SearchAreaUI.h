#pragma once
#include "engine/core/TypeName.h"
#include "framework/ui/BaseUI.h"

namespace VantrelPuzzle::Stage {

// Least form of the search area window: the refresh is recorded
// (Drovane::StandInLog).
class SearchAreaUI : public Drovane::BaseUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Stage, SearchAreaUI)
  ENGINE_COMPONENT(SearchAreaUI)

  void UpdateTargetMountInfo(bool isInit);
};

}  // namespace VantrelPuzzle::Stage
