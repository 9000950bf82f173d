#pragma once
#include <string>

#include "battle/modes/BaseBattleMode.h"
#include "engine/Ref.h"
#include "engine/RenderTexture.h"
#include "engine/core/DateTime.h"

namespace VantrelPuzzle::InGameUI {
class TotalWarModeUI;
}

namespace VantrelPuzzle::Battle {

class FullScreenRenderTargetUI;

// A total-war attempt on the season boss: a full-screen intro, a countdown of
// the battle row's `LimitTime` with the danger warning in its last 10 s, and
// an end that is discarded when the UTC date changed since the server's
// start. The result window reports the battle (remaining boss HP, time).
class BattleMode_TotalWar : public BaseBattleMode {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Battle, BattleMode_TotalWar)
  ENGINE_COMPONENT(BattleMode_TotalWar)

  static constexpr const char* DayChangeKey = "SystemInfo/DayChange";
  static constexpr const char* NotificationKey = "SystemInfo/Notification";
  static constexpr const char* GiveUpKey = "Battle/GiveUpBattleDesc_TotalWar";
  static constexpr float ResultFadeSeconds = 0.3f;

  // The battle window's template.
  std::string uiPrefab = "TotalWarModeUI";
  Engine::Ref<InGameUI::TotalWarModeUI> UI;
  // The intro's full-screen render target, a template copied when the mode loads.
  Engine::Ref<FullScreenRenderTargetUI> introRenderTarget;

  Engine::Task<> Load() override;
  void OnBattleEvent(BattleEventType battleEvent, const std::any& eventParam = {}) override;
  Engine::Task<> PlayEndBattleAsync(bool userWin) override;

  // Whether two UTC instants fall on different days of the year.
  static bool IsDayChanged(Engine::DateTime start, Engine::DateTime now);
  double BattleElapsedTime() const { return _battleElapsedTime; }
  FullScreenRenderTargetUI* IntroRenderTarget() const { return _introRenderTarget.Get(); }
  bool FullScreen() const { return _fullScreen; }
  // The battle ended on another UTC date than it started: discarded.
  bool DayChanged() const { return _dayChanged; }

 protected:
  void _PlayBGM() override;
  void OnDestroy() override;
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  void _SetFullScreenVirtualCamera(bool value);
  void _BattleEnd(bool win);
  void _OnTimeUpdate(double remainTime);
  void _OnTimeEnd();
  void _OnBattleLimitEnd();
  void _ShowResult(bool win);

  Engine::Ref<FullScreenRenderTargetUI> _introRenderTarget;
  Engine::RenderTexturePtr _originRenderTexture;
  double _battleElapsedTime = 0.0;
  bool _fullScreen = false;
  bool _dayChanged = false;
};

}  // namespace VantrelPuzzle::Battle
