#include "story/facility/DialogueInterface.h"

#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace VantrelPuzzle::Dialogue::Facility {

namespace {

DialogueSystemController* Controller() { return Engine::FindObjectOfType<DialogueSystemController>(true); }

}  // namespace

void SubtitlePanel::OpenOnStartConversation(const std::string& portraitName, DialogueActor* dialogueActor) {
  (void)dialogueActor;
  open = true;
  nameLabel = portraitName;
  textLabel.clear();
  gameObject()->SetActive(true);
}

void SubtitlePanel::ShowSubtitle(const Subtitle& subtitle) {
  open = true;
  nameLabel = subtitle.actorName;
  textLabel = subtitle.text;
  gameObject()->SetActive(true);
}

void SubtitlePanel::HideSubtitle(const Subtitle& subtitle) {
  (void)subtitle;
  textLabel.clear();
}

void SubtitlePanel::Close() {
  open = false;
  focused = false;
  textLabel.clear();
}

void SubtitlePanel::HidePanel() {
  open = false;
  gameObject()->SetActive(false);
}

void DialogueInterface::Awake() {
  if (panels.empty())
    for (SubtitlePanel* p : GetComponentsInChildren<SubtitlePanel>(true)) panels.emplace_back(p);
}

void DialogueInterface::Continue() {
  if (DialogueSystemController* c = Controller()) c->ContinueLine();
}

void DialogueInterface::RemapReferences(const Engine::CloneMap& map) {
  for (auto& p : panels) map.Remap(p);
}

void DialogueActor::OnEnable() {
  if (DialogueSystemController* c = Controller()) c->RegisterActor(actor.empty() ? name() : actor, transform());
}

void DialogueActor::OnDisable() {
  if (DialogueSystemController* c = Controller()) c->UnregisterActor(actor.empty() ? name() : actor, transform());
}

}  // namespace VantrelPuzzle::Dialogue::Facility
