#pragma once
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Rect.h"

namespace Engine::UIElements {

class VisualElement;

// A length of the element style: pixels, a percentage of the parent's
// content box, or automatic (the whole content width; no height).
struct Length {
  enum class Unit { Auto, Pixel, Percent };
  float value = 0.0f;
  Unit unit = Unit::Auto;
  static Length Px(float v) { return {v, Unit::Pixel}; }
  static Length Percent(float v) { return {v, Unit::Percent}; }
  static Length Auto() { return {}; }
  // Resolved against the parent's content size; `fallback` for Auto.
  float Resolve(float parentSize, float fallback) const;
  bool operator==(const Length&) const = default;
};

struct Edges {
  float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
  static Edges All(float v) { return {v, v, v, v}; }
};

struct Style {
  Length width;
  Length height;
  Edges margin;
  Edges padding;
  // Pixels; negative keeps the label's default size.
  float fontSize = -1.0f;
  bool display = true;
};

enum class PropagationPhase { TrickleDown, AtTarget, BubbleUp };
enum class TrickleDown { NoTrickleDown, TrickleDown };

struct EventBase {
  virtual ~EventBase() = default;
  VisualElement* target = nullptr;
  VisualElement* currentTarget = nullptr;
  PropagationPhase phase = PropagationPhase::AtTarget;
  bool propagationStopped = false;
  void StopPropagation() { propagationStopped = true; }
};

// Sent by the layout pass to the element whose rectangle changed.
struct GeometryChangedEvent : EventBase {
  Rect oldRect;
  Rect newRect;
};

struct KeyUpEvent : EventBase {
  int keyCode = 0;
};

// A retained-mode element: a name, a style, owned children and callbacks by
// event type. Events trickle down from the root to the target (callbacks
// registered with TrickleDown), reach the target, then bubble back up
// (the others); StopPropagation ends the walk after the current element.
class VisualElement {
 public:
  VisualElement() = default;
  virtual ~VisualElement();
  VisualElement(const VisualElement&) = delete;
  VisualElement& operator=(const VisualElement&) = delete;

  std::string name;
  Style style;
  std::any userData;

  VisualElement* parent() const { return parent_; }
  const std::vector<std::unique_ptr<VisualElement>>& Children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  VisualElement* Add(std::unique_ptr<VisualElement> child);
  template <typename T, typename... A>
  T* AddNew(A&&... args) {
    return static_cast<T*>(Add(std::make_unique<T>(std::forward<A>(args)...)));
  }
  void Clear();
  // Detaches every child and hands them over, for a caller that must keep
  // them alive a while (an element removing the row whose button it runs in).
  std::vector<std::unique_ptr<VisualElement>> TakeChildren();

  // Depth-first, this element included; the first element of that name (and
  // type, for the typed form) or null.
  VisualElement* Q(const std::string& elementName);
  template <typename T>
  T* Q(const std::string& elementName) {
    T* found = nullptr;
    Walk([&](VisualElement& e) {
      if (found || e.name != elementName) return;
      found = dynamic_cast<T*>(&e);
    });
    return found;
  }
  void Walk(const std::function<void(VisualElement&)>& visit);

  bool enabledSelf() const { return enabled_; }
  // False when this element or an ancestor is disabled.
  bool enabledInHierarchy() const;
  void SetEnabled(bool value) { enabled_ = value; }

  // The rectangle the last layout pass gave, in panel coordinates.
  const Rect& layout() const { return layout_; }
  // Places the element and lays its shown children out in a column inside
  // its content box (padding removed), each child below the previous one
  // with its margins. Changed rectangles send GeometryChangedEvent.
  void Layout(const Rect& rect);

  template <typename E>
  int RegisterCallback(std::function<void(E&)> fn, TrickleDown trickle = TrickleDown::NoTrickleDown) {
    return _Register(
        typeid(E), [fn = std::move(fn)](EventBase& e) { fn(static_cast<E&>(e)); }, trickle == TrickleDown::TrickleDown);
  }
  void UnregisterCallback(int token);

  // Sends the event to this element along its path from the root.
  void SendEvent(EventBase& event);

 private:
  struct Callback {
    int token;
    std::type_index type;
    std::function<void(EventBase&)> fn;
    bool trickleDown;
  };
  int _Register(std::type_index type, std::function<void(EventBase&)> fn, bool trickleDown);
  void _Invoke(EventBase& event, bool trickleDown);

  VisualElement* parent_ = nullptr;
  std::vector<std::unique_ptr<VisualElement>> children_;
  std::vector<Callback> callbacks_;
  int nextToken_ = 1;
  bool enabled_ = true;
  Rect layout_{};
  bool laidOut_ = false;
};

}  // namespace Engine::UIElements
