/*
 * Ties a subtitle panel to the portrait of the speaking actor. ShowSubtitle starts the typewriter
 * and passes the speaker to ShowPortraitActor, which swaps portraits when the speaker changes. The
 * other methods work from visiblePortraitActor: Focus, Unfocus, Hide and Close forward to that
 * actor, and the last two then clear it.
 */
#include "story/dialogue/PortraitSubtitlePanel.h"

#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "story/DialogueManager.h"
#include "story/dialogue/DialogueTypewriterEffect.h"
#include "story/dialogue/PortraitDialogueActor.h"
#include "story/facility/DialogueSystemController.h"

namespace VantrelPuzzle::Dialogue {

void PortraitSubtitlePanel::OpenOnStartConversation(const std::string& portraitName,
                                                    Facility::DialogueActor* dialogueActor) {
  SubtitlePanel::OpenOnStartConversation(portraitName, dialogueActor);
  // With false only the name label is set; the portrait waits for the actor's first subtitle.
  if (dialogueActor) ShowPortraitActor(dialogueActor->transform(), false);
}

void PortraitSubtitlePanel::ShowSubtitle(const Facility::Subtitle& subtitle) {
  SubtitlePanel::ShowSubtitle(subtitle);
  if (auto* typewriter = GetComponent<DialogueTypewriterEffect>()) typewriter->StartTyping(subtitle.text);
  ShowPortraitActor(subtitle.speaker, true);
}

void PortraitSubtitlePanel::HideSubtitle(const Facility::Subtitle& subtitle) {
  // Remembered for a later Hide or Close even when this panel never showed it.
  if (!visiblePortraitActor.Get() && subtitle.speaker)
    visiblePortraitActor = subtitle.speaker->gameObject()->GetComponent<PortraitDialogueActor>();
  SubtitlePanel::HideSubtitle(subtitle);
}

void PortraitSubtitlePanel::ShowPortraitActor(Engine::Transform* actorTransform, bool showActor) {
  if (!actorTransform) return;
  auto* actor = actorTransform->gameObject()->GetComponent<PortraitDialogueActor>();
  if (!actor) return;
  // Set before the early return, so the label is right even when the portrait is not shown or is
  // already up.
  nameLabel = actor->localName;
  // An actor who speaks two lines in a row is not shown again, so the show trigger does not fire
  // twice.
  if (!showActor || visiblePortraitActor.Get() == actor) return;
  // Hidden before the new actor is shown, so the new actor's enableBG is the last one passed to
  // ShowBG.
  if (PortraitDialogueActor* previous = visiblePortraitActor.Get()) previous->Hide();
  actor->myPanel = this;
  actor->Show();
  actor->Focus();
  visiblePortraitActor = actor;
}

void PortraitSubtitlePanel::Hide() {
  // Unlike Close, this keeps actor->myPanel, the link by which the ActorHide command finds the
  // panel.
  if (PortraitDialogueActor* actor = visiblePortraitActor.Get()) actor->Hide();
  HidePanel();
  visiblePortraitActor = nullptr;
}

void PortraitSubtitlePanel::Close() {
  if (PortraitDialogueActor* actor = visiblePortraitActor.Get()) {
    // Cuts the link, so a later ActorHide does not reach this closed panel.
    actor->myPanel = nullptr;
    actor->Hide();
  }
  visiblePortraitActor = nullptr;
  SubtitlePanel::Close();
  gameObject()->SetActive(false);
}

void PortraitSubtitlePanel::Focus() {
  SubtitlePanel::Focus();
  if (PortraitDialogueActor* actor = visiblePortraitActor.Get()) actor->Focus();
}

void PortraitSubtitlePanel::Unfocus() {
  SubtitlePanel::Unfocus();
  if (PortraitDialogueActor* actor = visiblePortraitActor.Get()) actor->Unfocus();
}

// Covers the portrait actors among all transforms the dialogue system lists, not just the one this
// panel shows.
void PortraitSubtitlePanel::HideAllActors() {
  DialogueManager* manager = DialogueManager::TryInstance();
  Facility::DialogueSystemController* f = manager ? manager->dialogueSystem.Get() : nullptr;
  if (!f) return;
  for (Engine::Transform* t : f->ActorTransforms())
    if (auto* actor = t ? t->gameObject()->GetComponent<PortraitDialogueActor>() : nullptr) actor->Hide();
}

void PortraitSubtitlePanel::RemapReferences(const Engine::CloneMap& map) {
  SubtitlePanel::RemapReferences(map);
  map.Remap(visiblePortraitActor);
}

}  // namespace VantrelPuzzle::Dialogue
