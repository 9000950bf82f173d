/*
 * Drives the cut-in's timeline and its speed from signals raised by that same timeline. Play
 * stores three callbacks and starts the director; the signals then slow it, nearly stop it and
 * finally restore full speed. The end callback does not come from the skill-end signal but from
 * _OnPlayEnd, after the fixer is reverted and the fade-in has begun.
 */
#include "battle/staging/SpecialSkillPlayer.h"

#include <utility>

#include "engine/GameObject.h"
#include "story/timeline/UltimateSkillSignalReceiver.h"

namespace VantrelPuzzle::Battle {

void SpecialSkillPlayer::InitComponent() {
  InGamePairCharacterTimelinePlayer::InitComponent();
  auto* receiver = GetComponent<Engine::SignalReceiver>();
  if (!receiver) return;
  // The handlers hold a checked reference, so a signal arriving after the player is gone does
  // nothing.
  Engine::Ref<SpecialSkillPlayer> self(this);
  receiver->On("OnStartAnimationEnd", [self] {
    if (auto* player = self.Get()) player->OnStartAnimationEnd();
  });
  receiver->On("OnSpecialSkillEnd", [self] {
    if (auto* player = self.Get()) player->OnSpecialSkillEnd();
  });
}

void SpecialSkillPlayer::Play(Callback onInputStart, Callback onStartAnimationEnd, Callback onEnd) {
  _ApplyHumonoidFixer();
  gameObject()->SetActive(true);
  _onInputStart = std::move(onInputStart);
  _onStartAnimationEnd = std::move(onStartAnimationEnd);
  _onEnd = std::move(onEnd);
  if (Engine::PlayableDirector* director = Director.Get()) director->Play();
  IsPlaying = true;
}

void SpecialSkillPlayer::OnStartSlow() {
  // Speed changes only while playing, but the callback runs either way. The float is widened to
  // double, so the speed is about 0.1199999973.
  if (IsPlaying) SetSpeed(static_cast<double>(0.12f));
  if (_onInputStart) _onInputStart(this);
}

void SpecialSkillPlayer::OnStartAnimationEnd() {
  if (IsPlaying) SetSpeed(StopTimeScale);
  if (_onStartAnimationEnd) _onStartAnimationEnd(this);
}

void SpecialSkillPlayer::OnSpecialSkillEnd() {
  // Restored without checking IsPlaying, so a slowed or nearly frozen timeline can run on to its
  // end.
  SetSpeed(1.0);
  IsPlaying = false;
}

void SpecialSkillPlayer::AddSpecialSkillSignal(float time, const UltimateSkillParameter&) {
  auto* receiver = GetComponent<UltimateSkillSignalReceiver>();
  // The receiver is created on first use and reused for later markers.
  if (!receiver) receiver = gameObject()->AddComponent<UltimateSkillSignalReceiver>();
  receiver->specialSkillPlayer = this;
  if (Engine::PlayableDirector* director = Director.Get())
    director->AddMarker(MarkerTrackName, UltimateSkillSignalEmitter::Make(time));
}

void SpecialSkillPlayer::SetSpeed(double speed) {
  _playSpeed = speed;
  if (Engine::PlayableDirector* director = Director.Get()) director->SetRootSpeed(speed);
}

double SpecialSkillPlayer::GetSpeed() const {
  Engine::PlayableDirector* director = Director.Get();
  return director ? director->GetRootSpeed() : -1.0;
}

void SpecialSkillPlayer::_OnPlayEnd() {
  _RevertHumonoidFixer();
  Fadein();
  // Calls a local copy, so a callback that starts Play again can replace _onEnd without destroying
  // the function being run.
  if (auto onEnd = _onEnd) onEnd(this);
}

}  // namespace VantrelPuzzle::Battle
