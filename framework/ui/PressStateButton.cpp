/*
 * Tells a short press from a hold by whether the hold routine is still running at release.
 */
#include "framework/ui/PressStateButton.h"

#include "engine/Wait.h"

namespace Drovane {

void PressStateButton::Awake() {
  ButtonEx::Awake();
  // Runs after the base Awake, so listeners added there are dropped too.
  onClick.RemoveAllListeners();
}

void PressStateButton::OnPointerDown(Engine::PointerEventData& data) {
  ButtonEx::OnPointerDown(data);
  if (_pressRoutine->IsRunning()) StopCoroutine(*_pressRoutine);
  *_pressRoutine = StartCoroutine(_HoldRoutine());
}

Engine::Routine PressStateButton::_HoldRoutine() {
  co_await Engine::WaitForSeconds(HoldSeconds);
  *_pressRoutine = Engine::Coroutine();
  // The handle is already cleared, so a release during these listeners cannot raise the short
  // press as well.
  _onClickPress.Invoke();
  PlayUpAnimation();
}

void PressStateButton::OnPointerUp(Engine::PointerEventData& data) {
  ButtonEx::OnPointerUp(data);
  if (!_pressRoutine->IsRunning()) return;
  StopCoroutine(*_pressRoutine);
  *_pressRoutine = Engine::Coroutine();
  _onClick.Invoke();
  PlayUpAnimation();
}

}  // namespace Drovane
