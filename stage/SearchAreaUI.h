#pragma once
#include <functional>

#include "engine/core/TypeName.h"
#include "framework/ui/BaseUI.h"

namespace VantrelPuzzle::Stage {

// Least form of the search area window: the refresh and the area it is set
// to are recorded (Drovane::StandInLog).
class SearchAreaUI : public Drovane::BaseUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Stage, SearchAreaUI)
  ENGINE_COMPONENT(SearchAreaUI)

  void UpdateTargetMountInfo(bool isInit);
  // Calls onLoadComplete a frame later (once), unless the screen is gone by then.
  void SetData(int areaId, std::function<void()> onLoadComplete);
  int areaId() const { return _areaId; }

 private:
  int _areaId = 0;
};

}  // namespace VantrelPuzzle::Stage
