#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "PellowEnums.h"
#include "engine/core/TypeName.h"
#include "framework/ui/BaseUI.h"

namespace VantrelPuzzle::Stage {

class StageChapterSubData;

// The stage entry popup: the stage's monster, rewards, ticket cost and rider,
// and the start that asks the game server for the battle.
class UIStageEnterPop : public Drovane::BaseUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Stage, UIStageEnterPop)
  ENGINE_COMPONENT(UIStageEnterPop)

  void InitData(std::shared_ptr<StageChapterSubData> stageData);
  const std::shared_ptr<StageChapterSubData>& stageItemData() const { return _stageItemData; }

  // Asks the game server to start the stage and, on its answer, starts the
  // stage battle. False (logged) without a game session or an unknown stage.
  // An error answer goes through the common error boxes, then to `onRefused`
  // (the popup passes none; scripted runs want to know).
  static bool _StartStageBattle(int32_t stageId, int32_t heroId,
                                std::function<void(PellowBase::ContentsErrorCode)> onRefused = {});

 private:
  std::shared_ptr<StageChapterSubData> _stageItemData;
};

}  // namespace VantrelPuzzle::Stage
