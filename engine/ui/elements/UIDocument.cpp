/*
 * Builds the element tree on first use, lays it out each frame and then forwards that frame's key
 * releases to it. Layout and key delivery both fetch the tree through rootVisualElement(), so
 * whichever runs first creates it.
 */
#include "engine/ui/elements/UIDocument.h"

#include "engine/Input.h"
#include "engine/KeyCode.h"
#include "engine/device/Screen.h"

namespace Engine::UIElements {

VisualElement* UIDocument::rootVisualElement() {
  if (!root_) {
    root_ = visualTreeAsset.Instantiate();
    if (!root_) root_ = std::make_unique<VisualElement>();
  }
  return root_.get();
}

void UIDocument::SetPanelRect(Rect rect) {
  panelRect_ = rect;
  panelRectSet_ = true;
}

Rect UIDocument::panelRect() const {
  if (panelRectSet_) return panelRect_;
  return Rect(0.0f, 0.0f, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
}

void UIDocument::Relayout() { rootVisualElement()->Layout(panelRect()); }

void UIDocument::SendKeyUp(int keyCode) {
  KeyUpEvent e;
  e.keyCode = keyCode;
  VisualElement* root = rootVisualElement();
  // The focused pointer is only compared by address until the walk finds it in the tree; otherwise
  // the root takes the key.
  VisualElement* target = root;
  // The focused element may have left the tree since.
  root->Walk([&](VisualElement& el) {
    if (&el == focused_) target = focused_;
  });
  target->SendEvent(e);
}

void UIDocument::Update() {
  Relayout();
  // Key numbers run up to the mouse buttons.
  for (int code = 1; code < static_cast<int>(KeyCode::Mouse0); ++code)
    if (Input::GetKeyUp(static_cast<KeyCode>(code))) SendKeyUp(code);
}

void UIDocument::OnDestroy() {
  // Points into the tree, so it is cleared before the tree is freed.
  focused_ = nullptr;
  root_.reset();
}

}  // namespace Engine::UIElements
