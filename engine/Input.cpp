/*
 * Turns injected pointer, key and text input into state that game code polls and into handler
 * calls on game objects. Injection only appends to queues in one shared State; ApplyQueued then
 * clears the last frame's edges and applies the queued events in order. A press finds its target
 * by raycast over the registered graphics, or takes the one given, and the pointer table remembers
 * what was pressed and what may be dragged until the release. Handlers run inside that pass, so
 * whatever they inject waits for the next one.
 */
#include "engine/Input.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/EventHandlers.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/InputText.h"
#include "engine/Transform.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"

namespace Engine {
namespace {

enum class EventType { Down, Move, Up, Key };

struct Event {
  EventType type;
  int pointerId = -1;
  Vector2 position;
  // Needed beside target, which reads null both when no object was given and when the given one is
  // gone; only the first case may raycast.
  bool hasTarget = false;
  Ref<GameObject> target;
  KeyCode key = KeyCode::None;
  bool keyDown = false;
};

struct Pointer {
  bool pressed = false;
  PointerEventData data;
};

constexpr size_t kKeys = 512;
// Pointers held down at once; a press beyond them is logged and ignored.
constexpr size_t kMaxPointers = 10;

// Pressed pointers in a fixed table, so a press and its release allocate nothing.
class PointerTable {
 public:
  Pointer* Find(int id) {
    for (size_t i = 0; i < kMaxPointers; ++i) {
      // Release leaves the old id in ids_, and unused entries start as 0, a valid finger id, so
      // used_ must be checked as well.
      if (used_[i] && ids_[i] == id) return &slots_[i];
    }
    return nullptr;
  }
  // The pointer's slot, fresh; null when every slot is held by another pointer.
  Pointer* Press(int id) {
    // A second press of an id still held reuses its slot, so no id takes two.
    Pointer* p = Find(id);
    for (size_t i = 0; !p && i < kMaxPointers; ++i) {
      if (used_[i]) continue;
      used_[i] = true;
      ids_[i] = id;
      p = &slots_[i];
    }
    if (p) *p = Pointer{};
    return p;
  }
  void Release(Pointer* p) {
    // The index comes from pointer arithmetic, so p must be a slot of this table, as Find and
    // Press return.
    const auto i = static_cast<size_t>(p - slots_.data());
    used_[i] = false;
    slots_[i] = Pointer{};
  }
  void Clear() {
    used_ = {};
    slots_ = {};
  }

