/*
 * Picks the battle music once per call from the shared BattleInfo and hands it to the sound
 * manager. Most cases play a one-shot opening chained to a loop, while TotalWar plays a single
 * event. Without a sound manager nothing happens.
 */
#include "battle/staging/BattleBGM.h"

#include "battle/modes/BattleInfo.h"
#include "framework/sound/SoundManager.h"

namespace VantrelPuzzle::Battle {

using Drovane::AUDIO_EVENT_BGM;

void BattleBGM::StartBGM() {
  Drovane::SoundManager* sound = Drovane::SoundManager::Instance.Get();
  if (!sound) return;
  const BattleInfo& info = BattleInfo::Instance();
  auto chain = [sound](AUDIO_EVENT_BGM oneShot, AUDIO_EVENT_BGM loop) {
    sound->PlayChainBGM(oneShot, loop, Drovane::AssetCacheType::Ingame);
  };
  // Tested before the mode, so a set customBGM also overrides the boss and TotalWar music.
  if (customBGM != AUDIO_EVENT_BGM::NONE) return chain(AUDIO_EVENT_BGM::BGM_전투_일반_시작, AUDIO_EVENT_BGM::BGM_전투_일반_루프);
  switch (info.battleMode) {
    case Puzzle::BattleModeType::TotalWar:
      sound->PlaySound(static_cast<int>(AUDIO_EVENT_BGM::BGM_전투_총력전), Drovane::AssetCacheType::Ingame, 0.0f, 1.0f,
                       false);
      return;
    case Puzzle::BattleModeType::Stage:
      if (info.isBossStage) return chain(AUDIO_EVENT_BGM::BGM_전투_보스_시작, AUDIO_EVENT_BGM::BGM_전투_보스_루프);
      return chain(AUDIO_EVENT_BGM::BGM_전투_일반_시작, AUDIO_EVENT_BGM::BGM_전투_일반_루프);
    case Puzzle::BattleModeType::MountCapture:
      return chain(AUDIO_EVENT_BGM::BGM_전투_일반_시작, AUDIO_EVENT_BGM::BGM_전투_일반_루프);
    // Any other mode starts no music here.
    default:
      return;
  }
}

}  // namespace VantrelPuzzle::Battle
