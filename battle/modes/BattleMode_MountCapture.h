#pragma once
#include <functional>
#include <optional>

#include "PellowFwd.h"
#include <string>

#include "battle/modes/BaseBattleMode.h"
#include "battle/ui/CageSelect.h"
#include "engine/Ref.h"

namespace VantrelPuzzle::InGameUI {
class MountCaptureUI;
}

namespace VantrelPuzzle::Battle {

class CaptureSceneManager;
class MountCapturePlayerHolder;

// A search point's battle: the wild mount falls, the player picks a cage or
// releases it, the server decides, failed attempts retry while it allows, and
// the search ends with a capture, a release or an escape. A fallen rider may
// revive (three times) or give up. Every step that changes the player's state
// is a request; the mode shows only what the answers say.
class BattleMode_MountCapture : public BaseBattleMode {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Battle, BattleMode_MountCapture)
  ENGINE_COMPONENT(BattleMode_MountCapture)

  static constexpr const char* TryCaptureLock = "CGTryCaptureReqPacket";
  static constexpr const char* CaptureUIAddress = "MountCaptureUI";
  static constexpr float RunawaySeconds = 6.0f;

  // The capture window's template.
  std::string captureUIPrefab = CaptureUIAddress;
  Engine::Ref<InGameUI::MountCaptureUI> CaptureUI;
  // The attempt's timelines, and the scene that stages a captured mount.
  Engine::Ref<MountCapturePlayerHolder> PlayerHolder;
  Engine::Ref<CaptureSceneManager> CaptureScene;

  Engine::Task<> Load() override;
  bool IsIntroSkipMode() const override;
  void ProcessIntroSkip() override;
  void OnBattleEvent(BattleEventType battleEvent, const std::any& eventParam = {}) override;
  Engine::Task<> PlayEndBattleAsync(bool userWin) override;

  // The capture window's pick.
  virtual void _SelectCage(const InGameUI::CageInfo& cageInfo);

  bool GaveUp() const { return _giveUp; }
  bool Released() const { return _release; }
  // The HP a revival restores: MaxHP × RevivalHPRate / 100, in floats.
  static float RevivalHP(float maxHP);
  // The mount as a reward item: ids 1 to 999,999 only (others logged, none).
  static std::optional<int32_t> MountRewardItemId(int64_t rewardMountId);

 protected:
  void _StartCaptureMode();

 private:
  void _OnRetryCallback(bool retry);
  void _ProcessGiveUp();
  void _EndCaptureBattle(std::function<void()> then = {});
  void _OnBattleFailResult();
  void _OnTryCaptureAnswer(const PellowShare::Packet::CGPacket::GCTryCaptureAnsPacket& ans);
  void _OnRecvCaptureResult();
  void _OnCaptureResultPlayEnd();
  void _OnCaptureRetrySelect(bool retry);
  void _OnMountRelease();
  void _OnCaptureReleaseResult();
  void _OnCaptureSuccessResult();
  void _SendStartCapture();

  std::optional<InGameUI::CageInfo> _lastSelectedCageInfo;
  bool _giveUp = false;
  bool _release = false;
};

}  // namespace VantrelPuzzle::Battle
