/*
 * Shows and hides the cloud window around a map switch, with one input lock shared by both static
 * entry points. OpenAsync takes the lock and leaves it held once the window is up, so a successful
 * open needs a later CloseAsync. Closing plays the end animation through _DelayedClose, which
 * gives the lock back before it closes the window.
 */
#include "gameui/presentation/WorldMapCloudUI.h"

#include <exception>
#include <nlohmann/json.hpp>

#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"
#include "framework/core/Utils.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/UIInputLockManager.h"
#include "framework/ui/UIManager.h"

namespace VantrelPuzzle {

using Drovane::UIInputLockManager;

namespace {

void Play(int sound) {
  if (auto* manager = Drovane::SoundManager::Instance.Get())
    manager->PlaySound(sound, Drovane::AssetCacheType::OutGame, 0.0f, 1.0f, false);
}

}  // namespace

const std::string& WorldMapCloudUI::CloudKey() {
  // Built once in this one place, because the text depends on the line it is made on and both
  // entry points must use the same key.
  static const std::string key = Drovane::Utils::AutoKeyGen(__FILE__, "_cloudKey", __LINE__);
  return key;
}

Engine::Task<> WorldMapCloudUI::OpenAsync() {
  Drovane::UIManager* ui = Drovane::UIManager::TryInstance();
  if (!ui) {
    UIInputLockManager::CancelLock(CloudKey());
    co_return;
  }
  // A second call during a transition does not wait for the first one's window.
  if (UIInputLockManager::IsLock(CloudKey())) co_return;
  UIInputLockManager::StartLock(CloudKey(), -1.0f, true);
  WorldMapCloudUI* shown = nullptr;
  try {
    shown = co_await ui->ShowAsync<WorldMapCloudUI>();
  } catch (...) {
    // A lock left held would keep input off for good.
    UIInputLockManager::CancelLock(CloudKey());
    throw;
  }
  if (!shown) {
    Engine::Log::Error("world map: the cloud window did not open; input is given back");
    UIInputLockManager::CancelLock(CloudKey());
  }
}

Engine::Task<> WorldMapCloudUI::CloseAsync(bool immediately) {
  Drovane::UIManager* ui = Drovane::UIManager::TryInstance();
  WorldMapCloudUI* window = ui ? ui->GetUI<WorldMapCloudUI>() : nullptr;
  if (!window) {
    UIInputLockManager::CancelLock(CloudKey());
    co_return;
  }
  try {
    co_await window->_DelayedClose(immediately);
  } catch (...) {
    UIInputLockManager::CancelLock(CloudKey());
    throw;
  }
}

void WorldMapCloudUI::OnOpen() {
  if (Engine::Animator* animator = _animator.Get()) {
    animator->speed = _animSpeedOrigin;
    animator->Play("Start", 0, 0.0f);
  }
  Play(OpenSound);
}

Engine::Task<> WorldMapCloudUI::_DelayedClose(bool skipAnimation) {
  // The window may be destroyed during the waits below, so after them only this reference and the
  // static key are used.
  Engine::Ref<WorldMapCloudUI> self(this);
  Engine::Animator* animator = _animator.Get();
  if (skipAnimation) {
    // Normalized time 1.0 is the end of the state: the clouds jump to their final pose with no
    // sound and no wait.
    if (animator) animator->Play("End", 0, 1.0f);
  } else {
    Play(CloseSound);
    float seconds = 0.0f;
    if (animator) {
      animator->Play("End", 0, 0.0f);
      seconds = animator->GetCurrentAnimatorStateInfo(0).length;
    }
    co_await Engine::Task<>::Delay(seconds);
    co_await Engine::Task<>::NextFrame();
  }
  // Comes before the window check, so input returns even when the window is already gone.
  UIInputLockManager::CancelLock(CloudKey());
  if (WorldMapCloudUI* window = self.Get()) window->Close();
}

void WorldMapCloudUI::RemapReferences(const Engine::CloneMap& map) { map.Remap(_animator); }

Drovane::BaseUI* WorldMapCloudUI::Build(Engine::GameObject* go, const nlohmann::json&) {
  auto* window = go->AddComponent<WorldMapCloudUI>();
  auto* animator = go->AddComponent<Engine::Animator>();
  // Static, so the controller is parsed once and shared by later windows.
  static const auto controller = Engine::AnimatorController::FromJson(
      {{"layers", {{{"states", {{{"name", "Start"}, {"length", 1.0}}, {{"name", "End"}, {"length", 1.0}}}}}}}});
  animator->SetController(controller);
  window->_animator = animator;
  return window;
}

}  // namespace VantrelPuzzle
