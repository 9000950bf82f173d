/*
 * Loads an actor's portrait into a holder object and drives its animation by named triggers. Show
 * activates the holder; Hide may deactivate it again, at once or from a coroutine after the hide
 * animation. Both pass enableBG to the manager even without a holder, whereas triggers fired
 * through _Fire need one.
 */
#include "story/dialogue/PortraitDialogueActor.h"

#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "framework/asset/AddressablesManager.h"
#include "framework/ui/ImageGroupDimmed.h"
#include "story/DialogueManager.h"
#include "story/dialogue/PortraitSubtitlePanel.h"
#include "story/facility/AnimatorMonitor.h"

namespace VantrelPuzzle::Dialogue {

Facility::AnimatorMonitor* PortraitDialogueActor::animatorMonitor() {
  if (!_animatorMonitor.monitor && portraitParent.Get())
    _animatorMonitor.monitor = std::make_unique<Facility::AnimatorMonitor>(gameObject());
  return _animatorMonitor.monitor.get();
}

void PortraitDialogueActor::_Fire(const std::string& trigger) {
  Facility::AnimatorMonitor* monitor = animatorMonitor();
  if (!monitor) return;
  lastTrigger = trigger;
  monitor->SetTrigger(trigger);
}

void PortraitDialogueActor::Show() {
  if (Engine::GameObject* holder = portraitParent.Get()) {
    // Read before activation, because OnHidden deactivates the holder only if this is true. While
    // a hide is pending the holder is still active, so a new Show stores false and the waiting
    // OnHidden leaves the portrait up.
    wasInactive = !holder->activeSelf();
    holder->SetActive(true);
    _Fire(showTrigger);
  }
  if (DialogueManager* m = DialogueManager::TryInstance()) m->ShowBG(enableBG);
}

void PortraitDialogueActor::Hide() {
  if (portraitParent.Get()) {
    // A repeated Hide drops the earlier wait, so only the latest one reaches OnHidden.
    if (_hiding.IsRunning()) StopCoroutine(_hiding);
    _hiding = {};
    _Fire(hideTrigger);
    // The monitor cannot be null here, as animatorMonitor makes one whenever a holder is set.
    if (animatorMonitor()->CanWait() && isActiveAndEnabled())
      _hiding = StartCoroutine(_HideAfterAnimation());
    else
      OnHidden();
  }
  if (DialogueManager* m = DialogueManager::TryInstance()) m->ShowBG(enableBG);
}

Engine::Routine PortraitDialogueActor::_HideAfterAnimation() {
  co_yield animatorMonitor()->WaitForTrigger(hideTrigger);
  _hiding = {};
  OnHidden();
}

void PortraitDialogueActor::OnHidden() {
  if (!wasInactive) return;
  if (Engine::GameObject* holder = portraitParent.Get()) holder->SetActive(false);
}

void PortraitDialogueActor::Focus() { _Fire(focusTrigger); }

void PortraitDialogueActor::Unfocus() { _Fire(unfocusTrigger); }

Engine::Task<Engine::GameObject*> PortraitDialogueActor::LoadPortraitGO(std::string assetRef) {
  if (assetRef.empty() || !Drovane::AddressablesManager::IsAssigned()) co_return nullptr;
  // The actor may be destroyed during the load. The reference is tested afterwards, and an
  // instance that arrives too late is destroyed instead of left without an owner.
  Engine::Ref<PortraitDialogueActor> self(this);
  auto load = Drovane::AddressablesManager::Instance()->LoadInstanceAsync(assetRef);
  Engine::GameObject* go = co_await load;
  if (!self) {
    if (go) Engine::Object::Destroy(go);
    co_return nullptr;
  }
  // The old portrait goes only once the new one has arrived, so a load that throws leaves it in
  // place.
  ErasePortraitObject();
  portraitObject = go;
  if (Engine::GameObject* holder = portraitParent.Get()) {
    go->transform()->SetParent(holder->transform(), true);
    go->transform()->SetLocalPosition({0, 0, 0});
    go->transform()->SetLocalRotation(Engine::Quaternion::identity());
    go->transform()->SetLocalScale({1, 1, 1});
  }
  if (auto* dimmed = GetComponent<UI::ImageGroupDimmed>()) dimmed->Init();
  co_return go;
}

void PortraitDialogueActor::ErasePortraitObject() {
  if (Engine::GameObject* go = portraitObject.Get()) {
    go->SetActive(false);
    Engine::Object::DestroyImmediate(go);
  }
  portraitObject = nullptr;
}

void PortraitDialogueActor::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(myPanel);
  map.Remap(portraitParent);
  map.Remap(portraitObject);
}

}  // namespace VantrelPuzzle::Dialogue
