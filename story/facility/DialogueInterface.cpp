/*
 * Drives subtitle panels, the interface that groups them and the actors that register with the
 * controller. Showing a panel cancels a pending hide before it reactivates the object. Hiding goes
 * through one final step, `_OnHidden`, reached either directly or from a coroutine that waits for
 * the animation.
 */
#include "story/facility/DialogueInterface.h"

#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "story/facility/AnimationWait.h"

namespace VantrelPuzzle::Dialogue::Facility {

namespace {

DialogueSystemController* Controller() { return Engine::FindObjectOfType<DialogueSystemController>(true); }

}  // namespace

void SubtitlePanel::OpenOnStartConversation(const std::string& portraitName, DialogueActor* dialogueActor) {
  (void)dialogueActor;
  // Without this, a hide still waiting on its animation would deactivate the newly opened panel.
  CancelHide();
  open = true;
  nameLabel = portraitName;
  textLabel.clear();
  gameObject()->SetActive(true);
}

void SubtitlePanel::ShowSubtitle(const Subtitle& subtitle) {
  CancelHide();
  open = true;
  nameLabel = subtitle.actorName;
  textLabel = subtitle.text;
  gameObject()->SetActive(true);
}

void SubtitlePanel::HideSubtitle(const Subtitle& subtitle) {
  (void)subtitle;
  textLabel.clear();
}

// Resets state only: the object stays active until `_OnHidden` deactivates it.
void SubtitlePanel::Close() {
  open = false;
  focused = false;
  textLabel.clear();
}

void SubtitlePanel::HidePanel() {
  CancelHide();
  Engine::Animator* animator = GetComponent<Engine::Animator>();
  if (animator) animator->SetTrigger("Hide");
  if (animator && animator->isActiveAndEnabled() && animator->runtimeAnimatorController() && isActiveAndEnabled())
    hiding_ = StartCoroutine(_HideAfterAnimation());
  // Covers the case where no coroutine was started, so the panel ends up hidden without waiting.
  if (!hiding_.IsRunning()) _OnHidden();
}

Engine::Routine SubtitlePanel::_HideAfterAnimation() {
  co_yield WaitForTriggeredAnimation(GetComponent<Engine::Animator>(), "Hide");
  // Cleared first: the on-hidden step deactivates the object, which stops
  // this routine.
  hiding_ = {};
  _OnHidden();
}

void SubtitlePanel::CancelHide() {
  if (hiding_.IsRunning()) StopCoroutine(hiding_);
  hiding_ = {};
}

void SubtitlePanel::_OnHidden() {
  open = false;
  gameObject()->SetActive(false);
}

void DialogueInterface::Awake() {
  // Panels assigned beforehand keep their order; the search runs only for an empty list.
  if (panels.empty())
    for (SubtitlePanel* p : GetComponentsInChildren<SubtitlePanel>(true)) panels.emplace_back(p);
}

void DialogueInterface::Continue() {
  if (DialogueSystemController* c = Controller()) c->ContinueLine();
}

void DialogueInterface::RemapReferences(const Engine::CloneMap& map) {
  for (auto& p : panels) map.Remap(p);
}

// `OnDisable` rebuilds the same key, so `actor` must not change while the component is enabled.
void DialogueActor::OnEnable() {
  if (DialogueSystemController* c = Controller()) c->RegisterActor(actor.empty() ? name() : actor, transform());
}

void DialogueActor::OnDisable() {
  if (DialogueSystemController* c = Controller()) c->UnregisterActor(actor.empty() ? name() : actor, transform());
}

}  // namespace VantrelPuzzle::Dialogue::Facility
