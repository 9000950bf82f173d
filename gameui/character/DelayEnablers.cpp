/*
 * Components that change an object's state a set time after it is enabled. OnEnable starts a
 * coroutine that waits and then acts; in the three enablers it first records the current state,
 * and OnDisable cancels the wait and puts that state back, so the next enabling starts afresh.
 */
#include "gameui/character/DelayEnablers.h"

#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/Wait.h"

namespace VantrelPuzzle::GameItem {

void AutoDisable::OnEnable() { StartCoroutine(_Hide()); }

Engine::Routine AutoDisable::_Hide() {
  co_yield Engine::WaitForSeconds(delayInSeconds);
  gameObject()->SetActive(false);
}

void DelayEnabler::OnEnable() {
  Engine::Component* target = componentToEnable.Get();
  if (!target) return;
  if (_coroutine.IsSet()) StopCoroutine(_coroutine);
  // The target is not switched off here, so the delay is visible only if the target starts out
  // disabled.
  _componentEnableOrigin = target->enabled();
  _coroutine = StartCoroutine(_Enable());
}

Engine::Routine DelayEnabler::_Enable() {
  co_yield Engine::WaitForSeconds(delaySecond);
  if (Engine::Component* target = componentToEnable.Get()) target->SetEnabled(true);
}

void DelayEnabler::OnDisable() {
  // Stopped before the flag is restored, so a pending wait can't enable the target afterwards.
  if (_coroutine.IsSet()) StopCoroutine(_coroutine);
  _coroutine = {};
  if (Engine::Component* target = componentToEnable.Get()) target->SetEnabled(_componentEnableOrigin);
}

void DelayEnabler::RemapReferences(const Engine::CloneMap& map) { map.Remap(componentToEnable); }

// Works like DelayEnabler, but the animation is also played when the wait ends. OnDisable puts
// back only the enabled flag.
void DelayAnimationEnabler::OnEnable() {
  Engine::Animation* target = componentToEnable.Get();
  if (!target) return;
  if (_coroutine.IsSet()) StopCoroutine(_coroutine);
  _componentEnableOrigin = target->enabled();
  _coroutine = StartCoroutine(_Enable());
}

Engine::Routine DelayAnimationEnabler::_Enable() {
  co_yield Engine::WaitForSeconds(delaySecond);
  if (Engine::Animation* target = componentToEnable.Get()) {
    target->SetEnabled(true);
    target->Play();
  }
}

void DelayAnimationEnabler::OnDisable() {
  if (_coroutine.IsSet()) StopCoroutine(_coroutine);
  _coroutine = {};
  if (Engine::Animation* target = componentToEnable.Get()) target->SetEnabled(_componentEnableOrigin);
}

void DelayAnimationEnabler::RemapReferences(const Engine::CloneMap& map) { map.Remap(componentToEnable); }

void DelayChildObjectsEnabler::OnEnable() {
  // Rebuilt on each enabling, so the list matches the children present at that moment; one added
  // during the wait is neither switched on nor restored.
  _originData.clear();
  for (Engine::GameObject* child : gameObject()->children()) _originData.push_back({child, child->activeSelf()});
  if (_coroutine.IsSet()) StopCoroutine(_coroutine);
  _coroutine = StartCoroutine(_Enable());
}

Engine::Routine DelayChildObjectsEnabler::_Enable() {
  co_yield Engine::WaitForSeconds(delaySecond);
  for (OriginEnable& origin : _originData)
    if (Engine::GameObject* child = origin.childObj.Get()) child->SetActive(true);
}

void DelayChildObjectsEnabler::OnDisable() {
  if (_coroutine.IsSet()) StopCoroutine(_coroutine);
  _coroutine = {};
  // A child that was inactive at OnEnable goes back to inactive, ready to be delayed again; one
  // destroyed meanwhile is skipped.
  for (OriginEnable& origin : _originData)
    if (Engine::GameObject* child = origin.childObj.Get()) child->SetActive(origin.enable);
}

}  // namespace VantrelPuzzle::GameItem
