/*
 * Runs the prologue as a coroutine that waits one frame and then calls the end callback held by
 * BattleInfo.
 */
#include "battle/ProloguePlayer.h"

#include "battle/modes/BattleInfo.h"
#include "engine/GameObject.h"
#include "framework/scene/StandInLog.h"

namespace VantrelPuzzle::Battle {

ProloguePlayer* ProloguePlayer::Create() {
  return Engine::GameObject::Create("ProloguePlayer")->AddComponent<ProloguePlayer>();
}

void ProloguePlayer::Start() { StartCoroutine(_Play()); }

Engine::Routine ProloguePlayer::_Play() {
  Drovane::StandInLog::Announce("ProloguePlayer");
  Drovane::StandInLog::Record("ProloguePlayer.Play");
  co_yield nullptr;
  // Taking the callback out before the call leaves the shared slot empty, so it cannot run twice.
  auto end = std::exchange(BattleInfo::Instance().endPrologue, {});
  Drovane::StandInLog::Record("ProloguePlayer.EndPrologue");
  if (end) end();
}

}  // namespace VantrelPuzzle::Battle
