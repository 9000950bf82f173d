// Render targets and the camera's view volume: a texture resized in place
// stays the one its holders see, the camera draws into it only when asked, and
// the frustum planes put a point inside exactly when the camera sees it.
#include <gtest/gtest.h>

#include <string>

#include "EngineFixture.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/RenderTexture.h"
#include "engine/Transform.h"
#include "engine/core/Quaternion.h"
#include "engine/device/Screen.h"

namespace {

using Engine::Camera;
using Engine::RenderTexture;
using Engine::Vector3;

// Every texture, camera and frame count used here is made through the fixture's world; errors
// logged by the engine are gathered in its errors list, which the resize test counts.
class RenderTarget : public EngineTest {};

// A request for 16 bits shows the rule: it is given the 24-bit format and depth() then answers 24,
// so depth() reports what the chosen format holds, not the number passed in. A request for 0 gives
// no depth format at all.
TEST_F(RenderTarget, DepthBitsPickTheDepthFormat) {
  struct Case {
    int bits;
    Engine::GraphicsFormat format;
    int depth;
  };
  for (const Case& c :
       {Case{0, Engine::GraphicsFormat::None, 0}, Case{24, Engine::GraphicsFormat::D24_UNorm_S8_UInt, 24},
        Case{32, Engine::GraphicsFormat::D32_SFloat_S8_UInt, 32},
        Case{16, Engine::GraphicsFormat::D24_UNorm_S8_UInt, 24}}) {
    SCOPED_TRACE(c.bits);
    RenderTexture texture(64, 32, c.bits);
    EXPECT_EQ(texture.descriptor().depthStencilFormat, c.format);
    EXPECT_EQ(texture.depth(), c.depth);
    // The colour format does not depend on the depth request, so it is the same in all four cases.
    EXPECT_EQ(texture.descriptor().graphicsFormat, Engine::GraphicsFormat::R8G8B8A8_UNorm);
    EXPECT_TRUE(texture.IsCreated());
  }
}

TEST_F(RenderTarget, ASizeChangesOnlyWhileReleasedAndTheTextureStaysTheSame) {
  auto texture = std::make_shared<RenderTexture>(200, 100, 24);
  // The refused call returns false, leaves the width at 200 and logs one error, which the count
  // below relies on.
  EXPECT_FALSE(texture->SetSize(50, 50)) << "a created texture keeps its size";
  EXPECT_EQ(texture->width(), 200);
  EXPECT_EQ(errors.size(), 1u);

  auto* camera = Engine::GameObject::Create("Cam")->AddComponent<Camera>();
  RenderTexture::SetCameraTarget(*camera, texture);
  texture->Release();
  EXPECT_FALSE(RenderTexture::RenderOnce(*camera)) << "a released target takes no drawing";
  // Release, SetSize, Create is the order a resize needs. The camera still holds the same shared
  // texture throughout, so it need not be given its target again.
  EXPECT_TRUE(texture->SetSize(0, 80));
  EXPECT_TRUE(texture->Create());
  EXPECT_EQ(RenderTexture::CameraTarget(*camera), texture);
  EXPECT_EQ(texture->width(), 1) << "a side below 1 is raised";
  EXPECT_EQ(texture->height(), 80);
  EXPECT_EQ(texture->depth(), 24) << "the depth buffer survives the resize";
}

TEST_F(RenderTarget, TheCameraDrawsIntoItsTargetOnlyWhenAsked) {
  auto* camera = Engine::GameObject::Create("Cam")->AddComponent<Camera>();
  // This refused call must not count as a drawing either: RenderCount is still 0 after the five
  // frames below.
  EXPECT_FALSE(RenderTexture::RenderOnce(*camera)) << "no target: nothing drawn";
  RenderTexture::SetCameraTarget(*camera, std::make_shared<RenderTexture>(16, 16, 24));
  Frame(5);
  EXPECT_EQ(RenderTexture::RenderCount(*camera), 0);
  EXPECT_TRUE(RenderTexture::RenderOnce(*camera));
  Frame(5);
  EXPECT_EQ(RenderTexture::RenderCount(*camera), 1);
}

// A point is inside when its signed distance from every plane is 0 or more.
bool Inside(const Camera& camera, Vector3 point) {
  // The plane normals face into the volume, so a single negative distance is enough to put the
  // point outside and the loop can leave at once. A point exactly on a plane counts as inside.
  for (const Engine::Plane& plane : camera.CalculateFrustumPlanes())
    if (plane.GetDistanceToPoint(point) < 0.0f) return false;
  return true;
}

TEST_F(RenderTarget, FrustumPlanesHoldWhatTheCameraSees) {
  // A square screen makes the horizontal opening equal to the vertical one: 45 degrees to each
  // side of the view axis.
  Engine::Screen::SetResolution(1000, 1000);
  auto* camera = Engine::GameObject::Create("Cam")->AddComponent<Camera>();
  camera->orthographic = false;
  camera->fieldOfView = 90.0f;
  camera->nearClipPlane = 1.0f;
  camera->farClipPlane = 100.0f;
  // At (0, 0, -10) looking along +x after a quarter turn about y.
  camera->transform()->SetPosition({0.0f, 0.0f, -10.0f});
  // The turn carries forward from +z to +x, so a point's depth is its x, and its sideways offset
  // is its z plus 10.
  camera->transform()->SetRotation(Engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
  struct Case {
    Vector3 point;
    bool inside;
    const char* why;
  };
  // At depth 10 the half extent is 10 * tan(45) = 10, so offsets of 9.9 are in and 10.1 are out.
  // The side cases work the same way: z = -0.1 lies 9.9 from the axis and z = 0.1 lies 10.1 from
  // it.
  for (const Case& c :
       {Case{{10.0f, 0.0f, -10.0f}, true, "straight ahead"},
        Case{{10.0f, 9.9f, -10.0f}, true, "just under the top edge at 45 degrees"},
        Case{{10.0f, 10.1f, -10.0f}, false, "just over the top edge"},
        Case{{10.0f, 0.0f, -0.1f}, true, "just inside a side"}, Case{{10.0f, 0.0f, 0.1f}, false, "just outside a side"},
        Case{{0.5f, 0.0f, -10.0f}, false, "nearer than the near plane"},
        Case{{100.5f, 0.0f, -10.0f}, false, "beyond the far plane"}, Case{{-10.0f, 0.0f, -10.0f}, false, "behind"}}) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(Inside(*camera, c.point), c.inside);
    // The viewport agrees wherever the point is in front.
    const Vector3 vp = camera->WorldToViewportPoint(c.point);
    // For a point behind the camera the perspective divide mirrors x and y, which could land in
    // 0..1 by chance, so only the planes are asked there. vp.z is the distance ahead in world
    // units, hence the 1 to 100 range.
    if (vp.z > 0.0f) {
      EXPECT_EQ(vp.x >= 0 && vp.x <= 1 && vp.y >= 0 && vp.y <= 1 && vp.z >= 1 && vp.z <= 100, c.inside);
    }
  }
  const auto planes = camera->CalculateFrustumPlanes();
  EXPECT_NEAR(planes[4].GetDistanceToPoint({3.0f, 0.0f, -10.0f}), 2.0f, 1e-4f) << "near plane 1 ahead";
  EXPECT_NEAR(planes[5].GetDistanceToPoint({3.0f, 0.0f, -10.0f}), 97.0f, 1e-4f) << "far plane 100 ahead";

  // Orthographic: a box of half height 5 and half width 10 on a 2:1 screen.
  Engine::Screen::SetResolution(2000, 1000);
  // The camera keeps its position and turn, so the box's width runs along z from -20 to 0 and its
  // height along y from -5 to 5.
  camera->orthographic = true;
  camera->orthographicSize = 5.0f;
  EXPECT_TRUE(Inside(*camera, {50.0f, 4.9f, -0.1f}));
  EXPECT_FALSE(Inside(*camera, {50.0f, 5.1f, -10.0f}));
  EXPECT_TRUE(Inside(*camera, {50.0f, 0.0f, -19.9f}));
  EXPECT_FALSE(Inside(*camera, {50.0f, 0.0f, -20.1f}));
  // The resolution is static state and would otherwise carry over into the next test.
  Engine::Screen::ResetForTests();
}

}  // namespace
