#pragma once
#include "engine/EventHandlers.h"
#include "engine/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Signal.h"

namespace Engine {

class ToggleGroup;

// An on/off switch; a click flips it. In a group, turning one on turns the
// others off, and the group may refuse turning the last one off.
class Toggle : public Selectable, public IPointerClickHandler {
 public:
  Toggle() = default;
  Toggle(const Toggle& other);
  ~Toggle() override;

  Signal<bool> onValueChanged;
  // The check mark; shown (enabled) exactly while on.
  Ref<Graphic> graphic;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool value) { Set(value, true); }
  void SetIsOnWithoutNotify(bool value) { Set(value, false); }
  ToggleGroup* group() const;
  void SetGroup(ToggleGroup* group);

  void OnPointerClick(PointerEventData& data) override;
  void RemapReferences(const CloneMap& map) override;
  void OnEnable() override;
  void OnDisable() override;
  ENGINE_COMPONENT(Toggle)

 private:
  friend class ToggleGroup;
  void Set(bool value, bool notify);
  void ShowGraphic();
  bool isOn_ = true;
  Ref<ToggleGroup> group_;
};

}  // namespace Engine
