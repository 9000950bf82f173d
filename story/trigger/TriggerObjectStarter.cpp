/*
 * Keeps at most one pulse coroutine per component: _Start stops a running one before starting the
 * next, and the coroutine looks the animator up again after its wait, since it may be gone by
 * then.
 */
#include "story/trigger/TriggerObjectStarter.h"

#include "engine/CloneMap.h"
#include "engine/Wait.h"

namespace VantrelPuzzle::Trigger {

void TriggerObjectStarter::_Start() {
  if (_routine.IsRunning()) StopCoroutine(_routine);
  _routine = StartCoroutine(_BeginCorutine());
}

Engine::Routine TriggerObjectStarter::_BeginCorutine() {
  if (Engine::Animator* a = outlineAnimator.Get()) a->SetTrigger("start");
  co_await Engine::WaitForSeconds(durationSecond);
  if (Engine::Animator* a = outlineAnimator.Get()) a->SetTrigger("end");
}

void TriggerObjectStarter::RemapReferences(const Engine::CloneMap& map) { map.Remap(outlineAnimator); }

}  // namespace VantrelPuzzle::Trigger