 private:
  std::array<Pointer, kMaxPointers> slots_{};
  std::array<int, kMaxPointers> ids_{};
  std::array<bool, kMaxPointers> used_{};
};

struct State {
  // ApplyQueued moves queue into work before calling handlers, so an event injected by a handler
  // cannot lengthen the list being walked.
  std::vector<Event> queue;
  std::vector<Event> work;
  PointerTable pointers;
  std::array<bool, 3> mouseHeld{}, mouseDown{}, mouseUp{};
  Vector2 mousePosition;
  std::vector<Touch> touches;
  std::array<bool, kKeys> keyHeld{}, keyDown{}, keyUp{};
  // Any down/up edge set since the last frame: most frames have none, and
  // clearing the key tables every frame is most of an idle frame's input cost.
  bool edgesSet = false;
  // Keys to release pass through two lists: first releaseNextFrame, then releaseDue, which
  // ApplyQueued turns into key-up events one pass later.
  std::vector<KeyCode> releaseNextFrame;
  std::vector<KeyCode> releaseDue;
  std::vector<Graphic*> graphics;
  float dragThreshold = 10.0f;
  std::string typedQueue;
  std::string typed;
};

State& S() {
  static State s;
  return s;
}

// Codes outside 0..511 fall to index 0, which ApplyKey and the key getters treat as no key.
size_t KeyIndex(KeyCode k) {
  int v = static_cast<int>(k);
  return v >= 0 && static_cast<size_t>(v) < kKeys ? static_cast<size_t>(v) : 0;
}

// Maps -1, -2, -3 to buttons 0, 1, 2; touches and ids below -3 give -1.
int MouseButtonOf(int pointerId) { return pointerId < 0 && pointerId >= -3 ? -1 - pointerId : -1; }

template <typename I>
bool HasHandler(GameObject* go) {
  for (auto& c : go->components()) {
    if (c->isActiveAndEnabled() && dynamic_cast<I*>(c.get())) return true;
  }
  return false;
}

// The nearest object from `go` up its parents with an active handler of I.
template <typename I>
GameObject* GetEventHandler(GameObject* go) {
  for (; go; go = go->parent()) {
    if (go->activeInHierarchy() && HasHandler<I>(go)) return go;
  }
  return nullptr;
}

template <typename I, typename F>
bool Execute(GameObject* go, F&& call) {
  if (!go || !go->activeInHierarchy()) return false;
  Ref<GameObject> keep(go);
  bool any = false;
  // A handler may change the component list or destroy the object, so both the size and the
  // reference are checked again on each turn.
  for (size_t i = 0; keep && i < go->components().size(); ++i) {
    Component* c = go->components()[i].get();
    if (!c->isActiveAndEnabled()) continue;
    I* h = dynamic_cast<I*>(c);
    if (!h) continue;
    any = true;
    try {
      call(h);
    } catch (const std::exception& ex) {
      Log::Exception("input: handler " + c->TypeFullName() + " on '" + c->name() + "' threw: " + ex.what());
    }
  }
  return any;
}

// Returns the object whose handlers were called, which may be a parent of go, or null when there
// is none.
template <typename I, typename F>
GameObject* ExecuteHierarchy(GameObject* go, F&& call) {
  GameObject* h = GetEventHandler<I>(go);
  if (h) Execute<I>(h, std::forward<F>(call));
  return h;
}

// Sibling-index path from the root; later in this order is drawn on top.
std::vector<int> DrawPath(GameObject* go) {
  std::vector<int> path;
  for (GameObject* g = go; g; g = g->parent()) path.push_back(g->transform()->GetSiblingIndex());
  // Indices were gathered from the object upwards; reversed, two paths compare from the root down.
  std::reverse(path.begin(), path.end());
  return path;
}

void Enqueue(Event e) { S().queue.push_back(std::move(e)); }

Touch* FindTouch(int id) {
  for (auto& t : S().touches) {
    if (t.fingerId == id) return &t;
  }
  return nullptr;
}

// Polled state is set before any handler is called, so a handler that polls already sees this
// press.
void ApplyDown(const Event& e) {
  auto& s = S();
  int b = MouseButtonOf(e.pointerId);
  if (b >= 0) {
    s.mouseHeld[static_cast<size_t>(b)] = true;
    s.mouseDown[static_cast<size_t>(b)] = true;
    s.edgesSet = true;
    s.mousePosition = e.position;
  } else if (e.pointerId >= 0) {
    // A repeated down of a finger still listed restarts its touch instead of adding a second with
    // the same id.
    if (Touch* t = FindTouch(e.pointerId)) *t = Touch{e.pointerId, e.position, {}, TouchPhase::Began, 1};
    else s.touches.push_back(Touch{e.pointerId, e.position, {}, TouchPhase::Began, 1});
  }
  GameObject* hit = e.hasTarget ? e.target.Get() : Input::RaycastAt(e.position);
  if (e.hasTarget && !hit) return;  // the target went away before the frame
  Pointer* p = s.pointers.Press(e.pointerId);
  if (!p) {
    Log::Warning("input: more than " + std::to_string(kMaxPointers) + " pointers down; press of pointer " +
                 std::to_string(e.pointerId) + " ignored");
    return;
  }
  p->pressed = true;
  PointerEventData& d = p->data;
  d.pointerId = e.pointerId;
  d.button = static_cast<PointerEventData::InputButton>(b >= 0 ? b : 0);
  d.position = d.pressPosition = e.position;
  d.rawPointerPress = hit;
  d.pointerEnter = hit;
  d.eligibleForClick = true;
  d.clickCount = 1;
  // A press on empty space keeps its slot, which the release frees, but calls no handler.
  if (!hit) return;
  GameObject* pressed = ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler* h) { h->OnPointerDown(d); });
  // With no down handler, the nearest click handler counts as pressed, so an object that handles
  // only clicks can still match in ApplyUp.
  if (!pressed) pressed = GetEventHandler<IPointerClickHandler>(hit);
  d.pointerPress = pressed;
  d.pointerDrag = GetEventHandler<IDragHandler>(hit);
}

