#pragma once
#include <string>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/anim/Animator.h"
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

}  // namespace VantrelPuzzle::Ranch::Building::UI
