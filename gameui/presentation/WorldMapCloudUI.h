#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/Ref.h"
#include "engine/Task.h"
#include "engine/anim/Animator.h"
#include "engine/core/TypeName.h"
#include "framework/ui/BaseUI.h"

namespace VantrelPuzzle {

// The clouds that cover the world map while it switches to or from a search
// area. The input lock is the state: opening takes it, closing (every path,
// failures included) gives it back.
class WorldMapCloudUI : public Drovane::BaseUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle, WorldMapCloudUI)
  ENGINE_COMPONENT(WorldMapCloudUI)

  static constexpr int OpenSound = 4700;
  static constexpr int CloseSound = 4724;

  Engine::Ref<Engine::Animator> _animator;
  float _animSpeedOrigin = 2.0f;

  static const std::string& CloudKey();
  // Returns at once while a transition holds the lock.
  static Engine::Task<> OpenAsync();
  static Engine::Task<> CloseAsync(bool immediately = false);

  void OnOpen() override;
  // The clouds stay: the key goes to the windows beneath.
  bool OnBackButton() override { return false; }

  void RemapReferences(const Engine::CloneMap& map) override;
  static Drovane::BaseUI* Build(Engine::GameObject* go, const nlohmann::json& params);

 private:
  Engine::Task<> _DelayedClose(bool skipAnimation);
};

}  // namespace VantrelPuzzle
