/*
 * Sets the target's active state at start, then flips it on each click from the target's own flag,
 * so a change made elsewhere counts too.
 */
#include "gameui/presentation/ToggleInfo.h"

#include "engine/CloneMap.h"
#include "framework/core/Utils.h"

namespace VantrelPuzzle {

void ToggleInfo::Start() { Drovane::Utils::SetObjectActive(toggleTarget, startOn); }

void ToggleInfo::ClickToggle() {
  if (Engine::GameObject* target = toggleTarget.Get()) Drovane::Utils::SetObjectActive(target, !target->activeSelf());
}

void ToggleInfo::RemapReferences(const Engine::CloneMap& map) { map.Remap(toggleTarget); }

}  // namespace VantrelPuzzle
