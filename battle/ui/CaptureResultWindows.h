#pragma once
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "battle/modes/BaseBattleMode.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "framework/ui/BaseUI.h"

namespace VantrelPuzzle::GameItem {
class RewardViewer;
}

namespace VantrelPuzzle::Battle {

// The two result windows of a capture battle that show the battle's rewards
// (`BattleInfo::battleRewards`). Each button closes the window with the next
// loading screen and leaves the battle; the back key is the exit button.
class CaptureResultWindow : public Drovane::BaseUI {
 public:
  Engine::Ref<GameItem::RewardViewer> rewardViewer;

  // The rewards, and the dialogue trigger "열림_탐색_결과팝업".
  void OnOpen() override;
  void OnExitButton();
  bool OnBackButton() override;
  // The item ids shown, in order.
  const std::vector<int32_t>& ShownRewards() const { return _shown; }
  void RemapReferences(const Engine::CloneMap& map) override;

 protected:
  void _Leave(BattleExitType exitType);

 private:
  std::vector<int32_t> _shown;
};

class CaptureSuccess : public CaptureResultWindow {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Battle, CaptureSuccess)
  ENGINE_COMPONENT(CaptureSuccess)

  void OnGoToRanchButton();
  static Drovane::BaseUI* Build(Engine::GameObject* go, const nlohmann::json& params);
};

// The release window, also shown when the mount escaped.
class CaptureRelease : public CaptureResultWindow {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Battle, CaptureRelease)
  ENGINE_COMPONENT(CaptureRelease)

  void SetFail();
  void SetRelease();
  // "CaptureResult_Release" or "CaptureResult_Fail"; empty before either.
  const std::string& State() const { return _state; }
  static Drovane::BaseUI* Build(Engine::GameObject* go, const nlohmann::json& params);

 private:
  std::string _state;
};

}  // namespace VantrelPuzzle::Battle
