/*
 * Implements the element tree: ownership of children, a one-column layout and event dispatch along
 * the parent chain. Layout sends its geometry event before placing the children, so handlers run
 * in the middle of the pass. Children are owned by their parent, while parent_ is a plain back
 * pointer that Add sets and TakeChildren clears.
 */
#include "engine/ui/elements/VisualElement.h"

#include <exception>

#include "engine/core/Log.h"

namespace Engine::UIElements {

float Length::Resolve(float parentSize, float fallback) const {
  switch (unit) {
    case Unit::Pixel:
      return value;
    case Unit::Percent:
      // 10 percent of a 300 pixel parent gives 300 * 10 / 100 = 30.
      return parentSize * value / 100.0f;
    case Unit::Auto:
      break;
  }
  return fallback;
}

VisualElement::~VisualElement() = default;

VisualElement* VisualElement::Add(std::unique_ptr<VisualElement> child) {
  if (!child) return nullptr;
  child->parent_ = this;
  children_.push_back(std::move(child));
  return children_.back().get();
}

void VisualElement::Clear() { children_.clear(); }

std::vector<std::unique_ptr<VisualElement>> VisualElement::TakeChildren() {
  // The new owner may keep the children longer than this element lives, and enabledInHierarchy and
  // SendEvent follow parent_.
  for (auto& child : children_) child->parent_ = nullptr;
  return std::move(children_);
}

VisualElement* VisualElement::Q(const std::string& elementName) { return Q<VisualElement>(elementName); }

void VisualElement::Walk(const std::function<void(VisualElement&)>& visit) {
  visit(*this);
  for (auto& child : children_) child->Walk(visit);
}

bool VisualElement::enabledInHierarchy() const {
  for (const VisualElement* e = this; e; e = e->parent_)
    if (!e->enabled_) return false;
  return true;
}

void VisualElement::Layout(const Rect& rect) {
  // The first pass reports even a rectangle equal to the initial one. Later passes with an
  // unchanged rectangle send nothing but still visit the children, whose styles may have changed.
  if (!laidOut_ || !(rect == layout_)) {
    GeometryChangedEvent changed;
    changed.oldRect = layout_;
    changed.newRect = rect;
    // Stored before sending, so a handler that reads layout() sees the new rectangle.
    layout_ = rect;
    laidOut_ = true;
    SendEvent(changed);
  }
  const Edges& pad = style.padding;
  const float contentX = rect.x + pad.left;
  const float contentW = rect.width - pad.left - pad.right;
  const float contentH = rect.height - pad.top - pad.bottom;
  float cursor = rect.y + pad.top;
  // A child's handler may change the tree: walk by index.
  for (size_t i = 0; i < children_.size(); ++i) {
    VisualElement& child = *children_[i];
    if (!child.style.display) continue;
    const Edges& m = child.style.margin;
    // With a content width of 180 and side margins of 5, Auto gives 170, while 100% gives the full
    // 180 because margins are not subtracted from it.
    const float w = child.style.width.Resolve(contentW, contentW - m.left - m.right);
    const float h = child.style.height.Resolve(contentH, 0.0f);
    child.Layout(Rect(contentX + m.left, cursor + m.top, w, h));
    cursor += m.top + h + m.bottom;
  }
}

int VisualElement::_Register(std::type_index type, std::function<void(EventBase&)> fn, bool trickleDown) {
  // Each element counts its own tokens from 1, so a token is meaningful only to the element that
  // issued it.
  const int token = nextToken_++;
  callbacks_.push_back(Callback{token, type, std::move(fn), trickleDown});
  return token;
}

void VisualElement::UnregisterCallback(int token) {
  std::erase_if(callbacks_, [token](const Callback& c) { return c.token == token; });
}

void VisualElement::_Invoke(EventBase& event, bool trickleDown) {
  // This is the event's dynamic type, and the match is exact: a callback registered for EventBase
  // does not receive a KeyUpEvent.
  const std::type_index type(typeid(event));
  // Copies: a callback may register or unregister others.
  std::vector<std::function<void(EventBase&)>> fns;
  for (const Callback& c : callbacks_)
    if (c.type == type && (event.phase == PropagationPhase::AtTarget || c.trickleDown == trickleDown))
      fns.push_back(c.fn);
  event.currentTarget = this;
  for (auto& fn : fns) {
    // A throwing callback is logged and the remaining ones still run. Stopping propagation does
    // not cut this loop short either; SendEvent checks it between elements.
    try {
      fn(event);
    } catch (const std::exception& ex) {
      Log::Exception(std::string("ui: element callback threw on '") + name + "': " + ex.what());
    } catch (...) {
      Log::Exception("ui: element callback threw on '" + name + "'");
    }
  }
}

void VisualElement::SendEvent(EventBase& event) {
  event.target = this;
  // The route is fixed as raw pointers before the first callback, so the ancestors on it must
  // outlive the dispatch.
  std::vector<VisualElement*> path;  // root first, target excluded
  for (VisualElement* e = parent_; e; e = e->parent_) path.insert(path.begin(), e);
  event.phase = PropagationPhase::TrickleDown;
  for (VisualElement* e : path) {
    e->_Invoke(event, true);
    if (event.propagationStopped) return;
  }
  event.phase = PropagationPhase::AtTarget;
  _Invoke(event, false);
  if (event.propagationStopped) return;
  event.phase = PropagationPhase::BubbleUp;
  for (auto it = path.rbegin(); it != path.rend(); ++it) {
    (*it)->_Invoke(event, false);
    if (event.propagationStopped) return;
  }
}

}  // namespace Engine::UIElements
