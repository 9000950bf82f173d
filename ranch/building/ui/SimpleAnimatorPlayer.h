#pragma once
#include <string>

#include "engine/CloneMap.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/anim/Animator.h"
#include "engine/core/TypeName.h"
#include "framework/core/Utils.h"

namespace VantrelPuzzle::Ranch::Building::UI {

// Drives an animator by the values of one enumeration: each value names the
// state it plays, its description when it has one, else its name.
template <typename T>
class SimpleAnimatorPlayer {
 public:
  explicit SimpleAnimatorPlayer(Engine::Ref<Engine::Animator> animator) : _animator(animator) {}

  void SetAnimatorActivate(bool active) {
    Engine::Animator* animator = _animator.Get();
    if (!animator) return;
    if (animator->gameObject()->activeSelf() != active) animator->gameObject()->SetActive(active);
  }

  // Toggling the object restarts the animator, so the same value twice plays
  // its state from the start each time.
  void PlayAnim(T state) {
    Engine::Animator* animator = _animator.Get();
    if (!animator) return;
    Engine::GameObject* go = animator->gameObject();
    go->SetActive(false);
    go->SetActive(true);
    if (!go->activeInHierarchy()) return;
    animator->Play(Drovane::Utils::ToDesc(state), 0, 0.0f);
  }

  float GetCurrentPlayingClipLengthSec(int layerIndex) const {
    return Drovane::Utils::GetCurrentPlayingClipLength(_animator.Get(), layerIndex);
  }

  const Engine::Ref<Engine::Animator>& animator() const { return _animator; }

 private:
  const Engine::Ref<Engine::Animator> _animator;
};

#ifdef VANTREL_DEVELOPER_BUILD
// A developer sample: plays its three values in one frame, leaving "End".
class ExampleSimpleAnimatorPlayer : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Ranch::Building::UI, ExampleSimpleAnimatorPlayer)
  ENGINE_COMPONENT(ExampleSimpleAnimatorPlayer)
  enum class TestPlayEnum : int { Idle = 0, Play = 1, End = 2 };

  Engine::Ref<Engine::Animator> animatorTarget;

  void Start() override {
    SimpleAnimatorPlayer<TestPlayEnum> player(animatorTarget);
    player.PlayAnim(TestPlayEnum::Idle);
    player.PlayAnim(TestPlayEnum::Play);
    player.PlayAnim(TestPlayEnum::End);
  }
  void RemapReferences(const Engine::CloneMap& map) override { map.Remap(animatorTarget); }
};

inline Drovane::EnumText Describe(ExampleSimpleAnimatorPlayer::TestPlayEnum value) {
  switch (value) {
    case ExampleSimpleAnimatorPlayer::TestPlayEnum::Idle:
      return {"Idle", ""};
    case ExampleSimpleAnimatorPlayer::TestPlayEnum::Play:
      return {"Play", ""};
    case ExampleSimpleAnimatorPlayer::TestPlayEnum::End:
      return {"End", ""};
  }
  return {"?", ""};
}
#endif

}  // namespace VantrelPuzzle::Ranch::Building::UI
