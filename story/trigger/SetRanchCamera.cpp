/*
 * Points the canvas of its own object at the ranch HUD camera.
 */
#include "story/trigger/SetRanchCamera.h"

#include "engine/CloneMap.h"
#include "framework/scene/BaseSceneManager.h"
#include "scenenav/ISceneNavigator.h"

namespace VantrelPuzzle::Trigger {

void SetRanchCamera::Awake() { canvas = GetComponent<Engine::Canvas>(); }

void SetRanchCamera::OnEnable() {
  Engine::Canvas* c = canvas.Get();
  if (!c) return;
  // Fetched again on each enable and assigned even when null, so a camera from an earlier scene
  // does not linger.
  c->worldCamera = Drovane::SceneNavigation::RanchBuildingHudUICamera();
}

void SetRanchCamera::RemapReferences(const Engine::CloneMap& map) { map.Remap(canvas); }

}  // namespace VantrelPuzzle::Trigger
