// Canvas and camera fitting: divisors and multiples (64-bit multiples), the
// reference resolutions that follow the safe area and the orientation, and
// the camera components (field of view framing a box, copies between cameras,
// the blender's time, billboards, the canvas centre).
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "engine/Camera.h"
#include "engine/CameraBrain.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/core/Quaternion.h"
#include "engine/device/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "gameui/presentation/CameraFitters.h"
#include "gameui/presentation/CanvasCenterElement.h"
#include "gameui/presentation/CanversSizeScale.h"
#include "gameui/presentation/LCM_GCD.h"
#include "gameui/presentation/OrientationSizeScaleType2.h"

namespace {

using VantrelPuzzle::Lobby::CanversSizeScale;
using VantrelPuzzle::Lobby::LCM_GCD;

// The last argument sits apart from the first two in LCM, and the pair helpers return fixed-size
// arrays. For 12 and 18 the array is divisor 6, multiple 36, then each side divided by the
// divisor: 12 / 6 = 2 and 18 / 6 = 3.
TEST(LCM_GCD, SolutionReducesBothSidesAndMultiplesDoNotWrap) {
  EXPECT_EQ(LCM_GCD::solution(12, 18), (std::array<int64_t, 4>{6, 36, 2, 3}));
  // 2280 and 1080 share 120, which leaves 19 and 9. The orientation fitter's ratio test further
  // down expects the same pair for its safe area.
  EXPECT_EQ(LCM_GCD::GCD_SUM(2280, 1080), (std::array<int32_t, 2>{19, 9}));
  // Two zeros have no divisor to reduce by, so the pair has to come back as zeros instead of
  // dividing by zero.
  EXPECT_EQ(LCM_GCD::GCD_SUM(0, 0), (std::array<int32_t, 2>{0, 0}));
  // A zero among the three numbers makes the multiple zero, even though 4 and 6 alone would give
  // 12.
  EXPECT_EQ(LCM_GCD::LCM(4, 6, 0), 0);
  // 99,991 × 99,989 is far past 32 bits.
  EXPECT_EQ(LCM_GCD::LCM(99991, 99989, 1), int64_t{99991} * 99989);
  // The magnitude of INT32_MIN does not fit in 32 bits, so the divisor has to be worked out
  // without negating it as an int32_t. The result is positive.
  EXPECT_EQ(LCM_GCD::GCD(INT32_MIN, 2), 2);
}

// Fit scales one side of the design size by screen over safe area and leaves the other alone. When
// both sides are cut, the insets choose: x 60 over y 30 grows the height, 1080 × 1200 / 1140 =
// 1136.84, while equal insets of 30 change nothing. A safe area of zero width returns the design
// size, because dividing by it would be meaningless.
TEST(CanversSizeScale, TheSafeAreasMissingSideWidensOrHeightensTheReference) {
  struct Case {
    const char* name;
    float W, H;
    // Ordered as left inset, bottom or top inset, width, height; {60, 0, 2280, 1080} on a
    // 2400-wide screen loses 60 on both sides.
    Engine::ScreenArea safe;
    float x, y;
  } cases[] = {
      {"full height: wider", 2400, 1080, {60, 0, 2280, 1080}, 1920.0f * 2400 / 2280, 1080},
      {"full width: taller", 1920, 1200, {0, 60, 1920, 1080}, 1920, 1080.0f * 1200 / 1080},
      {"both differ, x > y: taller", 2400, 1200, {60, 30, 2280, 1140}, 1920, 1080.0f * 1200 / 1140},
      {"both differ, x = y: unchanged", 2400, 1200, {30, 30, 2280, 1140}, 1920, 1080},
      {"an empty safe area", 2400, 1080, {0, 0, 0, 1080}, 1920, 1080},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Engine::Vector2 r = CanversSizeScale::Fit({1920, 1080}, c.W, c.H, c.safe);
    EXPECT_NEAR(r.x, c.x, 0.01);
    EXPECT_NEAR(r.y, c.y, 0.01);
  }
  // The same notch as the first case, checked against a written-out number so that the table's own
  // formula is not the only witness: 1920 × 2400 / 2280 = 2021.05.
  EXPECT_NEAR(CanversSizeScale::Fit({1920, 1080}, 2400, 1080, {60, 0, 2280, 1080}).x, 2021.05, 0.01);
}

using VantrelPuzzle::Lobby::AdjustFOV;
using VantrelPuzzle::Lobby::Billboard;
using VantrelPuzzle::Lobby::CameraBlendTimeSetter;
using VantrelPuzzle::Lobby::CameraOrthographicSizeFitter;
using VantrelPuzzle::Lobby::CanvasCenterElement;
using VantrelPuzzle::Lobby::CopyFromVC;
using VantrelPuzzle::Lobby::OrientationSizeScaleType2;

// Reference compares the reduced ratio of the safe area with that of the design size. With the
// side notch, 19:9 meets 16:9 and 120 pixels are cut, so the width becomes 19 / 16 × 60 + 19 / 16
// × 1920 = 71.25 + 2280 = 2351.25. When the ratios match, the cut is added directly: 1080 + 120 =
// 1200.
TEST(OrientationSizeScaleType2, TheReferenceFollowsTheReducedRatios) {
  struct Case {
    const char* name;
    int W, H;
    Engine::ScreenArea safe;
    float x, y;
  } cases[] = {
      // 19:9 against 16:9: the width grows by the ratio and half the cut; the height keeps it.
      {"a notch on the side", 2400, 1080, {60, 0, 2280, 1080}, 19.0f / 16 * 120 * 0.5f + 19.0f / 16 * 1920, 1080},
      // The design ratio exactly: each side grows by what the safe area takes.
      {"the design ratio", 1920, 1200, {0, 60, 1920, 1080}, 1920, 1200},
      {"an empty safe area", 2400, 1080, {0, 0, 0, 1080}, 1920, 1080},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Reference fills these two arrays as outputs; fresh ones per case keep one case's ratios from
    // reaching the next.
    std::array<int32_t, 2> safeRate{}, defultRate{};
    const Engine::Vector2 r = OrientationSizeScaleType2::Reference({1920, 1080}, c.W, c.H, c.safe, safeRate, defultRate);
    EXPECT_NEAR(r.x, c.x, 0.01);
    EXPECT_NEAR(r.y, c.y, 0.01);
  }
  // Here the outputs themselves are checked: first the safe area's ratio, then the design size's.
  std::array<int32_t, 2> safeRate{}, defultRate{};
  OrientationSizeScaleType2::Reference({1920, 1080}, 2400, 1080, {60, 0, 2280, 1080}, safeRate, defultRate);
  EXPECT_EQ(safeRate, (std::array<int32_t, 2>{19, 9}));
  EXPECT_EQ(defultRate, (std::array<int32_t, 2>{16, 9}));
}

// World and screen are state shared by the whole process, so both are reset before a test and
// again after it. Otherwise a camera or a resolution left by one test would reach the next.
class CameraFittingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::World::Reset();
    Engine::Screen::ResetForTests();
  }
  void TearDown() override {
    Engine::World::Reset();
    Engine::Screen::ResetForTests();
  }
  // A step of 1/64 second is exact in binary, so repeated frames add up without rounding drift.
  static void Frame() { Engine::World::Step(1.0f / 64); }
};

