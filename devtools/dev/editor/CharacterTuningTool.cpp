/*
 * Controls the animators of a mount, a tuned rider and any number of demo riders as one group.
 * Starting, resuming and stopping all go through the same visitor, so they reach the same
 * characters and differ just in the trigger or speed they set. The retargeting correction is
 * separate and affects the tuned rider's fixer.
 */
#include "devtools/dev/editor/CharacterTuningTool.h"

#include <functional>

#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "gameui/character/CharacterAnimationController.h"
#include "gameui/character/MountBase.h"
#include "gameui/character/RiderBase.h"
#include "gameui/presentation/HumanoidRetargetPositionFixer.h"

namespace VantrelPuzzle::Editor {

namespace {

// Each assigned character's animator, through its animation controller.
void ForEachAnimator(CharacterTuningTool& tool, const std::function<void(Engine::Animator&)>& fn) {
  // Takes the base class so that mounts and riders share one path. A missing character, controller
  // or animator ends that visit without stopping the others. A rider that is both the target and
  // in demoRiders is visited twice.
  auto visit = [&](GameItem::CharacterBase* character) {
    if (!character) return;
    GameItem::CharacterAnimationController* controller = character->animationController.Get();
    if (Engine::Animator* animator = controller ? controller->animator.Get() : nullptr) fn(*animator);
  };
  visit(tool.mount.Get());
  visit(tool.targetRider.Get());
  for (auto& rider : tool.demoRiders) visit(rider.Get());
}

}  // namespace

void CharacterTuningTool::StartAnimation() {
  ForEachAnimator(*this, [this](Engine::Animator& a) { a.SetTrigger(animationName); });
  // StopAnimation leaves the speed at 0, so without this the new animation would stand still after
  // a stop.
  ResumeAnimation();
}

// aniSpeed is copied into the animators here, so a changed value takes effect at the next start or
// resume.
void CharacterTuningTool::ResumeAnimation() {
  ForEachAnimator(*this, [this](Engine::Animator& a) { a.speed = aniSpeed; });
}

// Sets the speed alone and no trigger, so ResumeAnimation can carry on from the same pose.
void CharacterTuningTool::StopAnimation() {
  ForEachAnimator(*this, [](Engine::Animator& a) { a.speed = 0.0f; });
}

void CharacterTuningTool::ApplyFixValue() {
  GameItem::RiderBase* rider = targetRider.Get();
  if (!rider) return;
  // An assigned fixer is used as it is; otherwise the one found below the rider is kept for later
  // calls. If none is found, the value is not applied.
  if (!fixer.Get()) fixer = rider->gameObject()->GetComponentInChildren<HumanoidRetargetPositionFixer>(true);
  if (HumanoidRetargetPositionFixer* f = fixer.Get()) f->adjustmentValue = fixValue;
}

void CharacterTuningTool::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(worldCenter);
  map.Remap(mount);
  for (auto& rider : demoRiders) map.Remap(rider);
  map.Remap(targetRider);
  map.Remap(fixerPrefab);
  map.Remap(fixer);
}

}  // namespace VantrelPuzzle::Editor
