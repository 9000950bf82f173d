#pragma once
#include <functional>
#include <string>
#include <utility>

#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "framework/core/ParticleObject.h"
#include "puzzle/PuzzleSpriteRenderer.h"

namespace VantrelPuzzle::Puzzle {

// The colour bomb's blast effect: shows the colour bomb's still image.
class ParticleObject_ColorBomb : public Drovane::ParticleObject {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Puzzle, ParticleObject_ColorBomb)
  ENGINE_COMPONENT(ParticleObject_ColorBomb)
  Engine::Ref<PuzzleSpriteRenderer> image;
};

// A text effect (the stack block's skill value). The framework has no such
// class: this stand-in shows its text on its first frame after spawning
// and calls onTextShow then.
class ParticleObject_UIText : public Drovane::ParticleObject {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Puzzle, ParticleObject_UIText)
  ENGINE_COMPONENT(ParticleObject_UIText)
  ParticleObject_UIText() = default;
  ParticleObject_UIText(const ParticleObject_UIText& other) : Drovane::ParticleObject(other) {}
  std::string text;
  std::function<void()> onTextShow;
  // The callback belongs to the spawn that set it: a pooled text spawned again
  // runs it no second time, and it may spawn texts of its own while it runs.
  void OnTextShow() {
    if (std::function<void()> show = std::exchange(onTextShow, nullptr)) show();
  }
  void OnSpawn(Drovane::BasePool* pool) override {
    Drovane::ParticleObject::OnSpawn(pool);
    onTextShow = nullptr;
    _pendingShow = true;
  }

 protected:
  void Update() override {
    if (!_pendingShow) return;
    _pendingShow = false;
    OnTextShow();
  }

 private:
  bool _pendingShow = false;
};

}  // namespace VantrelPuzzle::Puzzle
