#pragma once
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Task.h"
#include "engine/core/TypeName.h"
#include "story/facility/AnimatorMonitor.h"

namespace Engine {
class GameObject;
}

namespace VantrelPuzzle::Dialogue {

class PortraitSubtitlePanel;

// An actor slot of the dialogue stage: a holder into which the actor's
// portrait is loaded, shown, hidden, focused and unfocused by its triggers.
class PortraitDialogueActor : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Dialogue, PortraitDialogueActor)
  ENGINE_COMPONENT(PortraitDialogueActor)

  Engine::Ref<PortraitSubtitlePanel> myPanel;
  Engine::Ref<Engine::GameObject> portraitParent;
  Engine::Ref<Engine::GameObject> portraitObject;
  bool enableBG = true;
  std::string showTrigger = "Show";
  std::string hideTrigger = "Hide";
  std::string focusTrigger = "Focus";
  std::string unfocusTrigger = "Unfocus";
  std::string localName;
  bool wasInactive = false;
  // The last trigger fired, for the console and tests.
  std::string lastTrigger;

  // The monitor of the actor's own animator, made on first use; none without
  // a holder, so such an actor plays no animation.
  Facility::AnimatorMonitor* animatorMonitor();

  // A Show while a hide waits for its animation calls that hide off.
  virtual void Show();
  // Fires the hide trigger; the holder goes back to hidden (when Show found
  // it so) once that animation has played. The background is set at once.
  virtual void Hide();
  bool IsHiding() const { return _hiding.IsRunning(); }
  virtual void Focus();
  virtual void Unfocus();
  // Replaces the portrait by an instance of the catalog address; null (the
  // portrait kept) when the address is empty. Faults when it cannot load.
  Engine::Task<Engine::GameObject*> LoadPortraitGO(std::string assetRef);
  void ErasePortraitObject();
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  void _Fire(const std::string& trigger);
  void OnHidden();
  Engine::Routine _HideAfterAnimation();
  Engine::Coroutine _hiding;
  // A copy of the actor makes its own monitor for its own object.
  struct MonitorSlot {
    std::unique_ptr<Facility::AnimatorMonitor> monitor;
    MonitorSlot() = default;
    MonitorSlot(const MonitorSlot&) {}
    MonitorSlot& operator=(const MonitorSlot&) { return *this; }
  };
  MonitorSlot _animatorMonitor;
};

}  // namespace VantrelPuzzle::Dialogue
