#pragma once
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseUI.h"

namespace VantrelPuzzle::GameItem {

// The full-screen diamond payout: the amount, its sound and the template's
// animation; input is held for a second as it opens. Closing is the template's.
class FullScreenAniDiamondReward : public Drovane::BaseUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::GameItem, FullScreenAniDiamondReward)
  ENGINE_COMPONENT(FullScreenAniDiamondReward)

  static constexpr int OpenSound = 4212;
  static constexpr float LockSeconds = 1.0f;

  Engine::Ref<Engine::Text> tmpAmount;

  static void ShowUI(int64_t amount);
  void SetRewardDiamondAmount(int64_t amount);
  void OnOpen() override;
  static const std::string& InputLockKey();

  // Idempotent.
  static void Register();
  static Drovane::BaseUI* Build(Engine::GameObject* go, const nlohmann::json& params);
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  // Fixed when the window is made; every window of the class holds the same key.
  std::string _inputLockKey = InputLockKey();
};

}  // namespace VantrelPuzzle::GameItem
