/*
 * Checks placement against numbers worked out by hand: world positions through parents, rotations
 * from Euler angles, rectangles from anchors and offsets, and the mapping between world and
 * screen. Each test sets up its objects and reads the results back straight away, without running
 * a frame. Most vectors are compared through ExpectNear.
 */
#include "EngineFixture.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/device/Screen.h"

using namespace Engine;

namespace {

class Transforms : public EngineTest {};

// Compares each axis within 1e-4, since rotations by 90 degrees leave small rounding errors in
// float.
void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(Transforms, WorldPlacementThroughParents) {
  Transform* p = GameObject::Create("p")->transform();
  Transform* c = GameObject::Create("c")->transform();
  p->SetLocalPosition({10, 0, 0});
  p->SetLocalEulerAngles({0, 0, 90});
  p->SetLocalScale({2, 2, 2});
  c->SetParent(p, false);
  c->SetLocalPosition({1, 0, 0});
  // Scale comes first, then rotation, then translation: (1, 0, 0) becomes (2, 0, 0), turns to (0,
  // 2, 0) about z and moves to (10, 2, 0).
  ExpectNear(c->position(), {10, 2, 0});
  ExpectNear(c->lossyScale(), {2, 2, 2});
  ExpectNear(c->right(), {0, 1, 0});
  ExpectNear(p->InverseTransformPoint(p->TransformPoint({3, -4, 5})), {3, -4, 5});

  // Keeping world placement across a re-parent.
  Vector3 before = c->position();
  // Without a parent the local values are the world values, so the parent's scale of 2 has to move
  // into the child's own. Attaching it again with true undoes this and brings back the local
  // position (1, 0, 0).
  c->SetParent(nullptr, true);
  ExpectNear(c->position(), before);
  ExpectNear(c->localScale(), {2, 2, 2});
  c->SetParent(p, true);
  ExpectNear(c->position(), before);
  ExpectNear(c->localPosition(), {1, 0, 0});
}

TEST_F(Transforms, EulerAnglesRoundTrip) {
  struct Case {
    Vector3 euler;
  };
  const Case cases[] = {{{0, 0, 0}}, {{30, 0, 0}}, {{0, 45, 0}}, {{0, 0, 270}}, {{10, 20, 30}}, {{350, 100, 5}}};
  for (const Case& c : cases) {
    Quaternion q = Quaternion::Euler(c.euler);
    Quaternion back = Quaternion::Euler(q.eulerAngles());
    // Rotations are compared, not angles, because different triples can describe the same
    // rotation: 350 and -10 degrees, for example.
    EXPECT_TRUE(q == back) << c.euler.x << "," << c.euler.y << "," << c.euler.z;
  }
  ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), {1, 0, 0});
}

TEST_F(Transforms, RectTransformAnchorsAndOffsets) {
  GameObject* canvas = GameObject::CreateUI("Canvas");
  auto* root = canvas->rectTransform();
  root->SetSizeDelta({1080, 1920});
  GameObject* panel = GameObject::CreateUI("Panel");
  auto* rt = panel->rectTransform();
  rt->SetParent(root, false);
  // Stretched across the parent with 10-unit margins.
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({1, 1});
  // Offsets are measured from the anchors, here the parent's corners. The width is 1080 - 10 - 10
  // = 1060, and sizeDelta, the size less the anchor span, is -20 on each axis.
  rt->SetOffsetMin({10, 10});
  rt->SetOffsetMax({-10, -10});
  EXPECT_FLOAT_EQ(rt->rect().width, 1060);
  EXPECT_FLOAT_EQ(rt->rect().height, 1900);
  EXPECT_EQ(rt->sizeDelta(), Vector2(-20, -20));
  auto corners = rt->GetWorldCorners();
  ExpectNear(corners[0], {-530, -950, 0});
  ExpectNear(corners[2], {530, 950, 0});

  // A point anchor at the top-left corner.
  rt->SetAnchorMin({0, 1});
  rt->SetAnchorMax({0, 1});
  rt->SetPivot({0, 1});
  rt->SetSizeDelta({100, 50});
  rt->SetAnchoredPosition({0, 0});
  ExpectNear(rt->localPosition(), {-540, 960, 0});
  rt->ForceRebuildLayoutImmediate();
  EXPECT_EQ(rt->layoutRebuildCount(), 1);
  EXPECT_EQ(panel->transform(), rt);
}

TEST_F(Transforms, OrthographicCameraProjection) {
  Screen::SetResolution(1080, 1920);
  GameObject* go = GameObject::Create("Main Camera");
  go->SetTag("MainCamera");
  auto* cam = go->AddComponent<Camera>();
  // Half the visible height. Half the width follows from the screen as 9.6 * 1080 / 1920 = 5.4, so
  // (5.4, 9.6) maps to the top-right corner. The z of a screen point is the distance ahead of the
  // camera, here 10.
  cam->orthographicSize = 9.6f;
  go->transform()->SetPosition({0, 0, -10});
  EXPECT_EQ(Camera::main(), cam);
  ExpectNear(cam->WorldToScreenPoint({0, 0, 0}), {540, 960, 10});
  ExpectNear(cam->WorldToScreenPoint({5.4f, 9.6f, 0}), {1080, 1920, 10});
  ExpectNear(cam->ScreenToWorldPoint({0, 0, 10}), {-5.4f, -9.6f, 0});
  // The main camera is looked up by tag among active objects, so an inactive one is no longer
  // found.
  go->SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  Screen::ResetForTests();
}

}  // namespace