void ApplyMove(const Event& e) {
  auto& s = S();
  int b = MouseButtonOf(e.pointerId);
  if (b >= 0 || e.pointerId < 0) {
    s.mousePosition = e.position;
  } else if (Touch* t = FindTouch(e.pointerId)) {
    t->deltaPosition = e.position - t->position;
    t->position = e.position;
    t->phase = TouchPhase::Moved;
  }
  Pointer* p = s.pointers.Find(e.pointerId);
  // Without a press the move only updates the polled position; no handler hears of it.
  if (!p || !p->pressed) return;
  PointerEventData& d = p->data;
  d.delta = e.position - d.position;
  d.position = e.position;
  GameObject* drag = d.pointerDrag.Get();
  // Distance is taken from the press position, so small moves add up. With the threshold at 10, a
  // press at (0,0) and a move to (6,8) gives length 10 and starts the drag.
  if (drag && !d.dragging && (e.position - d.pressPosition).magnitude() >= s.dragThreshold) {
    Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler* h) { h->OnBeginDrag(d); });
    d.dragging = true;
    // A drag taken by another object ends the press: no click.
    if (d.pointerPress != d.pointerDrag) {
      if (GameObject* press = d.pointerPress.Get())
        Execute<IPointerUpHandler>(press, [&](IPointerUpHandler* h) { h->OnPointerUp(d); });
      d.eligibleForClick = false;
      d.pointerPress.Reset();
      d.rawPointerPress.Reset();
    }
  }
  // The move that begins a drag also sends its first OnDrag. The object is fetched again because
  // an earlier handler may have destroyed it.
  if (d.dragging) {
    if (GameObject* dg = d.pointerDrag.Get()) Execute<IDragHandler>(dg, [&](IDragHandler* h) { h->OnDrag(d); });
  }
}

void ApplyUp(const Event& e) {
  auto& s = S();
  int b = MouseButtonOf(e.pointerId);
  if (b >= 0) {
    s.mouseHeld[static_cast<size_t>(b)] = false;
    s.mouseUp[static_cast<size_t>(b)] = true;
    s.edgesSet = true;
    s.mousePosition = e.position;
  } else if (Touch* t = FindTouch(e.pointerId)) {
    t->deltaPosition = e.position - t->position;
    t->position = e.position;
    // The ended touch stays listed for the rest of the frame so it can be polled; the next
    // ApplyQueued removes it.
    t->phase = TouchPhase::Ended;
  }
  Pointer* p = s.pointers.Find(e.pointerId);
  if (!p || !p->pressed) return;
  // Data is copied out and the slot freed before handlers run, so they work on a copy that does
  // not depend on the table.
  PointerEventData d = p->data;
  s.pointers.Release(p);
  d.delta = e.position - d.position;
  d.position = e.position;
  GameObject* hit = e.hasTarget ? e.target.Get() : Input::RaycastAt(e.position);
  d.pointerEnter = hit;
  // The up call goes to the object that was pressed, wherever the pointer is now.
  if (GameObject* press = d.pointerPress.Get()) {
    Execute<IPointerUpHandler>(press, [&](IPointerUpHandler* h) { h->OnPointerUp(d); });
    GameObject* clickHandler = hit ? GetEventHandler<IPointerClickHandler>(hit) : nullptr;
    // A click needs the release to lead to the pressed object: pressing a button's label and
    // releasing on its icon both resolve to the button. The handler must also be non-null, or a
    // pressed object destroyed by its up handler would match a missing one.
    if (d.eligibleForClick && clickHandler == d.pointerPress.Get() && clickHandler)
      Execute<IPointerClickHandler>(clickHandler, [&](IPointerClickHandler* h) { h->OnPointerClick(d); });
  }
  if (d.dragging) {
    if (GameObject* dg = d.pointerDrag.Get()) Execute<IEndDragHandler>(dg, [&](IEndDragHandler* h) { h->OnEndDrag(d); });
  }
}

