#pragma once
#include "engine/Component.h"
#include "engine/core/TypeName.h"

namespace VantrelPuzzle::InGameUI {

// A marker on the capture success screen's object; it has no fields and does nothing.
class BattleEnd_CaptureSuccess : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::InGameUI, BattleEnd_CaptureSuccess)
  ENGINE_COMPONENT(BattleEnd_CaptureSuccess)
};

}  // namespace VantrelPuzzle::InGameUI
