/*
 * Injected input is queued, and its effects show only after Frame() has run, so the tests inject
 * first, call Frame(), and then compare. Handler and Dragger are probe components that append a
 * word to their events vector in each callback, which lets one comparison check targets, counts
 * and order together. The cases cover bubbling to a parent, raycasts over overlapping panels, the
 * switch from click to drag, one-frame polling flags, and the limit on simultaneous pointers.
 */
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/EventHandlers.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/core/Error.h"

using namespace Engine;

namespace {

class Inputs : public EngineTest {};

class Handler : public Component,
                public IPointerDownHandler,
                public IPointerUpHandler,
                public IPointerClickHandler {
 public:
  std::vector<std::string> events;
  void OnPointerDown(PointerEventData&) override { events.push_back("down"); }
  void OnPointerUp(PointerEventData&) override { events.push_back("up"); }
  void OnPointerClick(PointerEventData&) override { events.push_back("click"); }
};

class Dragger : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  std::vector<std::string> events;
  void OnBeginDrag(PointerEventData&) override { events.push_back("begin"); }
  // The horizontal delta is truncated to an int, so a move from x = 5 to x = 30 is logged as "drag
  // 25".
  void OnDrag(PointerEventData& d) override { events.push_back("drag " + std::to_string(static_cast<int>(d.delta.x))); }
  void OnEndDrag(PointerEventData&) override { events.push_back("end"); }
};

// The Graphic matters here: it carries the raycastTarget flag that RaycastAt honours. The panel
// starts as a root, so a caller that wants nesting has to reparent it.
GameObject* Panel(const char* name, Vector2 size, Vector2 pos) {
  GameObject* go = GameObject::CreateUI(name);
  go->rectTransform()->SetSizeDelta(size);
  go->rectTransform()->SetAnchoredPosition(pos);
  go->AddComponent<Graphic>();
  return go;
}

TEST_F(Inputs, InjectedClickIsDeliveredInTheNextFrame) {
  GameObject* go = GameObject::Create("button");
  auto* h = go->AddComponent<Handler>();
  Input::InjectClick(go);
  EXPECT_TRUE(h->events.empty());
  Frame();
  EXPECT_EQ(h->events, (std::vector<std::string>{"down", "up", "click"}));
}

TEST_F(Inputs, EventsBubbleToTheNearestHandlingAncestor) {
  GameObject* parent = GameObject::Create("button");
  GameObject* label = GameObject::Create("label");
  label->transform()->SetParent(parent->transform());
  auto* h = parent->AddComponent<Handler>();
  // The label has no handler of its own, so the whole click must climb to the parent.
  Input::InjectClick(label);
  Frame();
  EXPECT_EQ(h->events, (std::vector<std::string>{"down", "up", "click"}));
}

TEST_F(Inputs, RaycastHonoursTheTouchTargetFlagAndDrawOrder) {
  GameObject* back = Panel("back", {200, 200}, {100, 100});
  GameObject* front = Panel("front", {200, 200}, {100, 100});
  auto* hb = back->AddComponent<Handler>();
  auto* hf = front->AddComponent<Handler>();
  EXPECT_EQ(Input::RaycastAt({100, 100}), front) << "the later root is drawn on top";
  // Clearing the flag lets the point fall through to the panel behind, even though front still has
  // a Handler.
  front->GetComponent<Graphic>()->raycastTarget = false;
  EXPECT_EQ(Input::RaycastAt({100, 100}), back);
  EXPECT_EQ(Input::RaycastAt({500, 500}), nullptr);
  // Press and release are both queued before one Frame(), so a complete click is worked off in a
  // single frame.
  Input::InjectPointerDown({100, 100}, 0);
  Input::InjectPointerUp({100, 100}, 0);
  Frame();
  EXPECT_EQ(hb->events, (std::vector<std::string>{"down", "up", "click"}));
  EXPECT_TRUE(hf->events.empty());
}

TEST_F(Inputs, DragPastTheThresholdEndsTheClick) {
  GameObject* scroll = Panel("scroll", {400, 400}, {0, 0});
  GameObject* item = Panel("item", {100, 100}, {0, 0});
  // With the item inside the scroll panel, one gesture has two receivers: the item takes the
  // press, while the drag goes to the ancestor that handles drags.
  item->transform()->SetParent(scroll->transform(), false);
  auto* drag = scroll->AddComponent<Dragger>();
  auto* press = item->AddComponent<Handler>();
  Input::InjectPointerDown({0, 0});
  // This 5-unit move stays below the threshold and logs nothing. The move to 30 begins the drag,
  // and its delta is measured from the previous position, not from the press: 30 - 5 = 25, then 40
  // - 30 = 10.
  Input::InjectPointerMove({5, 0});
  Input::InjectPointerMove({30, 0});
  Input::InjectPointerMove({40, 0});
  Input::InjectPointerUp({40, 0});
  Frame();
  EXPECT_EQ(drag->events, (std::vector<std::string>{"begin", "drag 25", "drag 10", "end"}));
  // The item still gets its "up", but no "click", because a drag began in between.
  EXPECT_EQ(press->events, (std::vector<std::string>{"down", "up"}));
}

TEST_F(Inputs, PollingStateLastsOneFrame) {
  Input::InjectPointerDown({10, 20});
  Input::InjectBackKey();
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition(), Vector3(10, 20, 0));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  // Nothing new was injected, so the button counts as held but no longer as just pressed. The back
  // key needs no injected release: it goes down in one frame and up in the next.
  Frame();
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));

  // The pointer pressed at the start is still held, yet touchCount is 1, so the default pointer is
  // not counted as a touch.
  Input::InjectPointerDown({5, 5}, 3);
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  // Touches are indexed from 0, so with one touch index 1 is already out of range and throws.
  EXPECT_THROW(Input::GetTouch(1), Error);
}

}  // namespace

namespace {

TEST_F(Inputs, PointersBeyondTenAreIgnoredWithALogLineUntilOneIsReleased) {
  std::vector<std::string> warnings;
  const int token = Log::AddListener([&](LogType type, std::string_view msg, std::string_view) {
    if (type == LogType::Warning) warnings.emplace_back(msg);
  });
  GameObject* go = GameObject::Create("board");
  auto* h = go->AddComponent<Handler>();
  // Ids 0 to 10 make eleven presses: ten are delivered, and id 10 is refused with the one warning.
  for (int id = 0; id < 11; ++id) Input::InjectPointerDown(go, {}, id);
  Frame();
  EXPECT_EQ(h->events.size(), 10u);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("pointer 10"), std::string::npos) << warnings[0];
  // The ignored pointer's release finds no press; a released slot takes a new one.
  Input::InjectPointerUp(go, {}, 10);
  // Releasing pointer 3 has to come before the press of 11, since all ten places are taken until
  // then.
  Input::InjectPointerUp(go, {}, 3);
  Input::InjectPointerDown(go, {}, 11);
  Input::InjectPointerUp(go, {}, 11);
  Frame();
  // The first ten entries are the accepted presses. What follows is "up", "click" from pointer 3
  // and "down", "up", "click" from pointer 11, with nothing from 10.
  const std::vector<std::string> tail(h->events.begin() + 10, h->events.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"up", "click", "down", "up", "click"}));
  EXPECT_EQ(warnings.size(), 1u);
  Log::RemoveListener(token);
}

}  // namespace