TEST_F(CameraFittingTest, AnOrientationOffTheListHidesTheObjectUntilItIsFittedAgain) {
  // Orientation and resolution are set before the component exists, so that its first frame
  // already sees a portrait screen.
  Engine::Screen::SetOrientation(Engine::ScreenOrientation::Portrait);
  Engine::Screen::SetResolution(1080, 1920);
  auto* go = Engine::GameObject::Create("Canvas");
  go->AddComponent<Engine::CanvasScaler>()->referenceResolution = {1080, 1920};
  auto* fit = go->AddComponent<OrientationSizeScaleType2>();
  fit->isUse = true;
  // Portrait is left out on purpose: being off this list is what hides the object.
  fit->SetOrientations = {Engine::ScreenOrientation::LandscapeLeft, Engine::ScreenOrientation::LandscapeRight};
  Frame();
  EXPECT_FALSE(go->activeSelf());
  EXPECT_EQ(fit->nowOrientation, Engine::ScreenOrientation::Portrait);
  // Inactive, it does not look again.
  Engine::Screen::SetOrientation(Engine::ScreenOrientation::LandscapeRight);
  Engine::Screen::SetResolution(1920, 1080);
  Frame();
  EXPECT_FALSE(go->activeSelf());
  // The object cannot wake itself, so something outside has to call InitData after a rotation. It
  // reads the orientation again and, finding it on the list, activates the object.
  fit->InitData();
  EXPECT_TRUE(go->activeSelf());
  EXPECT_EQ(fit->nowOrientation, Engine::ScreenOrientation::LandscapeRight);
  // The fit has written its result into the scaler. The width is 16 / 5.0625 × 1080, about
  // 3413.33, and the height stays 1920.
  const Engine::Vector2 ref = go->GetComponent<Engine::CanvasScaler>()->referenceResolution;
  // A 16:9 screen against a 9:16 design: each side grows from the design size.
  // 16:9 safe against a 9:16 design: the width scales by 16 / (9 / 16 × 9); the height keeps it.
  EXPECT_NEAR(ref.x, 16.0f / (9.0f / 16 * 9) * 1080, 0.1f);
  EXPECT_FLOAT_EQ(ref.y, 1920.0f);
  // Unused, nothing moves.
  fit->isUse = false;
  // The orientation is still one from the list, so only the cleared isUse flag accounts for the
  // object staying hidden after the next call.
  go->SetActive(false);
  fit->ChageViewModeOrientation();
  EXPECT_FALSE(go->activeSelf());
}

