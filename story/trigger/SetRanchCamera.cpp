#include "story/trigger/SetRanchCamera.h"

#include "engine/CloneMap.h"
#include "framework/scene/BaseSceneManager.h"
#include "scene/VantrelLobbyScene.h"

namespace VantrelPuzzle::Trigger {

void SetRanchCamera::Awake() { canvas = GetComponent<Engine::Canvas>(); }

void SetRanchCamera::OnEnable() {
  Engine::Canvas* c = canvas.Get();
  if (!c) return;
  Drovane::BaseSceneManager* scenes = Drovane::BaseSceneManager::TryInstance();
  auto* lobby = scenes ? dynamic_cast<Drovane::VantrelLobbyScene*>(scenes->CurrentScene.Get()) : nullptr;
  c->worldCamera = lobby ? lobby->ranchBuildingHudUICamera.Get() : nullptr;
}

void SetRanchCamera::RemapReferences(const Engine::CloneMap& map) { map.Remap(canvas); }

}  // namespace VantrelPuzzle::Trigger
