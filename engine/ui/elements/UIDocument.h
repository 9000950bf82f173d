#pragma once
#include <memory>

#include "engine/Component.h"
#include "engine/core/Rect.h"
#include "engine/ui/elements/VisualTreeAsset.h"

namespace Engine::UIElements {

// A panel on screen: the tree of its document, laid out in the panel's
// rectangle (the whole screen unless set). Key releases of the frame are
// sent to the focused element, else the root.
class UIDocument : public Component {
 public:
  ENGINE_TYPE_NAME(Engine::UIElements, UIDocument)
  ENGINE_COMPONENT(UIDocument)
  UIDocument() = default;
  UIDocument(const UIDocument& other) : Component(other), visualTreeAsset(other.visualTreeAsset) {}

  VisualTreeAsset visualTreeAsset;
  // Built from the asset on first use (an empty element without one).
  VisualElement* rootVisualElement();
  void SetPanelRect(Rect rect);
  Rect panelRect() const;
  // Lays the tree out now (also done each frame).
  void Relayout();

  VisualElement* focused() const { return focused_; }
  void Focus(VisualElement* element) { focused_ = element; }
  void SendKeyUp(int keyCode);

  void Update() override;
  void OnDestroy() override;

 private:
  std::unique_ptr<VisualElement> root_;
  VisualElement* focused_ = nullptr;
  bool panelRectSet_ = false;
  Rect panelRect_{};
};

}  // namespace Engine::UIElements
