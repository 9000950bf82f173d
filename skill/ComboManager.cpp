/*
 * Counts matches that follow each other within a time window and reports each new count.
 * UpdateCombo does the work in a fixed order: count, skill events, callbacks, display, sound. The
 * length of matchSound is both the maximum count and the bound for picking a sound, so changing
 * that list changes the combo rules too.
 */
#include "skill/ComboManager.h"

#include <algorithm>

#include "engine/Time.h"
#include "framework/sound/SoundManager.h"
#include "skill/SkillTriggerEventListener.h"

namespace VantrelPuzzle {

using Battle::Skill::RaiseSkillEvent;
using Battle::Skill::SkillTriggerEventType;

void ComboManager::Awake() {
  _instance = this;
  _lastComboTime = Engine::Time::time() - baseComboTimeSecond;
}

// When forced, the count grows however long the pause was. Otherwise a match after the window
// restarts at 1, whatever addComboCount says.
void ComboManager::UpdateCombo(Engine::Vector3 comboPos, int addComboCount) {
  const int previous = _currentComboCount;
  const int maximum = MaxComboCount();
  const float now = Engine::Time::time();
  if (_forcedToUpdateComboCount) {
    _currentComboCount += addComboCount;
    _lastComboTime = now;
  } else {
    const float elapsed = now - _lastComboTime;
    _lastComboTime = now;
    if (elapsed < _NextComboTime()) {
      _currentComboCount += addComboCount;
    } else {
      _currentComboCount = 1;
      if (previous == maximum) RaiseSkillEvent(SkillTriggerEventType::MaxCombo, false);
    }
  }
  if (_currentComboCount >= maximum) {
    _currentComboCount = maximum;
    // MaxCombo is raised with true only on reaching the maximum, while MaxComboContinous follows
    // on each update that ends there.
    if (previous < maximum) RaiseSkillEvent(SkillTriggerEventType::MaxCombo, true);
    RaiseSkillEvent(SkillTriggerEventType::MaxComboContinous);
  }
  if (_currentComboCount < 1) return;
  const int count = _currentComboCount;
  // Loops over a copy, so a callback may add or remove callbacks; one removed meanwhile still runs
  // this round.
  for (auto actions = _OnComboActions; auto& [token, action] : actions) action(count);
  if (IComboDisplay* display = ComboDisplay()) display->ShowCombo({comboPos.x, comboPos.y}, count, nullptr);
  if (count == maximum)
    for (auto actions = _OnComboMaxActions; auto& [token, action] : actions) action();
  // The count was capped at the length of matchSound and is at least 1 here, so count - 1 is a
  // valid index: with five sounds, a count of 7 becomes 5 and plays index 4.
  if (!matchSound.empty())
    if (auto* sound = Drovane::SoundManager::Instance.Get())
      sound->PlaySound(matchSound[count - 1], Drovane::AssetCacheType::Ingame, 0.0f, 1.0f, false);
}

void ComboManager::ResetComboCount() {
  // The window restarts here, so a match soon after a reset adds its full addComboCount to 0.
  _lastComboTime = Engine::Time::time();
  _currentComboCount = 0;
}

// Both callback lists draw tokens from the same counter, so a token is unique across them.
ComboManager::Token ComboManager::AddComboAction(std::function<void(int)> action) {
  _OnComboActions.emplace_back(_next, std::move(action));
  return _next++;
}

void ComboManager::RemoveComboAction(Token token) {
  std::erase_if(_OnComboActions, [token](const auto& a) { return a.first == token; });
}

ComboManager::Token ComboManager::AddComboMaxAction(std::function<void()> action) {
  _OnComboMaxActions.emplace_back(_next, std::move(action));
  return _next++;
}

void ComboManager::RemoveComboMaxAction(Token token) {
  std::erase_if(_OnComboMaxActions, [token](const auto& a) { return a.first == token; });
}

// An expired window gives false here although the stored count stays until the next UpdateCombo.
// With a window of 1.5 seconds, a pause of exactly 1.5 already counts as expired, as it does
// there.
bool ComboManager::IsMaxCombo() const {
  const int maximum = MaxComboCount();
  if (_currentComboCount == 0 || maximum == 0) return false;
  if (_forcedToUpdateComboCount) return _currentComboCount >= maximum;
  if (Engine::Time::time() - _lastComboTime >= _NextComboTime()) return false;
  return _currentComboCount >= maximum;
}

}  // namespace VantrelPuzzle
