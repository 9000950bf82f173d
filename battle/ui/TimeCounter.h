#pragma once
#include <functional>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Text.h"

namespace VantrelPuzzle::InGameUI {

// The total-war battle's countdown: whole seconds at the start, one decimal
// while it runs, 0 at the end.
class TimeCounter : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::InGameUI, TimeCounter)
  ENGINE_COMPONENT(TimeCounter)

  Engine::Ref<Engine::Text> timeText;

  void Init(float time, std::function<void()> onTimeEnd);
  void OnTimeUpdate(double remainTime);
  void OnTimeEnd();

  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  std::function<void()> _onTimeEnd;
};

}  // namespace VantrelPuzzle::InGameUI