void ApplyKey(const Event& e) {
  auto& s = S();
  size_t k = KeyIndex(e.key);
  if (k == 0) return;
  if (e.keyDown) {
    // Edges are set only on a change, so a repeated down of a held key gives no new one. Down and
    // up in one frame set both edges and leave the key not held.
    if (!s.keyHeld[k]) s.keyDown[k] = s.edgesSet = true;
    s.keyHeld[k] = true;
  } else {
    if (s.keyHeld[k]) s.keyUp[k] = s.edgesSet = true;
    s.keyHeld[k] = false;
  }
}

}  // namespace

bool Input::GetMouseButton(int b) { return b >= 0 && b < 3 && S().mouseHeld[static_cast<size_t>(b)]; }
bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < 3 && S().mouseDown[static_cast<size_t>(b)]; }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < 3 && S().mouseUp[static_cast<size_t>(b)]; }
Vector3 Input::mousePosition() { return S().mousePosition; }
int Input::touchCount() { return static_cast<int>(S().touches.size()); }
Touch Input::GetTouch(int index) {
  if (index < 0 || index >= touchCount())
    throw Error("Index out of bounds: touch " + std::to_string(index) + " of " + std::to_string(touchCount()));
  return S().touches[static_cast<size_t>(index)];
}
bool Input::GetKey(KeyCode k) { return KeyIndex(k) && S().keyHeld[KeyIndex(k)]; }
bool Input::GetKeyDown(KeyCode k) { return KeyIndex(k) && S().keyDown[KeyIndex(k)]; }
bool Input::GetKeyUp(KeyCode k) { return KeyIndex(k) && S().keyUp[KeyIndex(k)]; }
// Counts mouse buttons as keys, but not touches.
bool Input::anyKeyDown() {
  auto& s = S();
  return std::any_of(s.keyDown.begin(), s.keyDown.end(), [](bool b) { return b; }) ||
         std::any_of(s.mouseDown.begin(), s.mouseDown.end(), [](bool b) { return b; });
}

void Input::InjectPointerDown(Vector2 position, int pointerId) { Enqueue({EventType::Down, pointerId, position, false, {}}); }
void Input::InjectPointerMove(Vector2 position, int pointerId) { Enqueue({EventType::Move, pointerId, position, false, {}}); }
void Input::InjectPointerUp(Vector2 position, int pointerId) { Enqueue({EventType::Up, pointerId, position, false, {}}); }
void Input::InjectPointerDown(GameObject* target, Vector2 position, int pointerId) {
  Enqueue({EventType::Down, pointerId, position, true, Ref<GameObject>(target)});
}
void Input::InjectPointerUp(GameObject* target, Vector2 position, int pointerId) {
  Enqueue({EventType::Up, pointerId, position, true, Ref<GameObject>(target)});
}
void Input::InjectClick(GameObject* target, Vector2 position, int pointerId) {
  InjectPointerDown(target, position, pointerId);
  InjectPointerUp(target, position, pointerId);
}
void Input::InjectKeyDown(KeyCode key) { Enqueue({EventType::Key, 0, {}, false, {}, key, true}); }
const std::string& InputText::inputString() { return S().typed; }
void InputText::Inject(std::string text) { S().typedQueue += text; }
void Input::InjectKeyUp(KeyCode key) { Enqueue({EventType::Key, 0, {}, false, {}, key, false}); }
void Input::InjectBackKey() {
  InjectKeyDown(KeyCode::Escape);
  // The up is held back a frame; queued beside the down, it would leave GetKey false throughout.
  S().releaseNextFrame.push_back(KeyCode::Escape);
}

