#pragma once
#include "engine/core/DateTime.h"
#include "engine/core/TypeName.h"
#include "framework/ui/BaseUI.h"

namespace VantrelPuzzle::Ranch {

// Least form of the time-reduce window: keeps the span it was last given and
// records the change (Drovane::StandInLog).
class TimeReduceUI : public Drovane::BaseUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Ranch, TimeReduceUI)
  ENGINE_COMPONENT(TimeReduceUI)

  void ChangeTimeData(Engine::DateTime start, Engine::DateTime end);
  Engine::DateTime Start() const { return _start; }
  Engine::DateTime End() const { return _end; }

 private:
  Engine::DateTime _start;
  Engine::DateTime _end;
};

}  // namespace VantrelPuzzle::Ranch
