#pragma once
#include "engine/Component.h"
#include "engine/EventHandlers.h"
#include "engine/Graphic.h"
#include "engine/Ref.h"
#include "engine/core/Color.h"
#include "engine/ui/Sprite.h"

namespace Engine {

// Visual states, in the engine's numbering.
enum class SelectionState : int { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };

// Base of the interactive widgets: the interactable switch and the visual
// state machine. The state is Disabled when not interactable (itself or by a
// CanvasGroup above), Pressed while a pointer is down on it, Selected after
// Select(), Highlighted while the pointer is over it, else Normal. Every state
// change runs DoStateTransition, the hook subclasses extend.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  enum class Transition : int { None = 0, ColorTint = 1, SpriteSwap = 2, Animation = 3 };
  struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
    Color pressedColor{0.78431374f, 0.78431374f, 0.78431374f, 1.0f};
    Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
    Color disabledColor{0.78431374f, 0.78431374f, 0.78431374f, 0.5019608f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;
  };
  struct SpriteState {
    SpritePtr highlightedSprite;
    SpritePtr pressedSprite;
    SpritePtr selectedSprite;
    SpritePtr disabledSprite;
  };

  Selectable() = default;
  Selectable(const Selectable& other);

  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  SpriteState spriteState;
  Ref<Graphic> targetGraphic;

  bool interactable() const { return interactable_; }
  void SetInteractable(bool value);
  // Own flag, every CanvasGroup above, and active and enabled.
  bool IsInteractable() const;

  SelectionState currentSelectionState() const { return state_; }
  // The colour tint the ColorTint transition asked for last (the graphic's own
  // colour is left alone, as tinting happens at draw time).
  Color tintColor() const { return tint_; }
  int transitionCount() const { return transitionCount_; }

  void Select();
  void Deselect();
  bool isSelected() const { return selected_; }
  bool isPointerDown() const { return pointerDown_; }
  void OnPointerEnter();
  void OnPointerExit();
  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;

  void OnCanvasGroupChanged() { Evaluate(false); }

  void RemapReferences(const CloneMap& map) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  // The hook: runs after each state change with the new state. The base
  // applies the configured transition (colour tint, sprite swap).
  virtual void DoStateTransition(SelectionState state, bool instant);
  void Evaluate(bool instant);

 private:
  SelectionState Compute() const;
  bool interactable_ = true;
  bool pointerDown_ = false;
  bool hovered_ = false;
  bool selected_ = false;
  SelectionState state_ = SelectionState::Normal;
  bool stateApplied_ = false;
  Color tint_ = Color::white();
  int transitionCount_ = 0;
};

}  // namespace Engine
