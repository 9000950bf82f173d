/*
 * Opens a window that shows a diamond amount, plays a sound and holds input for LockSeconds.
 * ShowUI asks the window manager for the window and hands it a callback that writes the amount,
 * while OnOpen adds the sound and the input lock. Register ties the class name to Build, which
 * creates the component and its text.
 */
#include "gameui/item/FullScreenAniDiamondReward.h"

#include "engine/CloneMap.h"
#include "engine/core/Format.h"
#include "framework/core/Utils.h"
#include "framework/scene/WindowTemplates.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/UIInputLockManager.h"
#include "framework/ui/UIManager.h"
#include "gameui/common/WindowParts.h"

namespace VantrelPuzzle::GameItem {

// The key is made on the first call and kept in a static local, so later calls return the same
// string and the reference stays valid.
const std::string& FullScreenAniDiamondReward::InputLockKey() {
  // One key for the class, unlike any other lock's.
  static const std::string key = Drovane::Utils::AutoKeyGen(__FILE__, "_inputLockKey", __LINE__);
  return key;
}

void FullScreenAniDiamondReward::ShowUI(int64_t amount) {
  // The window manager is gone once the application quits.
  if (!Drovane::UIManager::IsAssigned()) return;
  // The amount is captured by value, so the callback needs nothing from this call's stack frame.
  Drovane::UIManager::Instance()->Show<FullScreenAniDiamondReward>(
      [amount](FullScreenAniDiamondReward* window) { window->SetRewardDiamondAmount(amount); });
}

void FullScreenAniDiamondReward::SetRewardDiamondAmount(int64_t amount) {
  // Groups thousands and keeps a lone zero: 1234567 shows as 1,234,567 and 0 as 0.
  if (Engine::Text* text = tmpAmount.Get()) text->SetText(Engine::Format::Number(amount, "#,##0"));
}

void FullScreenAniDiamondReward::OnOpen() {
  Drovane::BaseUI::OnOpen();
  Drovane::UIInputLockManager::StartLock(_inputLockKey, LockSeconds, false);
  // Without a sound manager the window still opens, just silently.
  if (auto* sound = Drovane::SoundManager::Instance.Get())
    sound->PlaySound(OpenSound, Drovane::AssetCacheType::Overall, 0.0f, 1.0f, false);
}

void FullScreenAniDiamondReward::Register() {
  Drovane::WindowTemplates::RegisterKind();
  Drovane::WindowTemplates::Register("FullScreenAniDiamondReward", &FullScreenAniDiamondReward::Build);
}

Drovane::BaseUI* FullScreenAniDiamondReward::Build(Engine::GameObject* go, const nlohmann::json&) {
  auto* window = go->AddComponent<FullScreenAniDiamondReward>();
  window->tmpAmount = WindowParts::AddText(go, "Amount");
  return window;
}

void FullScreenAniDiamondReward::RemapReferences(const Engine::CloneMap& map) { map.Remap(tmpAmount); }

}  // namespace VantrelPuzzle::GameItem
