#pragma once
#include "engine/Component.h"

namespace Engine {

// Fades and gates a whole subtree: alpha multiplies the drawn colour of every
// graphic below; interactable = false turns every selectable below off;
// blocksRaycasts = false lets touches pass through every graphic below. An
// ignoreParentGroups group stops the walk up the hierarchy.
class CanvasGroup : public Component {
 public:
  CanvasGroup() = default;
  CanvasGroup(const CanvasGroup&) = default;

  float alpha() const { return alpha_; }
  void SetAlpha(float a);
  bool interactable() const { return interactable_; }
  // Selectables below re-evaluate their visual state.
  void SetInteractable(bool value);
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool value) { blocksRaycasts_ = value; }
  bool ignoreParentGroups = false;

  // Over the enabled groups from `c`'s object up to the first ignoring one.
  static bool AllowsInteraction(const Component* c);
  static bool AllowsRaycast(const Component* c);
  static float EffectiveAlpha(const Component* c);

  void OnEnable() override { NotifySelectables(); }
  void OnDisable() override { NotifySelectables(); }
  ENGINE_COMPONENT(CanvasGroup)

 private:
  void NotifySelectables();
  float alpha_ = 1.0f;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
};

}  // namespace Engine