// A perspective main camera at the origin looking along +z on a square screen;
// the virtual camera on the fitter's object gives the pose and lens.
struct FovRig {
  Engine::Camera* camera;
  Engine::VirtualCamera* vc;
  Engine::BoxCollider* box;
  AdjustFOV* fit;
  // Counts onStartEvent; the tests expect exactly one from enabling the fitter.
  int started = 0;
  FovRig(Engine::Vector3 boxAt, Engine::Vector3 boxSize) {
    // With an aspect of 1 the horizontal and vertical fields of view are equal, so one angle
    // decides whether the box fits.
    Engine::Screen::SetResolution(1000, 1000);
    auto* camGo = Engine::GameObject::Create("Main Camera");
    camera = camGo->AddComponent<Engine::Camera>();
    camera->orthographic = false;
    camera->fieldOfView = 60;
    // The main camera starts away from the origin and turned aside, so a later position at the
    // origin can only have come from the virtual camera's pose.
    camGo->transform()->SetPosition({0, 0, -50});
    camGo->transform()->SetEulerAngles({0, 90, 0});
    auto* boxGo = Engine::GameObject::Create("Box");
    boxGo->transform()->SetPosition(boxAt);
    box = boxGo->AddComponent<Engine::BoxCollider>();
    box->size = boxSize;
    auto* fitGo = Engine::GameObject::Create("Fitter");
    // The fitter stays inactive while it is wired up, because enabling it runs a fit at once and
    // that needs the box, the camera and the lens already set.
    fitGo->SetActive(false);
    vc = fitGo->AddComponent<Engine::VirtualCamera>();
    vc->m_Lens.FieldOfView = 40;
    vc->m_Lens.NearClipPlane = 0.5f;
    fit = fitGo->AddComponent<AdjustFOV>();
    fit->boundBox = box;
    fit->mainCamera = camera;
    // The listener keeps this rig's address, so the rig must stay where it was built while the
    // event can still fire.
    fit->onStartEvent.AddListener([this] { ++started; });
    fitGo->SetActive(true);
  }
};

