#pragma once
#include <cstdint>
#include <functional>

#include "PellowRecords.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/anim/Tween.h"
#include "engine/core/TypeName.h"

namespace Engine {
class GameObject;
}

namespace VantrelPuzzle::Stage {

// The capture-mission reward box of one area: hidden without a record, the
// ready picture rocking while the reward can be taken, else the opened one.
class CaptureMissionRewardBox : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Stage, CaptureMissionRewardBox)
  ENGINE_COMPONENT(CaptureMissionRewardBox)

  static constexpr float RockAngle = 10.0f;
  static constexpr float RockSeconds = 0.5f;

  Engine::Ref<Engine::GameObject> searchRewardBtnObj;
  Engine::Ref<Engine::GameObject> searchRewardReadyBoxImgObj;
  Engine::Ref<Engine::GameObject> searchRewardOpenedBoxImgObj;

  // Shows the box for the record (null: hidden); true when the ready picture is shown.
  bool Show(const PellowBase::SearchCaptureMissionRewardTimeData* record);
  bool IsReady() const { return _ready; }
  void ShowOpened();

  // Locks "SearchAreaUILockId" and sends 4824 for the area; onRewarded runs
  // after the record and the mirror hold the answer's next reward time.
  static void Request(int32_t searchMapId, std::function<void()> onRewarded);

  void OnDisable() override;

 private:
  void _StopRock();
  Engine::Tween _rock;
  bool _ready = false;
};

}  // namespace VantrelPuzzle::Stage