GameObject* Input::RaycastAt(Vector2 pos) {
  GameObject* best = nullptr;
  int bestOrder = 0;
  std::vector<int> bestPath;
  for (Graphic* g : S().graphics) {
    if (!g->raycastTarget || !g->isActiveAndEnabled() || !g->RaycastContains(pos)) continue;
    GameObject* go = g->gameObject();
    int order = g->RaycastSortOrder();
    std::vector<int> path = DrawPath(go);
    // The first hit is taken whatever its order, so negative orders work. At equal order paths
    // compare index by index: {0,2} is below its child {0,2,1}, and both are below {0,3}.
    if (!best || order > bestOrder || (order == bestOrder && path > bestPath)) {
      best = go;
      bestOrder = order;
      bestPath = std::move(path);
    }
  }
  return best;
}

bool Input::SendPointerClick(GameObject* target, PointerEventData& data) {
  return Execute<IPointerClickHandler>(target, [&](IPointerClickHandler* h) { h->OnPointerClick(data); });
}
bool Input::SendPointerDown(GameObject* target, PointerEventData& data) {
  return Execute<IPointerDownHandler>(target, [&](IPointerDownHandler* h) { h->OnPointerDown(data); });
}
bool Input::SendPointerUp(GameObject* target, PointerEventData& data) {
  return Execute<IPointerUpHandler>(target, [&](IPointerUpHandler* h) { h->OnPointerUp(data); });
}

float Input::dragThreshold() { return S().dragThreshold; }
// A negative value becomes 0, with which the first move after a press starts a drag.
void Input::SetDragThreshold(float pixels) { S().dragThreshold = pixels < 0.0f ? 0.0f : pixels; }

void Input::RegisterGraphic(Graphic* g) {
  auto& v = S().graphics;
  // Registering a graphic again keeps a single entry.
  if (std::find(v.begin(), v.end(), g) == v.end()) v.push_back(g);
}
void Input::UnregisterGraphic(Graphic* g) { std::erase(S().graphics, g); }

void Input::ApplyQueued() {
  auto& s = S();
  // Swapped even when nothing was typed, so text is readable for one frame only.
  s.typed.swap(s.typedQueue);
  s.typedQueue.clear();
  if (s.edgesSet) {
    s.mouseDown.fill(false);
    s.mouseUp.fill(false);
    s.keyDown.fill(false);
    s.keyUp.fill(false);
    s.edgesSet = false;
  }
  std::erase_if(s.touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  // Touches that get no event in this pass read as stationary with no delta; the events below
  // overwrite this.
  for (auto& t : s.touches) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
  // Due releases go ahead of the new events, so a back key injected again this frame gives an up
  // and then a fresh down.
  for (KeyCode k : s.releaseDue) s.work.push_back({EventType::Key, 0, {}, false, {}, k, false});
  s.releaseDue.clear();
  // Runs after the due list is emptied, so a key injected with its down this frame is released in
  // the next one.
  s.releaseDue.swap(s.releaseNextFrame);
  if (s.queue.empty() && s.work.empty()) return;
  for (auto& e : s.queue) s.work.push_back(std::move(e));
  s.queue.clear();
  for (size_t i = 0; i < s.work.size(); ++i) {
    Event e = s.work[i];
    switch (e.type) {
      case EventType::Down: ApplyDown(e); break;
      case EventType::Move: ApplyMove(e); break;
      case EventType::Up: ApplyUp(e); break;
      case EventType::Key: ApplyKey(e); break;
    }
  }
  s.work.clear();
}

void Input::Reset() {
  auto& s = S();
  // Also empties the graphic list and restores the default drag threshold, so graphics must
  // register again to be hit.
  s = State{};
}

}  // namespace Engine
