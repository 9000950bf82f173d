#pragma once
#include "engine/Ref.h"
#include "story/facility/DialogueInterface.h"

namespace VantrelPuzzle::Dialogue {

class PortraitDialogueActor;

// A subtitle panel that brings the speaking actor's portrait forward, puts
// the actor's name on the name label and sends the previous speaker away.
class PortraitSubtitlePanel : public Facility::SubtitlePanel {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Dialogue, PortraitSubtitlePanel)
  ENGINE_COMPONENT(PortraitSubtitlePanel)

  Engine::Ref<PortraitDialogueActor> visiblePortraitActor;

  void Close() override;
  void OpenOnStartConversation(const std::string& portraitName, Facility::DialogueActor* dialogueActor) override;
  void ShowSubtitle(const Facility::Subtitle& subtitle) override;
  void HideSubtitle(const Facility::Subtitle& subtitle) override;
  void Focus() override;
  void Unfocus() override;
  virtual void ShowPortraitActor(Engine::Transform* actorTransform, bool showActor);
  void Hide();
  void HideAllActors();
  void RemapReferences(const Engine::CloneMap& map) override;
};

}  // namespace VantrelPuzzle::Dialogue
