#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/core/TypeName.h"
#include "story/facility/DialogueSystemController.h"

namespace VantrelPuzzle::Dialogue::Facility {

// A panel that shows lines: a name label and a text label. The game's
// portrait panels derive from it.
class SubtitlePanel : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Dialogue::Facility, SubtitlePanel)
  ENGINE_COMPONENT(SubtitlePanel)

  std::string nameLabel;
  std::string textLabel;
  bool focused = false;
  bool open = false;

  virtual void OpenOnStartConversation(const std::string& portraitName, DialogueActor* dialogueActor);
  virtual void ShowSubtitle(const Subtitle& subtitle);
  virtual void HideSubtitle(const Subtitle& subtitle);
  virtual void Focus() { focused = true; }
  virtual void Unfocus() { focused = false; }
  virtual void Close();
  // Fires the panel's "Hide" trigger; once that animation has played (at
  // once without an animator) the on-hidden step hides the panel. Opening
  // the panel again first calls a pending hide off.
  void HidePanel();
  bool IsHiding() const { return hiding_.IsRunning(); }

 protected:
  void CancelHide();

 private:
  Engine::Routine _HideAfterAnimation();
  void _OnHidden();
  Engine::Coroutine hiding_;
};

// Root of a dialogue interface object: its panels and the continue and skip
// controls.
class DialogueInterface : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Dialogue::Facility, DialogueInterface)
  ENGINE_COMPONENT(DialogueInterface)

  std::vector<Engine::Ref<SubtitlePanel>> panels;
  // Only "button" lines take the continue button.
  bool continueInteractable = false;

  // Ends the shown line whatever its mode.
  void Continue();
  void RemapReferences(const Engine::CloneMap& map) override;

 protected:
  void Awake() override;
};

// Registers its transform under its name with the facility while enabled.
class DialogueActor : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Dialogue::Facility, DialogueActor)
  ENGINE_COMPONENT(DialogueActor)

  std::string actor;  // the name it registers under

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace VantrelPuzzle::Dialogue::Facility
