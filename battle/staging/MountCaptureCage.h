#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/anim/Animator.h"
#include "engine/core/TypeName.h"
#include "framework/ui/ComponentSelector.h"

namespace VantrelPuzzle::Battle {

// The cage model the player browses on the capture screen, with its in and
// out animations to either side; `cages` holds one variant per cage.
class MountCaptureCage : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Battle, MountCaptureCage)
  ENGINE_COMPONENT(MountCaptureCage)

  // The catalog's template kind: params {"variants": N} build a cage with N
  // variants under its animator's object (inactive until shown).
  static constexpr const char* TemplateKind = "CaptureCage";
  static void RegisterTemplateKind();

  Engine::Ref<Drovane::TransformSelector> cages;
  Engine::Ref<Engine::Animator> animator;

  // Each activates the animator's object first, then sets its trigger.
  void PlayRightIn();
  void PlayRightOut();
  void PlayLeftIn();
  void PlayLeftOut();

  void Awake() override;
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  void _Play(int trigger);

  int _triggerRightIn = 0;
  int _triggerRightOut = 0;
  int _triggerLeftIn = 0;
  int _triggerLeftOut = 0;
};

}  // namespace VantrelPuzzle::Battle