// The goal is rounded up to a step of the search, not the exact angle. The far box needs only
// about 0.58 degrees, 2 atan(0.5 / 99.5), yet gets 10, while the near one needs 12.7 and gets 15.
TEST_F(CameraFittingTest, AdjustFovFindsTheSmallestStepThatFramesTheBox) {
  struct Case {
    const char* name;
    Engine::Vector3 at, size;
    float goal;
  } cases[] = {
      // Half a side of 1 at 9 units needs 2 atan(1/9) = 12.7 degrees: 15.
      {"a box ahead", {0, 0, 10}, {2, 2, 2}, 15},
      {"a small far box", {0, 0, 100}, {1, 1, 1}, 10},
      // Through the near plane: never inside, the goal stays the camera's own.
      {"a box around the camera", {0, 0, 0}, {2, 2, 2}, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes the previous case's camera, box and fitter, so the new rig is alone in the world.
    Engine::World::Reset();
    FovRig rig(c.at, c.size);
    EXPECT_EQ(rig.started, 1);
    EXPECT_FLOAT_EQ(rig.fit->goalFOV, c.goal);
    // Enabling fits without giving the camera the result: its own field of
    // view is back, with the lens's planes and the virtual camera's pose.
    EXPECT_FLOAT_EQ(rig.camera->fieldOfView, 60);
    EXPECT_FLOAT_EQ(rig.camera->nearClipPlane, 0.5f);
    EXPECT_NEAR((rig.camera->transform()->position() - Engine::Vector3{0, 0, 0}).magnitude(), 0.0f, 1e-4f);
    // An explicit Fit does hand the goal to the camera, since changeCameraFOV keeps its default
    // here.
    rig.fit->Fit();
    EXPECT_FLOAT_EQ(rig.camera->fieldOfView, c.goal);
    EXPECT_FLOAT_EQ(rig.vc->m_Lens.FieldOfView, 40) << "copied only with copyToVC";
  }
  Engine::World::Reset();
  FovRig rig({0, 0, 10}, {2, 2, 2});
  // The two outputs are independent: with these flags the lens takes 15 and the camera keeps 60.
  rig.fit->changeCameraFOV = false;
  rig.fit->copyToVC = true;
  rig.fit->Fit();
  EXPECT_FLOAT_EQ(rig.camera->fieldOfView, 60);
  EXPECT_FLOAT_EQ(rig.vc->m_Lens.FieldOfView, 15);
}

TEST_F(CameraFittingTest, CopiesBetweenCamerasTakeWhatTheyAreAskedFor) {
  // The orthographic size follows only once the origin's has moved.
  auto* origin = Engine::GameObject::Create("Origin")->AddComponent<Engine::Camera>();
  auto* target = Engine::GameObject::Create("Target")->AddComponent<Engine::Camera>();
  origin->orthographicSize = 7;
  target->orthographicSize = 3;
  auto* sizeGo = Engine::GameObject::Create("Size");
  // Inactive until both cameras are assigned, so the component never runs half wired.
  sizeGo->SetActive(false);
  auto* size = sizeGo->AddComponent<CameraOrthographicSizeFitter>();
  size->camOrigin = origin;
  size->camTarget = target;
  sizeGo->SetActive(true);
  Frame();
  EXPECT_FLOAT_EQ(target->orthographicSize, 3);
  // The first frame only took 7 as the size to compare with, which left the target at 3. Moving
  // from 7 to 8 is the change that triggers the copy.
  origin->orthographicSize = 8;
  Frame();
  EXPECT_FLOAT_EQ(target->orthographicSize, 8);

  // Virtual camera poses, part by part.
  struct Case {
    // The first three flags pick the parts to copy; play decides whether enabling copies at all.
    bool fov, position, rotation, play;
  } cases[] = {{true, false, false, true}, {false, true, true, true}, {true, true, true, false}};
  for (const Case& c : cases) {
    auto* from = Engine::GameObject::Create("From")->AddComponent<Engine::VirtualCamera>();
    from->m_Lens.FieldOfView = 33;
    from->transform()->SetPosition({1, 2, 3});
    from->transform()->SetEulerAngles({0, 30, 0});
    auto* to = Engine::GameObject::Create("To")->AddComponent<Engine::VirtualCamera>();
    auto* copyGo = Engine::GameObject::Create("Copy");
    copyGo->SetActive(false);
    auto* copy = copyGo->AddComponent<CopyFromVC>();
    copy->fromVirtualCamera = from;
    copy->toVirtualCamera = to;
    copy->fov = c.fov;
    copy->position = c.position;
    copy->rotation = c.rotation;
    copy->playOnEnable = c.play;
    copyGo->SetActive(true);
    // The fallback values 60, 0 and 0 are those of an untouched virtual camera. In the last case
    // all parts are asked for but play is off, so all three must remain.
    EXPECT_FLOAT_EQ(to->m_Lens.FieldOfView, c.fov && c.play ? 33 : 60);
    EXPECT_FLOAT_EQ(to->transform()->position().y, c.position && c.play ? 2 : 0);
    EXPECT_NEAR(to->transform()->eulerAngles().y, c.rotation && c.play ? 30 : 0, 1e-3);
  }

  // The blender's default time.
  auto* brain = Engine::GameObject::Create("Brain")->AddComponent<Engine::CameraBrain>();
  auto* blendGo = Engine::GameObject::Create("Blend");
  // The blend time has to be in place before activation, because enabling is the moment it is
  // written to the brain. Until then the brain keeps its 2 seconds.
  blendGo->SetActive(false);
  blendGo->AddComponent<CameraBlendTimeSetter>()->toBlendTime = 0.25f;
  EXPECT_FLOAT_EQ(brain->defaultBlendTime, 2.0f);
  blendGo->SetActive(true);
  EXPECT_FLOAT_EQ(brain->defaultBlendTime, 0.25f);
}

// An axis that is switched off keeps the board's own angle. The board starts at 10 degrees around
// y, so the second case ends at {30, 10, 0}; a 0 or 45 there would mean the flag was ignored.
TEST_F(CameraFittingTest, ABillboardFacesTheCameraOnItsAxesAndTheCentreElementMovesToItsCanvas) {
  auto* camGo = Engine::GameObject::Create("Main Camera");
  auto* camera = camGo->AddComponent<Engine::Camera>();
  camGo->transform()->SetEulerAngles({30, 45, 0});
  struct Case {
    bool x, y, z;
    Engine::Vector3 expected;
  } cases[] = {{true, true, true, {30, 45, 0}}, {true, false, true, {30, 10, 0}}, {false, true, true, {0, 45, 0}}};
  for (const Case& c : cases) {
    auto* go = Engine::GameObject::Create("Board");
    go->SetActive(false);
    go->transform()->SetEulerAngles({0, 10, 0});
    auto* board = go->AddComponent<Billboard>();
    board->m_Camera = camera;
    board->axisX = c.x;
    board->axisY = c.y;
    board->axisZ = c.z;
    go->SetActive(true);
    Frame();
    const Engine::Vector3 e = go->transform()->eulerAngles();
    EXPECT_NEAR(e.x, c.expected.x, 1e-2);
    EXPECT_NEAR(e.y, c.expected.y, 1e-2);
    EXPECT_NEAR(e.z, c.expected.z, 1e-2);
  }

  auto* canvas = Engine::GameObject::CreateUI("Canvas");
  canvas->AddComponent<Engine::CanvasScaler>();
  canvas->transform()->SetPosition({540, 960, 0});
  auto* element = Engine::GameObject::CreateUI("Element");
  element->transform()->SetParent(canvas->transform(), false);
  // The offset puts the element away from the canvas centre, so the final check proves that the
  // component moved it.
  element->transform()->SetLocalPosition({-100, 300, 0});
  element->AddComponent<CanvasCenterElement>();
  Frame();
  EXPECT_NEAR((element->transform()->position() - Engine::Vector3{540, 960, 0}).magnitude(), 0.0f, 1e-3f);
}

}  // namespace
