#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PellowGameRequestsB.h"
#include "data/TableEnums.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/anim/Animator.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Text.h"
#include "framework/ui/GameObjectSelector.h"
#include "gameui/common/CostIndicator.h"

namespace VantrelPuzzle::InGameUI {

// The revive offer of a search battle whose hero fell: potions, or diamonds to
// buy them, or a daily advert. The game server grants the revival; the
// capture mode hears true after it, false when the player gives up.
class BattleRetry : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::InGameUI, BattleRetry)
  ENGINE_COMPONENT(BattleRetry)

  static constexpr int MaxRetryCount = 3;
  static constexpr int ShowSound = 4483;
  static constexpr int UseSound = 4485;
  static constexpr double UseSeconds = 2.0;
  static constexpr const char* TemplateKind = "BattleRetry";
  static inline const int _triggerUse = Engine::Animator::StringToHash("Use");

  Engine::Ref<Engine::Text> potionCount;
  Engine::Ref<Engine::Text> retryCount;
  Engine::Ref<Engine::Text> infoDesc;
  std::vector<Engine::Ref<CostIndicator>> costIndicator;
  Engine::Ref<Engine::GameObject> uiRoot;
  // 0: without the advert button, 1: with it.
  Engine::Ref<Drovane::GameObjectSelector> buttonStyleSelector;

  // No advert platform is connected: the advert shows through this hook
  // (placement, reward granted). Without one nothing is shown and nothing granted.
  static inline std::function<void(Data::AdPlacementType placement, std::function<void()> rewarded)> showRewardedAd;

  void ShowRetry(std::function<void(bool revived)> callback);
  void OnClickRevive();
  void OnClickReviveAd();
  void OnClickGiveUp();
  void OnTimeOut();
  // The server granted the revival.
  void OnRetryAnswer(const PellowShare::Packet::CGPacket::GCRetrySearchAnsPacket& answer);

  // The request for the battle in progress.
  static std::unique_ptr<PellowShare::Packet::CGPacket::CGRetrySearchReqPacket> MakeRequest(bool isAd);
  // The enemy's HP as a whole number: truncated, saturated at the 32-bit range, NaN as 0.
  static int32_t RemainBossHP(float hp);

  bool IsBuyState() const { return _isBuyState; }
  int32_t RetryNeedDiamond() const { return _retryNeedDiamond; }

  static Engine::GameObject* Build();
  // Idempotent.
  static void RegisterTemplate();
  void RemapReferences(const Engine::CloneMap& map) override;

 protected:
  void Awake() override;

 private:
  void _SendRetry(bool isAd);
  void _Hide();

  bool _isBuyState = false;
  std::function<void(bool)> _callBack;
  int32_t _retryNeedDiamond = 0;
  Engine::Ref<Engine::Animator> _animator;
};

}  // namespace VantrelPuzzle::InGameUI
