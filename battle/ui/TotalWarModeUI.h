#pragma once
#include <functional>
#include <string>

#include "battle/ui/TimeCounter.h"
#include "battle/ui/TotalWarResultUI.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "engine/core/TypeName.h"

namespace VantrelPuzzle::InGameUI {

// The total-war battle's own screen: the countdown during the fight, and at
// the end the result window, loaded from `resultUIAsset`.
class TotalWarModeUI : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::InGameUI, TotalWarModeUI)
  ENGINE_COMPONENT(TotalWarModeUI)

  static constexpr const char* TemplateKind = "TotalWarModeUI";

  Engine::Ref<TimeCounter> timeCounter;
  std::string resultUIAsset = "TotalWarResultUI";

  // Both start the result sequence without waiting for it; `onEnd` runs
  // when it is over, also when the window fails to load.
  void ShowWin(double battleElapseTime, std::function<void()> onEnd);
  void ShowLose(double battleElapseTime, std::function<void()> onEnd);
  TotalWarResultUI* ResultUI() const { return _totalWarResultUI.Get(); }

  // The boss's HP as a whole number for the result: truncated, saturated, NaN as 0.
  static int32_t ToInt(float hp);

  static void RegisterTemplateKind();
  static Engine::GameObject* Build();
  void RemapReferences(const Engine::CloneMap& map) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  Engine::Task<> _ShowResult(double battleElapseTime, std::function<void()> onEnd);

  Engine::Ref<TotalWarResultUI> _totalWarResultUI;
};

}  // namespace VantrelPuzzle::InGameUI
