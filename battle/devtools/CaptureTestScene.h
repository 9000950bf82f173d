#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/anim/Animator.h"
#include "engine/core/TypeName.h"
#include "engine/timeline/Director.h"

namespace VantrelPuzzle::Battle {

// A developer scene's switch for trying the capture result timelines on a
// downed mount. Built only with the developer tools.
class CaptureTestScene : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Battle, CaptureTestScene)
  ENGINE_COMPONENT(CaptureTestScene)

  static constexpr const char* SuccessGroupName = "Track Group Success";

  Engine::Ref<Engine::Animator> animator;
  Engine::Ref<Engine::PlayableDirector> mountSuccess;
  Engine::Ref<Engine::PlayableDirector> mountFail;

  void Awake() override;
  // The success timeline with its success groups muted.
  void _TestMountSuccess();
  void _TestMountFail();
  void RemapReferences(const Engine::CloneMap& map) override;
};

}  // namespace VantrelPuzzle::Battle
